/*
 * Holds the data of one plan and derives a plan's name from its path.
 */
#include "structure/Subproject.h"

CSubproject::CSubproject(const std::string& path, const std::string& name, std::uint32_t key,
                         std::int32_t levelOffset)
    : m_path(path), m_name(name), m_keyPrefix(key & 0xFFC00000u), m_levelOffset(levelOffset)
{
}

CSubproject::~CSubproject() = default;

std::string PlanNameFromPath(const std::string& path)
{
    const std::size_t slash = path.find_last_of("\\/");
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    const std::size_t dot = name.rfind('.');
    // A dot at position 0 is kept: '.plan' stays whole, while 'a.b.mpp' becomes 'a.b'.
    if (dot != std::string::npos && dot > 0)
        name.erase(dot);
    return name;
}
