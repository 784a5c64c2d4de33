/*
 * Runs a drop-down list in place over a cell, built from a field, a button and a separate drop
 * window. The field keeps the focus while the list is open, so its key events drive both:
 * HandleKeyDown moves the selection or opens the list, and HandleKeyUp ends the edit on Tab,
 * Return or Escape. Picking an option, leaving by key and losing the focus all lead to EndEdit,
 * which reports the field's text, not an index. Close then takes down the drop window and the
 * handles, and leaves the deletion for later.
 */
#include "grid/ui/InPlaceList.h"

#include "grid/InPlaceEditRules.h"
#include "grid/InPlaceListRules.h"
#include "grid/ui/ComboEdit.h"
#include "platform/SystemMetrics.h"
#include "platform/ui/HostWindow.h"
#include "platform/ui/ToolkitConversions.h"

#include <wx/app.h>
#include <wx/dcclient.h>
#include <wx/renderer.h>
#include <wx/weakref.h>

#include <algorithm>

using namespace tvplatform;

namespace {

// Only one end of a list runs at a time.
bool g_ending = false;

} // namespace

CInPlaceList::CInPlaceList(wxWindow* host, const ListRequest& request)
    : wxWindow(host, wxID_ANY),
      m_link(*this, request.parent, request.id, request.row, request.column),
      m_options(request.options),
      m_style(request.comboStyle),
      m_initialText(request.text),
      m_lines(ListVisibleLines(request.options.size())),
      m_rect(request.rect)
{
    int width = std::max(m_rect.right - m_rect.left, 1);
    int height = std::max(m_rect.bottom - m_rect.top, 1);  // the field is as high as the cell
    SetSize(m_rect.left, m_rect.top, width, height);
    if (auto font = WindowFont(request.parent))
        SetFont(ToolkitFont(*font));
    // The button never takes more than half the cell: with a scroll bar width of 17 and a cell 20
    // wide it gets 10, and the field the other 10.
    int buttonWidth = std::min(GetSystemMetric(kSmCxVScroll), width / 2);
    wxRect fieldRect(0, 0, width - buttonWidth, height);
    if (m_style == kComboDropDownList) {
        m_field = new wxTextCtrl(this, wxID_ANY, wxEmptyString, fieldRect.GetPosition(), fieldRect.GetSize(),
                                 wxBORDER_NONE | wxTE_READONLY | wxTE_PROCESS_ENTER | wxTE_PROCESS_TAB | wxWANTS_CHARS);
        // Only the read-only field has its key presses bound here; releases and focus loss are
        // bound below for both kinds.
        m_field->Bind(wxEVT_KEY_DOWN, &CInPlaceList::OnFieldKeyDown, this);
    } else {
        m_field = new CComboEdit(*this, fieldRect);
        // The edit part's window in our dispatch.
        m_editPart = CreateWindowOfClass(WindowClassName(m_link.Handle()), m_link.Handle(), kComboEditPartId);
    }
    m_field->SetFont(GetFont());
    m_field->Bind(wxEVT_KEY_UP, &CInPlaceList::OnFieldKeyUp, this);
    m_field->Bind(wxEVT_KILL_FOCUS, &CInPlaceList::OnFieldKillFocus, this);
    m_button = new wxWindow(this, wxID_ANY, wxPoint(width - buttonWidth, 0), wxSize(buttonWidth, height));
    // A button that took the focus would end the edit through OnFieldKillFocus as soon as it was
    // clicked.
    m_button->SetCanFocus(false);
    m_button->Bind(wxEVT_PAINT, &CInPlaceList::OnPaintButton, this);
    m_button->Bind(wxEVT_LEFT_DOWN, &CInPlaceList::OnButton, this);
    m_drop = new CDropList(this, m_options, [this](int index) { Picked(index); });

    // A text that matches no option is still shown as it is, and m_selected stays -1.
    int selected = ListInitialSelection(m_options, m_initialText);
    if (selected >= 0)
        Select(selected);
    else
        m_field->ChangeValue(wxString::FromUTF8(m_initialText));
    m_field->SetFocus();
    if (ListDropsAtStart(m_style, request.firstChar, IsKeyDown(kVkMenu)))
        ShowDropDown(true);
    // A list-only field takes no typing, so it needs no caret or selection.
    if (m_style == kComboDropDownList)
        return;
    switch (ListStartFor(request.firstChar)) {
    case ListStart::CaretAtEnd:
        m_field->SetInsertionPointEnd();
        break;
    case ListStart::SelectAll:
        m_field->SelectAll();
        break;
    case ListStart::SelectAllAndType:
        m_field->SelectAll();
        CallAfter([this, character = request.firstChar] {
            m_field->SelectAll();
            TypeChar(character);
        });
        break;
    }
}

CInPlaceList::~CInPlaceList()
{
    // Close sets this to 0, so there is something to destroy here only when the window goes
    // without having been closed.
    if (m_editPart)
        DestroyWindowHandle(m_editPart);
}

// Measures the options in the field's font until the widest settles the matter, so ListDropWidth
// may get fewer widths than there are options.
int CInPlaceList::CorrectDropWidth() const
{
    int scrollBar = GetSystemMetric(kSmCxVScroll);
    int zero = m_field->GetTextExtent("0").x;
    std::vector<int> widths;
    widths.reserve(std::min<std::size_t>(m_options.size(), 4096));
    int widest = 0;
    for (const std::string& option : m_options) {
        int width = m_field->GetTextExtent(wxString::FromUTF8(option)).x;
        widths.push_back(width);
        widest = std::max(widest, width);
        // Past the widest a list may drop, the rest need no measuring.
        if (widest + scrollBar + zero >= kListMostDropWidth)
            break;
    }
    return ListDropWidth(widths, scrollBar, zero);
}

void CInPlaceList::ShowDropDown(bool show)
{
    if (m_closed || !m_drop)
        return;
    if (!show) {
        m_drop->Close();
        return;
    }
    // The drop window is placed in screen coordinates, against the whole control with its button
    // and not just the field.
    wxRect field(ClientToScreen(wxPoint(0, 0)), GetSize());
    m_drop->SetHighlight(m_selected);
    m_drop->Open(field, m_lines, CorrectDropWidth());
}

// Makes an option the selection and writes it into the field; an index out of range changes
// nothing. Track, by contrast, leaves the typed text alone and accepts -1.
void CInPlaceList::Select(int index)
{
    if (index < 0 || index >= static_cast<int>(m_options.size()))
        return;
    m_selected = index;
    m_field->ChangeValue(wxString::FromUTF8(m_options[static_cast<size_t>(index)]));
    if (m_drop)
        m_drop->SetHighlight(index);
}

void CInPlaceList::Track(int index)
{
    m_selected = index;
    if (m_drop)
        m_drop->SetHighlight(index);
}

void CInPlaceList::Step(int delta)
{
    int count = static_cast<int>(m_options.size());
    if (count == 0)
        return;
    // An open list steps from its highlight, otherwise from the selection. With 10 options, 7 down
    // from 5 gives 12, clamped to 9; with nothing selected, down starts at 0 and up at 9.
    int from = IsDropped() && m_drop->Highlight() >= 0 ? m_drop->Highlight() : m_selected;
    Select(std::clamp(from < 0 ? (delta > 0 ? 0 : count - 1) : from + delta, 0, count - 1));
    m_field->SelectAll();
}

bool CInPlaceList::HandleKeyDown(unsigned key, bool ctrl, bool alt)
{
    m_lastKey = key;
    bool paging = key == kVkPageUp || key == kVkPageDown || (key >= kVkLeft && key <= kVkDown);
    // Checked before the stepping below, so Ctrl+Down leaves the cell instead of moving to the
    // next option. The arrow test needs the four arrow codes to be consecutive.
    if (paging && ctrl) {
        LeaveToOwner();
        return true;
    }
    if (alt && (key == kVkUp || key == kVkDown)) {
        ShowDropDown(!IsDropped());
        return true;
    }
    // Return on an open list takes the highlighted option and closes the list; the release of the
    // same key then ends the edit in HandleKeyUp.
    if (key == kVkReturn && IsDropped()) {
        if (m_drop->Highlight() >= 0)
            Select(m_drop->Highlight());
        ShowDropDown(false);
        return true;
    }
    switch (key) {
    case kVkUp: Step(-1); return true;
    case kVkDown: Step(1); return true;
    // A page is one option less than the visible lines, so 8 lines step by 7; the minimum of 1
    // keeps a one-line list moving.
    case kVkPageUp: Step(-std::max(m_lines - 1, 1)); return true;
    case kVkPageDown: Step(std::max(m_lines - 1, 1)); return true;
    case kVkTab:
    case kVkReturn:
    // Reported as used, so the field does nothing with the press.
    case kVkEscape: return true;  // handled at their release
    default: return false;
    }
}

void CInPlaceList::HandleKeyUp(unsigned key)
{
    if (key == kVkTab || key == kVkReturn) {
        m_lastKey = key;
        LeaveToOwner();
    } else if (key == kVkEscape) {
        // A list-only field goes back to a matching option, or to empty when there is none; an
        // editable one gets its opening text back, whatever it was.
        if (m_style == kComboDropDownList) {
            int index = ListRestoredSelection(m_options, m_initialText);
            if (index >= 0)
                Select(index);
            else
                m_field->ChangeValue(wxEmptyString);
        } else {
            m_field->ChangeValue(wxString::FromUTF8(m_initialText));
        }
        m_lastKey = kVkEscape;
        LeaveToOwner();
    }
}

void CInPlaceList::OnFieldKeyDown(wxKeyEvent& event)
{
    if (!HandleKeyDown(VirtualKeyFromToolkit(event.GetKeyCode()), event.ControlDown(), event.AltDown()))
        event.Skip();
}

void CInPlaceList::OnFieldKeyUp(wxKeyEvent& event)
{
    HandleKeyUp(VirtualKeyFromToolkit(event.GetKeyCode()));
    event.Skip();
}

void CInPlaceList::OnFieldKillFocus(wxFocusEvent& event)
{
    event.Skip();
    // The list is closed before the report, so it is not left open while the owner handles the
    // end.
    ShowDropDown(false);
    EndEdit();
}

void CInPlaceList::OnButton(wxMouseEvent&)
{
    ShowDropDown(!IsDropped());
}

void CInPlaceList::OnPaintButton(wxPaintEvent&)
{
    wxPaintDC dc(m_button);
    wxRendererNative::Get().DrawComboBoxDropButton(m_button, dc, wxRect(m_button->GetClientSize()), 0);
}

void CInPlaceList::Picked(int index)
{
    // A choice: its text becomes the list's, and the edit ends.
    Select(index);
    ShowDropDown(false);
    LeaveToOwner();
}

void CInPlaceList::LeaveToOwner()
{
    // Moving the focus normally ends the edit through OnFieldKillFocus; the call below covers a
    // missing host or a focus event that comes later, and does nothing once closed.
    if (HostWindow* host = HostWindow::ForWindow(m_link.Owner()))
        host->SetFocus();
    EndEdit();
}

void CInPlaceList::ApplyFont(const LogFontRecord& font)
{
    if (m_closed)
        return;
    SetFont(ToolkitFont(font));
    // The field and the drop window are given the font themselves, as setting it on the parent
    // does not change existing children.
    m_field->SetFont(GetFont());
    if (m_drop)
        m_drop->SetFont(GetFont());
}

void CInPlaceList::TypeChar(unsigned character)
{
    if (m_closed)
        return;
    // These keys act on release, so a sent character goes straight to the release handling.
    if (character == kVkTab || character == kVkReturn || character == kVkEscape) {
        HandleKeyUp(character);
        return;
    }
    if (m_style == kComboDropDownList || character < 0x20)
        return;
    // The cast holds because the constructor makes a CComboEdit for every style but the list-only
    // one, which has returned above. Complete comes after the character is in the field.
    static_cast<CComboEdit*>(m_field)->WriteText(wxString(wxUniChar(character)));
    static_cast<CComboEdit*>(m_field)->Complete(character);
}

void CInPlaceList::EndEdit()
{
    if (g_ending || m_closed)
        return;
    g_ending = true;
    // Becomes null if the owner destroys the window while handling the report; no member may be
    // touched after that without this check.
    wxWeakRef<CInPlaceList> self(this);
    std::string text = ListFinalText(m_field->GetValue().utf8_string());
    m_link.Report(m_lastKey, text);
    g_ending = false;
    if (self)
        Close();
}

void CInPlaceList::CloseWithoutReport()
{
    Close();
}

void CInPlaceList::Close()
{
    if (m_closed)
        return;
    // Set before anything is taken down, so a focus loss caused by the steps below finds
    // ShowDropDown and EndEdit inactive.
    m_closed = true;
    if (m_drop)
        m_drop->Close();
    // Goes before Retire, because this window was created under the link's window.
    if (m_editPart) {
        DestroyWindowHandle(m_editPart);
        m_editPart = 0;
    }
    m_link.Retire();
    Hide();
    // Deleted once the events being handled are done (as a posted close would).
    wxTheApp->ScheduleForDestruction(this);
}
