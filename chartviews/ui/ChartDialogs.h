#pragma once

#include <string>

class CConfirmDeleteDlg;
class wxWindow;

// Go To (dialog 103 "Go To", edit 431): the typed text; false when cancelled. The label reads
// "&Activity ID:" for a network chart, else "&Task ID or WBS:".
bool RunGotoDialog(wxWindow* parent, bool networkLabel, std::string& text);

// The Zoom dialog over the chart's fit mode and percent: false when cancelled, else the mode
// and percent OK sends. A Custom text that is no integer from 10 to 999 keeps it open with the
// message.
bool RunChartZoomDialog(wxWindow* parent, int& mode, int& percent);

// Delete Task (dialog 331) over its state: the label and three radio buttons (1008-1010) with
// the state's choice selected; true for OK, the choice then the one selected.
bool RunConfirmDeleteDialog(wxWindow* parent, CConfirmDeleteDlg& state);
