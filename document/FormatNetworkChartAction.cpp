/*
 * Switches a network chart or Kanban board between two stored sets of chart-wide values. The first
 * Do only uses up a flag. Later ones, like Undo, find the style, make its view current, write one
 * set of values, bring back the matching override snapshot and then ask for a rebuild, so the
 * views rebuild from finished state.
 */
#include "document/FormatNetworkChartAction.h"

#include "document/NetworkStyleActivation.h"
#include "document/ProjectDocument.h"
#include "document/ProjectUpdateHint.h"
#include "platform/UiServices.h"
#include "viewstyles/NetworkViewStyle.h"

namespace {

CFormatNetworkChartAction::SValues ValuesOf(const CNetworkViewStyle& style)
{
    CFormatNetworkChartAction::SValues values;
    values.orient = style.m_orient;
    values.outlineSymbolPos = style.m_outlineSymbolPos;
    values.vspacing = style.m_vspacing;
    values.hspacing = style.m_hspacing;
    values.arrangement = style.m_arrangement;
    values.bkcolor = style.m_bkcolor;
    values.itemStyles[0] = style.m_itemStyles[0];
    values.itemStyles[1] = style.m_itemStyles[1];
    return values;
}

} // namespace

// The lock is read when the action is built, and a redo writes that reading back.
CFormatNetworkChartAction::CFormatNetworkChartAction(CNetworkViewStyle* style)
    : m_keepPositions(style->m_locked ? 1 : 0), m_before(ValuesOf(*style)), m_after(m_before), m_style(style)
{
}

// Both keys come from this object's address, so snapshots left behind could be mistaken for those
// of a later action at the same address.
void CFormatNetworkChartAction::Discard(CProjectDocument* document)
{
    if (CNetworkViewStyle* style = m_style.Find<CNetworkViewStyle>(document)) {
        style->DeleteOverrideSnapshot(BeforeKey());
        style->DeleteOverrideSnapshot(AfterKey());
    }
}

void CFormatNetworkChartAction::Activate(CProjectDocument* document, CNetworkViewStyle& style)
{
    if (!ActivateStyleView(document, &style))
        document->BroadcastUpdate(HINT_COMMIT_EDIT);
}

void CFormatNetworkChartAction::Apply(CNetworkViewStyle& style, const SValues& values, bool clearOrder)
{
    style.m_itemStyles[0] = values.itemStyles[0];
    style.m_itemStyles[1] = values.itemStyles[1];
    style.m_orient = values.orient;
    style.m_vspacing = values.vspacing;
    style.m_hspacing = values.hspacing;
    // A board arranged another way lays its cards out afresh.
    if (style.m_kanban && (clearOrder || values.arrangement != style.m_arrangement))
        style.m_cardSequence.clear();
    // Assigned only after the test above, which compares the new arrangement with the one the
    // style still has.
    style.m_arrangement = values.arrangement;
    style.m_bkcolor = values.bkcolor;
    style.m_outlineSymbolPos = values.outlineSymbolPos;
}

void CFormatNetworkChartAction::Do(CProjectDocument* document)
{
    if (m_skipFirst) {
        m_skipFirst = 0;
        return;
    }
    CNetworkViewStyle* style = m_style.Find<CNetworkViewStyle>(document);
    if (!style)
        return;
    Activate(document, *style);
    style->m_locked = m_keepPositions != 0;
    // The order this action took away stays away on every redo, whatever the arrangement.
    Apply(*style, m_after, !m_manualOrderBefore.empty());
    style->RestoreOverridesFromSnapshot(AfterKey());
    document->BroadcastUpdate(HINT_REBUILD_VIEW);
    document->Services().Ui().SetStatusText("Ready");
}

void CFormatNetworkChartAction::Undo(CProjectDocument* document)
{
    CNetworkViewStyle* style = m_style.Find<CNetworkViewStyle>(document);
    if (!style)
        return;
    Activate(document, *style);
    // Passing false does not always spare the card order: going from arrangement 2 back to 1 on a
    // board still empties it. The saved order is therefore put back after this call, not before.
    Apply(*style, m_before, false);
    if (style->m_kanban && !m_manualOrderBefore.empty())
        style->m_cardSequence = m_manualOrderBefore;
    style->RestoreOverridesFromSnapshot(BeforeKey());
    document->BroadcastUpdate(HINT_REBUILD_VIEW);
    document->Services().Ui().SetStatusText("Ready");
}
