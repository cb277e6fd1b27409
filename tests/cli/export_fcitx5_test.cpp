#include "mounted_tmpfs.h"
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
#include <sys/stat.h>

namespace {

// qiro-skin export-fcitx5 run as a new user would, with the XDG folders and PATH of a
// temporary home, so that nothing of the machine's own fcitx5 is touched.
class ExportFcitx5Test : public testing::Test {
protected:
    // The old values must be read before the first qputenv, or TearDown would put the temporary
    // paths back instead of the machine's own.
    void SetUp() override {
        ASSERT_TRUE(home.isValid());
        for (const char* name : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "PATH"})
            saved.push_back({name, qgetenv(name)});
        qputenv("XDG_DATA_HOME", QFile::encodeName(Path(QStringLiteral("data"))));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(Path(QStringLiteral("config"))));
        QDir().mkpath(Path(QStringLiteral("bin")));
        // PATH holds this one folder and nothing else, so an fcitx5-remote of the machine cannot
        // be found. The folder starts empty: a test that wants the program has to put a script
        // there.
        qputenv("PATH", QFile::encodeName(Path(QStringLiteral("bin"))));
    }
    // googletest calls this after a failed assertion or a skip as well, so a broken test does not
    // leave its paths to the next one. If SetUp stopped before saving anything, the list is empty
    // and nothing is changed.
    void TearDown() override {
        for (const auto& [name, value] : saved)
            qputenv(name, value);
    }
    QString Path(const QString& relative) const { return home.filePath(relative); }
    // The folder --install writes to, derived from the XDG_DATA_HOME set in SetUp. SetUp does not
    // create it, so a test can also check that it was never made.
    QString Themes() const { return Path(QStringLiteral("data/fcitx5/themes")); }
    // The file --select edits. Its parent folder does not exist at first either, so a test that
    // prepares the file has to call mkpath before writing it.
    QString ClassicUi() const { return Path(QStringLiteral("config/fcitx5/conf/classicui.conf")); }

    // A stand-in fcitx5-remote that records its arguments.
    void InstallFakeRemote() {
        const QString script = Path(QStringLiteral("bin/fcitx5-remote"));
        // The script names /bin/sh by its full path because PATH has no system folders here. It
        // overwrites remote-args on each call, so the file shows the arguments of the last call,
        // "-r" and a newline for a reload.
        ASSERT_TRUE(WriteAll(script, "#!/bin/sh\necho \"$@\" > \"" +
                                         QFile::encodeName(Path(QStringLiteral("remote-args"))) +
                                         "\"\n"));
        // Without the execute permission the script could not be started as a program.
        QFile::setPermissions(script, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    // Saves over an earlier file of the same name, which lets a test change a skin and export it
    // again from the same path. A failed save is recorded with EXPECT, since ASSERT cannot be used
    // in a function that returns a value.
    QString SaveSkin(CSkinData& skin, const QString& fileName) {
        const QString path = Path(fileName);
        ScriptedPrompts prompts;
        EXPECT_TRUE(skin.SaveToFile(path, prompts));
        return path;
    }

    // Themes()/NAME with a theme.conf of `conf`: a theme the user had before.
    void PutOldTheme(const QString& name, const QByteArray& conf) {
        // ASSERT in a helper leaves the helper alone; the test that called it goes on, with the
        // failure recorded.
        ASSERT_TRUE(QDir().mkpath(Themes() + '/' + name));
        ASSERT_TRUE(WriteAll(Themes() + '/' + name + QStringLiteral("/theme.conf"), conf));
    }
    // Hidden and System are listed too, so that a temporary folder with a leading dot, or a
    // dangling link, left by a failed export shows up in the comparison. The entries come sorted
    // by name, the order the expected lists are written in. A missing folder gives an empty list.
    QStringList ThemesFolderEntries() const {
        return QDir(Themes()).entryList(
            QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    }

    // Each test has a fixture object of its own, hence a new empty home, which QTemporaryDir
    // removes when the object is destroyed.
    QTemporaryDir home;
    // Pairs of variable name and former value. The names are string literals, so the bare pointers
    // stay valid until TearDown.
    std::vector<std::pair<const char*, QByteArray>> saved;
};

// The sample's two windows differ, so one run without --window gives two folders: the skin's name
// for the horizontal one and the same name with "-vertical" for the other.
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

    // The same output folder is used again, so --force is needed to replace the vertical theme of
    // the first run. With --window vert the JSON lists one theme, and its name keeps the
    // "-vertical" ending even though no horizontal theme is exported beside it.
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
    // The check is for these keys among the others, so a further loss in the list does not break
    // the test.
    for (const char* key : {"statusBar", "codeString", "fonts"})
        EXPECT_TRUE(keys.contains(QString::fromLatin1(key))) << key;
}

TEST_F(ExportFcitx5Test, InstallAndSelectKeepEveryOtherByteOfClassicUi) {
    InstallFakeRemote();
    // The mix is deliberate input for a byte comparison: a CRLF line among LF lines, an empty
    // line, comments beyond ASCII and a quoted value. Reading the settings and writing them out
    // afresh would change some of it.
    const QByteArray before = "# 垂直候选列表\nVertical Candidate List=False\r\n\n"
                              "# 主题\nTheme=Old Theme\n# Font\nFont=\"Sans 10\"\n";
    QDir().mkpath(QFileInfo(ClassicUi()).path());
    ASSERT_TRUE(WriteAll(ClassicUi(), before));
    const ToolRun run = RunQiroSkin({QStringLiteral("export-fcitx5"), SampleSkinPath(),
                                     QStringLiteral("--install"), QStringLiteral("--select")});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(QFile::exists(Themes() + QStringLiteral("/霁川蓝/theme.conf")));
    EXPECT_TRUE(QFile::exists(Themes() + QStringLiteral("/霁川蓝-vertical/theme.conf")));
    // The expected file is the old one with a single value exchanged, so a lost comment, a changed
    // line ending or a moved line makes the comparison fail.
    QByteArray after = before;
    after.replace("Theme=Old Theme", "Theme=霁川蓝");
    EXPECT_EQ(ReadAll(ClassicUi()), after);
    EXPECT_EQ(ReadAll(Path(QStringLiteral("remote-args"))), "-r\n");
    // Theme= takes one name, the horizontal theme's. The vertical theme is installed too, but the
    // user has to choose it, and the output has to say so.
    EXPECT_TRUE(run.out.contains(QStringLiteral("choose the theme 霁川蓝-vertical")));
}

TEST_F(ExportFcitx5Test, WithoutFcitx5RemoteItSaysHowToReload) {
    const ToolRun run = RunQiroSkin({QStringLiteral("export-fcitx5"), SampleSkinPath(),
                                     QStringLiteral("--install"), QStringLiteral("--select")});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(ReadAll(ClassicUi()), QByteArray("Theme=霁川蓝\n"));
    EXPECT_TRUE(run.out.contains(QStringLiteral("fcitx5-remote not found")));
}

// What became of fcitx5-remote -r is said as it happened: a reload, no fcitx5 to reach (as
// Debian's fcitx5-remote aborts without a session bus), or a failure with its exit code.
TEST_F(ExportFcitx5Test, ReloadSaysWhatHappened) {
    // Each case gives the body of the script, the sentence expected in the plain output and the
    // word expected in the JSON. The second script dies by a signal after two lines on stderr, and
    // the message quotes the last of them without its leading spaces. The third ends normally with
    // code 3, which the message repeats.
    const struct {
        const char* script;
        const char* said;
        const char* key;
    } cases[] = {
        {"exit 0", "asked fcitx5 to reload (fcitx5-remote -r)", "reloaded"},
        {"echo \"terminate called after throwing an instance of 'std::runtime_error'\" >&2\n"
         "echo '  what():  Failed to create dbus connection' >&2\nkill -ABRT $$",
         "fcitx5 is not running or cannot be reached over the session bus (what():  Failed to "
         "create dbus connection); the theme shows when fcitx5 starts",
         "notRunning"},
        {"echo 'no such method' >&2\nexit 3",
         "fcitx5-remote -r failed with exit code 3 (no such method); restart fcitx5 to see the "
         "theme",
         "failed"},
    };
    const QString script = Path(QStringLiteral("bin/fcitx5-remote"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        ASSERT_TRUE(WriteAll(script, QByteArray("#!/bin/sh\n") + c.script + '\n'));
        QFile::setPermissions(script, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        // --force is needed because the themes are already there from the second run on, the JSON
        // run of the first case included.
        const QStringList arguments = {QStringLiteral("export-fcitx5"), SampleSkinPath(),
                                       QStringLiteral("--install"), QStringLiteral("--select"),
                                       QStringLiteral("--force")};
        const ToolRun run = RunQiroSkin(arguments);
        // The export itself has succeeded by the time the reload is tried, so the exit code stays
        // 0 in all three cases.
        ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
        EXPECT_TRUE(run.out.contains(QString::fromUtf8(c.said))) << run.out.toStdString();
        EXPECT_FALSE(run.out.contains(QStringLiteral("did not finish")));
        const ToolRun json = RunQiroSkin(arguments + QStringList{QStringLiteral("--json")});
        ASSERT_EQ(json.exitCode, 0) << json.err.toStdString();
        const QJsonObject result = QJsonDocument::fromJson(json.out.toUtf8()).object();
        EXPECT_EQ(result[QStringLiteral("reload")].toString(), QLatin1String(c.key));
        // The comparison goes through std::string to compare the characters; two const char
        // pointers would compare addresses. The flag is true for the first case and false for the
        // other two.
        EXPECT_EQ(result[QStringLiteral("reloaded")].toBool(), c.key == std::string("reloaded"));
    }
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
    // Both ends are checked: a tool that replaced the link would fail here, and one that wrote
    // through it would fail on the content of the target below.
    EXPECT_TRUE(QFileInfo(ClassicUi()).isSymLink());
    EXPECT_EQ(ReadAll(managed), "Theme=mine\n");
}

// A classicui.conf that is a FIFO is not opened (that would wait for a writer) but left alone
// like a link.
TEST_F(ExportFcitx5Test, ClassicUiThatIsAFifoIsLeftAlone) {
    QDir().mkpath(QFileInfo(ClassicUi()).path());
    // The FIFO has no writer, so a plain blocking open for reading would hang the run, and the
    // test with it.
    ASSERT_EQ(mkfifo(QFile::encodeName(ClassicUi()).constData(), 0600), 0);
    const ToolRun run = RunQiroSkin({QStringLiteral("export-fcitx5"), SampleSkinPath(),
                                     QStringLiteral("--install"), QStringLiteral("--select")});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.err.contains(QStringLiteral("is not a regular file")));
    // The content cannot be compared, as reading the FIFO here would block too. A regular file put
    // in its place would make isFile true.
    EXPECT_FALSE(QFileInfo(ClassicUi()).isFile());
}

// A classicui.conf far larger than fcitx5 ever writes is refused before anything is written,
// and read no further than the bound (a sparse gigabyte costs no disk).
TEST_F(ExportFcitx5Test, HugeClassicUiIsRefusedAndNothingChanges) {
    QDir().mkpath(QFileInfo(ClassicUi()).path());
    // The first size is one byte past the bound, 1048577 against 1048576, and catches an
    // off-by-one in the comparison. The second is 1073741824 bytes, a size at which reading the
    // whole file would be costly.
    for (const qint64 size : {qint64(1024 * 1024 + 1), qint64(1) << 30}) {
        QFile conf(ClassicUi());
        ASSERT_TRUE(conf.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_TRUE(conf.resize(size));
        conf.close();
        const ToolRun run = RunQiroSkin({QStringLiteral("export-fcitx5"), SampleSkinPath(),
                                         QStringLiteral("--install"), QStringLiteral("--select")});
        EXPECT_EQ(run.exitCode, 1) << size;
        EXPECT_TRUE(run.err.contains(QStringLiteral("is larger than 1048576 bytes")))
            << run.err.toStdString();
        EXPECT_EQ(QFileInfo(ClassicUi()).size(), size);
        // The themes folder has to be empty as well: settings that cannot be edited must be
        // noticed before a theme is installed, not after.
        EXPECT_TRUE(ThemesFolderEntries().isEmpty()) << "no theme installed";
    }
    // At the bound it is still a configuration.
    QByteArray atBound = "Theme=old\n";
    // The first line is 10 bytes, so 1048566 signs follow and the file is exactly 1048576 bytes
    // long. They form one long comment line, which has to stay behind the changed Theme line.
    atBound += QByteArray(1024 * 1024 - atBound.size(), '#');
    ASSERT_TRUE(WriteAll(ClassicUi(), atBound));
    // No --force here: the refused runs above installed nothing, so there is no theme to replace.
    const ToolRun run = RunQiroSkin({QStringLiteral("export-fcitx5"), SampleSkinPath(),
                                     QStringLiteral("--install"), QStringLiteral("--select")});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(ReadAll(ClassicUi()).startsWith("Theme=霁川蓝\n#"));
}

// A lone surrogate in the skin name is spelt the same in the folder, theme.conf and Theme=.
TEST_F(ExportFcitx5Test, LoneSurrogateNameIsSpeltOneWay) {
    auto skin = MinimalSkin(QStringLiteral("a") + QChar(0xD800) + QStringLiteral("b"));
    const ToolRun run =
        RunQiroSkin({QStringLiteral("export-fcitx5"), SaveSkin(*skin, QStringLiteral("lone.ims")),
                     QStringLiteral("--install"), QStringLiteral("--select")});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    // The lone surrogate has no UTF-8 form and becomes U+FFFD, the bytes EF BF BD. The literal is
    // split before "b" because b is a hexadecimal digit and would be read as part of the last
    // escape.
    const QByteArray name = "a\xEF\xBF\xBD"
                            "b";
    EXPECT_EQ(ThemesFolderEntries(), QStringList{QString::fromUtf8(name)});
    const QByteArray conf = ReadAll(Themes() + '/' + QString::fromUtf8(name) + "/theme.conf");
    EXPECT_TRUE(conf.contains(QByteArray("\nName=" + name + '\n'))) << conf.left(80).toStdString();
    EXPECT_EQ(ReadAll(ClassicUi()), "Theme=" + name + '\n');
}

// A disk too small for the new themes, for one window or for the second of two: nothing is
// replaced, nothing selected and nothing hidden left behind.
TEST_F(ExportFcitx5Test, FullDiskReplacesNothing) {
    const struct {
        const char* window;
        // With 4 KiB pages, 16k is 4 pages: the old themes take 2, and the 2 left are too few for
        // one new theme. 44k is 11 pages: after the old themes and the first new one 3 are left,
        // so the second theme is the one that fails.
        const char* size; // tmpfs pages: 2 for the old themes, 6 for each new one
    } cases[] = {{"horz", "16k"}, {"both", "44k"}};
    const QByteArray classicUi = "Theme=Old\n";
    QDir().mkpath(QFileInfo(ClassicUi()).path());
    ASSERT_TRUE(WriteAll(ClassicUi(), classicUi));
    ASSERT_TRUE(QDir().mkpath(Themes()));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.window);
        // The old themes must be written after the mount, which hides whatever the folder held
        // before. They then take up space on the small disk, as the page count above expects.
        MountedTmpfs disk(Themes(), c.size);
        if (!disk.Mounted())
            GTEST_SKIP() << disk.Why();
        PutOldTheme(QStringLiteral("霁川蓝"), "old horizontal");
        PutOldTheme(QStringLiteral("霁川蓝-vertical"), "old vertical");
        const ToolRun run = RunQiroSkin({QStringLiteral("export-fcitx5"), SampleSkinPath(),
                                         QStringLiteral("--install"), QStringLiteral("--select"),
                                         QStringLiteral("--force"), QStringLiteral("--window"),
                                         QString::fromLatin1(c.window)});
        EXPECT_EQ(run.exitCode, 1) << run.out.toStdString();
        EXPECT_TRUE(run.err.contains(QStringLiteral("cannot write"))) << run.err.toStdString();
        EXPECT_FALSE(run.out.contains(QStringLiteral("wrote")));
        EXPECT_EQ(ReadAll(Themes() + QStringLiteral("/霁川蓝/theme.conf")), "old horizontal");
        EXPECT_EQ(ReadAll(Themes() + QStringLiteral("/霁川蓝-vertical/theme.conf")),
                  "old vertical");
        EXPECT_EQ(ThemesFolderEntries(),
                  (QStringList{QStringLiteral("霁川蓝"), QStringLiteral("霁川蓝-vertical")}));
        // Hidden files are listed too, so a part of the new theme left inside the old folder would
        // be seen.
        EXPECT_EQ(QDir(Themes() + QStringLiteral("/霁川蓝")).entryList(QDir::Files | QDir::Hidden),
                  QStringList{QStringLiteral("theme.conf")});
        EXPECT_EQ(ReadAll(ClassicUi()), classicUi);
    }
}

// The second theme cannot be put in place (its name is a mount point, which no rename moves):
// the first, already exchanged, is exchanged back, so both old themes stay.
TEST_F(ExportFcitx5Test, SecondThemeThatCannotBePutInPlaceTakesTheFirstBack) {
    PutOldTheme(QStringLiteral("霁川蓝"), "old horizontal");
    const QString vertical = Themes() + QStringLiteral("/霁川蓝-vertical");
    ASSERT_TRUE(QDir().mkpath(vertical));
    MountedTmpfs mountPoint(vertical, "64k");
    if (!mountPoint.Mounted())
        GTEST_SKIP() << mountPoint.Why();
    // Written after mounting, so the file lies on the mounted disk; one written before would be
    // hidden under the mount.
    ASSERT_TRUE(WriteAll(vertical + QStringLiteral("/theme.conf"), "old vertical"));
    const ToolRun run =
        RunQiroSkin({QStringLiteral("export-fcitx5"), SampleSkinPath(), QStringLiteral("--install"),
                     QStringLiteral("--select"), QStringLiteral("--force")});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.err.contains(QStringLiteral("cannot put the theme at")))
        << run.err.toStdString();
    EXPECT_EQ(ReadAll(Themes() + QStringLiteral("/霁川蓝/theme.conf")), "old horizontal");
    // The new theme brings a background.png, so theme.conf as the sole file shows that the whole
    // old folder came back, not just its configuration.
    EXPECT_EQ(QDir(Themes() + QStringLiteral("/霁川蓝")).entryList(QDir::Files),
              QStringList{QStringLiteral("theme.conf")});
    EXPECT_EQ(ReadAll(vertical + QStringLiteral("/theme.conf")), "old vertical");
    EXPECT_EQ(ThemesFolderEntries(),
              (QStringList{QStringLiteral("霁川蓝"), QStringLiteral("霁川蓝-vertical")}));
    EXPECT_FALSE(QFile::exists(ClassicUi())) << "nothing selected";
}

// The old theme holds something that cannot be removed (a mount point): the new theme is in
// place, the rest of the old one is moved to a visible name, and the export says so and fails.
TEST_F(ExportFcitx5Test, OldThemeThatCannotBeRemovedIsReportedNotHidden) {
    PutOldTheme(QStringLiteral("霁川蓝"), "old horizontal");
    // The mount is inside the theme folder, not on it. The folder itself can therefore still be
    // renamed, while removing its contents fails at this entry.
    const QString stuck = Themes() + QStringLiteral("/霁川蓝/stuck");
    ASSERT_TRUE(QDir().mkpath(stuck));
    MountedTmpfs mountPoint(stuck, "64k");
    if (!mountPoint.Mounted())
        GTEST_SKIP() << mountPoint.Why();
    const ToolRun run =
        RunQiroSkin({QStringLiteral("export-fcitx5"), SampleSkinPath(), QStringLiteral("--install"),
                     QStringLiteral("--select"), QStringLiteral("--force"),
                     QStringLiteral("--window"), QStringLiteral("horz")});
    EXPECT_EQ(run.exitCode, 1);
    const QString rest = Themes() + QStringLiteral("/霁川蓝.old");
    EXPECT_TRUE(run.err.contains(QStringLiteral("could not be removed"))) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains(rest)) << run.err.toStdString();
    // The new theme stays in place although the exit code is 1. A generated theme.conf begins with
    // [Metadata], which tells it from the old text.
    EXPECT_TRUE(ReadAll(Themes() + QStringLiteral("/霁川蓝/theme.conf")).startsWith("[Metadata]"));
    EXPECT_EQ(ThemesFolderEntries(),
              (QStringList{QStringLiteral("霁川蓝"), QStringLiteral("霁川蓝.old")}));
    EXPECT_TRUE(QFileInfo(rest + QStringLiteral("/stuck")).isDir());
    EXPECT_FALSE(QFile::exists(ClassicUi())) << "nothing selected";
}

TEST_F(ExportFcitx5Test, ExistingThemeIsReplacedOnlyWithForce) {
    const QStringList install = {QStringLiteral("export-fcitx5"), SampleSkinPath(),
                                 QStringLiteral("--install")};
    ASSERT_EQ(RunQiroSkin(install).exitCode, 0);
    const QString conf = Themes() + QStringLiteral("/霁川蓝/theme.conf");
    // The installed file is overwritten with a marker, so that the refused run and the forced one
    // can be told apart by content. Refusal has an exit code of its own, 3, not the 1 of the other
    // failures.
    ASSERT_TRUE(WriteAll(conf, "mine"));
    const ToolRun again = RunQiroSkin(install);
    EXPECT_EQ(again.exitCode, 3);
    EXPECT_TRUE(again.err.contains(QStringLiteral("--force replaces it")));
    EXPECT_EQ(ReadAll(conf), "mine");
    EXPECT_EQ(RunQiroSkin(install + QStringList{QStringLiteral("--force")}).exitCode, 0);
    EXPECT_TRUE(ReadAll(conf).startsWith("[Metadata]"));
}

TEST_F(ExportFcitx5Test, NameThatWouldLeaveTheThemesFolderIsRefused) {
    // Joined to the themes folder, ".." would be data/fcitx5 and "../../escaped" would be
    // data/escaped. The second name is also looked for one level lower, in data/fcitx5.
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
    EXPECT_TRUE(QDir(Themes()).isEmpty());
}

TEST_F(ExportFcitx5Test, OneThemeWhenBothWindowsLookTheSame) {
    auto skin = MinimalSkin(QStringLiteral("同"));
    // The vertical window gets a picture meant to match the one MinimalSkin gives the horizontal
    // window; with the same look a second theme would add nothing, so one folder is expected.
    skin->PutPicture(VertCand, SolidPicture(40, 40, QColor(200, 210, 220, 128)));
    const QString path = SaveSkin(*skin, QStringLiteral("same.ims"));
    const QStringList args = {QStringLiteral("export-fcitx5"), path, QStringLiteral("--out"),
                              Path(QStringLiteral("out")), QStringLiteral("--force")};
    ASSERT_EQ(RunQiroSkin(args).exitCode, 0);
    EXPECT_EQ(QDir(Path(QStringLiteral("out"))).entryList(QDir::Dirs | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("同")});

    // A difference in the margins alone, with the pictures unchanged, is enough to bring the
    // "-vertical" theme back. The skin is saved over the same path so that the same arguments can
    // be used again.
    skin->params.vertBackMargins = {5, 5, 5, 5};
    SaveSkin(*skin, QStringLiteral("same.ims"));
    ASSERT_EQ(RunQiroSkin(args).exitCode, 0);
    EXPECT_EQ(QDir(Path(QStringLiteral("out"))).entryList(QDir::Dirs | QDir::NoDotAndDotDot),
              (QStringList{QStringLiteral("同"), QStringLiteral("同-vertical")}));
}

TEST_F(ExportFcitx5Test, UsageErrors) {
    const QString skin = SampleSkinPath();
    // In order: no destination at all, --select with --out although it goes with --install, and an
    // unknown window. They share exit code 2, which sets a wrong command line apart from an export
    // that failed.
    const QStringList cases[] = {
        {skin},
        {skin, QStringLiteral("--out"), Path(QStringLiteral("o")), QStringLiteral("--select")},
        {skin, QStringLiteral("--install"), QStringLiteral("--window"), QStringLiteral("diagonal")},
    };
    for (const QStringList& arguments : cases) {
        const ToolRun run = RunQiroSkin(QStringList{QStringLiteral("export-fcitx5")} + arguments);
        EXPECT_EQ(run.exitCode, 2) << arguments.join(' ').toStdString();
    }
    // The third case asks for --install, so this shows that the arguments are checked before the
    // themes folder is created.
    EXPECT_FALSE(QFile::exists(Themes()));
}

} // namespace
