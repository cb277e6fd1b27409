#pragma once

#include <cstddef>
#include <span>
#include <string>

// A named POSIX shared memory section, mapped read-write for the lifetime of the object.
//
// Another process of the same user may hold a section of the same name; it is opened and
// shared then. A section this object created is unlinked again when the object goes away.
class SharedMemorySection {
public:
    enum class Status {
        Mapped,    // the section is open and mapped
        Foreign,   // a section of that name exists but belongs to another user
        TooSmall,  // an existing section is smaller than the size asked for
        Failed,    // the name is unusable or the system refused
        NotReady,  // internal: another reader has created the section but not sized it yet
    };

    SharedMemorySection() = default;
    SharedMemorySection(const SharedMemorySection&) = delete;
    SharedMemorySection& operator=(const SharedMemorySection&) = delete;
    SharedMemorySection(SharedMemorySection&& other) noexcept;
    SharedMemorySection& operator=(SharedMemorySection&& other) noexcept;
    ~SharedMemorySection();

    // Opens the section `name` (which starts with "/") or creates it with `size` bytes and
    // mode 0600, and maps its first `size` bytes. The object holds an exclusive advisory lock
    // on the section until it goes away, so readers of this program take turns.
    Status OpenOrCreate(const std::string& name, std::size_t size);

    std::span<std::byte> Bytes() const { return {static_cast<std::byte*>(m_view), m_size}; }
    bool CreatedHere() const { return m_created; }

    // Longest name (without the leading "/") the system accepts.
    static constexpr std::size_t kMaxNameLength = 255;

private:
    Status TryOpenOrCreate(const std::string& name, std::size_t size);
    void LockForReading() const;
    void Release() noexcept;

    std::string m_name;
    int m_fd = -1;
    void* m_view = nullptr;
    std::size_t m_size = 0;
    bool m_created = false;
};
