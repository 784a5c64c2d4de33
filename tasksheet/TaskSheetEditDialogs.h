#pragma once

#include <string>
#include <vector>

class CConfirmDeleteDlg;
class CTaskSheetViewStyle;

// The dialogs of the task sheet's editing commands, which its window shows: Delete Task for a
// single summary task, the column definition of the style's columns and Go To. Each runs modally and
// answers true for OK. Without a window (a sheet built off screen, a test) every one is
// cancelled. The column definition dialog does not exist yet: the window offers none, and the
// commands that open it stay disabled while HasColumnDefinitionDialog is false.
class ITaskSheetEditDialogs
{
public:
    virtual ~ITaskSheetEditDialogs() = default;

    // Delete Task (dialog 331): on OK the state holds the choice made.
    virtual bool RunConfirmDeleteDialog(CConfirmDeleteDlg& /*state*/) { return false; }
    // Whether a column definition dialog can be shown.
    virtual bool HasColumnDefinitionDialog() const { return false; }
    // The column definition of the style columns given (one, or several chosen together): on
    // OK the dialog has written their fields, titles, formats, alignments, widths (0 for best
    // fit) and wrap settings into the style.
    virtual bool RunColumnDefinitionDialog(CTaskSheetViewStyle& /*style*/, const std::vector<int>& /*columns*/)
    {
        return false;
    }

    // Go To (dialog 103): the text typed, labelled "&Activity ID:" for an activity project and
    // "&Task ID or WBS:" otherwise.
    virtual bool RunGotoDialog(bool /*activityLabel*/, std::string& /*text*/) { return false; }

    // The dialogs a sheet uses when its window lends none: all cancelled.
    static ITaskSheetEditDialogs& Cancelled();
};
