/*
 * Changes the three parallel arrays of a code mask together, so that one index means the same
 * level in each.
 */
#include "structure/CodeMask.h"

#include <cstddef>

void CCodeMask::SetRule(int level, int type, char32_t separator, int length)
{
    if (level < 0)
        return;
    const auto newSize = static_cast<std::size_t>(level) + 1;
    // With two levels present, setting level 4 grows the mask to five and levels 2 and 3 take the
    // rule too; levels 0 and 1 keep theirs.
    if (m_types.size() < newSize) {
        m_types.resize(newSize, static_cast<std::uint8_t>(type));
        m_separators.resize(newSize, separator);
        m_lengths.resize(newSize, static_cast<std::uint16_t>(length));
    }
    m_types[newSize - 1] = static_cast<std::uint8_t>(type);
    m_separators[newSize - 1] = separator;
    m_lengths[newSize - 1] = static_cast<std::uint16_t>(length);
}

void CCodeMask::AppendRule(int type, char32_t separator, int length)
{
    m_types.push_back(static_cast<std::uint8_t>(type));
    m_separators.push_back(separator);
    m_lengths.push_back(static_cast<std::uint16_t>(length));
}

void CCodeMask::Clear()
{
    m_types.clear();
    m_separators.clear();
    m_lengths.clear();
}
