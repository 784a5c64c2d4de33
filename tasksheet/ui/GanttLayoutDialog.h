#pragma once

class CGanttLayoutDlg;
class wxWindow;

// The Layout dialog (383) over its state: dependency lines, progress bars, rounding of bars and,
// on a swim-lane chart only, "Hide Summary Bars" and "Place Milestones Before Tasks". True for
// OK, after the controls were read into the state.
bool RunGanttLayoutDialog(wxWindow* parent, CGanttLayoutDlg& state);
