/*
 * Keeps a face name in a fixed 32-byte field, cut to 31 bytes so a terminating zero remains.
 */
#include "platform/LogFontRecord.h"

#include <cstring>

namespace tvplatform {

void LogFontRecord::SetFaceName(const std::string& name)
{
    std::memset(faceName, 0, sizeof faceName);
    std::strncpy(faceName, name.c_str(), sizeof faceName - 1);
}

std::string LogFontRecord::FaceName() const
{
    return std::string(faceName, strnlen(faceName, sizeof faceName));
}

} // namespace tvplatform
