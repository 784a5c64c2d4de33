#pragma once

class CTraceDlg;
class wxWindow;

// The Trace dialog (399 "Trace") over its state: direction, critical only, the limit with its
// spin (1-999) and Show All Tasks, which closes as OK does. A limit that is no integer in
// 1-999 keeps it open with the message. True for OK or Show All Tasks.
bool RunTraceDialog(wxWindow* parent, CTraceDlg& state);
