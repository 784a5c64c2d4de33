#pragma once

class CSwimlaneHeaderFormatDlg;
class CSwimlaneSingleFormatDlg;
class wxWindow;

// The lane header dialogs of a swim-lane chart over their states. True for OK.
// Swim Lane Columns (393): face, size, emphasis and rotation, "Horizontal Text" (411), the
// lanes in the "Colors" group (1000, "Select All" 1004) with their text, fill and alternate
// fill colours (1001-1003); each choice goes into the selected lanes at once.
bool RunSwimlaneHeadersDialog(wxWindow* parent, CSwimlaneHeaderFormatDlg& state);
// Swim Lane Column Format (1154): the same controls for one lane, without the list and the
// switch; the values shown are handed to the state on OK.
bool RunSwimlaneHeaderDialog(wxWindow* parent, CSwimlaneSingleFormatDlg& state);
