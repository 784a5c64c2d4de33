#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>

// Holds a file open with a write lock, as an open document holds its file, until destroyed.
class CHeldFile
{
public:
    explicit CHeldFile(const std::filesystem::path& path)
    {
        m_descriptor = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
        struct flock lock = {};
        lock.l_type = F_WRLCK;
        lock.l_whence = SEEK_SET;
        m_locked = m_descriptor >= 0 && ::fcntl(m_descriptor, F_OFD_SETLK, &lock) == 0;
    }
    ~CHeldFile() { Release(); }
    CHeldFile(const CHeldFile&) = delete;
    CHeldFile& operator=(const CHeldFile&) = delete;

    bool IsLocked() const { return m_locked; }
    void Release()
    {
        if (m_descriptor >= 0)
            ::close(m_descriptor);
        m_descriptor = -1;
        m_locked = false;
    }

private:
    int m_descriptor = -1;
    bool m_locked = false;
};
