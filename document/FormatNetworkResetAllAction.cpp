/*
 * Resets the box formats of a network style, and its position lock where there was one, by
 * swapping whole override snapshots. The constructor stores the state before, the first Do stores
 * the state after, and a later Do loads that stored state again. Do and Undo look the style up
 * afresh each time, since it may be gone by then.
 */
#include "document/FormatNetworkResetAllAction.h"

#include "document/NetworkStyleActivation.h"
#include "document/ProjectDocument.h"
#include "document/ProjectUpdateHint.h"
#include "netlayout/NetworkLayout.h"
#include "records/ProjectRecords.h"
#include "records/TaskData.h"
#include "viewstyles/NetworkPositions.h"
#include "viewstyles/ZEZadoCtrl.h"

CFormatNetworkResetAllAction::CFormatNetworkResetAllAction(CNetworkViewStyle* style, CProjectDocument& document,
                                                           const CZEZadoCtrl& chart)
    : COverrideSnapshotAction(style), m_chart(chart.GetSafeHwnd()), m_keepPositionsBefore(style->m_locked ? 1 : 0)
{
    // The chart's formats must be in the override text before it is detached, or the before
    // snapshot would lack them.
    style->RebuildOverrideBlob(chart, document);
    style->DetachOverridesToSnapshot(BeforeKey());
    if (m_keepPositionsBefore)
        SavePositions(*style, m_keys, m_rows, m_columns);
}

void CFormatNetworkResetAllAction::Do(CProjectDocument* document)
{
    CNetworkViewStyle* style = m_style.Find<CNetworkViewStyle>(document);
    if (!style)
        return;
    const int code = BeginStyleChange(document, style, HINT_RECALCULATE);
    if (m_keepPositionsBefore)
        style->m_locked = false;
    if (m_first) {
        // The reset boxes' formats, as the creator left them, are the state after.
        m_first = 0;
        // The boxes are read again here because their borders were reset after the constructor had
        // run.
        style->RebuildOverrideBlob(CZEZadoCtrl(m_chart), *document);
        style->DetachOverridesToSnapshot(AfterKey());
    } else {
        ReplaceOverridesWithSnapshot(*style, AfterKey());
    }
    document->BroadcastUpdate(code);
}

void CFormatNetworkResetAllAction::Undo(CProjectDocument* document)
{
    CNetworkViewStyle* style = m_style.Find<CNetworkViewStyle>(document);
    if (!style)
        return;
    BeginStyleChange(document, style, HINT_REBUILD_VIEW);
    if (m_keepPositionsBefore) {
        RestorePositions(m_keys, *style, m_rows, m_columns);
        StorePositions(*style, m_keys, m_rows, m_columns);
        // The lock is back on before the broadcast below, so the views rebuild with the saved
        // cells and the lock together.
        style->m_locked = true;
    }
    ReplaceOverridesWithSnapshot(*style, BeforeKey());
    // The view keeps the records' current task.
    const CProjectRecords& records = document->GetRecords();
    const CTaskData* current = records.GetTaskDataAt(records.TaskLines().GetCurrentLineTask());
    // Without a current task the hint carries -1 as its id.
    CProjectUpdateHint hint(HINT_REBUILD_VIEW, current ? static_cast<int>(current->UniqueId()) : -1, -1);
    document->BroadcastUpdate(HINT_REBUILD_VIEW, &hint);
}
