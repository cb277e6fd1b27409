/*
 * Runs `qiro-skin export-fcitx5` as a separate tool and checks the folders it writes, its messages
 * and its exit codes. The fixture points two XDG variables and PATH into a temporary folder before
 * each test and puts the old values back afterwards; the path helpers name places below that
 * folder. A test first prepares its files there, then runs the tool, because the tool finds the
 * user's themes and settings through those variables. Exit code 1 stands for a refused export, 2
 * for wrong usage and 3 for a theme that already exists.
 */
#include "qiro_skin_runner.h"
#include "scripted_prompts.h"
#include "test_skins.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// qiro-skin export-fcitx5 run as a new user would, with the XDG folders and PATH of a
// temporary home, so that nothing of the machine's own fcitx5 is touched.
class ExportFcitx5Test : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(home.isValid());
        // The old values have to be read before the first qputenv below, or TearDown would bring
        // back the temporary paths. An unset variable reads as empty and comes back empty, which
        // the XDG rules treat like unset.
        for (const char* name : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "PATH"})
            saved.push_back({name, qgetenv(name)});
        qputenv("XDG_DATA_HOME", QFile::encodeName(Path(QStringLiteral("data"))));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(Path(QStringLiteral("config"))));
        QDir().mkpath(Path(QStringLiteral("bin")));
        // PATH holds this one folder, so a fcitx5-remote installed on the machine is not found; it
        // exists for the tool only after InstallFakeRemote.
        qputenv("PATH", QFile::encodeName(Path(QStringLiteral("bin"))));
    }
    void TearDown() override {
        // The environment belongs to the whole test process, so values left behind would leak into
        // the tests that follow.
        for (const auto& [name, value] : saved)
            qputenv(name, value);
    }
    QString Path(const QString& relative) const { return home.filePath(relative); }
    QString Themes() const { return Path(QStringLiteral("data/fcitx5/themes")); }
    QString ClassicUi() const { return Path(QStringLiteral("config/fcitx5/conf/classicui.conf")); }

    // A stand-in fcitx5-remote that records its arguments.
    void InstallFakeRemote() {
        // The script works with the reduced PATH because /bin/sh is an absolute path and echo is
        // built into the shell. It joins the arguments with blanks and ends with a newline, so a
        // call with `-r` leaves "-r\n" in remote-args.
        const QString script = Path(QStringLiteral("bin/fcitx5-remote"));
        ASSERT_TRUE(WriteAll(script, "#!/bin/sh\necho \"$@\" > \"" +
                                         QFile::encodeName(Path(QStringLiteral("remote-args"))) +
                                         "\"\n"));
        // WriteAll leaves an ordinary file; without the execute permission it could not be started
        // as a program.
        QFile::setPermissions(script, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    // Saves through the skin's own writer and returns the full path. EXPECT_TRUE is used because
    // the ASSERT macros return without a value, which a function returning QString does not allow;
    // after a failed save the path is still returned.
    QString SaveSkin(CSkinData& skin, const QString& fileName) {
        const QString path = Path(fileName);
        ScriptedPrompts prompts;
        EXPECT_TRUE(skin.SaveToFile(path, prompts));
        return path;
    }

    QTemporaryDir home;
    // Keeping bare pointers is enough for the names, as they point to string literals.
    std::vector<std::pair<const char*, QByteArray>> saved;
};

// The first run checks the files and the readable report, the second the JSON form of the same
// report.
TEST_F(ExportFcitx5Test, SampleGivesTwoThemesAndSaysWhatItCannotCarry) {
    const ToolRun run = RunQiroSkin({QStringLiteral("export-fcitx5"), SampleSkinPath(),
                                     QStringLiteral("--out"), Path(QStringLiteral("out"))});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    for (const QString& theme : {QStringLiteral("霁川蓝"), QStringLiteral("霁川蓝-vertical")}) {
        const QDir folder(Path(QStringLiteral("out/") + theme));
        EXPECT_TRUE(folder.exists(QStringLiteral("theme.conf"))) << theme.toStdString();
        EXPECT_TRUE(folder.exists(QStringLiteral("background.png")));
    }
    EXPECT_TRUE(
        run.out.contains(QStringLiteral("cannot carry (霁川蓝): fonts: fcitx5 takes the font "
                                        "from the user's settings")));

    // The second run writes into the folder the first one filled, hence --force. With `--window
    // vert` one theme is reported, and it keeps its -vertical suffix even though it is exported
    // alone.
    const ToolRun json =
        RunQiroSkin({QStringLiteral("export-fcitx5"), SampleSkinPath(), QStringLiteral("--out"),
                     Path(QStringLiteral("out")), QStringLiteral("--window"),
                     QStringLiteral("vert"), QStringLiteral("--force"), QStringLiteral("--json")});
    ASSERT_EQ(json.exitCode, 0) << json.err.toStdString();
    const QJsonObject object = QJsonDocument::fromJson(json.out.toUtf8()).object();
    const QJsonArray themes = object[QStringLiteral("themes")].toArray();
    ASSERT_EQ(themes.size(), 1);
    EXPECT_EQ(themes[0][QStringLiteral("name")].toString(), QStringLiteral("霁川蓝-vertical"));
    QStringList keys;
    for (const QJsonValue& loss : themes[0][QStringLiteral("notCarried")].toArray())
        keys << loss[QStringLiteral("key")].toString();
    // Only these keys are required; further losses in the list do not fail the test.
    for (const char* key : {"statusBar", "codeString", "fonts"})
        EXPECT_TRUE(keys.contains(QString::fromLatin1(key))) << key;
}

TEST_F(ExportFcitx5Test, InstallAndSelectKeepEveryOtherByteOfClassicUi) {
    InstallFakeRemote();
    // The text mixes non-ASCII comments, one CRLF line, an empty line and a quoted value, so that
    // parsing the file and writing it anew would show up as changed bytes.
    const QByteArray before = "# 垂直候选列表\nVertical Candidate List=False\r\n\n"
                              "# 主题\nTheme=Old Theme\n# Font\nFont=\"Sans 10\"\n";
    QDir().mkpath(QFileInfo(ClassicUi()).path());
    ASSERT_TRUE(WriteAll(ClassicUi(), before));
    const ToolRun run = RunQiroSkin({QStringLiteral("export-fcitx5"), SampleSkinPath(),
                                     QStringLiteral("--install"), QStringLiteral("--select")});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(QFile::exists(Themes() + QStringLiteral("/霁川蓝/theme.conf")));
    EXPECT_TRUE(QFile::exists(Themes() + QStringLiteral("/霁川蓝-vertical/theme.conf")));
    QByteArray after = before;
    // The expected file comes from the original by swapping the one Theme line, so a difference
    // anywhere else fails the comparison.
    after.replace("Theme=Old Theme", "Theme=霁川蓝");
    EXPECT_EQ(ReadAll(ClassicUi()), after);
    EXPECT_EQ(ReadAll(Path(QStringLiteral("remote-args"))), "-r\n");
    // The Theme line names one theme, the horizontal one; the vertical theme is installed too, but
    // the user is told to choose it.
    EXPECT_TRUE(run.out.contains(QStringLiteral("choose the theme 霁川蓝-vertical")));
}

// Nothing is put into the PATH folder and no classicui.conf exists beforehand. The export still
// succeeds: it creates the settings file with the single Theme line and leaves the reload to the
// user.
TEST_F(ExportFcitx5Test, WithoutFcitx5RemoteItSaysHowToReload) {
    const ToolRun run = RunQiroSkin({QStringLiteral("export-fcitx5"), SampleSkinPath(),
                                     QStringLiteral("--install"), QStringLiteral("--select")});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(ReadAll(ClassicUi()), QByteArray("Theme=霁川蓝\n"));
    EXPECT_TRUE(run.out.contains(QStringLiteral("fcitx5-remote not found")));
}

// A link there may belong to a tool that manages the user's settings: neither followed nor
// replaced.
TEST_F(ExportFcitx5Test, ClassicUiThatIsALinkIsLeftAlone) {
    const QString managed = Path(QStringLiteral("dotfiles-classicui.conf"));
    ASSERT_TRUE(WriteAll(managed, "Theme=mine\n"));
    QDir().mkpath(QFileInfo(ClassicUi()).path());
    ASSERT_TRUE(QFile::link(managed, ClassicUi()));
    const ToolRun run = RunQiroSkin({QStringLiteral("export-fcitx5"), SampleSkinPath(),
                                     QStringLiteral("--install"), QStringLiteral("--select")});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.err.contains(QStringLiteral("is not a regular file")));
    // Both ends are checked: the link must still be a link, and the file it points to must keep
    // its text.
    EXPECT_TRUE(QFileInfo(ClassicUi()).isSymLink());
    EXPECT_EQ(ReadAll(managed), "Theme=mine\n");
}

TEST_F(ExportFcitx5Test, ExistingThemeIsReplacedOnlyWithForce) {
    const QStringList install = {QStringLiteral("export-fcitx5"), SampleSkinPath(),
                                 QStringLiteral("--install")};
    ASSERT_EQ(RunQiroSkin(install).exitCode, 0);
    const QString conf = Themes() + QStringLiteral("/霁川蓝/theme.conf");
    // The marker text stands for a user's own edit. It has to survive the refused run and vanish
    // with --force, when a generated file starting with [Metadata] takes its place.
    ASSERT_TRUE(WriteAll(conf, "mine"));
    const ToolRun again = RunQiroSkin(install);
    EXPECT_EQ(again.exitCode, 3);
    EXPECT_TRUE(again.err.contains(QStringLiteral("--force replaces it")));
    EXPECT_EQ(ReadAll(conf), "mine");
    EXPECT_EQ(RunQiroSkin(install + QStringList{QStringLiteral("--force")}).exitCode, 0);
    EXPECT_TRUE(ReadAll(conf).startsWith("[Metadata]"));
}

TEST_F(ExportFcitx5Test, NameThatWouldLeaveTheThemesFolderIsRefused) {
    // Joined to data/fcitx5/themes, ".." would be data/fcitx5 itself and "../../escaped" would be
    // data/escaped.
    for (const char* name : {"..", "../../escaped"}) {
        auto skin = MinimalSkin(QString::fromLatin1(name));
        const ToolRun run =
            RunQiroSkin({QStringLiteral("export-fcitx5"),
                         SaveSkin(*skin, QStringLiteral("evil.ims")), QStringLiteral("--install")});
        EXPECT_EQ(run.exitCode, 1) << name;
        EXPECT_TRUE(run.err.contains(QStringLiteral("cannot name a theme folder"))) << name;
    }
    EXPECT_FALSE(QFile::exists(Path(QStringLiteral("data/fcitx5/escaped"))));
    EXPECT_FALSE(QFile::exists(Path(QStringLiteral("data/escaped"))));
    // Holds for an empty themes folder as well as for one that was never created.
    EXPECT_TRUE(QDir(Themes()).isEmpty());
}

TEST_F(ExportFcitx5Test, OneThemeWhenBothWindowsLookTheSame) {
    auto skin = MinimalSkin(QStringLiteral("同"));
    // With this picture for the vertical window both windows export alike, so a single folder
    // without the -vertical suffix is expected.
    skin->PutPicture(VertCand, SolidPicture(40, 40, QColor(200, 210, 220, 128)));
    const QString path = SaveSkin(*skin, QStringLiteral("same.ims"));
    const QStringList args = {QStringLiteral("export-fcitx5"), path, QStringLiteral("--out"),
                              Path(QStringLiteral("out")), QStringLiteral("--force")};
    ASSERT_EQ(RunQiroSkin(args).exitCode, 0);
    EXPECT_EQ(QDir(Path(QStringLiteral("out"))).entryList(QDir::Dirs | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("同")});

    // Only the margins change, and that is enough for a second theme. The skin is saved to the
    // same path, so the same arguments can be run again.
    skin->params.vertBackMargins = {5, 5, 5, 5};
    SaveSkin(*skin, QStringLiteral("same.ims"));
    ASSERT_EQ(RunQiroSkin(args).exitCode, 0);
    EXPECT_EQ(QDir(Path(QStringLiteral("out"))).entryList(QDir::Dirs | QDir::NoDotAndDotDot),
              (QStringList{QStringLiteral("同"), QStringLiteral("同-vertical")}));
}

TEST_F(ExportFcitx5Test, UsageErrors) {
    const QString skin = SampleSkinPath();
    // In order: no destination given, --select together with --out instead of --install, and an
    // unknown window name.
    const QStringList cases[] = {
        {skin},
        {skin, QStringLiteral("--out"), Path(QStringLiteral("o")), QStringLiteral("--select")},
        {skin, QStringLiteral("--install"), QStringLiteral("--window"), QStringLiteral("diagonal")},
    };
    for (const QStringList& arguments : cases) {
        const ToolRun run = RunQiroSkin(QStringList{QStringLiteral("export-fcitx5")} + arguments);
        EXPECT_EQ(run.exitCode, 2) << arguments.join(' ').toStdString();
    }
    // The last case does ask for --install, so this shows that the arguments are rejected before
    // anything is written.
    EXPECT_FALSE(QFile::exists(Themes()));
}

} // namespace
