/*
 * Runs the built tool's new command with different arguments and checks its exit code, its output
 * and the files it leaves behind. The expected values come from the template table and the skin
 * code linked into the test, so a template added to the table is covered by the listing test
 * without an edit. Written files are compared byte for byte with a skin saved in-process, or
 * loaded back to read the name inside. Each test that writes works in a temporary folder of its
 * own, so the order of the tests does not matter.
 */
#include "qiro_skin_runner.h"
#include "scripted_prompts.h"
#include "skin_data.h"
#include "skin_templates.h"
#include "test_skins.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

TEST(NewCommand, ListsEveryTemplateAsTextAndJson) {
    const ToolRun text = RunQiroSkin({"new", "--list"});
    ASSERT_EQ(text.exitCode, 0) << text.err.toStdString();
    const QStringList lines = text.out.split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), qsizetype(SkinTemplates().size()));
    for (std::size_t i = 0; i < SkinTemplates().size(); ++i) {
        const SkinTemplate& t = SkinTemplates()[i];
        // Line i must belong to template i, which pins the order of the table as well. The space
        // after the id keeps a longer id that starts with the same letters from matching.
        EXPECT_TRUE(lines[qsizetype(i)].startsWith(QString::fromLatin1(t.id) + u' '));
        EXPECT_TRUE(lines[qsizetype(i)].contains(QString::fromLatin1(t.description)));
    }

    const ToolRun json = RunQiroSkin({"new", "--list", "--json"});
    ASSERT_EQ(json.exitCode, 0);
    const QJsonArray list =
        QJsonDocument::fromJson(json.out.toUtf8()).object().value("templates").toArray();
    ASSERT_EQ(list.size(), qsizetype(SkinTemplates().size()));
    const QJsonObject first = list.at(0).toObject();
    EXPECT_EQ(first.value("id").toString(), QString::fromLatin1(SkinTemplates()[0].id));
    EXPECT_EQ(first.value("name").toString(), QString::fromUtf16(SkinTemplates()[0].name));
    EXPECT_FALSE(first.value("description").toString().isEmpty());
}

TEST(NewCommand, WritesTheTemplateAndReplacesAFileOnlyWithForce) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The name is not ASCII on purpose: it has to survive the trip through the command line and
    // the file system for ReadAll to find the file.
    const QString out = dir.filePath("夜.ims");
    const ToolRun run = RunQiroSkin({"new", "--template", "dark", out});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(run.out.contains("墨夜")) << run.out.toStdString();
    // The very bytes the editor's gallery would save.
    const QString expected = dir.filePath("expected.ims");
    ScriptedPrompts prompts;
    ASSERT_EQ(MakeTemplateSkin(*FindSkinTemplate("dark"))->SaveToFile(expected, prompts), 1);
    EXPECT_EQ(ReadAll(out), ReadAll(expected));

    // This asks for a different template than the file holds. With dark again, an overwrite would
    // leave the same bytes and the comparison below could not notice it.
    const ToolRun again = RunQiroSkin({"new", "--template", "light", out});
    EXPECT_EQ(again.exitCode, 1);
    EXPECT_TRUE(again.err.contains("--force")) << again.err.toStdString();
    EXPECT_EQ(ReadAll(out), ReadAll(expected));

    const ToolRun forced = RunQiroSkin({"new", "--template", "light", out, "--force", "--json"});
    ASSERT_EQ(forced.exitCode, 0) << forced.err.toStdString();
    const QJsonObject json = QJsonDocument::fromJson(forced.out.toUtf8()).object();
    EXPECT_EQ(json.value("template").toString(), "light");
    EXPECT_EQ(json.value("file").toString(), out);
    CSkinData skin;
    ASSERT_EQ(skin.LoadFromFile(out), 1);
    // The name stored in the file is now that of the light template, so the forced run replaced
    // the dark skin and did not merely report success.
    EXPECT_EQ(TextOf(skin.params.nameText.text), "晴空");
}

TEST(NewCommand, RefusesAndWritesNothing) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString out = dir.filePath("New.ims");
    const QString fifo = dir.filePath("Pipe.ims");
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    struct Case {
        QStringList arguments;
        int exitCode;
        const char* says;
    };
    // Exit code 2 goes with a command line that is refused, 1 with a well-formed one whose file
    // cannot be written.
    const Case cases[] = {
        {{"new", out}, 2, "--template NAME is required"},
        {{"new", "--template", "sepia", out}, 2, "no template 'sepia'"},
        {{"new", "--template", "light", dir.filePath("New.png")}, 2, "ends in .ims"},
        {{"new", "--template", "light"}, 2, "expected 1 argument"},
        {{"new", "--list", out}, 2, "expected 0 argument"},
        // Not even --force writes into a FIFO, which would block, or through it.
        {{"new", "--template", "light", fifo, "--force"}, 1, "Pipe.ims was not written"},
        {{"new", "--template", "light", dir.filePath("no/such/folder.ims")},
         1,
         "folder.ims was not written"},
    };
    for (const Case& c : cases) {
        const ToolRun run = RunQiroSkin(c.arguments);
        EXPECT_EQ(run.exitCode, c.exitCode) << c.arguments.join(' ').toStdString();
        EXPECT_TRUE(run.err.contains(QString::fromUtf8(c.says)))
            << c.arguments.join(' ').toStdString() << ": " << run.err.toStdString();
    }
    // QDir::System is needed for the FIFO to be listed, since QDir::Files covers regular files.
    // Pipe.ims alone means that neither New.ims nor New.png appeared.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::System | QDir::NoDotAndDotDot),
              QStringList{"Pipe.ims"});
}

} // namespace
