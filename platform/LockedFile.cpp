/*
 * Opens a file, takes a whole-file lock on the descriptor and keeps both until Close, the
 * destructor or ReleaseAsStream. m_descriptor is the only state: -1 means closed, and it is set
 * only once Open has fully succeeded. Closing the descriptor is also what gives the lock up, so
 * there is no separate unlock step.
 */
#include "platform/LockedFile.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tvplatform {

LockedFile::~LockedFile() { Close(); }

LockedFile::Result LockedFile::Open(const std::filesystem::path& path, Access access)
{
    Close();
    const bool read = access == Access::Read || access == Access::Shared;
    int descriptor = -1;
    switch (access) {
    case Access::Read:
    case Access::Shared: descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC); break;
    case Access::Append: descriptor = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0666); break;
    case Access::Update: descriptor = ::open(path.c_str(), O_RDWR | O_CLOEXEC); break;
    }
    if (descriptor < 0)
        return Result::CannotOpen;
    // Shared leaves before the locking step, so it neither waits for nor disturbs the locks of
    // others.
    if (access == Access::Shared) {
        m_descriptor = descriptor;
        return Result::Opened;
    }
    // The zeroed start and length cover the file to its end however far it grows, and F_OFD_SETLK
    // requires the zeroed l_pid.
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

bool LockedFile::ReadAll(std::string& bytes)
{
    bytes.clear();
    if (m_descriptor < 0 || ::lseek(m_descriptor, 0, SEEK_SET) != 0)
        return false;
    // Room for the whole file at once: a large file otherwise moves many times as it grows.
    struct stat info {};
    if (::fstat(m_descriptor, &info) == 0 && S_ISREG(info.st_mode) && info.st_size > 0)
        bytes.reserve(static_cast<std::size_t>(info.st_size));
    char buffer[64 * 1024];
    for (;;) {
        const std::ptrdiff_t n = Read(buffer, sizeof buffer);
        if (n < 0)
            return false;
        if (n == 0)
            return true;
        bytes.append(buffer, static_cast<std::size_t>(n));
    }
}

std::FILE* LockedFile::ReleaseAsStream()
{
    if (m_descriptor < 0)
        return nullptr;
    // On success the stream owns the descriptor, so m_descriptor is reset without closing; a
    // second close could hit an unrelated file that got the same number.
    std::FILE* file = ::fdopen(m_descriptor, "a");
    if (!file)
        ::close(m_descriptor);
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
