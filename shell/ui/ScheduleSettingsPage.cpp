/*
 * Lays out the schedule page and moves the project's schedule values between m_values and the
 * controls. SetValues fills the calendar list and then the controls; TransferDataFromWindow checks
 * the texts and replaces the stored settings only when all of them pass. The two dates are the
 * exception: OnDateUserString stores each one as soon as it is accepted, on Enter, on loss of
 * focus or during the transfer. Some handlers depend on others having run, above all the placement
 * list, whose items are rebuilt from the currency symbol.
 */
#include "shell/ui/ScheduleSettingsPage.h"

#include "platform/UiServices.h"
#include "shell/ui/OptionsLogic.h"
#include "values/TextHelpers.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/sizer.h>
#include <wx/spinbutt.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>


namespace {

// A text box as the value types' exchange helpers see it.
class TextBoxEdit : public IEditControl
{
public:
    // Only borrows the box, so an adapter is made for one call and must not outlive the control.
    explicit TextBoxEdit(wxTextCtrl& box) : m_box(box) {}
    std::string GetText() const override { return m_box.GetValue().utf8_string(); }
    // ChangeValue sends no text event, so writing from code does not look like typing.
    void SetText(const std::string& text) override { m_box.ChangeValue(wxString::FromUTF8(text)); }

private:
    wxTextCtrl& m_box;
};

void ShowRefusal(tvplatform::IUiServices& ui, const char* message, wxWindow* control)
{
    // The message comes first, so that the focus ends up in the refused control after the message
    // box has closed.
    ui.MessageBox(message, "Torvanel", tvplatform::MB_OK | tvplatform::MB_ICONWARNING);
    control->SetFocus();
}

// The toolkit refuses window ids above 32,767: such controls take any id and are found by
// their own (GetControl).
wxWindowID WindowId(int id)
{
    return id <= 32767 ? id : wxID_ANY;
}

wxChoice* MakeChoice(wxWindow* parent, int id, const std::vector<const char*>& words)
{
    auto* choice = new wxChoice(parent, WindowId(id));
    for (const char* word : words)
        choice->Append(word);
    return choice;
}

// Clears the selection for an index the list does not offer. Together with ChosenIndex this
// carries unknown values through: a stored 7 in a list of five words shows nothing and is read
// back as 7.
void SelectIndex(wxChoice* choice, int index)
{
    choice->SetSelection(index >= 0 && index < static_cast<int>(choice->GetCount()) ? index : wxNOT_FOUND);
}

// The selected index; a list left without a selection (a value it does not offer) keeps the
// value it was given.
int ChosenIndex(const wxChoice* choice, int given)
{
    const int selection = choice->GetSelection();
    return selection == wxNOT_FOUND ? given : selection;
}

} // namespace

// Keeps its own copy of the date type, because the page changes the unknown-date text in it while
// editing; the project's own type is not touched.
CScheduleSettingsPage::CScheduleSettingsPage(wxWindow* parent, const CNumberType& numbers, const CDateType& dates,
                                             tvplatform::IUiServices& ui, tvplatform::IAppServices& app)
    : wxPanel(parent, wxID_ANY), m_ui(ui), m_app(app), m_numbers(numbers), m_dates(dates)
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    auto* grid = new wxFlexGridSizer(2, 4, 6);
    auto label = [&](const char* text) { grid->Add(new wxStaticText(this, wxID_ANY, text), 0, wxALIGN_CENTER_VERTICAL); };

    m_multipleCritical = new wxCheckBox(this, ID_MULTIPLE_CRITICAL, "Calculate multiple critical paths");
    top->Add(m_multipleCritical, 0, wxALL, 6);
    auto* slackRow = new wxBoxSizer(wxHORIZONTAL);
    slackRow->Add(new wxStaticText(this, wxID_ANY, "Tasks are critical if slack is less than or equal to: "), 0,
                  wxALIGN_CENTER_VERTICAL);
    m_slack = new wxTextCtrl(this, ID_CRITICAL_SLACK, wxEmptyString, wxDefaultPosition, wxSize(90, -1));
    m_slackSpin = new wxSpinButton(this, ID_SLACK_SPIN, wxDefaultPosition, wxDefaultSize, wxSP_VERTICAL);
    // The range lets the button move both ways from its start. Its position is never read; the
    // handlers below use only the direction.
    m_slackSpin->SetRange(-1000, 1000);
    slackRow->Add(m_slack, 0, wxALIGN_CENTER_VERTICAL);
    slackRow->Add(m_slackSpin, 0, wxALIGN_CENTER_VERTICAL);
    top->Add(slackRow, 0, wxLEFT | wxRIGHT, 6);
    m_actualCosts = new wxCheckBox(this, ID_ACTUAL_COSTS, "Calculate Actual costs");
    top->Add(m_actualCosts, 0, wxALL, 6);

    label("Show &unknown dates as:");
    m_unknownDate = new wxTextCtrl(this, WindowId(ID_UNKNOWN_DATE));
    grid->Add(m_unknownDate, 1, wxEXPAND);
    label("Duration Units:");
    grid->Add(m_durationUnits = MakeChoice(this, ID_DURATION_UNITS, ScheduleUnitWords()), 1, wxEXPAND);
    label("Work Units:");
    grid->Add(m_workUnits = MakeChoice(this, ID_WORK_UNITS, ScheduleUnitWords()), 1, wxEXPAND);
    label("Display Language:");
    grid->Add(m_language = MakeChoice(this, ID_LANGUAGE, ScheduleLanguageWords()), 1, wxEXPAND);
    label("Progress is:");
    grid->Add(m_progress = MakeChoice(this, ID_PROGRESS, ScheduleProgressWords()), 1, wxEXPAND);
    label("Default Project Calendar:");
    m_calendar = new wxComboBox(this, ID_CALENDAR, wxEmptyString, wxDefaultPosition, wxDefaultSize, 0, nullptr,
                                wxCB_DROPDOWN | wxCB_READONLY);
    grid->Add(m_calendar, 1, wxEXPAND);
    label("Project &Start date:");
    grid->Add(m_startDate = new wxTextCtrl(this, ID_START_DATE, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                                           wxTE_PROCESS_ENTER),
              1, wxEXPAND);
    label("Project &Finish date:");
    grid->Add(m_finishDate = new wxTextCtrl(this, ID_FINISH_DATE, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                                            wxTE_PROCESS_ENTER),
              1, wxEXPAND);
    grid->AddGrowableCol(1);
    top->Add(grid, 0, wxEXPAND | wxALL, 6);
    m_scheduleFromStart = new wxCheckBox(this, ID_SCHEDULE_FROM_START, "S&chedule from Project Start date");
    top->Add(m_scheduleFromStart, 0, wxALL, 6);

    auto* currency = new wxStaticBoxSizer(wxHORIZONTAL, this, "Currency");
    wxWindow* box = currency->GetStaticBox();
    currency->Add(new wxStaticText(box, wxID_ANY, "Sym&bol:"), 0, wxALIGN_CENTER_VERTICAL);
    m_symbol = new wxTextCtrl(box, ID_SYMBOL, wxEmptyString, wxDefaultPosition, wxSize(50, -1));
    currency->Add(m_symbol, 0, wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT, 4);
    currency->Add(new wxStaticText(box, wxID_ANY, "&Placement:"), 0, wxALIGN_CENTER_VERTICAL);
    m_placement = new wxChoice(box, ID_PLACEMENT);
    currency->Add(m_placement, 0, wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT, 4);
    currency->Add(new wxStaticText(box, wxID_ANY, "D&ecimal digits:"), 0, wxALIGN_CENTER_VERTICAL);
    m_digits = new wxTextCtrl(box, ID_DIGITS, wxEmptyString, wxDefaultPosition, wxSize(40, -1));
    currency->Add(m_digits, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 4);
    top->Add(currency, 0, wxEXPAND | wxALL, 6);
    top->Add(new wxButton(this, ID_SET_DEFAULT, "Set as &Default"), 0, wxALL, 6);
    SetSizer(top);

    // The placement items contain the symbol, so each typed change rebuilds them.
    m_symbol->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { OnSymbolChange(); });
    m_scheduleFromStart->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { OnScheduleFromStart(); });
    m_slackSpin->Bind(wxEVT_SPIN_UP, [this](wxSpinEvent&) { OnSlackSpin(1); });
    m_slackSpin->Bind(wxEVT_SPIN_DOWN, [this](wxSpinEvent&) { OnSlackSpin(-1); });
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnSetAsDefault(); }, ID_SET_DEFAULT);
    for (wxTextCtrl* date : {m_startDate, m_finishDate}) {
        // Enter reaches this handler only because the date boxes were created with
        // wxTE_PROCESS_ENTER.
        date->Bind(wxEVT_TEXT_ENTER, [this, date](wxCommandEvent&) { OnDateUserString(date); });
        date->Bind(wxEVT_KILL_FOCUS, [this, date](wxFocusEvent& event) {
            // The control still needs the event for its own focus handling.
            event.Skip();
            // The check waits until the focus change is over, because a refusal opens a message
            // box and moves the focus back. An untouched box is not parsed at all.
            CallAfter([this, date] {
                if (IsDateTyped(date == m_startDate))
                    OnDateUserString(date);
            });
        });
    }
}

void CScheduleSettingsPage::SetValues(const ScheduleSettingsValues& values)
{
    m_values = values;
    m_calendar->Clear();
    // Starts at 1 because the first choice is not offered: of three names the list shows the
    // second and third. With one name or none it stays empty. Positions here are therefore one
    // less than in calendarNames, which is why the calendar is selected and read by name.
    for (std::size_t i = 1; i < m_values.calendarNames.size(); ++i)
        m_calendar->Append(wxString::FromUTF8(m_values.calendarNames[i]));
    TransferDataToWindow();
}

bool CScheduleSettingsPage::TransferDataToWindow()
{
    const CProjectInfoAction::Settings& s = m_values.settings;
    // Must come before the ShowDate calls, which format the dates with this copy of the type.
    m_dates.noDateText = s.unknownDateText;
    TextBoxEdit slack(*m_slack);
    // The exchange helper works on a copy, so showing the value cannot alter the stored slack.
    PackedDuration criticalSlack = s.criticalSlack;
    DDX_Duration(m_ui, false, slack, criticalSlack, DU_DAYS, m_numbers, DI_PLAIN);
    m_multipleCritical->SetValue(s.multipleCriticalPaths != 0);
    m_actualCosts->SetValue(s.calculateActualCosts != 0);
    m_scheduleFromStart->SetValue(s.scheduleFromStart != 0);
    m_unknownDate->ChangeValue(wxString::FromUTF8(s.unknownDateText));
    SelectIndex(m_durationUnits, s.durationUnits);
    SelectIndex(m_workUnits, s.workUnits);
    SelectIndex(m_language, s.displayLanguage);
    SelectIndex(m_progress, s.progressFieldOption);
    // The name must match in case as well. A calendar that is not in the list leaves no selection,
    // and the stored name is then kept on reading.
    m_calendar->SetSelection(m_calendar->FindString(wxString::FromUTF8(s.calendarName), true));
    m_symbol->ChangeValue(wxString::FromUTF8(s.currencySymbol));
    // Clears the old placement so that OnSymbolChange does not carry it over. That call is needed
    // because ChangeValue above sends no event, and the stored placement can be selected only once
    // the items exist.
    m_placement->SetSelection(wxNOT_FOUND);
    OnSymbolChange();
    SelectIndex(m_placement, s.currencyPlacement);
    m_digits->ChangeValue(wxString::Format("%d", s.currencyDigits));
    ShowDate(true);
    ShowDate(false);
    OnScheduleFromStart();
    return true;
}

bool CScheduleSettingsPage::TransferDataFromWindow()
{
    // Works on a copy and stops at the first refusal, so a refused slack, symbol or digit count
    // leaves the stored settings as they were.
    CProjectInfoAction::Settings s = m_values.settings;
    s.unknownDateText = TabsToBlanks(m_unknownDate->GetValue().utf8_string());
    m_dates.noDateText = s.unknownDateText;
    TextBoxEdit slack(*m_slack);
    PackedDuration criticalSlack = s.criticalSlack;
    // A negative slack is let through only where the project allows it. The result stays in the
    // local until the remaining checks have passed.
    if (!DDX_Duration(m_ui, true, slack, criticalSlack, DU_DAYS, m_numbers, m_values.allowNegative ? DI_SIGN : DI_PLAIN)) {
        m_slack->SetFocus();
        return false;
    }
    const std::string symbol = m_symbol->GetValue().utf8_string();
    if (const char* refusal = CheckCurrencySymbol(symbol)) {
        ShowRefusal(m_ui, refusal, m_symbol);
        return false;
    }
    int digits = 0;
    if (const char* refusal = CheckCurrencyDigits(m_digits->GetValue().utf8_string(), digits)) {
        ShowRefusal(m_ui, refusal, m_digits);
        return false;
    }
    // Only boxes whose text differs from the stored date are read. An accepted date goes straight
    // into m_values, so an accepted start date stays even if the finish date is then refused.
    for (bool start : {true, false})
        if (IsDateTyped(start) && !OnDateUserString(DateBox(start)))
            return false;
    s.criticalSlack = criticalSlack;
    s.multipleCriticalPaths = m_multipleCritical->GetValue() ? 1 : 0;
    s.calculateActualCosts = m_actualCosts->GetValue() ? 1 : 0;
    s.scheduleFromStart = m_scheduleFromStart->GetValue() ? 1 : 0;
    s.durationUnits = ChosenIndex(m_durationUnits, s.durationUnits);
    s.workUnits = ChosenIndex(m_workUnits, s.workUnits);
    s.displayLanguage = ChosenIndex(m_language, s.displayLanguage);
    s.progressFieldOption = ChosenIndex(m_progress, s.progressFieldOption);
    // Without a selection the stored name is kept, not replaced by an empty one.
    if (m_calendar->GetSelection() != wxNOT_FOUND)
        s.calendarName = m_calendar->GetStringSelection().utf8_string();
    s.currencySymbol = symbol;
    s.currencyPlacement = ChosenIndex(m_placement, s.currencyPlacement);
    s.currencyDigits = digits;
    // The copy was taken before the date boxes were read, so it may hold older dates. Without
    // these two lines, assigning it below would undo the dates just accepted.
    s.projectStart = m_values.settings.projectStart;
    s.projectFinish = m_values.settings.projectFinish;
    m_values.settings = s;
    // Shows the text as stored, with its tabs turned into blanks.
    m_unknownDate->ChangeValue(wxString::FromUTF8(s.unknownDateText));
    return true;
}

void CScheduleSettingsPage::OnSymbolChange()
{
    // Remembers the position, not the text, since every text changes with the symbol: with "$ 1"
    // selected, typing "€" selects "€ 1". When nothing was selected, nothing is selected
    // afterwards.
    const int placement = m_placement->GetSelection();
    m_placement->Clear();
    for (const std::string& choice : CurrencyPlacementChoices(m_symbol->GetValue().utf8_string()))
        m_placement->Append(wxString::FromUTF8(choice));
    SelectIndex(m_placement, placement);
}

// Leaves just one date box open to typing, the one that scheduling starts from. The other still
// shows its date, and its stored value is not cleared.
void CScheduleSettingsPage::OnScheduleFromStart()
{
    const bool fromStart = m_scheduleFromStart->GetValue();
    m_startDate->Enable(fromStart);
    m_finishDate->Enable(!fromStart);
}

void CScheduleSettingsPage::ShowDate(bool start)
{
    // Also rewrites an accepted text in the page's own format, after which IsDateTyped no longer
    // sees it as typed.
    DateBox(start)->ChangeValue(wxString::FromUTF8(m_dates.FormatDateValue(kScheduleDateFormat, DateOf(start))));
}

// Keeps no flag for edits: a box counts as typed when its text differs from the stored date as
// formatted. An untouched box is thus never parsed back, and its date keeps any part that the
// format does not show.
bool CScheduleSettingsPage::IsDateTyped(bool start) const
{
    const DateValue& date = start ? m_values.settings.projectStart : m_values.settings.projectFinish;
    return DateBox(start)->GetValue().utf8_string() != m_dates.FormatDateValue(kScheduleDateFormat, date);
}

bool CScheduleSettingsPage::OnDateUserString(wxTextCtrl* box)
{
    const bool start = box == m_startDate;
    bool invalid = false;
    // The result is not needed: a new date is written through DateOf, and an empty or unknown-date
    // text changes nothing. In both cases ShowDate below shows the stored date, so clearing a box
    // brings its old date back.
    ReadTypedDate(m_dates, box->GetValue().utf8_string(), DateOf(start), invalid);
    if (invalid) {
        ShowRefusal(m_ui, "Invalid Date or Time", box);
        return false;
    }
    ShowDate(start);
    return true;
}

// Steps the text in the box only; m_values takes the new slack when the page is next read. The
// sign option matches the one used for reading.
void CScheduleSettingsPage::OnSlackSpin(int delta)
{
    TextBoxEdit slack(*m_slack);
    m_numbers.SpinDuration(MakePackedDuration(0, DU_DAYS), slack, delta, m_values.allowNegative ? DI_SIGN : DI_PLAIN);
}

bool CScheduleSettingsPage::OnSetAsDefault()
{
    // Reads the whole page first, so a refusal in any field stops the store, even in a currency
    // field that is not among the defaults. The defaults are written at once, without waiting for
    // the sheet's OK.
    if (!TransferDataFromWindow())
        return false;
    StoreScheduleDefaults(m_app, m_values.settings);
    return true;
}

wxWindow* CScheduleSettingsPage::GetControl(int id) const
{
    // The five controls listed here were created through WindowId and may have another id in the
    // toolkit. The rest, including those inside the currency box, are found by id, with null for
    // an unknown one.
    switch (id) {
    case ID_UNKNOWN_DATE: return m_unknownDate;
    case ID_DURATION_UNITS: return m_durationUnits;
    case ID_WORK_UNITS: return m_workUnits;
    case ID_LANGUAGE: return m_language;
    default: return FindWindow(id);
    }
}
