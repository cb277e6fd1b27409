// Reads of a user's files: a skin file or a picture file is opened once and never waited for,
// a folder, FIFO or device at the name is refused with its own reason, and no read takes more
// than its cap, whatever the file's size said.

#include "file_replace.h"
#include "picture.h"
#include "skin_data.h"
#include "skin_file.h"
#include "test_skins.h"
#include "unattended_prompts.h"

#include <QFile>
#include <QTemporaryDir>
#include <atomic>
#include <chrono>
#include <functional>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

using namespace std::chrono_literals;

// How a body run in a child process ended.
enum class ChildEnd { Passed, Failed, TimedOut };

std::ostream& operator<<(std::ostream& out, ChildEnd end) {
    const char* names[] = {"passed", "failed", "timed out"};
    return out << names[int(end)];
}

// Runs `body` in a child process, killed once `limit` has passed: a read that waits for a
// FIFO's writer, or reads on and on, fails the test instead of hanging it or filling the
// memory. The child passes when `body` gives true.
ChildEnd RunInChild(const std::function<bool()>& body, std::chrono::milliseconds limit) {
    const pid_t child = ::fork();
    if (child == 0) {
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        ::_exit(body() ? 0 : 1);
    }
    if (child < 0)
        return ChildEnd::Failed;
    const auto deadline = std::chrono::steady_clock::now() + limit;
    int status = 0;
    while (::waitpid(child, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            ::kill(child, SIGKILL);
            ::waitpid(child, &status, 0);
            return ChildEnd::TimedOut;
        }
        std::this_thread::sleep_for(5ms);
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? ChildEnd::Passed : ChildEnd::Failed;
}

// Long enough for any of these reads on a loaded machine, short enough that reading
// /dev/zero until then stays within a few gigabytes.
constexpr auto kReadLimit = 3000ms;

class FileReadsTest : public testing::Test {
protected:
    QString PathOf(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }
    QString Fifo(const char* name) const {
        const QString path = PathOf(name);
        EXPECT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        return path;
    }
    QString LinkTo(const QString& target, const char* name) const {
        const QString path = PathOf(name);
        EXPECT_TRUE(QFile::link(target, path));
        return path;
    }
    // A small skin saved under `name`.
    QString SavedSkin(const char* name) const {
        UnattendedPrompts prompts;
        const QString path = PathOf(name);
        EXPECT_EQ(MinimalSkin()->SaveToFile(path, prompts), 1);
        return path;
    }

    QTemporaryDir dir;
};

TEST_F(FileReadsTest, EachNameThatIsNoRegularFileHasItsOwnReason) {
    const QString regular = PathOf("plain.bin");
    ASSERT_TRUE(WriteAll(regular, "twelve bytes"));
    struct Case {
        const char* what;
        QString path;
        Links links;
        FileReadResult expected;
    };
    const Case cases[] = {
        {"a regular file", regular, Links::Refuse, FileReadResult::Ok},
        {"a link to it, followed", LinkTo(regular, "link.bin"), Links::Follow, FileReadResult::Ok},
        {"a link to it, refused", PathOf("link.bin"), Links::Refuse,
         FileReadResult::NotRegularFile},
        {"nothing at the name", PathOf("none.bin"), Links::Follow, FileReadResult::NoSuchFile},
        {"a folder on the way", PathOf("plain.bin/x"), Links::Follow, FileReadResult::NoSuchFile},
        {"a folder", dir.path(), Links::Follow, FileReadResult::NotRegularFile},
        {"a FIFO without a writer", Fifo("fifo"), Links::Follow, FileReadResult::NotRegularFile},
        {"a link to /dev/zero", LinkTo(QStringLiteral("/dev/zero"), "zero"), Links::Follow,
         FileReadResult::NotRegularFile},
        {"a link to /dev/zero, refused", PathOf("zero"), Links::Refuse,
         FileReadResult::NotRegularFile},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ChildEnd end = RunInChild(
            [&] {
                const FileRead read = ReadRegularFile(c.path, 1024, c.links);
                return read.result == c.expected &&
                       read.bytes == (c.expected == FileReadResult::Ok ? "twelve bytes" : "");
            },
            kReadLimit);
        EXPECT_EQ(end, ChildEnd::Passed);
    }
    EXPECT_NE(DescribeFileRead(FileReadResult::NoSuchFile),
              DescribeFileRead(FileReadResult::NotRegularFile));
}

TEST_F(FileReadsTest, TheCapHoldsForWhatIsReadNotForWhatTheSizeSays) {
    const QString twelve = PathOf("twelve.bin");
    ASSERT_TRUE(WriteAll(twelve, "twelve bytes"));
    EXPECT_EQ(ReadRegularFile(twelve, 12, Links::Follow).bytes, "twelve bytes") << "at the cap";
    EXPECT_EQ(ReadRegularFile(twelve, 11, Links::Follow).result, FileReadResult::TooLarge);

    // A /proc file shows a size of 0 and has more: it is read to its end, or to the cap.
    const QString maps = QStringLiteral("/proc/self/maps");
    struct stat status {};
    ASSERT_EQ(::stat("/proc/self/maps", &status), 0);
    ASSERT_EQ(status.st_size, 0);
    const FileRead whole = ReadRegularFile(maps, 64 * 1024 * 1024, Links::Follow);
    EXPECT_EQ(whole.result, FileReadResult::Ok);
    EXPECT_GT(whole.bytes.size(), 200) << "past the block the shown size gives room for";
    const FileRead capped = ReadRegularFile(maps, 100, Links::Follow);
    EXPECT_EQ(capped.result, FileReadResult::TooLarge);
    EXPECT_TRUE(capped.bytes.isEmpty());
}

TEST_F(FileReadsTest, SkinFilesAtNamesThatAreNoRegularFilesAreRefusedAtOnce) {
    struct Case {
        const char* what;
        QString path;
        SkinReadResult expected;
    };
    const Case cases[] = {
        {"a FIFO without a writer", Fifo("fifo.ims"), SkinReadResult::NotRegularFile},
        {"a link to /dev/zero", LinkTo(QStringLiteral("/dev/zero"), "zero.ims"),
         SkinReadResult::NotRegularFile},
        {"a folder", dir.path(), SkinReadResult::NotRegularFile},
        // Read whole, it is text where the size table ought to end.
        {"a /proc file larger than it says", QStringLiteral("/proc/self/maps"),
         SkinReadResult::TooManySizes},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ChildEnd end = RunInChild(
            [&] {
                CSkinData skin;
                return ReadSkinFile(skin, c.path) == c.expected;
            },
            kReadLimit);
        EXPECT_EQ(end, ChildEnd::Passed);
    }
    EXPECT_EQ(DescribeReadResult(SkinReadResult::NotRegularFile),
              QStringLiteral("not a regular file (a folder, FIFO, device or socket)"));
}

// A FIFO put at the name between a check of the name and its open made the open wait for a
// writer. The read opens the name once: whatever is there at that moment is what it reads.
TEST_F(FileReadsTest, SkinReadsNeverWaitWhileAFifoIsSwappedInAndOut) {
    const QString skin = SavedSkin("swapped.ims");
    const QString regular = PathOf("regular.keep"), fifo = Fifo("fifo.keep");
    ASSERT_TRUE(QFile::copy(skin, regular));
    const ChildEnd end = RunInChild(
        [&] {
            std::atomic<bool> reading{true};
            // Each swap renames a fresh hard link of one of the two over the skin's name.
            std::thread swapper([&] {
                const QByteArray name = QFile::encodeName(skin);
                const QByteArray spare = QFile::encodeName(PathOf("swap.tmp"));
                for (bool toFifo = true; reading; toFifo = !toFifo) {
                    const QByteArray from = QFile::encodeName(toFifo ? fifo : regular);
                    if (::link(from.constData(), spare.constData()) == 0)
                        ::rename(spare.constData(), name.constData());
                }
            });
            bool onlyExpected = true;
            for (int attempt = 0; attempt < 400 && onlyExpected; ++attempt) {
                CSkinData read;
                const SkinReadResult result = ReadSkinFile(read, skin);
                onlyExpected =
                    result == SkinReadResult::Ok || result == SkinReadResult::NotRegularFile;
            }
            reading = false;
            swapper.join();
            return onlyExpected;
        },
        10000ms);
    EXPECT_EQ(end, ChildEnd::Passed);
}

TEST_F(FileReadsTest, PictureFilesAtNamesThatAreNoRegularFilesAreRefusedAtOnce) {
    // What the live reload and a picture field read when the user's picture file is replaced.
    const QString cases[] = {Fifo("fifo.png"), LinkTo(QStringLiteral("/dev/zero"), "zero.png")};
    for (const QString& path : cases) {
        SCOPED_TRACE(path.toStdString());
        const ChildEnd end = RunInChild(
            [&] {
                FileReadResult read = FileReadResult::Ok;
                const PicturePtr picture = Picture::DecodeFile(path, &read);
                return read == FileReadResult::NotRegularFile && !picture->HasPixels() &&
                       picture->Problem() == DescribeFileRead(read);
            },
            kReadLimit);
        EXPECT_EQ(end, ChildEnd::Passed);
    }
}

} // namespace
