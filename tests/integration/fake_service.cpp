/*
 * Serves a Unix socket on one thread that answers, keeps silent or leaves connections queued,
 * depending on a mode that can change while it runs. Serve sleeps in poll on the listener and on a
 * pipe, and a byte in the pipe makes it look again at the mode and the stop flag. Connections are
 * handled one after another, with one request read from each. The mutex guards the reply and the
 * recorded requests, which the test's thread also uses; the mode and the stop flag are atomic.
 */
#include "fake_service.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>

FakeService::FakeService(Mode mode, int backlog) : m_mode(mode) {
    const int32_t one = 1;
    m_reply = QByteArray(reinterpret_cast<const char*>(&one), sizeof one);
    const QString path = SocketPath();
    QDir().mkpath(QFileInfo(path).path());
    // bind fails when a file already exists at the path, even one left by a dead socket.
    QFile::remove(path);

    // Zeroed so that the copied path ends in a null byte; the encoded path must therefore be
    // shorter than sun_path.
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray encoded = QFile::encodeName(path);
    std::memcpy(address.sun_path, encoded.constData(), std::size_t(encoded.size()));
    m_listener = ::socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0);
    EXPECT_EQ(::bind(m_listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    EXPECT_EQ(::listen(m_listener, backlog), 0);
    EXPECT_EQ(::pipe(m_wake), 0);
    // Started last, since Serve uses the listener and the pipe at once.
    m_thread = std::thread([this] { Serve(); });
}

FakeService::~FakeService() {
    // The flag is set before the byte is written, so the woken loop sees it. Descriptors are
    // closed only after the join, when the thread can no longer use them.
    m_stop = true;
    Wake();
    m_thread.join();
    for (int connection : m_silentConnections)
        ::close(connection);
    ::close(m_listener);
    ::close(m_wake[0]);
    ::close(m_wake[1]);
    QFile::remove(SocketPath());
}

QString FakeService::SocketPath() {
    return qEnvironmentVariable("XDG_RUNTIME_DIR") + QStringLiteral("/Qiro/service");
}

// connect on a Unix socket succeeds once the queue has room, without waiting for accept. Being
// non-blocking, it fails the check on a full queue instead of hanging.
int FakeService::QueueConnection() {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray path = QFile::encodeName(SocketPath());
    std::memcpy(address.sun_path, path.constData(), std::size_t(path.size()));
    const int socket = ::socket(AF_UNIX, SOCK_SEQPACKET | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    EXPECT_EQ(::connect(socket, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    return socket;
}

void FakeService::SetReply(const QByteArray& reply) {
    const std::lock_guard lock(m_mutex);
    m_reply = reply;
}

void FakeService::SetMode(Mode mode) {
    m_mode = mode;
    Wake();
}

std::vector<std::array<int32_t, 2>> FakeService::Requests() const {
    const std::lock_guard lock(m_mutex);
    return m_requests;
}

void FakeService::Wake() {
    const char byte = 0;
    [[maybe_unused]] const auto written = ::write(m_wake[1], &byte, 1);
}

void FakeService::Serve() {
    while (!m_stop) {
        const bool accepting = m_mode != Mode::NeverAccept;
        pollfd entries[2] = {{m_wake[0], POLLIN, 0}, {m_listener, POLLIN, 0}};
        // In NeverAccept mode the listener is left out: a waiting connection would make poll
        // return at once, over and over.
        if (::poll(entries, accepting ? 2 : 1, -1) <= 0)
            continue;
        if (entries[0].revents & POLLIN) {
            char byte;
            [[maybe_unused]] const auto read = ::read(m_wake[0], &byte, 1);
        }
        if (accepting && (entries[1].revents & POLLIN)) {
            const int connection = ::accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC);
            if (connection >= 0)
                Handle(connection);
        }
    }
}

void FakeService::Handle(int connection) {
    pollfd entry{connection, POLLIN, 0};
    char request[4096];
    // Waits at most two seconds for a request. On a timeout count is -1: nothing is recorded, yet
    // Answer mode still sends its reply.
    const ssize_t count =
        ::poll(&entry, 1, 2000) == 1 ? ::recv(connection, request, sizeof request, 0) : -1;
    const std::lock_guard lock(m_mutex);
    // Only the first 8 bytes count: a 12-byte message is recorded by its first two integers, one
    // of 7 bytes not at all.
    if (count >= 8) {
        std::array<int32_t, 2> fields{};
        std::memcpy(fields.data(), request, 8);
        m_requests.push_back(fields);
    }
    if (m_mode == Mode::Silent) {
        // Kept open so that the client meets silence and not a closed connection; the destructor
        // closes it.
        m_silentConnections.push_back(connection);
        return;
    }
    ::send(connection, m_reply.constData(), std::size_t(m_reply.size()), MSG_NOSIGNAL);
    ::close(connection);
}
