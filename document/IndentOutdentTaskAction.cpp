/*
 * Moves a list of tasks one outline level and back, using the same document call with the
 * direction reversed for Undo.
 */
#include "document/IndentOutdentTaskAction.h"

#include "document/ProjectDocument.h"
#include "platform/LogTarget.h"
#include "records/ProjectRecords.h"

void CIndentOutdentTaskAction::Do(CProjectDocument* document)
{
    // Every task moves one step with all its children.
    const std::vector<std::uint32_t> counts(m_tasks.size(), CProjectRecords::kAllChildRows);
    document->ApplyIndentOutdent(m_tasks, m_indent != 0, counts);
    SelectCells(document);
}

void CIndentOutdentTaskAction::Undo(CProjectDocument* document)
{
    // An indent has m_indent 1, so this passes false and outdents, with the stored child count of
    // each task.
    document->ApplyIndentOutdent(m_tasks, m_indent == 0, m_counts);
    // The saved texts go in after the move, so the move cannot overwrite them.
    if (!m_restoreKeys.empty()) {
        TV_CHECK(m_restoreKeys.size() == m_restoreFields.size() && m_restoreFields.size() == m_restoreTexts.size());
        document->ApplyFieldChangesToTasks(m_restoreKeys, m_restoreFields, m_restoreTexts, {});
    }
    SelectCells(document);
}

void CIndentOutdentTaskAction::SelectCells(CProjectDocument* document) const
{
    if (m_selection.empty())
        return;
    CProjectUpdateHint hint(HINT_SELECT_CELLS, -1, -1);
    hint.m_ids = m_selection;
    document->UpdateAllViews(nullptr, HINT_SELECT_CELLS, &hint);
}
