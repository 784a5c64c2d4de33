/*
 * Saves or clears the baseline fields of a set of tasks as one step in the action history. The
 * command handler turns the dialog's answers into a list of task keys without repeats, and
 * ApplyBaseline compares old and new texts for those tasks. No task is written until all changes
 * are gathered, and nothing enters the history if no text differs.
 */
#include "document/ProjectDocument.h"

#include "document/Baseline.h"
#include "document/BaselineDlg.h"
#include "document/EditMultipleTaskFieldAction.h"
#include "values/FieldIds.h"

#include <algorithm>
#include <memory>
#include <unordered_set>

namespace {

struct SBaselinePair {
    int baseline;
    int source;
};

// In the order in which they are handled.
constexpr SBaselinePair kBaselinePairs[] = {
    {43, FID_START}, {44, FID_FINISH}, {27, FID_DURATION}, {6, FID_COST}, {1, FID_WORK},
};

} // namespace

// Saving copies each source field's plain text into its baseline field, and clearing writes that
// field's default. Keys that no longer lead to a task are skipped. Returns false when there was
// nothing to change.
bool ApplyBaseline(CProjectDocument& document, const std::vector<TaskKey>& keys, bool save)
{
    CProjectRecords& records = document.GetRecords();
    std::string clearTexts[std::size(kBaselinePairs)];
    // The defaults are the same for every task, so they are read once, at the same positions as
    // the pairs.
    if (!save) {
        std::vector<std::uint16_t> fields;
        std::vector<std::string> texts;
        for (std::size_t p = 0; p < std::size(kBaselinePairs); ++p) {
            records.GetNewTaskFieldDefaults(-1, kBaselinePairs[p].baseline, fields, texts);
            clearTexts[p] = texts.empty() ? std::string() : texts.front();
        }
    }
    auto action = std::make_unique<CEditMultipleTaskFieldAction>(save ? "Set Baseline" : "Clear Baseline", 0);
    for (const TaskKey key : keys) {
        const int index = records.FindTaskIndexByUid(key);
        if (index < 0)
            continue;
        for (std::size_t p = 0; p < std::size(kBaselinePairs); ++p) {
            const std::string oldText = records.TaskFieldTextByIndex(index, kBaselinePairs[p].baseline, FIELD_FORMAT_PLAIN);
            const std::string newText =
                save ? records.TaskFieldTextByIndex(index, kBaselinePairs[p].source, FIELD_FORMAT_PLAIN) : clearTexts[p];
            if (oldText != newText)
                action->AddChange(key, kBaselinePairs[p].baseline, oldText, newText);
        }
    }
    if (action->IsEmpty())
        return false;
    document.GetActionManager().AddAndDo(std::move(action));
    return true;
}

void CProjectDocument::OnToolsBaseline()
{
    CBaselineDlg dialog(Services().Ui());
    if (!dialog.DoModal())
        return;
    const bool save = dialog.m_action == 0;
    // The scope counts also when clearing, though its buttons are then disabled.
    const bool selected = dialog.m_scope == 1;
    const bool rollup = dialog.m_rollup != 0;
    CProjectRecords& records = GetRecords();
    std::vector<TaskKey> keys;
    if (selected) {
        CProjectUpdateHint hint(HINT_QUERY_SELECTED_ROWS, -1, -1);
        UpdateAllViews(nullptr, HINT_QUERY_SELECTED_ROWS, &hint);
        std::unordered_set<TaskKey> listed;
        for (const std::uint64_t row : hint.m_ids) {
            const TaskKey key = records.GetRealTaskKey(records.GetRowTaskKey(static_cast<int>(row)));
            // Key 0 counts as a task only on row 0; on other rows it means there is none.
            if (key == 0 && static_cast<int>(row) != 0)
                continue;
            if (!listed.insert(key).second)
                continue;
            keys.push_back(key);
            if (!rollup)
                continue;
            for (int parent = records.FindParentTask(records.FindTaskIndexByUid(key)); parent >= 0;
                 parent = records.FindParentTask(parent)) {
                const TaskKey parentKey = records.GetTaskUidAt(parent);
                // A listed task already has its parents listed, so the climb can stop. With B and
                // C both under A, B adds A and everything above it; C then adds only itself.
                if (!listed.insert(parentKey).second)
                    break;
                keys.push_back(parentKey);
            }
        }
    } else {
        // This takes the full task list, including tasks that have no row at present.
        keys.reserve(static_cast<std::size_t>(records.TaskList().GetTaskCount()));
        for (int i = 0; i < records.TaskList().GetTaskCount(); ++i)
            keys.push_back(records.GetTaskUidAt(i));
    }
    ApplyBaseline(*this, keys, save);
}

void CProjectDocument::OnUpdateToolsBaseline(CCommandUpdate& update) { update.Enable(!GetRecords().IsLinkedToMsProject()); }
