#pragma once

class CSheetTextFormatDialog;
class wxWindow;

// The Text Styles dialog over its state: a notebook of the Text page (598: the text policy,
// the categories, face, size, emphasis and text colour) and the Fill page (597: the fill
// policy, the categories and the fill colour), OK, Cancel and Help. It opens on the page the
// state names and tells the state the page it closes on. True for OK.
bool RunTextStylesDialog(wxWindow* parent, CSheetTextFormatDialog& state);
