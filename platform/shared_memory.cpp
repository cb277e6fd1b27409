#include "shared_memory.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <thread>
#include <utility>

SharedMemorySection::SharedMemorySection(SharedMemorySection&& other) noexcept
    : m_name(std::move(other.m_name)), m_fd(std::exchange(other.m_fd, -1)),
      m_view(std::exchange(other.m_view, nullptr)), m_size(std::exchange(other.m_size, 0)),
      m_created(std::exchange(other.m_created, false)) {}

SharedMemorySection& SharedMemorySection::operator=(SharedMemorySection&& other) noexcept {
    if (this != &other) {
        Release();
        m_name = std::move(other.m_name);
        m_fd = std::exchange(other.m_fd, -1);
        m_view = std::exchange(other.m_view, nullptr);
        m_size = std::exchange(other.m_size, 0);
        m_created = std::exchange(other.m_created, false);
    }
    return *this;
}

SharedMemorySection::~SharedMemorySection() { Release(); }

void SharedMemorySection::Release() noexcept {
    if (m_created)
        shm_unlink(m_name.c_str());
    if (m_view)
        munmap(m_view, m_size);
    if (m_fd >= 0)
        close(m_fd);
    m_view = nullptr;
    m_fd = -1;
    m_size = 0;
    m_created = false;
}

SharedMemorySection::Status SharedMemorySection::OpenOrCreate(const std::string& name,
                                                              std::size_t size) {
    Release();
    if (size == 0 || name.size() < 2 || name.front() != '/' || name.size() - 1 > kMaxNameLength ||
        name.find('/', 1) != std::string::npos)
        return Status::Failed;
    // A section another reader has created but not sized yet is opened again a moment later.
    for (int attempt = 0; attempt < 100; ++attempt) {
        const Status status = TryOpenOrCreate(name, size);
        if (status != Status::NotReady)
            return status;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return Status::Failed;
}

// Readers of this program that share a section take turns, so two reads of files with the
// same name never mix their bytes. A holder that keeps the lock for long (it is advisory; the
// input method need not take it) is not waited for: the parser copes with any bytes.
void SharedMemorySection::LockForReading() const {
    for (int attempt = 0; attempt < 1000; ++attempt) {
        if (flock(m_fd, LOCK_EX | LOCK_NB) == 0 || (errno != EWOULDBLOCK && errno != EINTR))
            return;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

SharedMemorySection::Status SharedMemorySection::TryOpenOrCreate(const std::string& name,
                                                                 std::size_t size) {
    // Open an existing section first; create one only when there is none. A section created
    // by a racing process between the two calls is opened on the second try.
    for (int attempt = 0; attempt < 2 && m_fd < 0; ++attempt) {
        m_fd = shm_open(name.c_str(), O_RDWR | O_CLOEXEC, 0);
        if (m_fd >= 0)
            break;
        if (errno != ENOENT)
            return Status::Failed;
        m_fd = shm_open(name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (m_fd >= 0) {
            m_created = true;
            m_name = name;
        } else if (errno != EEXIST) {
            return Status::Failed;
        }
    }
    if (m_fd < 0)
        return Status::Failed;
    struct stat info {};
    if (!m_created && (fstat(m_fd, &info) != 0 || info.st_uid != geteuid())) {
        Release();
        return Status::Foreign;
    }
    LockForReading();

    if (m_created) {
        if (ftruncate(m_fd, static_cast<off_t>(size)) != 0) {
            Release();
            return Status::Failed;
        }
    } else {
        if (fstat(m_fd, &info) != 0) {
            Release();
            return Status::Failed;
        }
        // Not sized yet by its creator, or already given up by it (unlinked while we waited
        // for the lock): look the name up again.
        if (info.st_size == 0 || info.st_nlink == 0) {
            Release();
            return Status::NotReady;
        }
        if (info.st_size < 0 || static_cast<std::size_t>(info.st_size) < size) {
            Release();
            return Status::TooSmall;
        }
    }

    void* view = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_SHARED, m_fd, 0);
    if (view == MAP_FAILED) {
        Release();
        return Status::Failed;
    }
    m_view = view;
    m_size = size;
    return Status::Mapped;
}
