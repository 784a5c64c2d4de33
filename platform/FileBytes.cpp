/*
 * Reads in pieces of up to 64 KB until read answers 0, so the size need not be known beforehand;
 * after an error, the bytes already read stay appended.
 */
#include "platform/FileBytes.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace tvplatform {

std::error_code ReadFileBytes(const std::filesystem::path& file, std::string& bytes)
{
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return std::error_code(errno, std::generic_category());
    char buffer[65536];
    std::error_code error;
    while (true) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            // A signal interrupted the call before any data came, so it is repeated.
            if (errno == EINTR)
                continue;
            error = std::error_code(errno, std::generic_category());
            break;
        }
        if (n == 0)
            break;
        bytes.append(buffer, static_cast<size_t>(n));
    }
    ::close(fd);
    return error;
}

} // namespace tvplatform
