/*
 * Passes copied or renumbered task keys to the grouping when it is independent, and renumbered
 * ones to the callouts too, before handing over to the base class, whose result is returned.
 */
#include "viewstyles/WBSViewStyle.h"

#include "styles/Annotation.h"

bool CWBSViewStyle::ReplicateOverrides(const std::vector<TaskKey>& oldIds, const std::vector<TaskKey>& newIds)
{
    if (m_groupSpec.IsIndependent())
        m_groupSpec.AddRemappedTaskKeys(oldIds, newIds);
    return CBaseViewStyle::ReplicateOverrides(oldIds, newIds);
}

bool CWBSViewStyle::RenumberOverrides(const std::vector<TaskKey>& oldIds, const std::vector<TaskKey>& newIds)
{
    if (m_groupSpec.IsIndependent())
        m_groupSpec.ReplaceTaskKeys(oldIds, newIds);
    for (const auto& callout : GetCallouts())
        callout->RenumberLinks(oldIds, newIds);
    return CBaseViewStyle::RenumberOverrides(oldIds, newIds);
}
