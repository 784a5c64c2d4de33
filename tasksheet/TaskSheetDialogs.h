#pragma once

#include "tasksheet/TaskSheetMenuItem.h"

#include <vector>

class CBorderTitlesDlg;
class CGanttBarFormatDialog;
class CGanttGridlinesDlg;
class CGanttLayoutDlg;
class CGanttTimescaleDlg;
class CSheetTextFormatDialog;
class CSwimlaneHeaderFormatDlg;
class CSwimlaneSingleFormatDlg;

// The task sheet's format dialogs, which its window shows over the dialogs' states (the logic
// classes that hold a dialog's lists, values, enable rules and apply steps). Each operation runs
// its dialog modally and answers true for OK. Without a window (a sheet built off screen, a
// test) every dialog is cancelled, so nothing changes and no step is recorded.
class ITaskSheetDialogs
{
public:
    virtual ~ITaskSheetDialogs() = default;

    virtual bool RunTextStylesDialog(CSheetTextFormatDialog& /*dialog*/) { return false; }
    virtual bool RunSwimlaneHeadersDialog(CSwimlaneHeaderFormatDlg& /*dialog*/) { return false; }
    virtual bool RunSwimlaneHeaderDialog(CSwimlaneSingleFormatDlg& /*dialog*/) { return false; }
    virtual bool RunBarStylesDialog(CGanttBarFormatDialog& /*dialog*/) { return false; }
    virtual bool RunGridlinesDialog(CGanttGridlinesDlg& /*dialog*/) { return false; }
    virtual bool RunTimescaleDialog(CGanttTimescaleDlg& /*dialog*/) { return false; }
    virtual bool RunLayoutDialog(CGanttLayoutDlg& /*dialog*/) { return false; }
    // The Zoom dialog opened on a fit mode (0 percent) and a percent; OK gives the choice in both.
    virtual bool RunZoomDialog(int& /*mode*/, int& /*percent*/) { return false; }

    // A context menu of the sheet at the pointer: the command chosen, 0 when none was (and
    // without a window).
    virtual int TrackPopupMenu(const std::vector<STaskSheetMenuItem>& /*items*/) { return 0; }

    // The dialogs a sheet uses when its window lends none: all cancelled.
    static ITaskSheetDialogs& Cancelled();
};
