#pragma once

#include "platform/TempFiles.h"

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

// Saving a file so that whoever reads it, and whatever stops the save (a failure, a crash, a
// kill), finds one complete version, the old or the new one, and so that a save killed midway
// leaves nothing behind for ever.
//
// A save writes a temporary file beside the real target (symbolic links are followed; a link
// stays a link), named "." + the target's name + "-" + six random characters, close-on-exec.
// From its creation to its rename the save holds an advisory write lock on it (an
// open-file-description lock, released by the system when the process dies), which tells a
// live save's temporary from one a killed save left. The temporary is synced, given the
// target's permissions (and its owner and group where the user may set them), renamed over
// the target, and the folder is synced. Before it writes, a save sweeps the temporaries of its
// own target whose lock can be taken.
namespace tvplatform {

// The permissions a save gives a target that does not exist yet.
enum class NewTargetMode {
    Private,  // 0600, the user's alone
    Default,  // 0666 less the process's umask
};

struct AtomicSaveOptions {
    NewTargetMode newTargetMode = NewTargetMode::Default;
    // Whether an existing target that the user may not write, or that is read-only (no write
    // permission bit at all), is refused at the start and again at the commit.
    bool refuseReadOnlyTarget = true;
};

class AtomicFileSave
{
public:
    AtomicFileSave() = default;
    // A save still open is aborted.
    ~AtomicFileSave();
    AtomicFileSave(const AtomicFileSave&) = delete;
    AtomicFileSave& operator=(const AtomicFileSave&) = delete;

    // Starts a save of `target`. Refused when links cannot be followed, when the target exists
    // and is not a regular file (or is read-only, as the options say), or when no temporary
    // can be made in its folder. Sweeps the target's stale temporaries first.
    bool Open(const std::filesystem::path& target, const AtomicSaveOptions& options, std::error_code& error);
    // Appends bytes to the new content. After a failure every later write and the commit
    // fail with the same cause.
    bool Write(const void* data, std::size_t size, std::error_code& error);
    // Puts the new content in place. False, with the target untouched and the temporary
    // removed, when any step fails.
    bool Commit(std::error_code& error);
    // Removes the temporary; the target is not touched.
    void Abort();

    bool IsOpen() const { return m_temp.IsOpen(); }
    // The file the save replaces: the target with symbolic links followed.
    const std::filesystem::path& RealTarget() const { return m_realTarget; }
    // The temporary being written (empty when no save is open).
    const std::filesystem::path& TemporaryFile() const { return m_temp.path(); }

private:
    std::filesystem::path m_realTarget;
    AtomicSaveOptions m_options;
    PrivateTempFile m_temp;
    std::error_code m_writeError;  // the first failed write; the save can then only be aborted
};

// A whole save of `bytes` in one call.
bool SaveFileAtomically(const std::filesystem::path& target, std::string_view bytes,
                        const AtomicSaveOptions& options, std::error_code& error);

// The name of a save's temporaries of `realTarget` up to the six random characters. The
// target's name is cut so that the whole name stays within what a folder entry holds.
std::string SaveTemporaryPrefix(const std::filesystem::path& realTarget);

// Removes the temporaries that killed saves of `realTarget` left beside it: entries named with
// its prefix and exactly six letters or digits, that are regular files with no other link,
// owned by the user or by the target's owner, and whose lock no live save holds. Nothing
// else is touched. Returns how many were removed.
std::size_t SweepStaleSaveTemporaries(const std::filesystem::path& realTarget);

} // namespace tvplatform
