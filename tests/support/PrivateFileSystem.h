#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>

namespace tvtest {

// What became of a run on a private file system.
struct PrivateFileSystemRun {
    bool ran = false;     // false: this system cannot mount one for us (`why` says why)
    bool passed = false;  // no test failure inside the run (the child printed its failures)
    std::string why;
};

// Runs `work` in a child process that sees an empty file system of `bytes` bytes (a tmpfs)
// mounted on `folder`, in mount and user namespaces of its own, so no administrator rights
// are needed and nothing outside the child sees it. For full disks and read-only file
// systems, which the administrator running a test would otherwise slip past.
PrivateFileSystemRun RunOnPrivateFileSystem(const std::filesystem::path& folder, std::size_t bytes,
                                            const std::function<void()>& work);

// Inside such a run: makes the file system on `folder` read-only; false when it cannot.
bool MakeReadOnly(const std::filesystem::path& folder);

} // namespace tvtest
