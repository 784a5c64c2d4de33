#pragma once

class CTimebandDlg;
class wxWindow;

// The Format Timescale dialog (1021) over its state: time bands (band field, units, count with
// its spin, empty bands), dividing lines and labels. A count that is no integer in 1-999 keeps
// it open with the message. True for OK.
bool RunTimebandDialog(wxWindow* parent, CTimebandDlg& state);
