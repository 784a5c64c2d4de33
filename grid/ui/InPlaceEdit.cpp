/*
 * Runs a text edit in place over a cell. The constructor sizes, fills and focuses the field; keys
 * and characters then pass through the EditChar and EditKeyDown rules, which tell whether the edit
 * goes on, and typing enlarges the field through GrowToText. Ending keys, the loss of the focus
 * and calls from outside meet in EndEdit, which reports the text to the owner and then closes.
 * Closing hides the window at once but deletes it later, so late calls are stopped by m_closed.
 */
#include "grid/ui/InPlaceEdit.h"

#include "graphics/DeviceContext.h"
#include "grid/InPlaceEditRules.h"
#include "platform/ui/EditContextMenu.h"
#include "platform/ui/HostWindow.h"
#include "platform/ui/ToolkitConversions.h"

#include <wx/app.h>
#include <wx/weakref.h>

#include <algorithm>

using namespace tvplatform;

namespace {

// Only one end of a text editor runs at a time: the messages an end sends may end it again.
bool g_ending = false;

long TextStyle(unsigned style)
{
    // Without the process and want-chars flags the toolkit may use Return, Tab and the arrows for
    // its own navigation before the handlers see them.
    long wx = wxBORDER_SIMPLE | wxTE_PROCESS_ENTER | wxTE_PROCESS_TAB | wxWANTS_CHARS;
    if (style & kEditMultiLine)
        wx |= wxTE_MULTILINE;
    // Right alignment wins when both alignment bits are set.
    if (style & kEditRight)
        wx |= wxTE_RIGHT;
    else if (style & kEditCenter)
        wx |= wxTE_CENTRE;
    return wx;
}

// The rectangle with its right edge cut to the parent's client width.
EditorRect CutToParent(EditorRect rect, wxWindow* host)
{
    rect.right = std::min(rect.right, host->GetClientSize().x);
    return rect;
}

} // namespace

CInPlaceEdit::CInPlaceEdit(wxWindow* host, const EditRequest& request)
    : wxTextCtrl(host, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, TextStyle(request.style)),
      m_link(*this, request.parent, request.id, request.row, request.column),
      m_rect(CutToParent(request.rect, host)),
      m_initialText(request.text),
      m_exitOnArrows(!(request.style & kEditMultiLine)),
      m_wantReturn((request.style & kEditWantReturn) != 0),
      m_multiLine((request.style & kEditMultiLine) != 0)
{
    // The cut can leave no width: a cell from 430 to 500 in a host 420 wide gives 420 - 430 = -10,
    // which becomes 1.
    SetSize(m_rect.left, m_rect.top, std::max(m_rect.right - m_rect.left, 1), std::max(m_rect.bottom - m_rect.top, 1));
    if (auto font = WindowFont(request.parent)) {
        m_font = *font;
        SetFont(ToolkitFont(m_font));
    }
    ChangeValue(wxString::FromUTF8(request.text));
    SetFocus();
    switch (EditStartFor(request.firstChar)) {
    case EditorStart::CaretAtEnd:
        SetInsertionPointEnd();
        break;
    case EditorStart::SelectAll:
        SelectAll();
        break;
    case EditorStart::SelectAllAndType:
        SelectAll();
        // The character follows as typed, replacing the text (selected again: the toolkit
        // places the caret once it handled the focus).
        CallAfter([this, character = request.firstChar] {
            SelectAll();
            TypeChar(character);
        });
        break;
    }
    ShowPosition(GetInsertionPoint());
    Bind(wxEVT_KEY_DOWN, &CInPlaceEdit::OnKeyDown, this);
    Bind(wxEVT_CHAR, &CInPlaceEdit::OnChar, this);
    // Bound after SetFocus, so no focus event during the setup above can end the edit.
    Bind(wxEVT_KILL_FOCUS, &CInPlaceEdit::OnKillFocus, this);
    Bind(wxEVT_CONTEXT_MENU, &CInPlaceEdit::OnContextMenu, this);
    for (int id : {wxID_CUT, wxID_COPY, wxID_PASTE})
        Bind(wxEVT_MENU, &CInPlaceEdit::OnClipboardCommand, this, id);
}

CInPlaceEdit::~CInPlaceEdit() = default;

void CInPlaceEdit::TypeChar(unsigned character)
{
    if (m_closed)
        return;
    if (EditChar(character, m_wantReturn) != EditKey::Keep) {
        LeaveWithKey(character == kVkEscape ? kVkEscape : character);
        return;
    }
    // Other control characters are no text: a backspace (0x08) sent this way is dropped. Tab and
    // return get here only when EditChar keeps them.
    if (character < 0x20 && character != '\t' && character != '\r')
        return;
    WriteText(character == '\r' ? wxString("\n") : wxString(wxUniChar(character)));
    GrowToText();
}

void CInPlaceEdit::ApplyFont(const LogFontRecord& font)
{
    if (m_closed)
        return;
    m_font = font;
    SetFont(ToolkitFont(m_font));
    GrowToText();
}

void CInPlaceEdit::LeaveWithKey(unsigned key)
{
    // Escape is reported like any other end, so the opening text must be back in the field before
    // EndEdit reads it.
    if (key == kVkEscape)
        ChangeValue(wxString::FromUTF8(m_initialText));
    // Must be set before the focus moves: the focus loss may run EndEdit at once, and that reports
    // this key.
    m_lastKey = key;
    // Giving the owner the focus ends the edit through the loss of it.
    if (HostWindow* host = HostWindow::ForWindow(m_link.Owner()))
        host->SetFocus();
    // Ends the edit when there is no host or the focus loss has not arrived yet. If it already
    // closed the editor, m_closed makes this call do nothing.
    EndEdit();
}

void CInPlaceEdit::OnKeyDown(wxKeyEvent& event)
{
    unsigned key = VirtualKeyFromToolkit(event.GetKeyCode());
    bool ctrl = event.ControlDown(), alt = event.AltDown(), shift = event.ShiftDown();
    // Returning without Skip keeps the toolkit from carrying out the same shortcut a second time.
    if (ctrl && !alt && !shift) {
        switch (key) {
        case 'A': SelectAll(); return;
        case 'C': Copy(); return;
        case 'V': Paste(); return;
        case 'X': Cut(); return;
        case 'Z': Undo(); return;
        default: break;
        }
    }
    if (key == kVkTab || key == kVkReturn || key == kVkEscape) {
        if (EditChar(key, m_wantReturn) != EditKey::Keep) {
            LeaveWithKey(key);
            return;
        }
        event.Skip();
        // The key changes the text only after this handler returns, so measuring has to wait;
        // OnChar does the same.
        CallAfter([this] { GrowToText(); });
        return;
    }
    if (EditKeyDown(key, m_exitOnArrows, ctrl) == EditKey::End) {
        LeaveWithKey(key);
        return;
    }
    event.Skip();
}

void CInPlaceEdit::OnChar(wxKeyEvent& event)
{
    // Characters typed with Alt are menu mnemonics, not text.
    if (event.AltDown())
        return;
    event.Skip();
    CallAfter([this] { GrowToText(); });
}

void CInPlaceEdit::OnKillFocus(wxFocusEvent& event)
{
    event.Skip();
    // Also runs when the report itself moves the focus; g_ending then stops the second end.
    EndEdit();
}

void CInPlaceEdit::OnContextMenu(wxContextMenuEvent&)
{
    long from = 0, to = 0;
    GetSelection(&from, &to);
    auto menu = MakeEditContextMenu(from != to, ClipboardHasText());
    PopupMenu(menu.get());
}

void CInPlaceEdit::OnClipboardCommand(wxCommandEvent& event)
{
    switch (EditCommandOf(event.GetId())) {
    case ID_EDIT_CUT: Cut(); break;
    case ID_EDIT_COPY: Copy(); break;
    case ID_EDIT_PASTE_BEFORE: Paste(); break;
    default: break;
    }
}

// Measures the text with some padding, in a memory context that holds the editor's font, and lets
// the rules choose the new edge from the present rectangle and the host's client size. One line
// moves only the right edge, several lines only the bottom.
void CInPlaceEdit::GrowToText()
{
    if (m_closed)
        return;
    wxWindow* host = GetParent();
    Font font(m_font);
    auto dc = DeviceContext::CreateMemory();
    dc->SelectFont(&font);
    std::string text = GetValue().utf8_string();
    wxSize client = host->GetClientSize();
    EditorRect rect = m_rect;
    if (m_multiLine) {
        // The width is fixed and the height starts at 0: DrawText only calculates here, and the
        // wrapped height is read back from calc.
        RectI calc{0, 0, rect.right - rect.left, 0};
        dc->DrawText(text + "XXXXX", calc, kTextNoPrefix | kTextCalcRect | kTextWordBreak | kTextBottom);
        rect.bottom = GrownEditBottom(rect, calc.Height(), dc->GetTextExtent(text + "XXXXX").cy, client.y);
    } else {
        rect.right = GrownEditRight(rect, dc->GetTextExtent(text + "  ").cx, client.x);
    }
    if (rect.right != m_rect.right || rect.bottom != m_rect.bottom) {
        m_rect = rect;
        SetSize(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
    }
}

void CInPlaceEdit::EndEdit()
{
    // The flag is shared by all text editors, so while one reports, the end of another is ignored
    // too.
    if (g_ending || m_closed)
        return;
    g_ending = true;
    wxWeakRef<CInPlaceEdit> self(this);
    std::string text = EditFinalText(GetValue().utf8_string());
    // The key is 0 unless LeaveWithKey set it, as when the focus was simply lost.
    m_link.Report(m_lastKey, text);
    g_ending = false;
    // The owner's handling of the report may have taken the whole window away.
    if (self)
        Close();
}

void CInPlaceEdit::CloseWithoutReport()
{
    Close();
}

void CInPlaceEdit::Close()
{
    if (m_closed)
        return;
    // Set first, because hiding the window can take its focus and lead back into EndEdit.
    m_closed = true;
    m_link.Retire();
    Hide();
    // Deleted once the events being handled are done (it may be inside one of its own).
    wxTheApp->ScheduleForDestruction(this);
}
