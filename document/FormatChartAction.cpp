/*
 * Holds a WBS chart's format as two sets of values plus two override snapshots, and switches the
 * style between them. The creator captures the before side, changes the style and captures the
 * after side; Do and Undo then work from what was stored. Each step looks the style up again and
 * stops when it is gone. The list of tasks filled by Do is what lets Undo return their own
 * arrangements.
 */
#include "document/FormatChartAction.h"

#include "document/NetworkStyleActivation.h"
#include "document/ProjectDocument.h"
#include "document/ProjectUpdateHint.h"
#include "platform/LogTarget.h"
#include "platform/UiServices.h"
#include "viewstyles/ViewManager.h"

// Both sides start out equal, so an arrangement that is never changed skips the arrangement steps
// in Do and Undo.
CFormatChartAction::CFormatChartAction(CWBSViewStyle* style)
    : COverrideSnapshotAction(style), m_before(ValuesOf(*style)), m_after(m_before),
      m_arrangementBefore(style->GetDefaultArrangement()), m_arrangementAfter(m_arrangementBefore)
{
}

CFormatChartAction::SValues CFormatChartAction::ValuesOf(const CWBSViewStyle& style)
{
    SValues values;
    values.orient = style.m_orient;
    values.outlineSymbolPos = style.m_outlineSymbolPos;
    values.bkcolor = style.m_bkcolor;
    values.itemStyles[0] = style.m_itemStyles[0];
    values.itemStyles[1] = style.m_itemStyles[1];
    return values;
}

void CFormatChartAction::Apply(CWBSViewStyle& style, const SValues& values)
{
    style.m_itemStyles[0] = values.itemStyles[0];
    style.m_itemStyles[1] = values.itemStyles[1];
    style.m_orient = values.orient;
    style.m_bkcolor = values.bkcolor;
    style.m_outlineSymbolPos = values.outlineSymbolPos;
    style.m_changed = 1;
}

void CFormatChartAction::TakeBeforeOverrides(CProjectDocument& document)
{
    CWBSViewStyle* style = m_style.Find<CWBSViewStyle>(&document);
    if (!style)
        return;
    // Edits still held by the views must reach the override text before it is moved, or the
    // snapshot would miss them.
    document.BroadcastUpdate(HINT_COMMIT_EDIT);
    style->DetachOverridesToSnapshot(BeforeKey());
}

void CFormatChartAction::TakeAfterState(CProjectDocument& document, int defaultArrangementAfter)
{
    CWBSViewStyle* style = m_style.Find<CWBSViewStyle>(&document);
    if (!style)
        return;
    m_after = ValuesOf(*style);
    // The new default is only recorded here; Do hands it to the style, because that call also
    // collects the tasks it drops.
    m_arrangementAfter = defaultArrangementAfter;
    document.BroadcastUpdate(HINT_COMMIT_EDIT);
    style->DetachOverridesToSnapshot(AfterKey());
}

void CFormatChartAction::Do(CProjectDocument* document)
{
    CWBSViewStyle* style = m_style.Find<CWBSViewStyle>(document);
    if (!style)
        return;
    // The flag is used up only once the style has been found, and every later Do takes the redo
    // path.
    const bool firstDo = m_skipFirst != 0;
    m_skipFirst = 0;
    if (!firstDo)
        BeginStyleChange(document, style, HINT_REBUILD_VIEW);
    const bool arrangementChanged = m_arrangementAfter != m_arrangementBefore;
    if (arrangementChanged)
        style->SetDefaultArrangement(m_arrangementAfter, m_tasks);
    if (firstDo) {
        // The creator applied the rest already.
        style->m_changed = 1;
        if (arrangementChanged) {
            ReplaceOverridesWithSnapshot(*style, AfterKey());
            document->BroadcastUpdate(HINT_CHART_ARRANGEMENT_CHANGED);
            document->Services().Ui().SetStatusText("Ready");
        }
        return;
    }
    Apply(*style, m_after);
    ReplaceOverridesWithSnapshot(*style, AfterKey());
    document->BroadcastUpdate(HINT_REBUILD_VIEW);
    document->Services().Ui().SetStatusText("Ready");
}

void CFormatChartAction::Undo(CProjectDocument* document)
{
    CWBSViewStyle* style = m_style.Find<CWBSViewStyle>(document);
    if (!style)
        return;
    BeginStyleChange(document, style, HINT_REBUILD_VIEW);
    if (m_arrangementAfter != m_arrangementBefore) {
        // A separate list keeps m_tasks intact for the loop below. For example, when the default
        // went from 0 to 2, a task with its own 2 was dropped by Do; with the default back at 0 it
        // must be given 2 again, or it would follow the default.
        std::vector<TaskKey> none;
        style->SetDefaultArrangement(m_arrangementBefore, none);
        // Each task that lost its own arrangement to the new default gets it back.
        for (const TaskKey key : m_tasks)
            style->SetItemArrangement(key, m_arrangementAfter);
    }
    Apply(*style, m_before);
    ReplaceOverridesWithSnapshot(*style, BeforeKey());
    // The activation made the style's view current already: showing its class again replaces
    // no view.
    if (TV_CHECK_IN("Action.cpp", !document->GetViewManager().ActivateCurrentView(0)))
        document->BroadcastUpdate(HINT_REBUILD_VIEW);
    document->Services().Ui().SetStatusText("Ready");
}
