#include "network/NetworkLayoutCommands.h"

#include "document/ActionManager.h"
#include "document/CommandUpdate.h"
#include "document/FormatNetworkChartAction.h"
#include "document/NetworkLayoutActions.h"
#include "document/ProjectDocument.h"
#include "document/ProjectUpdateHint.h"
#include "netlayout/NetworkLayout.h"
#include "network/ProjectNetworkView.h"
#include "platform/CommandIds.h"
#include "records/ProjectRecords.h"
#include "viewstyles/NetworkViewStyle.h"

#include <memory>

namespace {

bool InNetworkMode(const CProjectNetworkView& view)
{
    return view.Chart().GetLayoutMode() == 1;
}

} // namespace

bool CanAutoLayout(const CNetworkViewStyle& style)
{
    return style.m_kanban ? !style.m_cardSequence.empty() : style.m_locked;
}

void UpdateLayoutCommand(CProjectNetworkView& view, CCommandUpdate& update)
{
    const CNetworkViewStyle* style = view.GetNetworkStyle();
    if (!style || !InNetworkMode(view)) {
        update.Enable(false);
        return;
    }
    const bool lock = update.m_id == ID_ND_LOCK;
    // A board is "locked" while it keeps a manual card order; Auto Layout and Locked drop it.
    if (style->m_kanban) {
        const bool ordered = !style->m_cardSequence.empty();
        update.Enable(update.m_id != ID_LAYOUT_SELECTED && ordered);
        update.SetCheck(lock && ordered);
        return;
    }
    update.Enable(lock || style->m_locked);
    if (lock)
        update.SetCheck(style->m_locked);
}

void AutoLayout(CProjectNetworkView& view)
{
    CNetworkViewStyle* style = view.GetNetworkStyle();
    if (!style)
        return;
    CProjectDocument& document = view.GetProjectDocument();
    if (style->m_kanban) {
        if (style->m_cardSequence.empty())
            return;
        // The action keeps the order for its Undo; the board lays its cards out by its
        // arrangement again.
        auto action = std::make_unique<CFormatNetworkChartAction>(style);
        action->SetManualOrderBefore(std::move(style->m_cardSequence));
        style->m_cardSequence.clear();
        document.GetActionManager().AddAndDo(std::move(action));
        style->m_changed = 1;
        // The first Do leaves the change as the command made it: the board is built again here.
        document.BroadcastUpdate(HINT_REBUILD_VIEW);
        return;
    }
    if (!style->m_locked)
        return;
    document.GetActionManager().AddAndDo(std::make_unique<CUnlockNetworkTasksAction>(style));
}

void ToggleLock(CProjectNetworkView& view)
{
    CNetworkViewStyle* style = view.GetNetworkStyle();
    if (!style)
        return;
    // A board is only ever unlocked here: it locks by a manual card order, which Auto Layout drops.
    if (style->m_kanban || style->m_locked) {
        AutoLayout(view);
        return;
    }
    view.GetProjectDocument().GetActionManager().AddAndDo(std::make_unique<CLockNetworkTasksAction>(style));
}

void LayoutSelected(CProjectNetworkView& view)
{
    CNetworkViewStyle* style = view.GetNetworkStyle();
    if (!style || style->m_kanban || !style->m_locked)
        return;
    CProjectDocument& document = view.GetProjectDocument();
    const CZEZadoCtrl& chart = view.Chart();
    std::vector<TaskKey> keys;
    auto addRow = [&](int row) {
        if (row >= 0 && row < document.GetRecords().Rows().GetRowCount())
            keys.push_back(document.GetRecords().GetRowTaskKey(row));
    };
    for (ChartItemHandle item = chart.GetNextItem(20, 0); item; item = chart.GetNextItem(21, item))
        addRow(chart.GetItemData(item));
    if (keys.empty() && view.GetCurrentItem())
        addRow(chart.GetItemData(view.GetCurrentItem()));
    if (keys.empty())
        return;
    auto action = std::make_unique<CPositionNetworkTasksAction>(style, keys);
    action->CaptureBefore(*style);
    ReplaceRecordsOfKeys(*style, keys, SNetworkLayoutContext{document, &chart});
    action->CaptureAfter(*style);
    document.GetActionManager().AddAndDo(std::move(action));
}
