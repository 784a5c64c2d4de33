#pragma once

#include "grid/ui/InPlaceEditorLink.h"
#include "platform/InPlaceEditors.h"
#include "values/ValueTypes.h"

#include <wx/datetime.h>
#include <wx/popupwin.h>
#include <wx/textctrl.h>

#include <optional>
#include <string>

class wxGenericCalendarCtrl;

// The in-place date-time editor: a field showing the value in the date type's picture, where
// a date can be typed (text that is no date is reported as typed), and a month calendar that
// F4 or Alt+Down opens and whose chosen day ends the edit. It ends by Tab, Return, Escape, the
// calendar's choice or the cell's end, not by losing the focus; it reports to its owner and
// deletes itself once closed.
class CInPlaceDateTime : public wxTextCtrl, public IInPlaceEditorWindow
{
public:
    CInPlaceDateTime(wxWindow* host, const tvplatform::DateTimeRequest& request);
    ~CInPlaceDateTime() override;

    tvplatform::WindowHandle Handle() const { return m_link.Handle(); }
    void EndEdit() override;
    void CloseWithoutReport() override;
    void TypeChar(unsigned character) override;
    void ApplyFont(const tvplatform::LogFontRecord& font) override;
    // F4 and Alt+Down open the calendar.
    void ShowDropDown(bool show) override;

    bool CalendarOpen() const;
    DateValue Value() const { return m_value; }

private:
    void OnKeyDown(wxKeyEvent& event);
    void OnChar(wxKeyEvent& event);
    void OnCalendarClick(wxMouseEvent& event);
    void OnCalendarChosen();
    // The value shown again in the field.
    void Show(const DateValue& value);
    // Moves the calendar's day by days (or months).
    void MoveDay(int days, int months);
    void Close();

    InPlaceEditorLink m_link;
    tvplatform::DateTimeRequest m_request;
    DateValue m_value;
    std::string m_shown;                      // the text the field showed last
    std::optional<std::string> m_userString;  // typed text that is no date
    unsigned m_lastKey = 0;
    bool m_closed = false;
    bool m_clickOnDay = false;
    wxPopupWindow* m_popup = nullptr;         // a child window: deleted with the editor
    wxGenericCalendarCtrl* m_calendar = nullptr;
};
