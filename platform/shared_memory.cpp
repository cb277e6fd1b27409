#include "shared_memory.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using Status = SharedMemorySection::Status;

class ScopedDescriptor {
public:
    explicit ScopedDescriptor(int fd) : m_fd(fd) {}
    ScopedDescriptor(const ScopedDescriptor&) = delete;
    ScopedDescriptor& operator=(const ScopedDescriptor&) = delete;
    ~ScopedDescriptor() {
        if (m_fd >= 0)
            close(m_fd);
    }
    int Get() const { return m_fd; }

private:
    int m_fd;
};

bool IsUsableName(const std::string& name) {
    return name.size() >= 2 && name.front() == '/' &&
           name.size() - 1 <= SharedMemorySection::kMaxNameLength &&
           name.find('/', 1) == std::string::npos;
}

// A section keeps its one name until it is removed.
bool StillNamed(int fd) {
    struct stat info {};
    return fstat(fd, &info) == 0 && info.st_nlink > 0;
}

// Looks at the section of the name that exists already and removes its name when nobody
// holds it (no status: the name is free now). A name is removed only under the section's
// lock, so a section that a live process holds never loses its name to one of our readers.
std::optional<Status> ClearIfLeftBehind(const std::string& name) {
    const ScopedDescriptor section(shm_open(name.c_str(), O_RDONLY | O_CLOEXEC, 0));
    if (section.Get() < 0) {
        if (errno == ENOENT) // removed meanwhile
            return std::nullopt;
        return errno == EACCES ? Status::Foreign : Status::Failed;
    }
    struct stat info {};
    if (fstat(section.Get(), &info) != 0)
        return Status::Failed;
    if (info.st_uid != geteuid())
        return Status::Foreign;
    if (flock(section.Get(), LOCK_EX | LOCK_NB) != 0)
        return errno == EWOULDBLOCK ? Status::Held : Status::Failed;
    // Another reader may have cleared it between the open and the lock.
    if (StillNamed(section.Get()) && shm_unlink(name.c_str()) != 0 && errno != ENOENT)
        return Status::Failed;
    return std::nullopt;
}

bool WriteAll(int fd, std::span<const std::byte> bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t written =
            pwrite(fd, bytes.data() + done, bytes.size() - done, static_cast<off_t>(done));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        done += static_cast<std::size_t>(written);
    }
    return true;
}

} // namespace

SharedMemorySection::~SharedMemorySection() {
    Release();
}

void SharedMemorySection::Release() noexcept {
    if (m_fd < 0)
        return;
    // Only a program that takes no lock can have removed the name; it may name another
    // process's section by now.
    if (StillNamed(m_fd))
        shm_unlink(m_name.c_str());
    close(m_fd);
    m_fd = -1;
    m_name.clear();
}

Status SharedMemorySection::Publish(const std::string& name, std::span<const std::byte> bytes) {
    Release();
    if (bytes.empty() || !IsUsableName(name))
        return Status::Failed;
    // Each retry follows a section that went away meanwhile; only sections made and removed
    // over and over by others exhaust them.
    for (int attempt = 0; attempt < 4; ++attempt) {
        if (const std::optional<Status> status = TryPublish(name, bytes))
            return *status;
    }
    return Status::Failed;
}

std::optional<Status> SharedMemorySection::TryPublish(const std::string& name,
                                                      std::span<const std::byte> bytes) {
    const int fd = shm_open(name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0)
        return errno == EEXIST ? ClearIfLeftBehind(name) : Status::Failed;
    // Until the lock is taken, another reader may take the new section for one left behind
    // and clear its name; then it is started again.
    if (flock(fd, LOCK_EX | LOCK_NB) != 0 || !StillNamed(fd)) {
        close(fd);
        return std::nullopt;
    }
    m_fd = fd;
    m_name = name;
    if (!WriteAll(fd, bytes)) {
        Release();
        return Status::Failed;
    }
    return Status::Published;
}
