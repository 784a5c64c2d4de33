/*
 * Supplies what the override filters share: the map from old to new ids, the parsing of ids and
 * the copying of start tags and text. Derived filters choose the output stream and the new id for
 * each element and pass both in.
 */
#include "styles/StyleFilter.h"

#include "xml/XMLOutput.h"

#include <cstring>

COverrideIdMap::COverrideIdMap(const std::vector<TaskKey>& oldIds, const std::vector<TaskKey>& newIds)
{
    const std::size_t count = std::min(oldIds.size(), newIds.size());
    m_map.reserve(count);
    // Old ids 5, 5 with new ids 8, 9 map 5 to 8, as emplace doesn't overwrite an existing key.
    for (std::size_t i = 0; i < count; ++i)
        m_map.emplace(oldIds[i], newIds[i]); // keeps the first match
}

const TaskKey* COverrideIdMap::Find(TaskKey oldId) const
{
    const auto found = m_map.find(oldId);
    return found == m_map.end() ? nullptr : &found->second;
}

// Skips leading white space, takes one optional sign and stops at the first character that is no
// digit, so " 12x" gives 12. The id is written only on success; callers rely on their own starting
// value surviving a failure.
bool ParseOverrideId(std::string_view text, TaskKey& id)
{
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r')))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    std::uint64_t value = 0;
    bool digits = false;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        value = value * 10 + static_cast<std::uint64_t>(text[i] - '0');
        // Checked after each digit, so the value is at most 32 bits wide before the next
        // multiplication and the 64-bit arithmetic can't overflow. 4294967295 passes, 4294967296
        // fails.
        if (value > 0xFFFFFFFFull)
            return false;
        digits = true;
    }
    if (!digits)
        return false;
    // Subtracting from 0 in unsigned arithmetic wraps: "-1" becomes 4294967295.
    id = static_cast<TaskKey>(negative ? (0u - static_cast<std::uint32_t>(value)) : static_cast<std::uint32_t>(value));
    return true;
}

CStyleFilter::CStyleFilter(CXMLOutputStream& output, std::string_view container, std::string_view entry,
                           std::string_view idAttribute)
    : m_output(output), m_container(container), m_entry(entry), m_idAttribute(idAttribute)
{
}

CStyleFilter::~CStyleFilter() = default;

bool CStyleFilter::ReadEntryId(CXMLInputStream& input, TaskKey& id) const
{
    const char* text = input.FindAttribute(m_idAttribute);
    return text && ParseOverrideId(text, id);
}

void CStyleFilter::CopyStart(CXMLInputStream& input, std::string_view name, CXMLOutputStream& out,
                             const TaskKey* newId) const
{
    out.BeginElement(name);
    const bool entry = IsEntry(name);
    // Attributes come as a flat array of name and value pointers ended by a null name, hence the
    // step of 2.
    for (const char* const* pair = input.GetAttributes(); pair && pair[0]; pair += 2) {
        // A replaced id is written as plain decimal; an id that isn't replaced keeps its original
        // spelling.
        if (newId && entry && m_idAttribute == pair[0])
            out.WriteAttribute(pair[0], std::to_string(*newId));
        else
            out.WriteAttribute(pair[0], input.DecodeUtf8(pair[1]));
    }
    out.CloseStartTag();
}

void CStyleFilter::CopyText(std::string_view text, CXMLOutputStream& out)
{
    std::string kept;
    kept.reserve(text.size());
    // Drops the line breaks and tab indentation of the source text; spaces and carriage returns
    // stay.
    for (const char c : text)
        if (c != '\t' && c != '\n')
            kept += c;
    if (!kept.empty())
        out.WriteText(kept);
}
