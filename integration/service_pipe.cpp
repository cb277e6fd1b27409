/*
 * Exchanges single messages with the service over a non-blocking local socket, so that waiting
 * happens in poll or in short sleeps with a deadline. SendServiceMessage drives the whole path: it
 * encodes the request, connects, calls Transact, charges the time spent to the caller's budget and
 * decodes the reply. Connect has to succeed before Transact can send anything. Failures of all
 * kinds come out as 0, which a caller cannot tell from a service result of 0.
 */
#include "service_pipe.h"

#include <QByteArray>
#include <QDir>
#include <QFile>

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// How long to pause between two attempts on a busy service.
constexpr auto kBusyRetryPause = std::chrono::milliseconds(20);

// The path has to be shorter than sun_path, so that the zero fill leaves a terminator after it. An
// empty path is refused, since a leading zero byte would not name a file.
bool MakeAddress(sockaddr_un& address) {
    const QByteArray path = QFile::encodeName(ServiceSocketPath());
    std::memset(&address, 0, sizeof address);
    address.sun_family = AF_UNIX;
    if (path.isEmpty() || std::size_t(path.size()) >= sizeof address.sun_path)
        return false;
    std::memcpy(address.sun_path, path.constData(), std::size_t(path.size()));
    return true;
}

bool PeerIsTrusted(int socket) {
    ucred peer{};
    socklen_t length = sizeof peer;
    if (getsockopt(socket, SOL_SOCKET, SO_PEERCRED, &peer, &length) != 0)
        return false;
    return IsTrustedServicePeer(peer.uid, getuid());
}

// Waits until `socket` is ready for `events` or `deadline` has passed.
bool WaitFor(int socket, short events, Clock::time_point deadline) {
    for (;;) {
        // Computed again on each pass, so interrupting signals do not lengthen the wait. Rounding
        // up keeps a remainder of 0.4 ms from becoming a timeout of 0, which would give up early.
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
        pollfd entry{socket, events, 0};
        const int ready = poll(&entry, 1, int(std::max<long long>(0, left.count())));
        // poll also wakes for a hang-up or an error; without the requested event that counts as
        // failure.
        if (ready > 0)
            return (entry.revents & events) != 0;
        if (ready == 0 || errno != EINTR)
            return false;
    }
}

// Lowest byte first whatever the machine's byte order: 15 becomes 0F 00 00 00. The caller provides
// room for four bytes at `offset`.
void PutInt32(std::span<std::byte> buffer, std::size_t offset, int32_t value) {
    const auto bits = uint32_t(value);
    for (std::size_t i = 0; i < 4; ++i)
        buffer[offset + i] = std::byte(bits >> (8 * i));
}

int32_t Int32At(std::span<const std::byte> buffer, std::size_t offset) {
    uint32_t bits = 0;
    for (std::size_t i = 0; i < 4; ++i)
        bits |= uint32_t(buffer[offset + i]) << (8 * i);
    return int32_t(bits);
}

} // namespace

QString ServiceSocketPath() {
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (runtime.isEmpty())
        return {};
    return QDir(runtime).filePath(QStringLiteral("Qiro/service"));
}

bool IsTrustedServicePeer(uid_t peer, uid_t self) {
    return peer == self || peer == 0;
}

int CServicePipe::Connect() {
    if (m_socket >= 0) {
        // A zero timeout makes this a glance at the existing connection. poll reports a hang-up or
        // error unasked, and then the old socket is dropped and a new one made.
        pollfd entry{m_socket, POLLOUT, 0};
        if (poll(&entry, 1, 0) >= 0 && !(entry.revents & (POLLHUP | POLLERR | POLLNVAL)))
            return 1;
        Close();
    }
    sockaddr_un address;
    if (!MakeAddress(address))
        return 0;
    const auto deadline = Clock::now() + m_bounds.busyWait;
    for (;;) {
        // Non-blocking, so a full queue shows up as EAGAIN instead of holding the caller inside
        // connect beyond the deadline.
        const int socket = ::socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
        if (socket < 0)
            return 0;
        if (::connect(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0) {
            if (!PeerIsTrusted(socket)) {
                ::close(socket);
                return 0;
            }
            m_socket = socket;
            return 1;
        }
        // Saved first because close may overwrite errno.
        const int error = errno;
        ::close(socket);
        // A full queue of connections is the busy case; anything else means no service.
        if (error != EAGAIN && error != EINTR)
            return 0;
        // Tested after an attempt, so even a busyWait of 0 gets one try.
        const auto now = Clock::now();
        if (now >= deadline)
            return 0;
        std::this_thread::sleep_for(std::min<Clock::duration>(kBusyRetryPause, deadline - now));
    }
}

// Request and reply share `buffer`, so the reply overwrites the request. One deadline covers
// sending and receiving together.
std::size_t CServicePipe::Transact(std::span<std::byte> buffer, std::size_t requestSize) {
    if (m_socket < 0 || requestSize > buffer.size())
        return 0;
    const auto deadline = Clock::now() + m_bounds.replyWait;
    for (;;) {
        // MSG_NOSIGNAL turns a connection closed by the service into an error here; otherwise
        // SIGPIPE could end the process.
        if (::send(m_socket, buffer.data(), requestSize, MSG_NOSIGNAL) >= 0)
            break;
        if ((errno != EAGAIN && errno != EINTR) || !WaitFor(m_socket, POLLOUT, deadline))
            return 0;
    }
    for (;;) {
        // SOCK_SEQPACKET delivers one message per receive and cuts one longer than the buffer.
        const ssize_t count = ::recv(m_socket, buffer.data(), buffer.size(), 0);
        // A count of 0 also arises when the service closes without replying, which matches the
        // failure value.
        if (count >= 0)
            return std::size_t(count);
        if ((errno != EAGAIN && errno != EINTR) || !WaitFor(m_socket, POLLIN, deadline))
            return 0;
    }
}

void CServicePipe::Close() {
    if (m_socket >= 0)
        ::close(m_socket);
    m_socket = -1;
}

void ServiceWaitBudget::Spend(std::chrono::milliseconds busy, std::chrono::milliseconds reply) {
    using std::chrono::milliseconds;
    // With 5000 ms left, a wait of 1200 leaves 3800 and a wait of 6000 leaves 0.
    m_left.busyWait = std::max(milliseconds(0), m_left.busyWait - busy);
    m_left.replyWait = std::max(milliseconds(0), m_left.replyWait - reply);
}

int32_t SendServiceMessage(int32_t type, int32_t argument, ServiceBounds bounds) {
    ServiceWaitBudget waits(bounds);
    return SendServiceMessage(type, argument, waits);
}

int32_t SendServiceMessage(int32_t type, int32_t argument, ServiceWaitBudget& waits) {
    std::vector<std::byte> buffer(kServiceBufferSize);
    PutInt32(buffer, 0, type);
    PutInt32(buffer, 4, argument);
    CServicePipe pipe(waits.Left());
    const auto start = Clock::now();
    pipe.Connect();
    const auto connected = Clock::now();
    // Without a connection Transact gives 0 at once.
    const std::size_t count = pipe.Transact(buffer, 8);
    const auto answered = Clock::now();
    // Connecting is charged to busyWait and the exchange to replyWait, both rounded up so that
    // short waits still add up.
    waits.Spend(std::chrono::ceil<std::chrono::milliseconds>(connected - start),
                std::chrono::ceil<std::chrono::milliseconds>(answered - connected));
    // A reply under four bytes would leave request bytes in the first int32, so it counts as no
    // answer.
    return count >= 4 ? Int32At(buffer, 0) : 0;
}
