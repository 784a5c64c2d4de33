#pragma once

#include <string>

// Parts of a path as text, in the forms users and older files write them: a drive letter
// ("C:"), backslashes or slashes as separators, server names ("\\server\share\").
namespace tvplatform {

// The drive and folder of a path with the file name removed and the closing separator kept:
// the drive is the first two characters when the second is ":", the folder everything after
// it up to and including the last "\" or "/". A path without a separator gives the drive
// alone (or "" without one). A folder part longer than PATH_MAX - 1 bytes gives "".
std::string FolderOfPath(const std::string& path);

// The text before the last "/" or "\" of a path; "" when it has none.
std::string TextBeforeLastSeparator(const std::string& path);

} // namespace tvplatform
