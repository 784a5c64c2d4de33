/*
 * Opens a file together with a lock on it, shared for reading and exclusive for appending. The
 * object owns the descriptor until Close, the destructor or ReleaseAsStream gives it up.
 */
#include "platform/core/LockedFile.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace tvplatform {

LockedFile::~LockedFile() { Close(); }

LockedFile::Result LockedFile::Open(const std::filesystem::path& path, Access access)
{
    Close();
    const bool read = access == Access::Read;
    const int descriptor = read ? ::open(path.c_str(), O_RDONLY | O_CLOEXEC)
                                : ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0666);
    if (descriptor < 0)
        return Result::CannotOpen;
    // Zero start and length cover the whole file, however far it grows. F_OFD_SETLK does not wait,
    // and the lock belongs to this open file, so it lasts until the descriptor is closed.
    struct flock lock = {};
    lock.l_type = read ? F_RDLCK : F_WRLCK;
    lock.l_whence = SEEK_SET;
    if (::fcntl(descriptor, F_OFD_SETLK, &lock) != 0) {
        ::close(descriptor);
        return Result::InUse;
    }
    m_descriptor = descriptor;
    return Result::Opened;
}

std::ptrdiff_t LockedFile::Read(void* buffer, std::size_t size)
{
    if (m_descriptor < 0)
        return -1;
    for (;;) {
        const ssize_t n = ::read(m_descriptor, buffer, size);
        if (n < 0 && errno == EINTR)
            continue;
        return n;
    }
}

std::FILE* LockedFile::ReleaseAsStream()
{
    if (m_descriptor < 0)
        return nullptr;
    std::FILE* file = ::fdopen(m_descriptor, "a");
    if (!file)
        ::close(m_descriptor);
    // The stream now owns the descriptor and its lock; fclose ends both.
    m_descriptor = -1;
    return file;
}

void LockedFile::Close()
{
    if (m_descriptor >= 0)
        ::close(m_descriptor);
    m_descriptor = -1;
}

} // namespace tvplatform
