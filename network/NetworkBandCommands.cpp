/*
 * Lets the user edit the timescale bands of a network chart that is not a Kanban board, and
 * applies an accepted result through the action manager. The dialog works on values loaded from
 * the style, and cancelling returns before an action exists.
 */
#include "network/NetworkBandCommands.h"

#include "document/ActionManager.h"
#include "document/FormatNetworkTimebandsAction.h"
#include "document/ProjectDocument.h"
#include "graphics/FontFamilies.h"
#include "network/NetworkViewHost.h"
#include "network/ProjectNetworkView.h"
#include "network/TimebandDlg.h"
#include "records/ProjectRecords.h"
#include "viewstyles/NetworkViewStyle.h"

#include <memory>

bool FormatTimescale(CProjectNetworkView& view)
{
    CNetworkViewStyle* style = view.GetNetworkStyle();
    auto* host = dynamic_cast<INetworkViewWindow*>(&view.Window());
    if (!style || style->m_kanban || !host)
        return false;
    CProjectDocument& document = view.GetProjectDocument();
    CTimebandDlg dialog;
    dialog.FillLists(&document.GetRecords(), tvplatform::ListFontFamilies());
    dialog.LoadFromStyle(style->m_bandStyle);
    if (!host->RunTimebandDialog(dialog))
        return false;
    auto action = std::make_unique<CFormatNetworkTimebandsAction>(style);
    dialog.StoreToStyle(action->After());
    // Comes after StoreToStyle, so that the new settings are there to compare with the style's.
    action->CapturePositionsIfChanged(*style);
    document.GetActionManager().AddAndDo(std::move(action));
    return true;
}
