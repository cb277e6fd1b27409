#pragma once

#include <QString>

#include <sys/types.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <span>

// The client side of the input method's service: a Unix domain socket of type SOCK_SEQPACKET
// (one message per request and per reply) at $XDG_RUNTIME_DIR/Qiro/service. Requests are two
// little-endian int32 (type, argument); the first int32 of the reply is the service's result.

inline constexpr int32_t kConfigChangedMessage = 15;
// The size of the exchange buffer; a longer reply is cut to it by the socket.
inline constexpr std::size_t kServiceBufferSize = 2560;

struct ServiceBounds {
    // How long a busy service (its queue of connections full) is waited for, in all.
    std::chrono::milliseconds busyWait{20000};
    // How long a request waits to be sent and answered: a hung service must not freeze the
    // editor.
    std::chrono::milliseconds replyWait{5000};
};

// The socket's path, or empty when there is no runtime folder.
QString ServiceSocketPath();
// Only a service of the same user or of root is spoken to: anyone else could have put a
// listener at the path.
bool IsTrustedServicePeer(uid_t peer, uid_t self);

// One connection to the service. Move-only; the destructor closes it.
class CServicePipe {
public:
    explicit CServicePipe(ServiceBounds bounds = {}) : m_bounds(bounds) {}
    ~CServicePipe() { Close(); }
    CServicePipe(const CServicePipe&) = delete;
    CServicePipe& operator=(const CServicePipe&) = delete;

    // 1 when connected to a trusted service. A service that is not running gives 0 at once;
    // a busy one is retried until ServiceBounds::busyWait has passed.
    int Connect();
    // Sends the first `requestSize` bytes of `buffer` as one message and receives the reply
    // into `buffer`. Gives the byte count of the reply, 0 on failure or when no reply came
    // within ServiceBounds::replyWait.
    std::size_t Transact(std::span<std::byte> buffer, std::size_t requestSize);
    void Close();
    bool IsConnected() const { return m_socket >= 0; }

private:
    int m_socket = -1;
    ServiceBounds m_bounds;
};

// What one task (an install) may wait for the service over all the messages it sends: each
// message waits at most what the earlier ones left, so a silent or busy service costs the task
// no more than one wait, however many messages it sends.
class ServiceWaitBudget {
public:
    explicit ServiceWaitBudget(ServiceBounds total = {}) : m_left(total) {}
    ServiceBounds Left() const { return m_left; }
    // Takes off what one message waited; what is left never drops below zero.
    void Spend(std::chrono::milliseconds busy, std::chrono::milliseconds reply);

private:
    ServiceBounds m_left;
};

// Connects, sends one request, closes. The service's result, or 0 when there was no
// connection or no answer.
int32_t SendServiceMessage(int32_t type, int32_t argument, ServiceBounds bounds = {});
// The same, waiting at most what is left of `waits`, and taking off what it waited. Once
// nothing is left the request is still sent where the service takes it at once.
int32_t SendServiceMessage(int32_t type, int32_t argument, ServiceWaitBudget& waits);
