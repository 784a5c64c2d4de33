/*
 * Collects the values and mask levels of a lookup table as a reader meets them, then builds a
 * CValueList from them. Building does not empty the collected entries, so they must be cleared
 * before the next table is gathered. A finished list can wait under its GUID until the field that
 * uses it is known, and is then copied for that field.
 */
#include "exchange/MSProjectOutlineCodes.h"

#include "exchange/MSProjectFieldIds.h"
#include "exchange/MSProjectXmlCodes.h"
#include "values/FieldIds.h"
#include "values/Utf8.h"

#include <algorithm>
#include <unordered_map>

namespace {

// FieldIDs of Outline Code1 and Outline Code10.
constexpr int kFirstOutlineCodeFieldId = 188744096;
// Ten codes two apart: 188744096 + 9 * 2.
constexpr int kLastOutlineCodeFieldId = 188744114;
// Deepest value and mask level kept: the lists store levels in a byte.
constexpr int kMaxCodeLevel = 255;
// Longest part a mask level may ask for.
constexpr int kMaxMaskLength = 255;

int IntegerOrZero(const std::string& text)
{
    int value = 0;
    ParseMsProjectInteger(text, value);
    return value;
}

} // namespace

void CMSProjectOutlineCodes::ClearValues() { m_values.clear(); }

void CMSProjectOutlineCodes::ClearMasks() { m_masks.clear(); }

void CMSProjectOutlineCodes::AddValue(const std::string& valueId, const std::string& parentValueId,
                                      const std::string& value, const std::string& description)
{
    // A top-level value must carry the parent text "0"; an empty parent drops the value. Only the
    // description may be empty.
    if (valueId.empty() || parentValueId.empty() || value.empty())
        return;
    m_values.push_back({IntegerOrZero(valueId), IntegerOrZero(parentValueId), value, description});
}

void CMSProjectOutlineCodes::AddMask(const std::string& level, const std::string& type, const std::string& length,
                                     const std::string& separator)
{
    if (level.empty())
        return;
    m_masks.push_back({IntegerOrZero(level), IntegerOrZero(type), IntegerOrZero(length), separator});
}

std::unique_ptr<CValueList> CMSProjectOutlineCodes::BuildList(int fieldId) const
{
    auto list = std::make_unique<CValueList>(fieldId);
    // A value sits one level below the first value whose ValueID is its parent; a parent that
    // comes later in the list has level 0 at that moment.
    std::unordered_map<int, std::size_t> firstById;
    // emplace keeps the first index when a ValueID is repeated.
    for (std::size_t i = 0; i < m_values.size(); ++i)
        firstById.emplace(m_values[i].id, i);
    std::vector<int> levels(m_values.size(), 0);
    for (std::size_t i = 0; i < m_values.size(); ++i) {
        if (m_values[i].parentId == 0)
            continue;
        const auto parent = firstById.find(m_values[i].parentId);
        // With ids 1, 2, 3 and parents 0, 1, 2 the levels are 0, 1, 2. A value with an unknown
        // parent stays at 0, and one that names itself gets 1. The cap keeps the later cast to a
        // byte from wrapping 256 to 0.
        if (parent != firstById.end())
            levels[i] = std::min((parent->second < i ? levels[parent->second] : 0) + 1, kMaxCodeLevel);
    }
    for (std::size_t i = 0; i < m_values.size(); ++i)
        list->AppendValue(m_values[i].value, m_values[i].description, static_cast<std::uint8_t>(levels[i]));
    ApplyMasks(*list);
    return list;
}

int CMSProjectOutlineCodes::ApplyMasks(CValueList& list) const
{
    int applied = 0;
    for (const SMask& mask : m_masks) {
        if (mask.level < 1 || mask.level > kMaxCodeLevel)
            continue;
        const char32_t separator = mask.separator.empty() ? 0 : Utf8FirstChar(mask.separator);
        // Mask levels count from 1 in the file and from 0 in the list. Type and length are clamped
        // rather than rejected, so a length of 300 becomes 255.
        list.SetMaskRule(mask.level - 1, std::clamp(mask.type, 0, 3), separator, std::clamp(mask.length, 0, kMaxMaskLength));
        ++applied;
    }
    return applied;
}

// -1 means that no field was named (empty or 0), while FID_BLANK means that the text names no
// field known here.
int CMSProjectOutlineCodes::TargetField(const std::string& fieldIdText, bool textFieldsOnly)
{
    int fieldId = 0;
    if (fieldIdText.empty())
        return -1;
    if (!ParseMsProjectInteger(fieldIdText, fieldId))
        return FID_BLANK;
    if (fieldId == 0)
        return -1;
    // Halving undoes the step of 2: 188744100 is 4 above the first and gives the third code. An
    // odd offset goes to the code below it.
    if (fieldId >= kFirstOutlineCodeFieldId && fieldId <= kLastOutlineCodeFieldId)
        return FID_OUTLINE_CODE1 + (fieldId - kFirstOutlineCodeFieldId) / 2;
    return textFieldsOnly ? MsProjectTextFieldIdToFieldId(fieldIdText) : MsProjectFieldIdToFieldId(fieldIdText);
}

std::unique_ptr<CValueList> CMSProjectOutlineCodes::ForField(const CValueList& pending, int field)
{
    // The pending list is only read, so it can serve several fields.
    auto list = std::make_unique<CValueList>(field);
    list->CopyValuesFrom(pending);
    list->SetMask(pending.Mask());
    list->SetRestricted(pending.GetRestricted());
    return list;
}

void CMSProjectOutlineCodes::KeepPending(const std::string& guid, std::unique_ptr<CValueList> list)
{
    // A second list under the same GUID replaces and destroys the first.
    m_pending[guid] = std::move(list);
}

std::unique_ptr<CValueList> CMSProjectOutlineCodes::TakePending(const std::string& guid)
{
    const auto found = m_pending.find(guid);
    if (found == m_pending.end())
        return nullptr;
    // Ownership passes to the caller before the entry is erased, so asking again for this GUID
    // returns null.
    std::unique_ptr<CValueList> list = std::move(found->second);
    m_pending.erase(found);
    return list;
}
