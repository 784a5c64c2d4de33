#include "structure/ValueListSet.h"

#include "structure/ValueList.h"

#include "platform/core/LogTarget.h"

#include <algorithm>

namespace {

constexpr int kWbsField = 16;
constexpr int kFirstOutlineCodeField = 228;
constexpr int kLastOutlineCodeField = 237;

bool IsKeptCodeField(int field)
{
    return field == kWbsField || (field >= kFirstOutlineCodeField && field <= kLastOutlineCodeField);
}

} // namespace

CValueListSet::CValueListSet() = default;
CValueListSet::~CValueListSet() = default;

CValueList* CValueListSet::Find(int field) const
{
    const auto found = std::find_if(m_lists.begin(), m_lists.end(),
                                    [&](const std::unique_ptr<CValueList>& list) { return list->m_fieldId == field; });
    return found == m_lists.end() ? nullptr : found->get();
}

void CValueListSet::Replace(std::unique_ptr<CValueList> list)
{
    if (!TV_CHECK(list != nullptr))
        return;
    const int field = list->m_fieldId;
    const auto old = std::find_if(m_lists.begin(), m_lists.end(),
                                  [&](const std::unique_ptr<CValueList>& each) { return each->m_fieldId == field; });
    if (old != m_lists.end())
        m_lists.erase(old);
    m_lists.push_back(std::move(list));
}

CValueList* CValueListSet::GetOrCreate(int field)
{
    if (CValueList* list = Find(field)) {
        list->Clear();
        return list;
    }
    m_lists.push_back(std::make_unique<CValueList>(field));
    return m_lists.back().get();
}

void CValueListSet::Remove(int field)
{
    if (IsKeptCodeField(field))
        return;
    const auto found = std::find_if(m_lists.begin(), m_lists.end(),
                                    [&](const std::unique_ptr<CValueList>& each) { return each->m_fieldId == field; });
    if (found != m_lists.end())
        m_lists.erase(found);
}

void CValueListSet::DeleteLists(bool all)
{
    // The later lists go first, as they were made.
    for (int i = static_cast<int>(m_lists.size()) - 1; i >= 0; --i) {
        if (all || !IsKeptCodeField(m_lists[static_cast<std::size_t>(i)]->m_fieldId))
            m_lists.erase(m_lists.begin() + i);
    }
    if (!all && m_lists.empty()) {
        GetOrCreate(kWbsField);
        for (int field = kFirstOutlineCodeField; field <= kLastOutlineCodeField; ++field)
            GetOrCreate(field);
    }
}

void CValueListSet::EnsureCodeLists(int wbsAutoSuffix)
{
    std::vector<int> fields{kWbsField};
    for (int field = kFirstOutlineCodeField; field <= kLastOutlineCodeField; ++field)
        fields.push_back(field);
    for (int field : fields) {
        if (Find(field))
            continue;
        auto list = std::make_unique<CValueList>(field);
        if (field == kWbsField)
            list->m_autoSuffix = wbsAutoSuffix;
        m_lists.push_back(std::move(list));
    }
}
