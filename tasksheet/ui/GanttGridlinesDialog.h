#pragma once

class CGanttGridlinesDlg;
class wxWindow;

// The Gridlines dialog (617) over its state: the seven gridlines in a list of several
// selections, their line and colour, the row options with the frequency and its spin. A
// frequency that is no integer in 1-999 is refused with the message, and OK then keeps the
// dialog open. True for OK.
bool RunGanttGridlinesDialog(wxWindow* parent, CGanttGridlinesDlg& state);
