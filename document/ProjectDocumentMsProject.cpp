#include "document/ProjectDocument.h"

#include "exchange/ProjectImport.h"
#include "platform/UiServices.h"

void CProjectDocument::OnGoToMsProject()
{
    // The task current in the active view, to be selected in the plan.
    CProjectUpdateHint current(HINT_QUERY_CURRENT_TASK, -1, -1);
    current.m_result = 0;
    UpdateAllViews(nullptr, HINT_QUERY_CURRENT_TASK, &current);
    UpdateAllViews(nullptr, HINT_COMMIT_EDIT);

    CProjectRecords& records = GetRecords();
    if (!records.IsLinkedToMsProject()) {
        std::string planPath;
        std::string versionText;
        if (ChooseTransferPlan(records, records.Settings().GetDataSourcePath(), planPath, versionText) < 0)
            return;
        // Only a transfer that is going to run empties the history.
        m_actionManager.Clear();
        SendProjectToMsProject(planPath, versionText);
        m_resyncPending = 0;
        SetModifiedFlag(true);
    }
    // Showing the plan with the current task comes with the live link.
}

bool CProjectDocument::SendProjectToMsProject(const std::string& planPath, const std::string& versionText)
{
    if (!planPath.empty())
        UpdateAllViews(nullptr, HINT_COMMIT_EDIT);
    // The transfer itself needs the live link to the planning program, which is not here:
    // nothing is transferred and the project stays unlinked.
    SetStatusReady();
    return false;
}

void CProjectDocument::RemapBaselineKeys(SavedBaseline& baseline, const std::vector<TaskKey>& oldKeys,
                                         const std::vector<TaskKey>& newKeys)
{
    std::unordered_set<std::uint32_t> keys;
    std::array<SavedBaseline::ValueTable, SavedBaseline::kTableCount> values;
    for (std::size_t i = 0; i < oldKeys.size() && i < newKeys.size(); ++i) {
        if (!baseline.m_taskKeys.contains(oldKeys[i]))
            continue;
        keys.insert(newKeys[i]);
        for (int table = 0; table < SavedBaseline::kTableCount; ++table) {
            const SavedBaseline::ValueTable& old = baseline.m_values[static_cast<std::size_t>(table)];
            const auto found = old.find(oldKeys[i]);
            if (found != old.end())
                values[static_cast<std::size_t>(table)][newKeys[i]] = found->second;
        }
    }
    baseline.m_taskKeys = std::move(keys);
    baseline.m_values = std::move(values);
}
