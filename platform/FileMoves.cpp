/*
 * Leaves the check for an existing target and the rename to one kernel call, so no file can appear
 * in between.
 */
#include "platform/FileMoves.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace tvplatform {

bool RenameNoReplace(const std::filesystem::path& from, const std::filesystem::path& to, std::error_code& error)
{
    error.clear();
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
        return true;
    error.assign(errno, std::generic_category());
    return false;
}

} // namespace tvplatform
