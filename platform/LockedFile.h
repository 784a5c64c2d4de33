#pragma once

#include <cstddef>
#include <cstdio>
#include <filesystem>
#include <string>

// A file held open with a lock on the whole file for as long as it stays open. The lock
// belongs to the open file, not to the process, so two opens in one program exclude each other
// as two programs do.
namespace tvplatform {

class LockedFile
{
public:
    enum class Access {
        Read,   // a read lock: others may read at the same time, nobody may write
        Append, // a write lock; the file is created when missing and every write goes to its end
        Update, // a write lock on an existing file open for reading and writing: nobody else may
                // lock it, so other readers that lock see it in use
        Shared, // no lock: reading an existing file whatever others hold
    };
    enum class Result { Opened, CannotOpen, InUse };

    LockedFile() = default;
    ~LockedFile();
    LockedFile(const LockedFile&) = delete;
    LockedFile& operator=(const LockedFile&) = delete;

    // Opens and locks the file; InUse when someone else holds a lock that refuses ours (the
    // file is not kept open then). An open file is closed first.
    Result Open(const std::filesystem::path& path, Access access);
    // Reads up to `size` bytes (interrupted reads are retried): the number read, 0 at the end,
    // -1 on an error.
    std::ptrdiff_t Read(void* buffer, std::size_t size);
    // The whole file from its start; false on a read error.
    bool ReadAll(std::string& bytes);
    // Hands the open file over as a stream for appending, which keeps the lock until it is
    // closed with fclose; null (and the file closed) when that fails.
    std::FILE* ReleaseAsStream();
    void Close();
    bool IsOpen() const { return m_descriptor >= 0; }

private:
    int m_descriptor = -1;
};

} // namespace tvplatform
