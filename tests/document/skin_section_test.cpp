// The named section a skin file is read through, with other processes holding, leaving behind
// or tampering with sections of the same name. Every fixture name carries our process id, so
// concurrent runs of these tests do not meet in their sections.
#include "scripted_prompts.h"
#include "shared_memory.h"
#include "skin_data.h"
#include "skin_file.h"
#include "test_skins.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <algorithm>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

QString FixtureName(const char* what) {
    return QStringLiteral("%1-%2.ims")
        .arg(QLatin1String(what))
        .arg(QCoreApplication::applicationPid());
}

std::string SectionNameOf(const QString& path) {
    return "/" + SkinSectionName(path).toStdString();
}

bool SectionExists(const std::string& name) {
    const int fd = shm_open(name.c_str(), O_RDONLY | O_CLOEXEC, 0);
    if (fd >= 0)
        close(fd);
    return fd >= 0;
}

// Whether the section holds exactly `expected`. Allocates nothing, for use in a child.
bool SectionHolds(int fd, const QByteArray& expected) {
    struct stat info {};
    if (fstat(fd, &info) != 0 || info.st_size != expected.size())
        return false;
    char chunk[4096];
    for (qsizetype at = 0; at < expected.size(); at += qsizetype(sizeof chunk)) {
        const auto length = std::min<std::size_t>(sizeof chunk, std::size_t(expected.size() - at));
        if (pread(fd, chunk, length, off_t(at)) != ssize_t(length) ||
            std::memcmp(chunk, expected.constData() + at, length) != 0)
            return false;
    }
    return true;
}

// Creates a section the way one of our readers holds it: under its lock, with `bytes`.
int HoldSection(const std::string& name, const QByteArray& bytes) {
    const int fd = shm_open(name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0)
        return -1;
    if (flock(fd, LOCK_EX | LOCK_NB) != 0 ||
        pwrite(fd, bytes.constData(), std::size_t(bytes.size()), 0) != bytes.size()) {
        close(fd);
        return -1;
    }
    return fd;
}

// Runs `body` in a child process, which leaves with its result and never returns here. The
// child only makes system calls, and is killed when the test dies.
template <class Body> pid_t Spawn(Body body) {
    const pid_t child = fork();
    if (child == 0) {
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        _exit(body());
    }
    return child;
}

// The child's exit code, or 128 and the signal that ended it.
int Outcome(pid_t child) {
    int status = 0;
    if (waitpid(child, &status, 0) != child)
        return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// One byte through a pipe: "I am ready" or "go on".
class Signal {
public:
    Signal() {
        if (pipe(m_ends) != 0)
            m_ends[0] = m_ends[1] = -1;
    }
    Signal(const Signal&) = delete;
    Signal& operator=(const Signal&) = delete;
    ~Signal() {
        for (int end : m_ends)
            if (end >= 0)
                close(end);
    }
    void Give() const {
        const char byte = 1;
        (void)!write(m_ends[1], &byte, 1);
    }
    bool Await() const {
        char byte = 0;
        return read(m_ends[0], &byte, 1) == 1;
    }

private:
    int m_ends[2];
};

class SkinSectionTest : public testing::Test {
protected:
    // Saves a skin named `skinName` as `fileName` in `folder` and gives its path.
    QString SaveSkin(const QTemporaryDir& folder, const QString& fileName, const QString& skinName,
                     int extraPictures = 0) {
        auto skin = MinimalSkin(skinName);
        for (int slot = Logo; slot < Logo + extraPictures; ++slot)
            skin->PutPicture(SkinPicture(slot), SolidPicture(40, 40, QColor(slot, 90, 20)));
        const QString path = folder.filePath(fileName);
        EXPECT_EQ(skin->SaveToFile(path, prompts), 1);
        return path;
    }

    QTemporaryDir folder;
    QTemporaryDir otherFolder;
    ScriptedPrompts prompts;
};

TEST_F(SkinSectionTest, SectionLeftBehindByADeadReaderIsMadeAnew) {
    const QString path = SaveSkin(folder, FixtureName("SectionLeftBehind"), QStringLiteral("遗留"));
    const std::string name = SectionNameOf(path);
    const QByteArray smallerThanTheFile(16, 'x');
    struct Ending {
        const char* what;
        int signal; // 0: the process just leaves
        bool otherUser = false;
    };
    std::vector<Ending> endings = {{"left without cleaning up", 0},
                                   {"Ctrl-C", SIGINT},
                                   {"SIGTERM", SIGTERM},
                                   {"kill -9", SIGKILL}};
    if (geteuid() == 0)
        endings.push_back({"another user's, left without cleaning up", 0, true});

    for (const Ending& ending : endings) {
        // A reader that died holding a section smaller than our file.
        const pid_t child = Spawn([&] {
            if (ending.otherUser && (setgid(65534) != 0 || setuid(65534) != 0))
                return 1;
            if (HoldSection(name, smallerThanTheFile) < 0)
                return 1;
            if (ending.signal) {
                std::signal(ending.signal, SIG_DFL);
                raise(ending.signal);
            }
            return 0;
        });
        ASSERT_EQ(Outcome(child), ending.signal ? 128 + ending.signal : 0) << ending.what;
        ASSERT_TRUE(SectionExists(name)) << ending.what;

        CSkinData skin;
        EXPECT_EQ(ReadSkinFile(skin, path), SkinReadResult::Ok) << ending.what;
        EXPECT_EQ(CSkinData::ReadSkinName(path), QStringLiteral("遗留")) << ending.what;
        // Ours was made anew and went with the read; another user's is not ours to remove.
        EXPECT_EQ(SectionExists(name), ending.otherUser) << ending.what;
        shm_unlink(name.c_str());
    }
}

TEST_F(SkinSectionTest, LiveHolderKeepsItsSectionWhileWeReadOurFileOfTheSameName) {
    const QString fileName = FixtureName("SectionHeld");
    const QString heldPath = SaveSkin(folder, fileName, QStringLiteral("持有者"), 4);
    const QString ourPath = SaveSkin(otherFolder, fileName, QStringLiteral("读者"));
    const std::string name = SectionNameOf(ourPath);
    const QByteArray heldBytes = ReadAll(heldPath);

    Signal ready, done;
    const pid_t holder = Spawn([&] {
        const int fd = HoldSection(name, heldBytes);
        if (fd < 0)
            return 1;
        ready.Give();
        if (!done.Await())
            return 1;
        const int namedFd = shm_open(name.c_str(), O_RDONLY | O_CLOEXEC, 0);
        struct stat held {
        }, named{};
        if (namedFd < 0 || fstat(fd, &held) != 0 || fstat(namedFd, &named) != 0 ||
            held.st_ino != named.st_ino)
            return 2;                               // the name was taken from it
        return SectionHolds(fd, heldBytes) ? 0 : 3; // 3: its bytes were changed
    });
    ASSERT_TRUE(ready.Await());

    CSkinData skin;
    EXPECT_EQ(ReadSkinFile(skin, ourPath), SkinReadResult::Ok);
    EXPECT_EQ(TextOf(skin.params.nameText.text), QStringLiteral("读者"));
    EXPECT_EQ(CSkinData::ReadSkinName(ourPath), QStringLiteral("读者"));
    done.Give();
    EXPECT_EQ(Outcome(holder), 0);
    shm_unlink(name.c_str());
}

TEST_F(SkinSectionTest, HolderThatShrinksAndRewritesTheSectionCannotReachTheRead) {
    const QString path = SaveSkin(folder, FixtureName("SectionTampered"), QStringLiteral("原样"));
    const std::string name = SectionNameOf(path);
    const auto size = off_t(ReadAll(path).size());

    // Whatever section has the name, over and over: cut to nothing, grown, scribbled on.
    Signal started;
    const pid_t tamperer = Spawn([&] {
        const char garbage[4096] = {};
        for (bool first = true;; first = false) {
            const int fd = shm_open(name.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
            if (fd >= 0) {
                (void)!ftruncate(fd, 0);
                (void)!ftruncate(fd, size * 2);
                (void)!pwrite(fd, garbage, sizeof garbage, 0);
                close(fd);
            }
            if (first)
                started.Give();
        }
        return 0;
    });
    ASSERT_TRUE(started.Await());

    int wrongReads = 0;
    for (int read = 0; read < 200; ++read) {
        CSkinData skin;
        if (ReadSkinFile(skin, path) != SkinReadResult::Ok ||
            TextOf(skin.params.nameText.text) != QStringLiteral("原样"))
            ++wrongReads;
    }
    EXPECT_EQ(wrongReads, 0);
    kill(tamperer, SIGKILL);
    EXPECT_EQ(Outcome(tamperer), 128 + SIGKILL);
    shm_unlink(name.c_str());
}

TEST_F(SkinSectionTest, PublishedSectionShowsTheBytesUntilItIsLetGo) {
    const std::string name = SectionNameOf(FixtureName("SectionPublished"));
    const QByteArray first("first reader's bytes");
    const QByteArray second("second reader's bytes, longer");
    const auto asBytes = [](const QByteArray& bytes) {
        return std::as_bytes(std::span(bytes.constData(), std::size_t(bytes.size())));
    };
    {
        SharedMemorySection section;
        ASSERT_EQ(section.Publish(name, asBytes(first)), SharedMemorySection::Status::Published);
        SharedMemorySection another;
        EXPECT_EQ(another.Publish(name, asBytes(second)), SharedMemorySection::Status::Held);
        EXPECT_FALSE(another.IsPublished());

        const int fd = shm_open(name.c_str(), O_RDONLY | O_CLOEXEC, 0);
        ASSERT_GE(fd, 0);
        EXPECT_TRUE(SectionHolds(fd, first));
        close(fd);
    }
    EXPECT_FALSE(SectionExists(name));

    SharedMemorySection tooLong;
    EXPECT_EQ(tooLong.Publish("/" + std::string(300, 'n'), asBytes(first)),
              SharedMemorySection::Status::Failed);
}

} // namespace
