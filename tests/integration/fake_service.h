#pragma once

#include <QByteArray>
#include <QString>

#include <array>
#include <atomic>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

// A stand-in for the input method's service: listens on $XDG_RUNTIME_DIR/Qiro/service
// (SOCK_SEQPACKET) on a thread of its own and records every request.
class FakeService {
public:
    enum class Mode {
        Answer,      // accepts, records the request and sends the reply
        Silent,      // accepts and records, but never answers (the connection stays open)
        NeverAccept, // listens but never accepts: connections wait in the queue
    };

    explicit FakeService(Mode mode = Mode::Answer, int backlog = 16);
    ~FakeService();
    FakeService(const FakeService&) = delete;
    FakeService& operator=(const FakeService&) = delete;

    // The reply sent in Answer mode; by default the int32 1.
    void SetReply(const QByteArray& reply);
    // Switches to another mode, for example from NeverAccept to Answer.
    void SetMode(Mode mode);
    // Requests received so far, as (type, argument).
    std::vector<std::array<int32_t, 2>> Requests() const;

    static QString SocketPath();
    // A connection of the test's own that waits in the service's queue until the caller closes
    // it; with a queue of one (backlog 0) the service is then busy.
    static int QueueConnection();

private:
    void Serve();
    void Handle(int connection);
    void Wake();

    int m_listener = -1;
    int m_wake[2] = {-1, -1};
    std::atomic<bool> m_stop{false};
    std::atomic<Mode> m_mode;
    mutable std::mutex m_mutex;
    QByteArray m_reply;
    std::vector<std::array<int32_t, 2>> m_requests;
    std::vector<int> m_silentConnections;
    std::thread m_thread;
};
