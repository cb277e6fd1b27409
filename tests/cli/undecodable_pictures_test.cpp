// qiro-skin check and info on skins whose pictures do not all decode, and on names that are
// no skin files: each picture and each reason named, and nothing of libpng's on the terminal.

#include "qiro_skin_runner.h"
#include "skin_data.h"
#include "test_skins.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

// Offset of blob `blob` in the bytes of a skin file with all 27 sizes.
qsizetype BlobOffset(const QByteArray& file, std::size_t blob) {
    // The pictures start after 980 bytes and a table of four-byte sizes. With 27 sizes that is 980
    // + 108 = 1088, the result for blob 0; for a later blob the sizes of those before it are
    // added.
    qsizetype offset = 980 + 4 * qsizetype(kPictureCount);
    for (std::size_t before = 0; before < blob; ++before)
        offset += WordAt(file, 980 + 4 * qsizetype(before));
    return offset;
}

// Keeps the crafted skin files in a folder that goes away with the test.
class UndecodablePicturesTest : public testing::Test {
protected:
    QString Write(const char* name, const QByteArray& bytes) {
        const QString path = dir.filePath(QString::fromLatin1(name));
        EXPECT_TRUE(WriteAll(path, bytes));
        return path;
    }
    QTemporaryDir dir;
};

TEST_F(UndecodablePicturesTest, DamagedPngOfTheSampleFailsTheCheckByNameAndQuietly) {
    QByteArray file = ReadAll(SampleSkinPath());
    // The first four bytes of a PNG signature, 89 50 4E 47, read as a little-endian number.
    // Finding them right after the table proves that it has 27 entries, which BlobOffset takes for
    // granted.
    ASSERT_EQ(WordAt(file, 980 + 4 * 27), 0x474E5089u) << "the sample has all 27 sizes";
    const std::size_t blob = BlobOfSlot(HorzCand);
    // Half the size past the start of the blob: one of 1000 bytes starting at 5000 would be hit at
    // 5500. That leaves the PNG signature whole, so the data still looks like a PNG and fails
    // while decoding.
    const qsizetype middle = BlobOffset(file, blob) + WordAt(file, 980 + 4 * qsizetype(blob)) / 2;
    // Four bytes replace four, so the length of the file, the table of sizes and the offsets of
    // the later pictures stay right.
    file.replace(middle, 4, "\xde\xad\xbe\xef");
    const QString path = Write("damaged.ims", file);

    const ToolRun check = RunQiroSkin({QStringLiteral("check"), path});
    EXPECT_EQ(check.exitCode, 1);
    EXPECT_TRUE(check.out.isEmpty()) << check.out.toStdString();
    EXPECT_TRUE(check.err.startsWith(
        QStringLiteral(
            "qiro-skin check: %1: picture HorzCand cannot be decoded: damaged PNG data (")
            .arg(path)))
        << check.err.toStdString();
    EXPECT_EQ(check.err.count(QLatin1Char('\n')), 1) << "only the one picture";
    EXPECT_FALSE(check.err.contains(QStringLiteral("libpng"))) << check.err.toStdString();

    const ToolRun info = RunQiroSkin({QStringLiteral("info"), path});
    // The same file that fails check is no failure for info, which lists the damaged picture with
    // its reason and puts it on standard output.
    EXPECT_EQ(info.exitCode, 0);
    EXPECT_TRUE(
        info.out.contains(QStringLiteral("HorzCand: present, undecodable: damaged PNG data (")))
        << info.out.toStdString();
    EXPECT_TRUE(info.err.isEmpty()) << info.err.toStdString();
}

TEST_F(UndecodablePicturesTest, PicturesPastTheDecodedBudgetFailTheCheckWithTheNumbers) {
    // 4096 × 4096 transparent pixels: 64 MiB decoded, a few kilobytes as PNG. Status and Logo
    // come first in the file and take the whole budget; each picture after them gets nothing.
    const QByteArray huge = Picture::CreateBlank(4096, 4096)->EncodePng();
    std::array<QByteArray, kPictureCount> blobs;
    // BlobOfSlot turns a slot into its position in the file, which need not be the slot's own
    // number. The slots not named here keep empty blobs and take nothing from the budget.
    for (SkinPicture slot : {Status, Logo, HorzCand, VertCand})
        blobs[BlobOfSlot(slot)] = huge;
    const QString path = Write("budget.ims", SkinFileBytes(QStringLiteral("坏图"), blobs));

    const ToolRun check = RunQiroSkin({QStringLiteral("check"), path});
    EXPECT_EQ(check.exitCode, 1);
    const QString tooMuch = QStringLiteral(
        "cannot be decoded: 4096 × 4096 pixels would take 64.0 MiB, more than the 0.0 MiB left of "
        "what the pictures together may take\n");
    // The exact text also proves that Status and Logo, which fit, are not reported. Both values go
    // into one arg call, which fills the places in a single pass, so a percent sign in the path
    // cannot be taken for a place.
    EXPECT_EQ(check.err.toStdString(), QStringLiteral("qiro-skin check: %1: picture HorzCand %2"
                                                      "qiro-skin check: %1: picture VertCand %2")
                                           .arg(path, tooMuch)
                                           .toStdString());
}

TEST_F(UndecodablePicturesTest, NamesThatAreNoSkinFilesAreRefusedWithTheirReason) {
    const QString fifo = dir.filePath(QStringLiteral("fifo.ims"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString zero = dir.filePath(QStringLiteral("zero.ims"));
    // The link has the name of a skin but leads to a device that yields bytes without end. It is
    // refused by what it points to, as a read to the end would not finish.
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), zero));
    const QString big = Write("big.ims", QByteArray());
    // One byte past 256 MiB. The resize leaves a hole instead of data, so the test needs neither
    // the disk space nor the time to write it.
    ASSERT_TRUE(QFile::resize(big, 256ll * 1024 * 1024 + 1)) << "a sparse file";
    const QString notRegular =
        QStringLiteral("not a regular file (a folder, FIFO, device or socket)");
    const struct {
        QString path;
        QString reason;
    } cases[] = {
        {dir.filePath(QStringLiteral("none.ims")), QStringLiteral("no such file")},
        {dir.path(), notRegular},
        {fifo, notRegular},
        {zero, notRegular},
        {big, QStringLiteral("the file is too large for a skin file")},
    };
    for (const auto& c : cases) {
        const ToolRun check = RunQiroSkin({QStringLiteral("check"), c.path});
        EXPECT_EQ(check.exitCode, 1) << c.path.toStdString();
        // The message is compared whole, so the reason must be the single line on standard error,
        // with the path as it was given and not the target of the link.
        EXPECT_EQ(check.err.toStdString(),
                  QStringLiteral("qiro-skin check: %1: %2\n").arg(c.path, c.reason).toStdString());
    }
}

} // namespace
