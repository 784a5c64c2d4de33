/*
 * Puts one new task into the outline and its box into a network chart's cell, and takes both out
 * again. Do resolves the reference, inserts the task while a journal records changed codes,
 * reschedules, and only then edits the chart's grid and tells the views. Undo depends on the key,
 * codes and demotion flag that Do left in the members, and runs in the same order: the task first,
 * then the grid, then the reschedule and broadcast.
 */
#include "document/InsertNetworkTaskAction.h"

#include "document/ChangedTasks.h"
#include "document/OutlineEditSteps.h"
#include "document/ProjectDocument.h"
#include "netlayout/NetworkGridEdits.h"
#include "records/ProjectRecords.h"
#include "records/WbsCodeJournalScope.h"
#include "viewstyles/NetworkPositions.h"
#include "viewstyles/NetworkViewStyle.h"

CInsertNetworkTaskAction::CInsertNetworkTaskAction(const SNetworkTaskPlace& place, std::vector<std::uint16_t> fields,
                                                   std::vector<std::string> values)
    : m_style(place.style), m_referenceTask(place.reference), m_position(place.position),
      m_predecessor(place.predecessor), m_group(place.group), m_band(place.band), m_row(place.row),
      m_column(place.column), m_insertRow(place.insertRow), m_insertColumn(place.insertColumn),
      m_fields(std::move(fields)), m_values(std::move(values))
{
}

void CInsertNetworkTaskAction::Do(CProjectDocument* document)
{
    CProjectRecords& records = document->GetRecords();
    const bool grouped = records.Rows().HasWorkingSetRows();
    int reference = 0, position = 0;
    // The mode comes back resolved in the local position, which the insertion uses, while the
    // grouped rows below take m_position. A failed lookup ends Do before any change or hint.
    if (!FindInsertReference(records, m_referenceTask, m_position, reference, position))
        return;
    document->UpdateAllViews(nullptr, HINT_COMMIT_EDIT);
    const bool followed = document->ScheduleFollowsEdits();
    // A redo starts from an empty list, without the keys of the run before.
    m_linkedKeys.clear();
    {
        // The codes the insertion changes, for its Undo to give back.
        const CWbsCodeJournalScope journal(records, m_codes);
        // Taken from the resolved mode, not m_position, because Undo needs to know what really
        // happened to the reference task.
        m_demoted = position == IP_ABOVE;
        m_newTask = records.InsertTask(reference, m_newTask, position, 0, 1, m_predecessor, m_fields, m_values,
                                       m_linkedKeys);
    }
    if (grouped) {
        // A negative row means the reference has no row in the working set, so the new task gets
        // none here.
        const int row = records.FindRowOfTaskKey(m_referenceTask);
        if (row >= 0) {
            records.InsertRowsInWorkingSet(m_position, row, {m_newTask});
            document->UpdateAllViews(nullptr, HINT_KEEP_GROUP_ROWS);
        }
    }
    CChangedTasks changed;
    RecalculateAfterOutlineEdit(*document, {m_newTask}, followed, changed);
    CNetworkViewStyle* style = m_style.Find<CNetworkViewStyle>(document);
    if (style && !style->m_kanban) {
        // A negative index asks for no new row or column. Both go in before the box is stored, so
        // m_row and m_column count in the grid as it is after the insertion.
        if (m_insertRow >= 0)
            InsertNetworkRows(m_insertRow, m_band, *style, m_group, 1);
        if (m_insertColumn >= 0)
            InsertNetworkColumns(m_group, *style, m_band, m_insertColumn, 1);
        StorePositions(*style, {m_newTask}, {m_row}, {m_column});
    }
    // Result -2: the chart keeps the cell it was given.
    BroadcastOutlineEdit(*document, HINT_TASK_INSERTED, m_newTask, -2, changed);
}

void CInsertNetworkTaskAction::Undo(CProjectDocument* document)
{
    bool followed = false;
    // False means no task was taken out, so the grid stays as it is and nothing is broadcast.
    if (!RemoveInsertedTask(*document, m_newTask, true, true, m_demoted, m_codes, followed))
        return;
    CNetworkViewStyle* style = m_style.Find<CNetworkViewStyle>(document);
    if (style && !style->m_kanban) {
        if (m_insertRow >= 0)
            DeleteNetworkRows(m_insertRow, m_group, m_band, *style, 1);
        if (m_insertColumn >= 0)
            DeleteNetworkColumns(m_group, *style, m_band, m_insertColumn, 1);
    }
    CChangedTasks changed;
    RecalculateAfterOutlineEdit(*document, {}, followed, changed);
    // The new task's key is gone by now, so the hint names its predecessor, or the reference task
    // when there is none.
    BroadcastOutlineEdit(*document, HINT_RECALCULATE, m_predecessor != 0 ? m_predecessor : m_referenceTask,
                         static_cast<int>(m_referenceTask), changed);
}
