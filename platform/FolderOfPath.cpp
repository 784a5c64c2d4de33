#include "platform/FolderOfPath.h"

#include <climits>

namespace tvplatform {

std::string FolderOfPath(const std::string& path)
{
    // In UTF-8 neither separator byte occurs inside a longer character, so the bytes can be
    // searched directly.
    const size_t driveLength = path.size() >= 2 && path[1] == ':' ? 2 : 0;
    const size_t last = path.find_last_of("\\/");
    if (last == std::string::npos || last < driveLength)
        return path.substr(0, driveLength);
    const size_t folderLength = last + 1 - driveLength;
    if (folderLength > static_cast<size_t>(PATH_MAX - 1))
        return {};
    return path.substr(0, last + 1);
}

std::string TextBeforeLastSeparator(const std::string& path)
{
    const size_t last = path.find_last_of("\\/");
    return last == std::string::npos ? std::string() : path.substr(0, last);
}

} // namespace tvplatform
