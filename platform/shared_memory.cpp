#include "shared_memory.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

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
    if (m_view)
        munmap(m_view, m_size);
    if (m_fd >= 0)
        close(m_fd);
    if (m_created)
        shm_unlink(m_name.c_str());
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

    if (m_created) {
        if (ftruncate(m_fd, static_cast<off_t>(size)) != 0) {
            Release();
            return Status::Failed;
        }
    } else {
        struct stat info {};
        if (fstat(m_fd, &info) != 0) {
            Release();
            return Status::Failed;
        }
        if (info.st_uid != geteuid()) {
            Release();
            return Status::Foreign;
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
