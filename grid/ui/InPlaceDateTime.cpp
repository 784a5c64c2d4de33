/*
 * Edits a date as text in a field, with a calendar popup that opens on demand while the keyboard
 * stays in the field. Typed keys, calendar clicks and Return all lead to EndEdit, which parses
 * changed text, reports the final text with the last key through the link, and then closes the
 * window. The text last put in by Show is remembered, and comparing the field with it tells
 * whether the user changed anything. Once the closed flag is set, late and repeated calls do
 * nothing.
 */
#include "grid/ui/InPlaceDateTime.h"

#include "grid/InPlaceDateTimeRules.h"
#include "grid/InPlaceEditRules.h"
#include "platform/ui/HostWindow.h"
#include "platform/ui/ToolkitConversions.h"

#include <wx/app.h>
#include <wx/calctrl.h>
#include <wx/generic/calctrlg.h>
#include <wx/weakref.h>

#include <algorithm>
#include <cmath>
#include <ctime>

using namespace tvplatform;

namespace {

// Only one end of a date-time editor runs at a time.
bool g_ending = false;

// Day numbers count from 30 December 1899; the toolkit counts Julian days.
constexpr double kJulianDayOfDayZero = 2415018.5;

// The time of day is dropped first, so the calendar gets a whole day: day 2, 1 January 1900,
// becomes Julian day 2415020.5.
wxDateTime ToolkitDate(const DateValue& value)
{
    return wxDateTime(std::floor(value.m_dt) + kJulianDayOfDayZero);
}

DateValue Today()
{
    std::time_t now = std::time(nullptr);
    std::tm local{};
    if (now == static_cast<std::time_t>(-1) || !localtime_r(&now, &local))
        return DateValue::Invalid();
    // The C library counts years from 1900 and months from 0, so January 2024 arrives as 124 and
    // 0.
    return MakeDateValue(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
}

} // namespace

CInPlaceDateTime::CInPlaceDateTime(wxWindow* host, const DateTimeRequest& request)
    : wxTextCtrl(host, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                 wxBORDER_SIMPLE | wxTE_PROCESS_ENTER | wxTE_PROCESS_TAB | wxWANTS_CHARS),
      m_link(*this, request.parent, request.id, request.row, request.column),
      m_request(request)
{
    const EditorRect& rect = request.rect;
    SetSize(rect.left, rect.top, std::max(rect.right - rect.left, 1), std::max(rect.bottom - rect.top, 1));
    if (auto font = WindowFont(request.parent))
        SetFont(ToolkitFont(*font));
    m_value = DateTimeShown(DateValue{request.value, request.valueStatus},
                            DateValue{request.defaultValue, request.defaultStatus}, Today());
    Show(m_value);
    SetFocus();
    SelectAll();
    Bind(wxEVT_KEY_DOWN, &CInPlaceDateTime::OnKeyDown, this);
    Bind(wxEVT_CHAR, &CInPlaceDateTime::OnChar, this);
    // The key that started the edit either opens the calendar or is typed into the field. Typing
    // is deferred until construction is over, and because the whole text is selected, the
    // character replaces it.
    if (DateTimeOpensCalendar(request.firstChar, IsKeyDown(kVkMenu)))
        ShowDropDown(true);
    else if (request.firstChar >= 0x20 && request.firstChar != kVkF4)
        CallAfter([this, character = request.firstChar] { TypeChar(character); });
}

CInPlaceDateTime::~CInPlaceDateTime() = default;

void CInPlaceDateTime::Show(const DateValue& value)
{
    // Without a formatter the field is left empty.
    m_shown = m_request.show ? m_request.show(value.m_dt) : std::string();
    ChangeValue(wxString::FromUTF8(m_shown));
}

bool CInPlaceDateTime::CalendarOpen() const
{
    return m_popup && m_popup->IsShown();
}

void CInPlaceDateTime::ShowDropDown(bool show)
{
    if (m_closed)
        return;
    if (!show) {
        if (m_popup)
            m_popup->Hide();
        return;
    }
    if (!m_popup) {
        // The popup and calendar are made at the first opening and reused; the popup is a child of
        // the field and is destroyed with it.
        m_popup = new wxPopupWindow(this, wxBORDER_SIMPLE);
        m_calendar = new wxGenericCalendarCtrl(m_popup, wxID_ANY, ToolkitDate(m_value));
        m_calendar->SetCanFocus(false);
        m_calendar->Bind(wxEVT_LEFT_DOWN, &CInPlaceDateTime::OnCalendarClick, this);
        m_calendar->Bind(wxEVT_CALENDAR_SEL_CHANGED, [this](wxCalendarEvent&) {
            // Only a click on a day ends the edit; a selection change from browsing to another
            // month does not. The choice is deferred so that the calendar finishes its own event
            // before the edit closes.
            if (m_clickOnDay)
                CallAfter([this] { OnCalendarChosen(); });
            m_clickOnDay = false;
        });
        m_popup->SetClientSize(m_calendar->GetBestSize());
        m_calendar->SetSize(m_popup->GetClientSize());
    }
    // The calendar shows the value; the keyboard stays in the field and moves its day.
    m_calendar->SetDate(ToolkitDate(m_value));
    wxPoint below = ClientToScreen(wxPoint(0, GetSize().y));
    m_popup->Position(below, wxSize(0, 0));
    m_popup->Show();
}

void CInPlaceDateTime::OnCalendarClick(wxMouseEvent& event)
{
    // Noted before the calendar handles the click, since the selection event that follows reads
    // it.
    m_clickOnDay = m_calendar->HitTest(event.GetPosition()) == wxCAL_HITTEST_DAY;
    event.Skip();
}

void CInPlaceDateTime::OnCalendarChosen()
{
    // A deferred call can arrive after the editor has closed.
    if (m_closed || !m_calendar)
        return;
    // The chosen day at the value's time of day; the calendar closing ends the edit.
    wxDateTime day = m_calendar->GetDate();
    double time = m_value.m_dt - std::floor(m_value.m_dt);
    // Adding 0.5 before the floor rounds to the nearest day, so 45291.8 becomes 45292; an old
    // value of 45000.25 then gives 45292.25.
    m_value = DateValue{std::floor(day.GetJDN() - kJulianDayOfDayZero + 0.5) + time, DATE_VALID};
    Show(m_value);
    ShowDropDown(false);
    EndEdit();
}

// Moves only the calendar's date. The value follows when Return takes the day, so Tab with the
// calendar open reports the field's text instead. A month step from 31 January lands on the last
// day of February.
void CInPlaceDateTime::MoveDay(int days, int months)
{
    if (!m_calendar)
        return;
    wxDateTime date = m_calendar->GetDate();
    date += wxDateSpan(0, months, 0, days);
    m_calendar->SetDate(date);
}

void CInPlaceDateTime::OnKeyDown(wxKeyEvent& event)
{
    unsigned key = VirtualKeyFromToolkit(event.GetKeyCode());
    if (key == kVkF4 || (event.AltDown() && (key == kVkDown || key == kVkUp))) {
        ShowDropDown(!CalendarOpen());
        return;
    }
    if (CalendarOpen()) {
        switch (key) {
        case kVkLeft: MoveDay(-1, 0); return;
        case kVkRight: MoveDay(1, 0); return;
        case kVkUp: MoveDay(-7, 0); return;
        case kVkDown: MoveDay(7, 0); return;
        case kVkPageUp: MoveDay(0, -1); return;
        case kVkPageDown: MoveDay(0, 1); return;
        case kVkReturn:
            m_lastKey = kVkReturn;
            OnCalendarChosen();
            return;
        default: break;
        }
    }
    if (key == kVkTab || key == kVkReturn || key == kVkEscape) {
        TypeChar(key);
        return;
    }
    event.Skip();
}

void CInPlaceDateTime::OnChar(wxKeyEvent& event)
{
    // Characters typed with Alt are mnemonics, not text.
    if (!event.AltDown())
        event.Skip();
}

void CInPlaceDateTime::ApplyFont(const LogFontRecord& font)
{
    if (!m_closed)
        SetFont(ToolkitFont(font));
}

void CInPlaceDateTime::TypeChar(unsigned character)
{
    if (m_closed)
        return;
    if (character == kVkTab || character == kVkReturn) {
        m_lastKey = character;
        // The focus goes back to the owner's window before the end is reported.
        if (HostWindow* host = HostWindow::ForWindow(m_link.Owner()))
            host->SetFocus();
        EndEdit();
        return;
    }
    if (character == kVkEscape) {
        // The initial text is empty: the owner keeps the cell's text.
        ChangeValue(wxEmptyString);
        m_shown.clear();
        m_lastKey = kVkEscape;
        EndEdit();
        return;
    }
    if (character >= 0x20)
        WriteText(wxString(wxUniChar(character)));
}

void CInPlaceDateTime::EndEdit()
{
    if (g_ending || m_closed)
        return;
    g_ending = true;
    // The report runs the owner's code, which may destroy this editor; the weak reference tells
    // whether it still exists afterwards.
    wxWeakRef<CInPlaceDateTime> self(this);
    // Typed text is read as a date; text that is no date is reported as typed.
    std::string text = GetValue().utf8_string();
    // Unchanged text is not parsed again, so a calendar choice, just shown, keeps its value.
    if (text != m_shown && m_lastKey != kVkEscape) {
        double value = 0;
        if (m_request.parse && m_request.parse(text, value)) {
            m_value = DateValue{value, DATE_VALID};
            Show(m_value);
        } else {
            m_userString = text;
        }
    }
    std::string final = DateTimeFinalText(m_userString ? &*m_userString : nullptr, GetValue().utf8_string());
    m_link.Report(m_lastKey, final);
    g_ending = false;
    if (self)
        Close();
}

void CInPlaceDateTime::CloseWithoutReport()
{
    Close();
}

void CInPlaceDateTime::Close()
{
    if (m_closed)
        return;
    // Set first, so that calls made while closing return at once.
    m_closed = true;
    if (m_popup)
        m_popup->Hide();
    m_link.Retire();
    Hide();
    // Deletion is put off because key and calendar handlers of this window may still be running.
    wxTheApp->ScheduleForDestruction(this);
}
