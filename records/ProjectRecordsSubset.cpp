/*
 * Looks keys up in the hidden-key list; an active subset with no keys is unusable.
 */
#include "records/ProjectRecords.h"

#include <algorithm>

bool CProjectRecords::IsInSubset(TaskKey key) const
{
    return std::find(m_hiddenKeys.begin(), m_hiddenKeys.end(), key) != m_hiddenKeys.end();
}

bool CProjectRecords::SubsetIsUsable() const
{
    return !(m_subsetActive && m_hiddenKeys.empty());
}
