/*
 * Runs the band dialog that fits a Kanban board's band field and turns an accepted result into an
 * action. The dialog is filled from a copy of the style's band settings, its result goes into the
 * action's After() settings, and the action manager then does the action. An unsuitable view or
 * field or a cancelled dialog ends the function before the action is added.
 */
#include "network/KanbanFormatCommand.h"

#include "document/ActionManager.h"
#include "document/FormatNetworkTimebandsAction.h"
#include "document/ProjectDocument.h"
#include "network/KanbanProgressBandsDlg.h"
#include "network/KanbanTextBandsDlg.h"
#include "network/NetworkViewHost.h"
#include "network/ProjectNetworkView.h"
#include "records/ProjectRecords.h"
#include "values/ProjectLocale.h"
#include "viewstyles/NetworkViewStyle.h"

#include <memory>

bool FormatKanbanBands(CProjectNetworkView& view)
{
    CNetworkViewStyle* style = view.GetNetworkStyle();
    auto* host = dynamic_cast<INetworkViewWindow*>(&view.Window());
    if (!style || !style->m_kanban || !host)
        return false;
    CProjectDocument& document = view.GetProjectDocument();
    const CProjectRecords& records = document.GetRecords();
    // The dialogs edit copies; the board keeps its tables unless the dialog ends with OK.
    CTimebandStyle bands = style->m_bandStyle;
    auto action = std::make_unique<CFormatNetworkTimebandsAction>(style);
    const int field = bands.m_field;
    switch (field >= 0 ? FieldValueType(field) : -1) {
    case FT_PERCENT: {
        KanbanProgressBandsDlg dialog;
        dialog.SetBands(bands.GetProgressBands(), records.Settings().DisplayNumbers(), bands.m_count);
        if (!host->RunProgressBandsDialog(dialog))
            return false;
        SProgressBands result;
        dialog.GetBands(result);
        action->After().SetProgressBands(result);
        break;
    }
    case FT_TEXT: {
        KanbanTextBandsDlg dialog(records);
        // The field and format must be set before InitDialog, which builds the Format list for
        // that field, and before SetBands, which adds bands for the field's values.
        dialog.m_bandField = field;
        dialog.m_formatIndex = bands.m_format;
        dialog.InitDialog();
        dialog.SetBands(bands.TextBands(), bands.m_count);
        if (!host->RunTextBandsDialog(dialog))
            return false;
        STextBands result;
        dialog.GetBands(result);
        action->After().SetTextBands(result);
        action->After().m_field = dialog.m_bandField;
        action->After().m_kanbantextfield = dialog.m_bandField;
        action->After().m_format = dialog.m_formatIndex;
        break;
    }
    default:
        return false;
    }
    // Called once After() holds the result but before the action is done, while the style still
    // has the old settings to compare with.
    action->CapturePositionsIfChanged(*style);
    document.GetActionManager().AddAndDo(std::move(action));
    return true;
}
