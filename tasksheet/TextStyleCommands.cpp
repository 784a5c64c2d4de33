/*
 * Runs the dialogs that edit a task sheet's text and swim-lane header styles, and turns an
 * accepted result into an undoable action. Values are copied into a dialog, from there into the
 * action's After() side, and then the action goes to the document's action manager. Nothing here
 * writes to the style directly. A cancelled dialog returns before AddAndDo, so an action already
 * prepared is simply destroyed.
 */
#include "tasksheet/TextStyleCommands.h"

#include "document/ActionManager.h"
#include "document/ProjectDocument.h"
#include "records/ProjectRecords.h"
#include "tasksheet/FormatSheetTextStylesAction.h"
#include "tasksheet/FormatSwimlaneHeaderActionEx.h"
#include "tasksheet/FormatSwimlaneSingleActionEx.h"
#include "tasksheet/SheetTextFormatDialog.h"
#include "tasksheet/SwimlaneHeaderFormatDlg.h"
#include "tasksheet/SwimlaneSingleFormatDlg.h"
#include "tasksheet/TaskSheetDialogs.h"
#include "viewstyles/TaskSheetViewStyle.h"

#include <memory>

bool EditTextStyles(CTaskSheetViewStyle& style, CProjectDocument& document, ITaskSheetDialogs& dialogs)
{
    if (style.m_swimlanechart)
        return EditSwimlaneHeaders(style, document, dialogs);
    CSheetTextFormatDialog dialog;
    // Titles are pushed in category order, so an index into m_titles is the category number.
    for (int category = 0; category < kStyleCategoryCount; ++category)
        dialog.m_titles.push_back(document.GetRecords().GetStyleCategoryTitle(category));
    dialog.m_cellStyles = style.m_cellStyles;
    dialog.m_fontPage.SetPolicy(style.m_fonttextpolicy);
    dialog.m_fillPage.SetPolicy(style.m_fontfillpolicy);
    if (!dialogs.RunTextStylesDialog(dialog))
        return false;
    auto action = std::make_unique<CFormatSheetTextStylesAction>(&style);
    // The reference is filled before the move below, because action is empty once it has been
    // handed over.
    SSheetTextStyles& after = action->After();
    after.textPolicy = dialog.m_textPolicy;
    after.fillPolicy = dialog.m_fillPolicy;
    after.cellStyles = dialog.m_cellStyles;
    document.GetActionManager().AddAndDo(std::move(action));
    return true;
}

bool EditSwimlaneHeaders(CTaskSheetViewStyle& style, CProjectDocument& document, ITaskSheetDialogs& dialogs)
{
    // Built before the dialog, because its Before() values are what the dialog is loaded with.
    auto action = std::make_unique<CFormatSwimlaneHeaderActionEx>(&style);
    CSwimlaneHeaderFormatDlg dialog;
    dialog.Load(action->Before().headers, action->Before().horizontalText != 0);
    if (!dialogs.RunSwimlaneHeadersDialog(dialog))
        return false;
    action->After().headers = dialog.Lanes();
    action->After().horizontalText = dialog.m_horizontalText ? 1 : 0;
    document.GetActionManager().AddAndDo(std::move(action));
    return true;
}

bool EditSwimlaneHeader(CTaskSheetViewStyle& style, int level, CProjectDocument& document, ITaskSheetDialogs& dialogs)
{
    // Both tests come before the action is built, so it is not constructed with a level that
    // IsValidIndex rejects.
    if (!style.m_swimlanechart || !CFormatSwimlaneSingleActionEx::IsValidIndex(level))
        return false;
    auto action = std::make_unique<CFormatSwimlaneSingleActionEx>(&style, level);
    CSwimlaneSingleFormatDlg dialog;
    dialog.Load(action->Before());
    if (!dialogs.RunSwimlaneHeaderDialog(dialog))
        return false;
    ApplyLaneFormat(dialog.m_values, action->After());
    document.GetActionManager().AddAndDo(std::move(action));
    return true;
}
