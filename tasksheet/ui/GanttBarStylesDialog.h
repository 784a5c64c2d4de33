#pragma once

class CGanttBarFormatDialog;
class CGanttBarRenameDlg;
class wxWindow;

// The Bar Styles dialog over its state: a notebook of the "Bar Styles" page (1106: the group of
// categories, the categories and their bar style) and the "Additional Bars" page (1107: the
// extra bars with New, Delete and Rename, their bar kind, dates, row and bar style), opened on
// the page the last one closed on; each page is set up when first shown. True for OK.
bool RunGanttBarStylesDialog(wxWindow* parent, CGanttBarFormatDialog& state);
// The Rename Bar dialog (386): "Bar Name:". True for OK, the name then taken into the state.
bool RunGanttBarRenameDialog(wxWindow* parent, CGanttBarRenameDlg& state);
