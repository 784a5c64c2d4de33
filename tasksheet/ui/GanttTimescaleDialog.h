#pragma once

class CGanttTimescaleDlg;
class wxWindow;

// The Timescale dialog (381) over its state: the upper and lower tiers (units, format, count,
// align, tick lines, full date range, "Count from:"), "Show Upper Tier", the separator and the
// non-working time. A count that is no integer in 1-999, and an upper tier finer than the lower
// one, are refused with the message, and OK then keeps the dialog open. True for OK.
bool RunGanttTimescaleDialog(wxWindow* parent, CGanttTimescaleDlg& state);
