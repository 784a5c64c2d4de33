#include "grid/ui/ComboEdit.h"

#include "grid/InPlaceListRules.h"
#include "grid/ui/InPlaceList.h"
#include "platform/ui/ToolkitConversions.h"

using namespace tvplatform;

CComboEdit::CComboEdit(CInPlaceList& list, const wxRect& rect)
    : wxTextCtrl(&list, kComboEditPartId, wxEmptyString, rect.GetPosition(), rect.GetSize(),
                 wxBORDER_NONE | wxTE_PROCESS_ENTER | wxTE_PROCESS_TAB | wxWANTS_CHARS),
      m_list(list)
{
    Bind(wxEVT_KEY_DOWN, &CComboEdit::OnKeyDown, this);
    Bind(wxEVT_CHAR, &CComboEdit::OnChar, this);
}

void CComboEdit::OnKeyDown(wxKeyEvent& event)
{
    unsigned key = VirtualKeyFromToolkit(event.GetKeyCode());
    bool paging = key == kVkPageUp || key == kVkPageDown || (key >= kVkLeft && key <= kVkDown);
    if (paging && ComboEditKeyEnds(key, event.ControlDown(), m_list.IsDropped())) {
        m_list.SetLastKey(key);
        m_list.LeaveToOwner();
        return;
    }
    if (m_list.HandleKeyDown(key, event.ControlDown(), event.AltDown()))
        return;
    event.Skip();
}

void CComboEdit::OnChar(wxKeyEvent& event)
{
    int code = event.GetKeyCode();
    // Characters typed with Alt are mnemonics; Tab, Return and Escape end the edit at their
    // release instead of being typed.
    if (event.AltDown() || code == WXK_TAB || code == WXK_RETURN || code == WXK_NUMPAD_ENTER || code == WXK_ESCAPE)
        return;
    unsigned character = static_cast<unsigned>(event.GetUnicodeKey());
    if (character < 0x20 || event.ControlDown()) {
        event.Skip();
        return;
    }
    // The character replaces the selection, then the text is completed.
    WriteText(wxString(wxUniChar(character)));
    Complete(character);
}

void CComboEdit::Complete(unsigned character)
{
    if (!ListCompletes(character))
        return;
    std::string typed = GetValue().utf8_string();
    int found = ListCompletion(m_list.Options(), typed);
    m_list.Track(found);
    if (found >= 0) {
        wxString option = wxString::FromUTF8(m_list.Options()[static_cast<size_t>(found)]);
        long length = static_cast<long>(wxString::FromUTF8(typed).length());
        ChangeValue(option);
        SetSelection(length, static_cast<long>(option.length()));
        // The toolkit moves the caret after a new text once its events are handled: the
        // completed part is selected again then.
        CallAfter([this, length, end = static_cast<long>(option.length())] {
            if (GetLastPosition() == end)
                SetSelection(length, end);
        });
    }
    ShowPosition(GetInsertionPoint());
}
