#pragma once

#include <wx/textctrl.h>

class CInPlaceList;

// The edit part of an in-place list of the editable style (control id 1001): typed text is
// completed to the first option it begins, paging keys and arrows leave the edit when the list
// is closed or Ctrl is held, and Tab, Return and Escape go on to the list.
class CComboEdit : public wxTextCtrl
{
public:
    CComboEdit(CInPlaceList& list, const wxRect& rect);

    // Completes the text as a typed character does (blank or '0' and above).
    void Complete(unsigned character);

private:
    void OnKeyDown(wxKeyEvent& event);
    void OnChar(wxKeyEvent& event);

    CInPlaceList& m_list;
};
