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
    int shown = 0;

    bool RunBarStylesDialog(CGanttBarFormatDialog& dialog) override { return Play(barStyles, dialog); }
    bool RunGridlinesDialog(CGanttGridlinesDlg& dialog) override { return Play(gridlines, dialog); }
    bool RunTimescaleDialog(CGanttTimescaleDlg& dialog) override { return Play(timescale, dialog); }
    bool RunLayoutDialog(CGanttLayoutDlg& dialog) override { return Play(layout, dialog); }

private:
    template <class Dialog>
    bool Play(const std::function<bool(Dialog&)>& script, Dialog& dialog)
    {
        ++shown;
        return script ? script(dialog) : false;
    }
};
