/*
 * Keeps distinct field items as two parallel lists, keys and labels, with a hash index over both
 * together. FindField looks an item up or appends it, and FormatTaskText walks the lists and asks
 * the caller's function for each value.
 */
#include "fielddefs/FieldSet.h"

#include "platform/LogTarget.h"

#include <cstring>

// Field 5 in format 2 with the label after gives 5 + 512 + 2048 = 2565. Format bits beyond the
// upper 22 are shifted out.
std::uint32_t CFieldSet::MakeKey(int fieldId, unsigned format, bool labelAfter)
{
    return (static_cast<std::uint32_t>(fieldId) & kFieldMask) | (labelAfter ? kLabelAfterBit : 0u) |
           (static_cast<std::uint32_t>(format) << kFormatShift);
}

// The key takes a fixed four bytes, so key and label cannot run into each other and two different
// items never share a lookup text.
std::string CFieldSet::LookupText(std::uint32_t key, std::string_view label)
{
    std::string text(sizeof key, '\0');
    std::memcpy(text.data(), &key, sizeof key);
    text.append(label);
    return text;
}

int CFieldSet::FindField(int fieldId, unsigned format, std::string_view label, bool labelAfter)
{
    const std::uint32_t key = MakeKey(fieldId, format, labelAfter);
    std::string lookup = LookupText(key, label);
    if (const auto found = m_index.find(lookup); found != m_index.end())
        return found->second;

    TV_CHECK(m_keys.size() == m_labels.size());
    // The index is the size before the append, hence the position the new entry takes in both
    // lists.
    const int index = static_cast<int>(m_keys.size());
    m_labels.emplace_back(label);
    m_keys.push_back(key);
    m_index.emplace(std::move(lookup), index);
    return index;
}

std::uint32_t CFieldSet::GetKey(int index) const
{
    if (!TV_CHECK(index >= 0 && index < GetCount()))
        return 0;
    return m_keys[static_cast<std::size_t>(index)];
}

const std::string& CFieldSet::GetLabel(int index) const
{
    static const std::string kEmpty;
    if (!TV_CHECK(index >= 0 && index < static_cast<int>(m_labels.size())))
        return kEmpty;
    return m_labels[static_cast<std::size_t>(index)];
}

void CFieldSet::RemoveAll()
{
    m_keys.clear();
    m_labels.clear();
    m_index.clear();
}

std::string CFieldSet::FormatTaskText(const CTaskData* task, const FieldTextFunction& fieldText) const
{
    std::string text;
    if (!TV_CHECK(task != nullptr))
        return text;
    for (std::size_t i = 0; i < m_keys.size(); ++i) {
        const std::uint32_t key = m_keys[i];
        // The tab goes before every entry but the first, so an empty value still keeps its column.
        if (i > 0)
            text += '\t';
        if (!KeyLabelAfter(key))
            text += m_labels[i];
        text += fieldText(*task, KeyField(key), KeyFormat(key));
        if (KeyLabelAfter(key))
            text += m_labels[i];
    }
    return text;
}
