/*
 * Checks the skin file format from both sides: skins are saved into a temporary folder, the bytes
 * are compared or altered at fixed offsets, and the result is read back. The offsets rest on one
 * layout: a record of 980 bytes, a table of 27 four-byte sizes up to 1088, then the PNG blobs in
 * table order without gaps. Save returns a file's bytes, and Read puts bytes under a name of their
 * own and leaves the skin in `loaded`, so a test can save, edit, read and then inspect. The
 * remaining tests cover failed saves, section names and reading just the name.
 */
#include "png_fixtures.h"
#include "scripted_prompts.h"
#include "skin_data.h"
#include "skin_file.h"
#include "test_skins.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <csignal>
#include <cstring>
#include <gtest/gtest.h>
#include <sys/resource.h>

namespace {

class SkinFileTest : public testing::Test {
protected:
    QString PathOf(const QString& name) const { return dir.filePath(name); }

    // Saves `skin` and gives the file's bytes.
    QByteArray Save(CSkinData& skin, const QString& name = QStringLiteral("Blue.ims")) {
        // Expects success, so tests of a failing save call SaveToFile themselves.
        EXPECT_EQ(skin.SaveToFile(PathOf(name), prompts), 1);
        return ReadAll(PathOf(name));
    }

    // Each call overwrites read.ims and starts from a fresh skin, so nothing from an earlier read
    // can pass for a result of this one; pictures reached through the old `loaded` must not be
    // used afterwards.
    SkinReadResult Read(const QByteArray& bytes) {
        WriteAll(PathOf(QStringLiteral("read.ims")), bytes);
        loaded = std::make_unique<CSkinData>();
        return ReadSkinFile(*loaded, PathOf(QStringLiteral("read.ims")));
    }

    QTemporaryDir dir;
    ScriptedPrompts prompts;
    std::unique_ptr<CSkinData> loaded;
};

// Overwrites four bytes in place, lowest byte first, as the size table stores them: 0xFFFFFFF0
// becomes F0 FF FF FF. The file's length stays the same.
void PutWord(QByteArray& bytes, qsizetype offset, uint32_t value) {
    for (int i = 0; i < 4; ++i)
        bytes[offset + i] = char((value >> (8 * i)) & 0xFF);
}

TEST_F(SkinFileTest, MinimalSkinWritesHeaderSizeTableAndTwoBlobs) {
    auto skin = MinimalSkin();
    // Encoded apart from the save, so the comparisons below also need EncodePng to give the same
    // bytes each time for the same picture.
    const QByteArray status = skin->GetPicture(Status)->EncodePng();
    const QByteArray horz = skin->GetPicture(HorzCand)->EncodePng();
    const QByteArray file = Save(*skin);

    ASSERT_EQ(file.size(), 1088 + status.size() + horz.size());
    for (int blob = 0; blob < 27; ++blob) {
        const uint32_t expected = blob == 0 ? status.size() : blob == 11 ? horz.size() : 0;
        EXPECT_EQ(WordAt(file, 980 + 4 * blob), expected) << "blob " << blob;
        EXPECT_EQ(skin->pictureSizes[blob], expected);
    }
    EXPECT_EQ(file.mid(1088, status.size()), status);
    EXPECT_EQ(file.mid(1088 + status.size()), horz);
    EXPECT_TRUE(prompts.messages.empty());

    ASSERT_EQ(Read(file), SkinReadResult::Ok);
    EXPECT_EQ(loaded->params, skin->params);
    EXPECT_EQ(loaded->GetPicture(Status)->Image(), skin->GetPicture(Status)->Image());
    EXPECT_EQ(loaded->GetPicture(HorzCand)->Image(), skin->GetPicture(HorzCand)->Image())
        << "alpha survives the round trip";
    for (std::size_t slot = 0; slot < kPictureCount; ++slot) {
        if (slot != Status && slot != HorzCand) {
            EXPECT_FALSE(loaded->HasPicture(SkinPicture(slot))) << "slot " << slot;
        }
    }
}

TEST_F(SkinFileTest, EveryPictureReturnsToItsSlot) {
    CSkinData skin;
    skin.SetNewSkinDefaults(96);
    // A skin without a name is refused with EmptyName, so the read below needs some text here.
    SetText(skin.params.nameText.text, QStringLiteral("全"));
    // The width, 1 + slot, marks each picture, so two swapped slots show up as wrong widths.
    for (int slot = 0; slot < int(kPictureCount); ++slot)
        skin.PutPicture(SkinPicture(slot), SolidPicture(1 + slot, 7, QColor(slot * 9, 0, 0)));
    ASSERT_EQ(Read(Save(skin)), SkinReadResult::Ok);
    for (int slot = 0; slot < int(kPictureCount); ++slot) {
        if (slot == Preview) {
            EXPECT_FALSE(loaded->HasPicture(Preview)) << "the preview blob is skipped";
            continue;
        }
        ASSERT_TRUE(loaded->HasPicture(SkinPicture(slot))) << "slot " << slot;
        EXPECT_EQ(loaded->GetPicture(SkinPicture(slot))->Width(), 1 + slot);
    }
}

TEST_F(SkinFileTest, ShortSizeTableLeavesTheLaterSlotsEmpty) {
    auto skin = MinimalSkin();
    skin->PutPicture(HorzFGImage1, SolidPicture(3, 3, Qt::blue));
    QByteArray file = Save(*skin);
    // Drop the sizes of blobs 22..26 (all zero but HorzFGImage1, whose bytes go with them).
    const uint32_t fgSize = WordAt(file, 980 + 4 * 23);
    // The table now holds 22 sizes and ends at 1068, where the status picture's PNG signature
    // follows; that signature is what tells the reader that the table is over. The size at 1072
    // had to be read before this.
    file.remove(980 + 22 * 4, 5 * 4);
    file.chop(fgSize);
    ASSERT_EQ(Read(file), SkinReadResult::Ok);
    EXPECT_FALSE(loaded->HasPicture(HorzFGImage1));
    EXPECT_FALSE(loaded->HasPicture(TChineseButton));
    EXPECT_TRUE(loaded->HasPicture(HorzCand));
}

TEST_F(SkinFileTest, TrailingBytesAreIgnored) {
    auto skin = MinimalSkin();
    ASSERT_EQ(Read(Save(*skin) + QByteArray(100, 'z')), SkinReadResult::Ok);
}

TEST_F(SkinFileTest, EachDamageHasItsOwnReason) {
    auto skin = MinimalSkin();
    const QByteArray good = Save(*skin);
    const uint32_t statusSize = WordAt(good, 980);

    struct Case {
        const char* what;
        QByteArray bytes;
        SkinReadResult expected;
    };
    QByteArray noName = good;
    std::memset(noName.data() + 308, 0, 64);
    // Ends exactly behind the table, so no signature follows it.
    QByteArray noSignature = good.left(1088);
    QByteArray tooManySizes = good;
    tooManySizes.insert(1088, QByteArray(4, '\0'));
    QByteArray noStatus = good;
    // The status bytes are added to blob 11 so that the sizes still sum to the file's length;
    // otherwise only the missing status picture differs from a good file.
    PutWord(noStatus, 980 + 4 * 11, WordAt(good, 980 + 44) + statusSize);
    PutWord(noStatus, 980, 0);
    QByteArray noCandidate = good;
    // The bytes of blob 11 stay behind as trailing bytes, which the reader ignores, so the missing
    // background is the reason left to report.
    PutWord(noCandidate, 980 + 4 * 11, 0);
    QByteArray statusPastEnd = good;
    // 1088 + 0xFFFFFFF0 in 32 bits would come to 1072, which lies inside the file.
    PutWord(statusPastEnd, 980, 0xFFFFFFF0u); // would wrap a 32-bit sum
    const Case cases[] = {
        {"shorter than the record", good.left(900), SkinReadResult::TooShort},
        {"empty name", noName, SkinReadResult::EmptyName},
        {"size table never ends", noSignature, SkinReadResult::NoPngSignature},
        {"28 sizes", tooManySizes, SkinReadResult::TooManySizes},
        {"no status blob", noStatus, SkinReadResult::NoStatusPicture},
        {"last blob cut short", good.chopped(1), SkinReadResult::BlobPastEnd},
        {"huge size", statusPastEnd, SkinReadResult::BlobPastEnd},
        {"no candidate background", noCandidate, SkinReadResult::NoCandidateBackground},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Read(c.bytes), c.expected) << c.what;
        // Reads the file that Read has just written, so it must follow the line above.
        EXPECT_FALSE(loaded->LoadFromFile(PathOf(QStringLiteral("read.ims")))) << c.what;
    }
    CSkinData skinOfMissingFile;
    EXPECT_EQ(ReadSkinFile(skinOfMissingFile, PathOf(QStringLiteral("none.ims"))),
              SkinReadResult::NoSuchFile);
}

TEST_F(SkinFileTest, IncompleteSkinIsSavedInFullButCannotBeReadBack) {
    auto unnamed = MinimalSkin(QString());
    // Save expects a result of 1, so this also shows that an incomplete skin is no reason to
    // refuse a save; the refusal comes from the reader.
    EXPECT_EQ(Read(Save(*unnamed)), SkinReadResult::EmptyName);
    auto noStatus = MinimalSkin();
    noStatus->ClearPicture(Status);
    EXPECT_EQ(Read(Save(*noStatus)), SkinReadResult::NoStatusPicture);
}

TEST_F(SkinFileTest, UndecodableOrOversizedBlobIsAPictureWithoutPixels) {
    auto skin = MinimalSkin();
    QByteArray file = Save(*skin);
    // Replace the Logo's absent blob by bytes that claim a 60000 × 60000 picture, and put
    // garbage where the horizontal background was.
    const QByteArray huge = PngDeclaringSize(60000, 60000);
    const uint32_t statusSize = WordAt(file, 980);
    PutWord(file, 980 + 4, uint32_t(huge.size()));
    // Logo is blob 1, so its bytes belong directly behind the status blob, and the horizontal
    // background moves back by their length.
    file.insert(1088 + statusSize, huge);
    const qsizetype horzAt = 1088 + statusSize + huge.size();
    // Skips the 8-byte PNG signature and overwrites the next 16 bytes: the length and type of the
    // IHDR chunk, then width and height. No size in the table changes.
    std::memset(file.data() + horzAt + 8, 0x7F, 16);

    ASSERT_EQ(Read(file), SkinReadResult::Ok);
    ASSERT_TRUE(loaded->HasPicture(Logo));
    EXPECT_FALSE(loaded->GetPicture(Logo)->HasPixels());
    ASSERT_TRUE(loaded->HasPicture(HorzCand));
    EXPECT_FALSE(loaded->GetPicture(HorzCand)->HasPixels());

    // Such pictures cannot be encoded: a save writes back the bytes they were read from, and
    // so the skin reads as it did.
    const QByteArray storedHorz = file.mid(horzAt, WordAt(file, 980 + 44));
    EXPECT_EQ(loaded->StoredBytes(Logo), huge);
    EXPECT_EQ(loaded->StoredBytes(HorzCand), storedHorz);
    const QByteArray resaved = Save(*loaded, QStringLiteral("again.ims"));
    EXPECT_TRUE(prompts.messages.empty());
    EXPECT_EQ(resaved, file);
    // Replaced or removed, they are no longer written back.
    loaded->PutPicture(HorzCand, SolidPicture(40, 20, Qt::blue));
    loaded->ClearPicture(Logo);
    const QByteArray changed = Save(*loaded, QStringLiteral("again.ims"));
    EXPECT_EQ(WordAt(changed, 980 + 4), 0u);
    EXPECT_EQ(WordAt(changed, 980 + 44),
              uint32_t(loaded->GetPicture(HorzCand)->EncodePng().size()));
}

TEST_F(SkinFileTest, SavingOverAFileReplacesItCompletely) {
    auto big = MinimalSkin();
    for (int slot = Logo; slot <= ConfigButton; ++slot)
        big->PutPicture(SkinPicture(slot), SolidPicture(30, 30, Qt::green));
    const QByteArray first = Save(*big);
    auto small = MinimalSkin();
    const QByteArray second = Save(*small);
    // Both saves go to Blue.ims. A leftover tail of the larger file would not make the read fail,
    // since trailing bytes are ignored, so the length has to be compared.
    EXPECT_LT(second.size(), first.size());
    EXPECT_EQ(Read(second), SkinReadResult::Ok);
}

TEST_F(SkinFileTest, FileThatCannotBeCreatedIsReported) {
    auto skin = MinimalSkin();
    EXPECT_EQ(skin->SaveToFile(PathOf(QStringLiteral("missing/Blue.ims")), prompts), 0);
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_EQ(
        prompts.messages[0],
        (MessageRequest{QStringLiteral("提示"),
                        QStringLiteral("该文件可能处于打开状态，请更名保存！\n文件夹不存在"),
                        MessageButtons::Ok, MessageIcon::Information, MessageOwner::Desktop}));
}

TEST_F(SkinFileTest, WriteThatFailsHalfWayLeavesTheOldFileIntact) {
    const QString path = PathOf(QStringLiteral("Blue.ims"));
    const QByteArray old("the designer's previous skin");
    ASSERT_TRUE(WriteAll(path, old));
    auto skin = MinimalSkin();
    skin->PutPicture(Logo, SolidPicture(200, 200, QColor(1, 2, 3, 4)));
    // qRgba keeps the low 8 bits of each value, so the products wrap around into noise. The
    // picture has 160000 bytes of pixels, and its PNG must stay above the 4096 bytes allowed below
    // or the save would succeed.
    for (int y = 0; y < 200; ++y) // noise, so the picture does not compress away
        for (int x = 0; x < 200; ++x)
            skin->GetPicture(Logo)->Image().setPixel(x, y, qRgba(x * y, x ^ y, y * 7, x));
    const auto sizesBefore = skin->pictureSizes;

    // A file size limit makes the write fail part of the way, as a full disk would.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{}, saved{};
    getrlimit(RLIMIT_FSIZE, &saved);
    // Only the soft limit is lowered. The hard limit stays as it was, so the old value can be set
    // again without privileges.
    limit = saved;
    limit.rlim_cur = 4096;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
    const int result = skin->SaveToFile(path, prompts);
    // Put back before the first check, so that a failed assertion cannot leave the limit on for
    // later tests in the same process.
    setrlimit(RLIMIT_FSIZE, &saved);

    EXPECT_EQ(result, 0);
    EXPECT_EQ(ReadAll(path), old);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("Blue.ims")})
        << "no temporary file is left behind";
    // The sizes are updated by a save that succeeds, as the first test shows; a failed one must
    // leave them describing the old state.
    EXPECT_EQ(skin->pictureSizes, sizesBefore);
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_EQ(prompts.messages[0].caption, QStringLiteral("提示"));
    EXPECT_EQ(prompts.messages[0].text,
              QStringLiteral("皮肤文件写入失败，原有文件没有改动！\n文件超出大小上限"));
}

TEST(SkinSectionName, ReplacesOnlyTheFirstDotOfTheFileName) {
    EXPECT_EQ(SkinSectionName(QStringLiteral("/skins/Blue.ims")),
              QStringLiteral("QIRO_SKIN__Blue_ims"));
    EXPECT_EQ(SkinSectionName(QStringLiteral("a.b.c.ims")), QStringLiteral("QIRO_SKIN__a_b.c.ims"));
    // The dot in the folder name is not touched, since only the file name is used, and a name
    // without a dot is kept whole.
    EXPECT_EQ(SkinSectionName(QStringLiteral("/x.y/noext")), QStringLiteral("QIRO_SKIN__noext"));
}

TEST_F(SkinFileTest, LongFileNamesReadThroughAPrivateBuffer) {
    auto skin = MinimalSkin();
    // 244 characters in all, which still fits the 255 bytes that common Linux file systems allow
    // for a name.
    const QString longName = QString(240, QLatin1Char('n')) + QStringLiteral(".ims");
    Save(*skin, longName);
    CSkinData read;
    EXPECT_EQ(read.LoadFromFile(PathOf(longName)), 1);
}

TEST_F(SkinFileTest, NamePeek) {
    auto skin = MinimalSkin(QStringLiteral("霁川蓝"));
    Save(*skin);
    EXPECT_EQ(CSkinData::ReadSkinName(PathOf(QStringLiteral("Blue.ims"))),
              QStringLiteral("霁川蓝"));
    auto unnamed = MinimalSkin(QString());
    Save(*unnamed, QStringLiteral("Unnamed.ims"));
    // An unnamed skin and a missing file give the same empty text, so a caller cannot tell them
    // apart by this result.
    EXPECT_EQ(CSkinData::ReadSkinName(PathOf(QStringLiteral("Unnamed.ims"))), QString());
    EXPECT_EQ(CSkinData::ReadSkinName(PathOf(QStringLiteral("none.ims"))), QString());
}

TEST(SampleSkin, ReadsAndIsComplete) {
    CSkinData skin;
    ASSERT_EQ(ReadSkinFile(skin, SampleSkinPath()), SkinReadResult::Ok);
    EXPECT_TRUE(skin.IsComplete());
}

} // namespace
