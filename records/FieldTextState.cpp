/*
 * Answers questions about external tasks from parallel lists in which one position stands for one
 * task. A caller gets the position from FindExternalTask and passes it to the getters; it holds
 * only until the lists are cleared or swapped.
 */
#include "records/FieldTextState.h"

#include <algorithm>

namespace {

// Gives the fallback for a position outside the list, so the -1 of a failed search can be passed
// straight in. Each list is checked against its own length: with three entries, 3 and -1 both give
// the fallback.
template <class T>
T CachedValue(const std::vector<T>& list, int at, T fallback)
{
    return at >= 0 && static_cast<std::size_t>(at) < list.size() ? list[static_cast<std::size_t>(at)] : fallback;
}

} // namespace

int CFieldTextState::FindExternalTask(TaskKey key) const
{
    const auto it = std::find(m_externalTaskKeys.begin(), m_externalTaskKeys.end(), key);
    return it == m_externalTaskKeys.end() ? -1 : static_cast<int>(it - m_externalTaskKeys.begin());
}

bool CFieldTextState::ExternalTaskCritical(int at) const
{
    return CachedValue<std::uint8_t>(m_externalTaskCritical, at, 0) != 0;
}

std::string CFieldTextState::ExternalTaskFieldText(int at) const
{
    return CachedValue<std::string>(m_externalTaskFieldTexts, at, std::string());
}

std::int32_t CFieldTextState::ExternalTaskId(int at) const
{
    return CachedValue<std::int32_t>(m_externalTaskIds, at, -1);
}

std::string CFieldTextState::ExternalTaskName(int at) const
{
    return CachedValue<std::string>(m_externalTaskNames, at, std::string());
}

std::string CFieldTextState::ExternalTaskCode(int at) const
{
    return CachedValue<std::string>(m_externalTaskCodes, at, std::string());
}

// Clears all the parallel lists together, since a leftover one would answer for the wrong task.
// The record of fetched fields stays as it is.
void CFieldTextState::ForgetLinkedPlanTasks()
{
    m_linkedPlanTaskCount = 0;
    m_externalFetchState = -1;
    m_externalTaskKeys.clear();
    m_externalTaskIds.clear();
    m_externalTaskCritical.clear();
    m_externalTaskFieldTexts.clear();
    m_externalTaskNames.clear();
    m_externalTaskCodes.clear();
}

// Exchanges the lists together with the record of what was fetched, so each object's flags keep
// describing its own lists.
void CFieldTextState::SwapLinkedPlanState(CFieldTextState& other)
{
    m_fetchedFieldIds.swap(other.m_fetchedFieldIds);
    std::swap(m_allFetched, other.m_allFetched);
    std::swap(m_linkTextsFetched, other.m_linkTextsFetched);
    m_externalTaskKeys.swap(other.m_externalTaskKeys);
    m_externalTaskIds.swap(other.m_externalTaskIds);
    m_externalTaskCritical.swap(other.m_externalTaskCritical);
    m_externalTaskFieldTexts.swap(other.m_externalTaskFieldTexts);
    m_externalTaskNames.swap(other.m_externalTaskNames);
    m_externalTaskCodes.swap(other.m_externalTaskCodes);
    std::swap(m_externalFetchState, other.m_externalFetchState);
    std::swap(m_linkedPlanTaskCount, other.m_linkedPlanTaskCount);
}
