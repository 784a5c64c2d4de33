/*
 * Runs a test function in a child process that has a small tmpfs of its own mounted over a folder.
 * The mount lives in the child's namespace, so the parent does not see it and it goes when the
 * child ends. The result comes back through the exit code.
 */
#include "support/PrivateFileSystem.h"

#include "support/ChildProcess.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

namespace tvtest {

namespace {

// Differs from the 0 and 1 that the child returns after the work, so the parent can tell a refused
// mount from a failed test.
constexpr int kUnavailable = 77;

bool WriteProcFile(const char* path, const std::string& text)
{
    const int fd = open(path, O_WRONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    // The kernel wants an id map in a single write, so a short write counts as failure and is not
    // continued.
    const bool written = write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    close(fd);
    return written;
}

// Enters namespaces of our own, keeping the user and group ids as they were, and mounts the
// file system; false when the system allows none of it.
bool MountPrivately(const std::filesystem::path& folder, std::size_t bytes)
{
    // Read before unshare, since the ids are unmapped in the new namespace until the maps are
    // written.
    const uid_t uid = geteuid();
    const gid_t gid = getegid();
    if (unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0)
        return false;
    // The kernel refuses a gid_map from an unprivileged process until setgroups is denied.
    WriteProcFile("/proc/self/setgroups", "deny");
    // For user 1000 the line is "1000 1000 1": one id, mapped to itself.
    if (!WriteProcFile("/proc/self/uid_map", std::to_string(uid) + " " + std::to_string(uid) + " 1") ||
        !WriteProcFile("/proc/self/gid_map", std::to_string(gid) + " " + std::to_string(gid) + " 1"))
        return false;
    // Stops mount events from passing between this namespace and the one it was copied from.
    if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
        return false;
    const std::string options = "size=" + std::to_string(bytes) + ",mode=0700";
    return mount("tmpfs", folder.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, options.c_str()) == 0;
}

} // namespace

PrivateFileSystemRun RunOnPrivateFileSystem(const std::filesystem::path& folder, std::size_t bytes,
                                            const std::function<void()>& work)
{
    ChildProcess child([&](const std::function<void()>&) {
        if (!MountPrivately(folder, bytes))
            return kUnavailable;
        work();
        return ::testing::Test::HasFailure() ? 1 : 0;
    });
    const int code = child.Wait();
    PrivateFileSystemRun run;
    run.ran = code != kUnavailable;
    // A child ended by a signal gives -1, which counts as run but not passed.
    run.passed = code == 0;
    if (!run.ran)
        run.why = "this system does not let a test mount a file system of its own (user namespaces are off)";
    return run;
}

bool MakeReadOnly(const std::filesystem::path& folder)
{
    // Call it from within the work, where the mount exists. A remount replaces the flags, so the
    // two from the first mount are repeated.
    return mount(nullptr, folder.c_str(), nullptr, MS_REMOUNT | MS_RDONLY | MS_NOSUID | MS_NODEV, nullptr) == 0;
}

} // namespace tvtest
