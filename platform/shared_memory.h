#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>

// A named POSIX shared memory section that shows a copy of some bytes to other processes
// under a well-known name for as long as the object lives.
//
// Which process holds a section is told by an exclusive advisory lock (flock) on it: the
// holder keeps the lock until it lets the section go, and the kernel drops it when the
// holder dies, however it dies. So
// - a section of the name that a live process holds is never written, resized or removed;
// - a section that nobody holds the lock on was left behind by a process that is gone (or
//   belongs to a program that takes no lock): its name is removed and the section made
//   anew; whoever still has the old one mapped keeps its bytes;
// - the object never maps a section, so nothing another process does to one (shrinking it,
//   rewriting it) can fault this process. Keep the bytes you publish and work on those.
class SharedMemorySection {
public:
    enum class Status {
        Published, // the section holds the bytes and this object holds the section
        Held,      // a live process holds a section of that name: it is left alone
        Foreign,   // a section of that name belongs to another user
        Failed,    // the name is unusable or the system refused
    };

    SharedMemorySection() = default;
    SharedMemorySection(const SharedMemorySection&) = delete;
    SharedMemorySection& operator=(const SharedMemorySection&) = delete;
    ~SharedMemorySection();

    // Creates the section `name` (which starts with "/") with mode 0600 and writes `bytes`
    // into it, making anew a section of that name that was left behind.
    Status Publish(const std::string& name, std::span<const std::byte> bytes);

    bool IsPublished() const { return m_fd >= 0; }

    // Longest name (without the leading "/") the system accepts.
    static constexpr std::size_t kMaxNameLength = 255;

private:
    // No status when the name went free meanwhile and is worth another try.
    std::optional<Status> TryPublish(const std::string& name, std::span<const std::byte> bytes);
    void Release() noexcept;

    std::string m_name;
    int m_fd = -1;
};
