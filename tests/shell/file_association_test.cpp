/*
 * Checks how the editor registers itself for .ims files: a desktop entry, a MIME package and icons
 * under the data folder, and the default application in mimeapps.list under the config folder. The
 * fixture points both XDG variables at a fresh temporary folder, so registration works on files
 * the test can prepare, damage and read back. Registration is expected to return 1 when it had to
 * write the association and 0 when it found it current, even if it repaired icons or caches on the
 * way. Several tests therefore register twice and compare the files in between.
 */
#include "desktop_entry_file.h"
#include "file_association.h"
#include "test_skins.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <ctime>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <map>
#include <sys/stat.h>

namespace {

// The id keeps its case in file names such as Vozuvadi.desktop and Vozuvadi.xml, but appears in
// lower case in the MIME type application/x-vozuvadi.
const QString kExtension = QStringLiteral(".ims");
const QString kTypeId = QStringLiteral("Vozuvadi");

// XDG_DATA_HOME and XDG_CONFIG_HOME in a temporary folder for the test's lifetime.
class FileAssociationTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(home.isValid());
        savedData = qgetenv("XDG_DATA_HOME");
        savedConfig = qgetenv("XDG_CONFIG_HOME");
        // Set before the test body runs, because the code under test finds its folders through
        // these variables.
        qputenv("XDG_DATA_HOME", DataHome().toUtf8());
        qputenv("XDG_CONFIG_HOME", ConfigHome().toUtf8());
    }
    void TearDown() override {
        qputenv("XDG_DATA_HOME", savedData);
        qputenv("XDG_CONFIG_HOME", savedConfig);
    }
    QString DataHome() const { return home.filePath(QStringLiteral("data")); }
    QString ConfigHome() const { return home.filePath(QStringLiteral("config")); }
    QString EntryPath() const {
        return DataHome() + QStringLiteral("/applications/Vozuvadi.desktop");
    }
    QString MimeAppsPath() const { return ConfigHome() + QStringLiteral("/mimeapps.list"); }

    // googletest builds a new fixture object for each test, so each one starts with an empty
    // folder and no association.
    QTemporaryDir home;
    QByteArray savedData, savedConfig;
};

TEST(AssociationCommand, QuotesThePathAsDesktopEntriesRequire) {
    EXPECT_EQ(AssociationCommand(QStringLiteral("/usr/bin/qiro-skin-editor")),
              QStringLiteral("\"/usr/bin/qiro-skin-editor\" %f"));
    // A percent sign is doubled, and a double quote, dollar sign, backquote or backslash gets a
    // backslash in front: 100% becomes 100%% and d\e becomes d\\e. The %f stays outside the
    // quotes, since it is a field code and not part of the path.
    EXPECT_EQ(AssociationCommand(QStringLiteral("/opt/my tools/100%/a\"b$c`d\\e")),
              QStringLiteral("\"/opt/my tools/100%%/a\\\"b\\$c\\`d\\\\e\" %f"));
}

TEST_F(FileAssociationTest, WrittenOnceAndFoundCurrentTheSecondTime) {
    // Non-ASCII letters, a space and one backslash in a single path. The backslash becomes two in
    // the command and four in the Exec line, which the C++ literal below spells as eight.
    const QString exe = QStringLiteral("/opt/霁川 tools\\x/qiro-skin-editor");
    EXPECT_EQ(IsFileAssociationCurrent(kExtension, kTypeId, AssociationCommand(exe)), 0);
    EXPECT_EQ(RegisterFileAssociation(exe), 1);
    EXPECT_EQ(IsFileAssociationCurrent(kExtension, kTypeId, AssociationCommand(exe)), 1);
    const QDateTime written = QFileInfo(EntryPath()).lastModified();
    EXPECT_EQ(RegisterFileAssociation(exe), 0);
    // The return value alone would not show a needless rewrite; the unchanged time does.
    EXPECT_EQ(QFileInfo(EntryPath()).lastModified(), written);

    const QByteArray package = ReadAll(DataHome() + QStringLiteral("/mime/packages/Vozuvadi.xml"));
    EXPECT_TRUE(package.contains("type=\"application/x-vozuvadi\"")) << package.constData();
    EXPECT_TRUE(package.contains("pattern=\"*.ims\""));
    // The backslash level of the desktop entry format doubles the quoting's backslashes.
    EXPECT_TRUE(
        ReadAll(EntryPath()).contains("Exec=\"/opt/霁川 tools\\\\\\\\x/qiro-skin-editor\" %f\n"));
    EXPECT_TRUE(ReadAll(MimeAppsPath()).contains("application/x-vozuvadi=Vozuvadi.desktop"));
    const QString validator =
        QStandardPaths::findExecutable(QStringLiteral("desktop-file-validate"));
    // The validator is an optional extra: without it the remaining checks still run.
    if (!validator.isEmpty()) {
        QProcess validate;
        validate.start(validator, {EntryPath()});
        ASSERT_TRUE(validate.waitForFinished(10000));
        EXPECT_EQ(validate.exitCode(), 0) << validate.readAllStandardOutput().constData();
    }
    // Another executable makes the association stale.
    EXPECT_EQ(
        IsFileAssociationCurrent(kExtension, kTypeId,
                                 AssociationCommand(QStringLiteral("/usr/bin/qiro-skin-editor"))),
        0);
}

// The user's list is read without waiting on a FIFO, and a list that is there but cannot be
// read is never replaced by one holding our line alone.
TEST_F(FileAssociationTest, AMimeAppsListThatCannotBeReadIsLeftAsItIs) {
    const QString exe = QStringLiteral("/usr/bin/qiro-skin-editor");
    ASSERT_TRUE(QDir().mkpath(ConfigHome()));
    const QByteArray path = QFile::encodeName(MimeAppsPath());

    ASSERT_EQ(::mkfifo(path.constData(), 0600), 0);
    RegisterFileAssociation(exe); // returns instead of waiting for a writer
    struct stat status {};
    // lstat looks at the path without opening it, so the check itself cannot block on the FIFO.
    // The type shows that no regular file was put in its place.
    ASSERT_EQ(::lstat(path.constData(), &status), 0);
    EXPECT_TRUE(S_ISFIFO(status.st_mode));
    // The FIFO has to go first: opening it write-only with no reader would block, and O_CREAT
    // would not make a regular file over it.
    ASSERT_EQ(::unlink(path.constData()), 0);

    // Larger than any list a desktop keeps: sparse, so it costs no disk.
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT, 0644);
    ASSERT_GE(fd, 0);
    // One byte over the limit is the smallest size that must be refused.
    ASSERT_EQ(::ftruncate(fd, DesktopEntryFile::kMaxFileBytes + 1), 0);
    ::close(fd);
    RegisterFileAssociation(exe);
    // A replacement holding only our line would be far smaller, so the unchanged size shows the
    // list was left alone.
    EXPECT_EQ(QFileInfo(MimeAppsPath()).size(), DesktopEntryFile::kMaxFileBytes + 1);
    EXPECT_EQ(IsFileAssociationCurrent(kExtension, kTypeId, AssociationCommand(exe)), 0);
}

TEST_F(FileAssociationTest, DefaultApplicationAndCommandAreComparedExactly) {
    const QString exe = QStringLiteral("/usr/bin/qiro-skin-editor");
    const QString command = AssociationCommand(exe);
    ASSERT_EQ(WriteFileAssociation(kExtension, kTypeId, command, AssociationIcon()), 1);
    DesktopEntryFile mimeApps;
    ASSERT_EQ(mimeApps.Load(MimeAppsPath()), FileReadResult::Ok);
    // Another program behind ours does not matter: the association is current as long as our entry
    // comes first.
    mimeApps.SetValue(QStringLiteral("Default Applications"),
                      QStringLiteral("application/x-vozuvadi"),
                      QStringLiteral("Vozuvadi.desktop;other.desktop;"));
    ASSERT_TRUE(mimeApps.Save(MimeAppsPath()));
    EXPECT_EQ(IsFileAssociationCurrent(kExtension, kTypeId, command), 1);

    // Desktop file names are case-sensitive: this default names no file of ours, and the next
    // start puts ours first.
    mimeApps.SetValue(QStringLiteral("Default Applications"),
                      QStringLiteral("application/x-vozuvadi"),
                      QStringLiteral("VOZUVADI.DESKTOP;other.desktop;"));
    ASSERT_TRUE(mimeApps.Save(MimeAppsPath()));
    EXPECT_EQ(IsFileAssociationCurrent(kExtension, kTypeId, command), 0);
    // Our entry goes to the front and VOZUVADI.DESKTOP stays in the list, because with its
    // different case it names another file.
    EXPECT_EQ(RegisterFileAssociation(exe), 1);
    EXPECT_TRUE(ReadAll(MimeAppsPath())
                    .contains("application/x-vozuvadi="
                              "Vozuvadi.desktop;VOZUVADI.DESKTOP;other.desktop;\n"));
    EXPECT_EQ(IsFileAssociationCurrent(kExtension, kTypeId, command), 1);

    // The same rule holds for the command: a difference in case alone makes the association stale.
    EXPECT_EQ(
        IsFileAssociationCurrent(kExtension, kTypeId,
                                 AssociationCommand(QStringLiteral("/usr/bin/QIRO-skin-editor"))),
        0);

    mimeApps.SetValue(QStringLiteral("Default Applications"),
                      QStringLiteral("application/x-vozuvadi"), QStringLiteral("other.desktop"));
    ASSERT_TRUE(mimeApps.Save(MimeAppsPath()));
    EXPECT_EQ(IsFileAssociationCurrent(kExtension, kTypeId, command), 0);
}

TEST_F(FileAssociationTest, OtherProgramsEntriesInMimeAppsListSurvive) {
    ASSERT_TRUE(QDir().mkpath(ConfigHome()));
    ASSERT_TRUE(WriteAll(MimeAppsPath(),
                         "[Added Associations]\ntext/plain=vim.desktop;\n\n"
                         "[Default Applications]\n# mine\ntext/html=web.desktop\n"));
    ASSERT_EQ(WriteFileAssociation(kExtension, kTypeId, QStringLiteral("x %f"), AssociationIcon()),
              1);
    // The new key is added at the end of the section that already exists, and the comment, the
    // blank line and the other entries stay byte for byte.
    EXPECT_EQ(ReadAll(MimeAppsPath()),
              QByteArray("[Added Associations]\ntext/plain=vim.desktop;\n\n"
                         "[Default Applications]\n# mine\ntext/html=web.desktop\n"
                         "application/x-vozuvadi=Vozuvadi.desktop\n"));
}

TEST_F(FileAssociationTest, RewriteKeepsEveryEntryOfTheListAndEveryOtherLine) {
    // Each row is the value of our key before and after. Our entry moves to the front without
    // being duplicated, the others keep their order, and a closing semicolon is neither added nor
    // dropped.
    const struct {
        const char* before;
        const char* after;
    } lists[] = {
        // A stale command: the list is rewritten as it was.
        {"Vozuvadi.desktop;other.desktop;", "Vozuvadi.desktop;other.desktop;"},
        {"other.desktop;Vozuvadi.desktop;third.desktop;",
         "Vozuvadi.desktop;other.desktop;third.desktop;"},
        {"other.desktop", "Vozuvadi.desktop;other.desktop"},
    };
    const QByteArray head =
        "[Added Associations]\ntext/plain=vim.desktop;gedit.desktop;\n\n"
        "[Default Applications]\n# mine\ntext/html=web.desktop;old-web.desktop;\n"
        "application/x-vozuvadi=";
    const QByteArray tail = "\nimage/png=viewer.desktop\n\n[Removed Associations]\nx/y=z;\n";
    ASSERT_TRUE(QDir().mkpath(ConfigHome()));
    // The order of the rows matters. In the first, our entry already leads the list and only the
    // desktop entry is missing. Afterwards that entry is current, so the later rows are rewritten
    // because of the list alone; the first row run last would find nothing to do.
    for (const auto& list : lists) {
        ASSERT_TRUE(WriteAll(MimeAppsPath(), head + list.before + tail));
        EXPECT_EQ(RegisterFileAssociation(QStringLiteral("/elsewhere/qiro-skin-editor")), 1);
        EXPECT_EQ(ReadAll(MimeAppsPath()), head + list.after + tail) << list.before;
    }
}

TEST_F(FileAssociationTest, IconsGoIntoTheUsersThemeAndAreRepairedAtTheNextStart) {
    const QString exe = QStringLiteral("/usr/bin/qiro-skin-editor");
    EXPECT_EQ(RegisterFileAssociation(exe), 1);
    const QString theme = DataHome() + QStringLiteral("/icons/hicolor/");
    QStringList icons;
    // arg replaces both places of %1, so 16 gives 16x16/apps/qiro-skin-editor.png.
    for (int size : {16, 20, 24, 32, 48})
        icons << QStringLiteral("%1x%1/apps/qiro-skin-editor.png").arg(size);
    for (int size : {16, 48, 96, 256})
        icons << QStringLiteral("%1x%1/mimetypes/application-x-vozuvadi.png").arg(size);
    for (const QString& icon : icons) {
        const QImage installed(theme + icon);
        // The expected width is read from the path: the text before the first x in 16x16/apps is
        // 16. A missing or unreadable icon loads as a null image of width 0 and fails here.
        EXPECT_EQ(installed.width(), icon.section(u'x', 0, 0).toInt()) << icon.toStdString();
        EXPECT_EQ(installed.height(), installed.width()) << icon.toStdString();
    }
    // The names the desktop entry and the MIME type look up.
    EXPECT_TRUE(ReadAll(EntryPath()).contains("Icon=qiro-skin-editor\n"));
    EXPECT_TRUE(ReadAll(DataHome() + QStringLiteral("/mime/packages/Vozuvadi.xml"))
                    .contains("<icon name=\"application-x-vozuvadi\"/>"));

    EXPECT_EQ(InstallAssociationIcons(), 0); // nothing to do a second time
    const QByteArray good = ReadAll(theme + icons[0]);
    // One icon is damaged and another removed, so the repair has to notice wrong content as well
    // as a missing file.
    ASSERT_TRUE(WriteAll(theme + icons[0], "damaged"));
    ASSERT_TRUE(QFile::remove(theme + icons.last()));
    EXPECT_EQ(RegisterFileAssociation(exe), 0); // the association itself is current
    EXPECT_EQ(ReadAll(theme + icons[0]), good);
    EXPECT_TRUE(QFile::exists(theme + icons.last()));
}

// Every file and folder under `root` with its inode and modification time (nanoseconds).
std::map<QString, std::pair<ino_t, int64_t>> Snapshot(const QString& root) {
    // Sorted by path, so two snapshots compare equal whatever order the folders are walked in.
    std::map<QString, std::pair<ino_t, int64_t>> entries;
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        struct stat info {};
        // The inode is kept beside the time because a file replaced by renaming a new one over it
        // gets another inode, even if the times agree. lstat records a symbolic link itself and
        // not its target.
        if (::lstat(QFile::encodeName(path).constData(), &info) == 0)
            entries[path] = {info.st_ino,
                             int64_t(info.st_mtim.tv_sec) * 1'000'000'000 + info.st_mtim.tv_nsec};
    }
    return entries;
}

TEST_F(FileAssociationTest, ASecondStartWritesNothingAndTheIconThemeHasACurrentCache) {
    const QString exe = QStringLiteral("/usr/bin/qiro-skin-editor");
    const QString theme = DataHome() + QStringLiteral("/icons/hicolor");
    const QString cache = theme + QStringLiteral("/icon-theme.cache");
    const bool haveTool =
        !QStandardPaths::findExecutable(QStringLiteral("gtk-update-icon-cache")).isEmpty();
    EXPECT_EQ(RegisterFileAssociation(exe), 1);
    if (haveTool) {
        EXPECT_TRUE(IsIconCacheCurrent(theme));
        EXPECT_TRUE(ReadAll(cache).contains("qiro-skin-editor"));
        EXPECT_TRUE(ReadAll(cache).contains("application-x-vozuvadi"));
    }
    const auto before = Snapshot(home.path());
    EXPECT_EQ(RegisterFileAssociation(exe), 0);
    EXPECT_EQ(Snapshot(home.path()), before) << "a second start writes nothing";
    // Skipped only here, so that the check for needless writes also runs on machines without the
    // tool.
    if (!haveTool)
        GTEST_SKIP() << "gtk-update-icon-cache is not installed (Debian: gtk-update-icon-cache)";

    // A folder changed after the cache makes it stale; the theme an older start left without a
    // cache gets one.
    const timespec later[2] = {{0, UTIME_OMIT}, {std::time(nullptr) + 60, 0}};
    // The access time is left alone and the modification time set 60 seconds ahead, so the folder
    // is newer than the cache even when both were written within the same clock tick.
    ASSERT_EQ(
        ::utimensat(AT_FDCWD, QFile::encodeName(theme + QStringLiteral("/48x48/apps")), later, 0),
        0);
    EXPECT_FALSE(IsIconCacheCurrent(theme));
    ASSERT_TRUE(QFile::remove(cache));
    EXPECT_FALSE(IsIconCacheCurrent(theme));
    // The icons are all in place, hence 0, yet the missing cache is still built.
    EXPECT_EQ(InstallAssociationIcons(), 0);
    EXPECT_TRUE(QFile::exists(cache));
}

TEST_F(FileAssociationTest, ADesktopNeverToldOfTheAssociationIsToldAtTheNextStart) {
    if (QStandardPaths::findExecutable(QStringLiteral("update-mime-database")).isEmpty() ||
        QStandardPaths::findExecutable(QStringLiteral("update-desktop-database")).isEmpty())
        GTEST_SKIP() << "the desktop's cache tools are not installed (Debian: shared-mime-info, "
                        "desktop-file-utils)";
    const QString exe = QStringLiteral("/usr/bin/qiro-skin-editor");
    EXPECT_EQ(RegisterFileAssociation(exe), 1);
    const QString globs = DataHome() + QStringLiteral("/mime/globs2");
    const QString entries = DataHome() + QStringLiteral("/applications/mimeinfo.cache");
    // The match starts at the colon, leaving out the weight that globs2 puts before the type.
    EXPECT_TRUE(ReadAll(globs).contains(":application/x-vozuvadi:*.ims"));
    // As a start killed after writing the association and before running the tools leaves it.
    ASSERT_TRUE(QFile::remove(globs) && QFile::remove(entries));
    const QDateTime written = QFileInfo(EntryPath()).lastModified();
    // The association is current, so nothing of it is written; the missing caches alone make the
    // tools run again.
    EXPECT_EQ(RegisterFileAssociation(exe), 0);
    EXPECT_EQ(QFileInfo(EntryPath()).lastModified(), written) << "the files themselves stay";
    EXPECT_TRUE(ReadAll(globs).contains(":application/x-vozuvadi:*.ims"));
    EXPECT_TRUE(ReadAll(entries).contains("application/x-vozuvadi=Vozuvadi.desktop"));
}

TEST_F(FileAssociationTest, MissingOrUnwritableFilesAreNotCurrent) {
    EXPECT_EQ(IsFileAssociationCurrent(kExtension, kTypeId, QStringLiteral("x %f")), 0);
    // A file where the data folder should be: the MIME type cannot be written.
    ASSERT_TRUE(WriteAll(DataHome(), "in the way"));
    EXPECT_EQ(WriteFileAssociation(kExtension, kTypeId, QStringLiteral("x %f"), AssociationIcon()),
              0);
    // The list lies under the config folder, which nothing blocks. Its absence shows that the
    // failure stopped the work before a default could name a desktop entry that was not written.
    EXPECT_FALSE(QFile::exists(MimeAppsPath()));
}

} // namespace
