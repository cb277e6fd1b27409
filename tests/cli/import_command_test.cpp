/*
 * Runs qiro-skin import on a tiny fcitx5 theme built in a temporary folder and checks the skin
 * file it writes. The fixture makes a theme with one panel picture and one menu colour; a test may
 * rewrite theme.conf, then runs the tool and either loads the result with CSkinData or checks that
 * no file appeared.
 */
#include "qiro_skin_runner.h"
#include "skin_data.h"
#include "test_skins.h"

#include <QDir>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// qiro-skin import on a small theme folder of our own making.
class ImportCommandTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(root.isValid());
        QDir().mkpath(Theme());
        // The width of 24 is what the first test looks for in the imported candidate window
        // picture.
        QImage panel(24, 16, QImage::Format_ARGB32);
        panel.fill(QColor(0xee, 0xee, 0xf0));
        ASSERT_TRUE(panel.save(Theme() + "/panel.png"));
        // The menu colour is there to be lost: it gives the import something to report as not
        // carried.
        WriteConf("[InputPanel/Background]\nImage=panel.png\n[Menu]\nNormalColor=#000000\n");
    }
    QString Theme() const { return root.filePath("theme"); }
    QString Out() const { return root.filePath("导入.ims"); }
    // Replaces the whole theme.conf. The fixed part ends inside [InputPanel], so a body has to
    // open with a section of its own, or its keys would land there.
    void WriteConf(const QByteArray& body) {
        ASSERT_TRUE(WriteAll(Theme() + "/theme.conf",
                             "[Metadata]\nName=导入测试\nAuthor=某人\n[InputPanel]\n"
                             "NormalColor=#202020\n" +
                                 body));
    }

    QTemporaryDir root;
};

TEST_F(ImportCommandTest, WritesASkinAndSaysWhatItCannotCarry) {
    const ToolRun run = RunQiroSkin({"import", Theme(), Out()});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(run.out.contains("cannot carry: the menu's look")) << run.out.toStdString();
    CSkinData skin;
    ASSERT_EQ(skin.LoadFromFile(Out()), 1);
    EXPECT_EQ(TextOf(skin.params.nameText.text), "导入测试");
    EXPECT_EQ(skin.GetPicture(HorzCand)->Width(), 24);
    EXPECT_TRUE(skin.IsComplete());

    // The file exists now: replaced only with --force.
    const QByteArray before = ReadAll(Out());
    // The theme is now named by its theme.conf, which is accepted like the folder.
    const ToolRun again = RunQiroSkin({"import", Theme() + "/theme.conf", Out(), "--json"});
    EXPECT_EQ(again.exitCode, 1);
    EXPECT_EQ(ReadAll(Out()), before);
    const ToolRun forced = RunQiroSkin(
        {"import", Theme() + "/theme.conf", Out(), "--json", "--force", "--window", "vert"});
    ASSERT_EQ(forced.exitCode, 0) << forced.err.toStdString();
    const QJsonObject json = QJsonDocument::fromJson(forced.out.toUtf8()).object();
    EXPECT_EQ(json.value("kind").toString(), "fcitx5");
    QStringList keys;
    for (const QJsonValue& loss : json.value("notCarried").toArray())
        keys << loss.toObject().value("key").toString();
    EXPECT_TRUE(keys.contains("menu")) << keys.join(' ').toStdString();
    CSkinData vertical;
    ASSERT_EQ(vertical.LoadFromFile(Out()), 1);
    // With --window vert the panel picture goes to the vertical window alone, which also shows
    // that the first skin was really replaced.
    EXPECT_FALSE(vertical.HasPicture(HorzCand));
    EXPECT_TRUE(vertical.HasPicture(VertCand));
}

TEST_F(ImportCommandTest, RefusesAndWritesNothing) {
    struct Case {
        QStringList arguments;
        int exitCode;
    };
    WriteConf("[InputPanel/Background]\nImage=missing.png\n");
    // The picture is missing in the last two cases as well, yet they expect 2, so the command line
    // has to be judged before the theme is read.
    const Case cases[] = {
        {{"import", Theme(), Out()}, 1},                   // a picture is missing
        {{"import", root.path(), Out()}, 1},               // not a theme
        {{"import", Theme(), Out(), "--window", "up"}, 2}, // usage
        {{"import", Theme(), root.filePath("x.png")}, 2},  // not a skin file name
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        const ToolRun run = RunQiroSkin(c.arguments);
        EXPECT_EQ(run.exitCode, c.exitCode);
        EXPECT_FALSE(run.err.isEmpty());
        EXPECT_FALSE(QFile::exists(Out()));
    }
    // The message has to name the missing file, so the user knows what to look for.
    EXPECT_TRUE(RunQiroSkin({"import", Theme(), Out()}).err.contains("missing.png"));
}

} // namespace
