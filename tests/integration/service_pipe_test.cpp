/*
 * Checks the client end of the service's local socket: the message sent, the integer returned, and
 * how long a call may block. A test that talks to a socket first makes a FakeInstallation, which
 * gives the runtime folder, and then a listener at the service's path: a FakeService, a stale
 * socket file or a forked process. SendServiceMessage covers the whole exchange, while
 * CServicePipe is used directly where connecting or the raw reply matters. Failures surface as 0,
 * so the clock checks tell a quick failure from a timeout.
 */
#include "fake_installation.h"
#include "fake_service.h"
#include "service_pipe.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <thread>

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// The bytes keep the machine's own order, so on a little-endian machine -7 becomes F9 FF FF FF.
// QByteArray copies them, so nothing points at the parameter afterwards.
QByteArray Int32Bytes(int32_t value) {
    return QByteArray(reinterpret_cast<const char*>(&value), sizeof value);
}

TEST(ServicePipe, SendsTheRequestAndGivesTheRepliesFirstInteger) {
    FakeInstallation install;
    FakeService service;
    // The reply is eight bytes long; the 99 in the second half must not reach the caller.
    service.SetReply(Int32Bytes(-7) + Int32Bytes(99));

    EXPECT_EQ(SendServiceMessage(kConfigChangedMessage, 0), -7);
    EXPECT_EQ(SendServiceMessage(3, 42), -7);
    const std::vector<std::array<int32_t, 2>> expected = {{15, 0}, {3, 42}};
    EXPECT_EQ(service.Requests(), expected);
}

TEST(ServicePipe, ServiceNotRunningGivesZeroAtOnce) {
    FakeInstallation install;
    // One clock spans all three attempts, so together they must stay under a second.
    const auto start = Clock::now();
    EXPECT_EQ(SendServiceMessage(kConfigChangedMessage, 0), 0); // no socket

    // A socket file left behind by a service that has ended.
    { FakeService ended; }
    // bind() creates the socket file but not its folder, so the folder has to exist first.
    ASSERT_TRUE(QDir().mkpath(install.RuntimeFolder() + QStringLiteral("/Qiro")));
    {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const QByteArray path = QFile::encodeName(FakeService::SocketPath());
        std::memcpy(address.sun_path, path.constData(), std::size_t(path.size()));
        // Closing a bound socket leaves its file in place. Connecting to that file is then
        // refused, because nothing listens behind it.
        const int stale = ::socket(AF_UNIX, SOCK_SEQPACKET, 0);
        ASSERT_EQ(::bind(stale, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
        ::close(stale);
    }
    EXPECT_EQ(SendServiceMessage(kConfigChangedMessage, 0), 0);

    // Without the runtime folder there is no path to build, and an empty path must also end in 0.
    qunsetenv("XDG_RUNTIME_DIR");
    EXPECT_TRUE(ServiceSocketPath().isEmpty());
    EXPECT_EQ(SendServiceMessage(kConfigChangedMessage, 0), 0);
    EXPECT_LT(Clock::now() - start, 1s);
}

TEST(ServicePipe, ReplyThatNeverComesCostsAtMostTheReplyBound) {
    FakeInstallation install;
    FakeService service(FakeService::Mode::Silent);

    const auto start = Clock::now();
    EXPECT_EQ(SendServiceMessage(kConfigChangedMessage, 0), 0); // the default bounds
    const auto elapsed = Clock::now() - start;
    EXPECT_GE(elapsed, 5s);
    EXPECT_LT(elapsed, 6s);
    EXPECT_EQ(service.Requests().size(), 1u);
}

TEST(ServicePipe, BusyServiceIsRetriedUntilItAcceptsOrTheBoundPasses) {
    FakeInstallation install;
    // A queue of one connection, filled by the test: the service is busy.
    FakeService service(FakeService::Mode::NeverAccept, 0);
    // The filler stays open until the end of the test, since it is what occupies the queue.
    const int filler = FakeService::QueueConnection();

    CServicePipe gaveUp(ServiceBounds{300ms, 300ms});
    auto start = Clock::now();
    EXPECT_EQ(gaveUp.Connect(), 0);
    EXPECT_GE(Clock::now() - start, 300ms);
    EXPECT_LT(Clock::now() - start, 2s);

    // The listener starts answering after about 200 ms. The wait is checked against 150 ms because
    // the clock starts slightly later than this thread.
    std::thread accepting([&] {
        std::this_thread::sleep_for(200ms);
        service.SetMode(FakeService::Mode::Answer);
    });
    CServicePipe waited(ServiceBounds{5s, 5s});
    start = Clock::now();
    EXPECT_EQ(waited.Connect(), 1);
    EXPECT_GE(Clock::now() - start, 150ms);
    accepting.join();
    ::close(filler);
}

TEST(ServicePipe, LongReplyIsCutToTheBuffer) {
    FakeInstallation install;
    FakeService service;
    QByteArray reply = Int32Bytes(5);
    // Grows the reply from 4 to 3000 bytes with a repeating 0 to 127 pattern, so a shifted or
    // wrongly cut copy would show.
    for (int i = 0; reply.size() < 3000; ++i)
        reply += char(i & 0x7F);
    service.SetReply(reply);

    CServicePipe pipe;
    ASSERT_EQ(pipe.Connect(), 1);
    std::vector<std::byte> buffer(kServiceBufferSize);
    ASSERT_EQ(pipe.Transact(buffer, 8), kServiceBufferSize);
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(buffer.data()), qsizetype(buffer.size())),
              reply.left(qsizetype(kServiceBufferSize)));
}

TEST(ServicePipe, ShortOrEmptyReplyGivesZero) {
    FakeInstallation install;
    FakeService service;
    // Padding the two bytes 07 00 to an integer would give 7 on a little-endian machine; the
    // expected 0 shows that a partial integer is not used.
    for (const QByteArray& reply : {QByteArray(), QByteArray("\x07\x00", 2)}) {
        service.SetReply(reply);
        EXPECT_EQ(SendServiceMessage(kConfigChangedMessage, 0), 0) << reply.size();
    }
}

TEST(ServicePipe, TrustsOnlyTheSameUserOrRoot) {
    EXPECT_TRUE(IsTrustedServicePeer(1000, 1000));
    EXPECT_TRUE(IsTrustedServicePeer(0, 1000));
    EXPECT_TRUE(IsTrustedServicePeer(0, 0));
    EXPECT_FALSE(IsTrustedServicePeer(1001, 1000));
    EXPECT_FALSE(IsTrustedServicePeer(65534, 0));
}

// A listener of another user at the service's path is not spoken to. Needs root to listen as
// another user.
TEST(ServicePipe, RefusesAServiceOfAnotherUser) {
    if (getuid() != 0)
        GTEST_SKIP() << "needs root to start a listener as another user";
    FakeInstallation install;
    ASSERT_TRUE(QDir().mkpath(install.RuntimeFolder() + QStringLiteral("/Qiro")));
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray path = QFile::encodeName(FakeService::SocketPath());
    std::memcpy(address.sun_path, path.constData(), std::size_t(path.size()));
    // The child reports through this pipe once it listens.
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);

    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The peer credentials are those of the listen() call.
        const int listener = ::socket(AF_UNIX, SOCK_SEQPACKET, 0);
        // Binding comes first, while the child still has root's access to the folder. The group is
        // changed before the user, because after setuid() the process may no longer change its
        // group.
        if (::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
            ::setgid(65534) != 0 || ::setuid(65534) != 0 || ::listen(listener, 4) != 0)
            ::_exit(1);
        [[maybe_unused]] const auto written = ::write(ready[1], "r", 1);
        ::pause();
        ::_exit(0);
    }
    char byte = 0;
    // Blocks until the child has passed listen(); otherwise a failed connection could merely mean
    // that nobody was listening yet.
    ASSERT_EQ(::read(ready[0], &byte, 1), 1);

    CServicePipe pipe;
    EXPECT_EQ(pipe.Connect(), 0);
    EXPECT_EQ(SendServiceMessage(kConfigChangedMessage, 0), 0);
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    ::close(ready[0]);
    ::close(ready[1]);
}

} // namespace
