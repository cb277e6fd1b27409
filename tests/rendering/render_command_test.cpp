/*
 * Calls RunRender in the test process and judges it by its exit code and by the PNG files it
 * leaves. The output goes to a folder inside a temporary directory that is deleted with the
 * fixture, so each test starts without earlier pictures. The tests cover a full skin at two
 * resolutions, a skin lacking one window background, and calls that must fail.
 */
#include "commands.h"
#include "scripted_prompts.h"
#include "skin_data.h"
#include "test_skins.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class RenderCommandTest : public testing::Test {
protected:
    // Without a name this is the output folder itself. The fixture does not create it, so a test
    // can tell from its existence whether the command got as far as writing.
    QString Out(const QString& name = QString()) const {
        return name.isEmpty() ? folder.filePath(QStringLiteral("out"))
                              : folder.filePath(QStringLiteral("out/") + name);
    }
    QTemporaryDir folder;
};

TEST_F(RenderCommandTest, DrawsTheSampleSkinsFourPictures) {
    ASSERT_EQ(RunRender({SampleSkinPath(), QStringLiteral("--out"), Out()}), kExitOk);
    for (const char* name : {"status.png", "horz.png", "vert.png", "preview.png"}) {
        const QImage picture(Out(QString::fromLatin1(name)));
        EXPECT_FALSE(picture.isNull()) << name;
    }
    // Has to be read now: the second run writes to the same folder and replaces horz.png.
    const QSize horizontal96 = QImage(Out(QStringLiteral("horz.png"))).size();

    // At 120 dots per inch the fonts, and so the windows, grow.
    ASSERT_EQ(RunRender({SampleSkinPath(), QStringLiteral("--out"), Out(), QStringLiteral("--dpi"),
                         QStringLiteral("120")}),
              kExitOk);
    const QSize horizontal120 = QImage(Out(QStringLiteral("horz.png"))).size();
    EXPECT_GT(horizontal120.width(), horizontal96.width());
    EXPECT_GT(horizontal120.height(), horizontal96.height());
}

TEST_F(RenderCommandTest, WindowWithoutBackgroundGivesNoFile) {
    const QString skinPath = folder.filePath(QStringLiteral("minimal.ims"));
    ScriptedPrompts prompts;
    ASSERT_TRUE(MinimalSkin()->SaveToFile(skinPath, prompts)); // no vertical background
    ASSERT_EQ(RunRender({skinPath, QStringLiteral("--out"), Out()}), kExitOk);
    EXPECT_TRUE(QFile::exists(Out(QStringLiteral("horz.png"))));
    EXPECT_FALSE(QFile::exists(Out(QStringLiteral("vert.png"))));
    EXPECT_TRUE(QFile::exists(Out(QStringLiteral("preview.png"))));
}

TEST_F(RenderCommandTest, FailuresAndUsageErrors) {
    const QString missing = folder.filePath(QStringLiteral("missing.ims"));
    EXPECT_EQ(RunRender({missing, QStringLiteral("--out"), Out()}), kExitFailure);
    // A skin that cannot be loaded must not leave an empty output folder behind.
    EXPECT_FALSE(QDir(Out()).exists());
    EXPECT_EQ(RunRender({SampleSkinPath()}), kExitUsage); // no --out
    // Zero, no number, too large and negative: each is a usage error, reported as such although
    // the skin itself is fine.
    for (const char* dpi : {"0", "abc", "100000", "-96"})
        EXPECT_EQ(RunRender({SampleSkinPath(), QStringLiteral("--out"), Out(),
                             QStringLiteral("--dpi"), QString::fromLatin1(dpi)}),
                  kExitUsage)
            << dpi;
}

} // namespace
