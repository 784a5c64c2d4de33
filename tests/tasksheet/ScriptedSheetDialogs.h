#pragma once

#include "tasksheet/TaskSheetDialogs.h"

#include <functional>

// The sheet's format dialogs as a test plays them: each runs its script over the dialog's state
// and answers what the script returns (OK true); without a script the dialog is cancelled.
// Counts how often each was shown.
struct ScriptedSheetDialogs : ITaskSheetDialogs
{
    std::function<bool(CGanttBarFormatDialog&)> barStyles;
    std::function<bool(CGanttGridlinesDlg&)> gridlines;
    std::function<bool(CGanttTimescaleDlg&)> timescale;
    std::function<bool(CGanttLayoutDlg&)> layout;
    // The Zoom dialog: its fit mode and percent as it opens, and the choice on OK.
    std::function<bool(int& mode, int& percent)> zoom;
    int shown = 0;

    bool RunBarStylesDialog(CGanttBarFormatDialog& dialog) override { return Play(barStyles, dialog); }
    bool RunGridlinesDialog(CGanttGridlinesDlg& dialog) override { return Play(gridlines, dialog); }
    bool RunTimescaleDialog(CGanttTimescaleDlg& dialog) override { return Play(timescale, dialog); }
    bool RunLayoutDialog(CGanttLayoutDlg& dialog) override { return Play(layout, dialog); }
    bool RunZoomDialog(int& mode, int& percent) override
    {
        ++shown;
        return zoom ? zoom(mode, percent) : false;
    }

private:
    template <class Dialog>
    bool Play(const std::function<bool(Dialog&)>& script, Dialog& dialog)
    {
        ++shown;
        return script ? script(dialog) : false;
    }
};
