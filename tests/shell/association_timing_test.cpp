// When the editor makes ".ims" files open in it: after its first frame, never before.
#include "editor_child.h"
#include "test_skins.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Every test gets a temporary home of its own, so what one run writes cannot be seen by another.
class AssociationTimingTest : public ::testing::Test {
protected:
    // A skip or a failed assertion here keeps the test body from running.
    void SetUp() override {
        if (!QFile::exists(QString::fromLatin1(kGnuTime)))
            GTEST_SKIP() << "GNU time is not installed (Debian: time), which runs the editor";
        ASSERT_TRUE(home.isValid());
    }
    // Every file the run left under the private data and configuration folders.
    QStringList FilesLeft() const {
        QStringList files;
        // Lists the top level only: files by name, folders with a trailing slash. An empty folder
        // made by the editor therefore counts too, while the two roots, which RunEditor creates
        // itself, do not.
        for (const QString& root : {ChildDataHome(home.path()), ChildConfigHome(home.path())}) {
            QDir dir(root);
            for (const QString& file : dir.entryList(QDir::Files | QDir::Hidden))
                files << file;
            for (const QString& sub : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot))
                files << sub + u'/';
        }
        return files;
    }
    QTemporaryDir home;
};

TEST_F(AssociationTimingTest, ARunEndedAtItsFirstFrameLeavesTheAssociationAlone) {
    const std::optional<ChildRun> run = RunEditor(
        {QStringLiteral("--exit-after-first-paint"), home.filePath(QStringLiteral("none.ims"))},
        home.path());
    ASSERT_TRUE(run);
    // A run that failed early would also leave nothing behind, so the clean exit is what gives the
    // empty list below its meaning.
    EXPECT_EQ(run->exitCode, 0);
    EXPECT_EQ(FilesLeft(), QStringList()) << "nothing written before the first frame";
}

TEST_F(AssociationTimingTest, ARunPastItsFirstFrameWritesTheWholeAssociation) {
    // The screenshot run goes on well past the first frame, then ends.
    const std::optional<ChildRun> run =
        RunEditor({QStringLiteral("--screenshot"), home.filePath(QStringLiteral("shot.png")),
                   home.filePath(QStringLiteral("none.ims"))},
                  home.path());
    ASSERT_TRUE(run);
    EXPECT_EQ(run->exitCode, 0);
    // The association has several parts: the type's definition, the desktop entry that starts this
    // editor, the default application for the type, and the icon. All must be there after one run.
    const QString data = ChildDataHome(home.path());
    EXPECT_TRUE(QFile::exists(data + QStringLiteral("/mime/packages/Vozuvadi.xml")));
    EXPECT_TRUE(ReadAll(data + QStringLiteral("/applications/Vozuvadi.desktop"))
                    .contains(QByteArrayLiteral("Exec=\"" QIRO_EDITOR "\" %f")));
    EXPECT_TRUE(ReadAll(ChildConfigHome(home.path()) + QStringLiteral("/mimeapps.list"))
                    .contains("application/x-vozuvadi=Vozuvadi.desktop"));
    EXPECT_TRUE(
        QFile::exists(data + QStringLiteral("/icons/hicolor/48x48/apps/qiro-skin-editor.png")));
}

} // namespace
