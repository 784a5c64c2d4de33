/*
 * Holds a project's value lists in one vector that owns them and finds a list by searching for its
 * field id. That a field has one list rests on the methods: Replace drops the old list before it
 * adds the new one, and the creating methods look first. Pointers handed out stay good until their
 * list is erased, because the vector moves only the owning pointers.
 */
#include "structure/ValueListSet.h"

#include "structure/ValueList.h"

#include "platform/LogTarget.h"
#include "values/ProjectLocale.h"

#include <algorithm>

namespace {


bool IsKeptCodeField(int field)
{
    return field == FID_WBS || IsOutlineCodeField(field);
}

} // namespace

CValueListSet::CValueListSet() = default;
CValueListSet::~CValueListSet() = default;

CValueList* CValueListSet::Find(int field) const
{
    const auto found = std::find_if(m_lists.begin(), m_lists.end(),
                                    [&](const std::unique_ptr<CValueList>& list) { return list->GetFieldId() == field; });
    return found == m_lists.end() ? nullptr : found->get();
}

void CValueListSet::Replace(std::unique_ptr<CValueList> list)
{
    if (!TV_CHECK(list != nullptr))
        return;
    const int field = list->GetFieldId();
    const auto old = std::find_if(m_lists.begin(), m_lists.end(),
                                  [&](const std::unique_ptr<CValueList>& each) { return each->GetFieldId() == field; });
    // The new list goes to the end, so replacing a list also changes its place in the walking
    // order.
    if (old != m_lists.end())
        m_lists.erase(old);
    m_lists.push_back(std::move(list));
}

CValueList* CValueListSet::GetOrCreate(int field)
{
    if (CValueList* list = Find(field)) {
        // The same object is emptied, so pointers to it and its place in the order are kept.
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
                                    [&](const std::unique_ptr<CValueList>& each) { return each->GetFieldId() == field; });
    if (found != m_lists.end())
        m_lists.erase(found);
}

void CValueListSet::DeleteLists(bool all)
{
    // The later lists go first, as they were made.
    for (int i = static_cast<int>(m_lists.size()) - 1; i >= 0; --i) {
        // Going down from the end keeps the indices still to visit right after an erase.
        if (all || !IsKeptCodeField(m_lists[static_cast<std::size_t>(i)]->GetFieldId()))
            m_lists.erase(m_lists.begin() + i);
    }
    // Only a wholly empty set is refilled; if one code list is left, the others are not made here.
    if (!all && m_lists.empty()) {
        GetOrCreate(FID_WBS);
        for (int field = FID_OUTLINE_CODE1; field <= FID_OUTLINE_CODE10; ++field)
            GetOrCreate(field);
    }
}

void CValueListSet::EnsureCodeLists(int wbsAutoSuffix)
{
    std::vector<int> fields{FID_WBS};
    for (int field = FID_OUTLINE_CODE1; field <= FID_OUTLINE_CODE10; ++field)
        fields.push_back(field);
    for (int field : fields) {
        // Each field is tested by itself, so a partly filled set gets just what it lacks and an
        // existing WBS list keeps its suffix option.
        if (Find(field))
            continue;
        auto list = std::make_unique<CValueList>(field);
        if (field == FID_WBS)
            list->SetAutoSuffix(wbsAutoSuffix);
        m_lists.push_back(std::move(list));
    }
}
