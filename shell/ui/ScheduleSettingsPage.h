#pragma once

#include "shell/ui/ScheduleSettingsLogic.h"
#include "values/DateType.h"
#include "values/NumberType.h"

#include <wx/panel.h>

class wxCheckBox;
class wxChoice;
class wxComboBox;
class wxSpinButton;
class wxTextCtrl;
namespace tvplatform {
class IAppServices;
class IUiServices;
}

// The Options sheet's "Settings" page: the project's scheduling settings (critical path,
// unknown-date text, actual costs, units, display language, progress field, project calendar),
// its currency format and its start and finish dates. The sheet fills it from the project and,
// after OK, takes its values into the "Project Information" action; the page changes nothing
// in the project itself. "Set as Default" stores the scheduling settings for new projects.
class CScheduleSettingsPage : public wxPanel
{
public:
    enum ControlId : int {
        ID_MULTIPLE_CRITICAL = 412, ID_CRITICAL_SLACK = 200, ID_SLACK_SPIN = 506, ID_UNKNOWN_DATE = 33096,
        ID_ACTUAL_COSTS = 413, ID_DURATION_UNITS = 33097, ID_WORK_UNITS = 33098, ID_LANGUAGE = 33100,
        ID_PROGRESS = 495, ID_CALENDAR = 442, ID_SET_DEFAULT = 1001, ID_SYMBOL = 435, ID_PLACEMENT = 1012,
        ID_DIGITS = 436, ID_START_DATE = 551, ID_FINISH_DATE = 552, ID_SCHEDULE_FROM_START = 411,
    };

    // The date and number texts follow the project's formats; refusals go to the user
    // interface, "Set as Default" writes the application's profile.
    CScheduleSettingsPage(wxWindow* parent, const CNumberType& numbers, const CDateType& dates,
                          tvplatform::IUiServices& ui, tvplatform::IAppServices& app);

    void SetValues(const ScheduleSettingsValues& values);
    const ScheduleSettingsValues& GetValues() const { return m_values; }

    // Checks every text (a message and the focus on the first refused) and takes the values.
    bool TransferDataFromWindow() override;
    bool TransferDataToWindow() override;

    // The page's commands, also run by its controls.
    void OnSymbolChange();
    void OnScheduleFromStart();
    // Reads the text typed into a date box; false (a message, the focus back) when it does not
    // read as a date.
    bool OnDateUserString(wxTextCtrl* box);
    void OnSlackSpin(int delta);
    // Stores the scheduling settings as the defaults of new projects; nothing when a text is
    // refused.
    bool OnSetAsDefault();

    // A control by its id (the window ids above 32,767 are not the toolkit's).
    wxWindow* GetControl(int id) const;

private:
    wxTextCtrl* DateBox(bool start) const { return start ? m_startDate : m_finishDate; }
    DateValue& DateOf(bool start) { return start ? m_values.settings.projectStart : m_values.settings.projectFinish; }
    void ShowDate(bool start);
    // Whether the date box holds another text than its date's: a date typed, not yet read.
    bool IsDateTyped(bool start) const;

    tvplatform::IUiServices& m_ui;
    tvplatform::IAppServices& m_app;
    ScheduleSettingsValues m_values;
    CNumberType m_numbers;
    CDateType m_dates;
    wxCheckBox* m_multipleCritical = nullptr;
    wxTextCtrl* m_slack = nullptr;
    wxSpinButton* m_slackSpin = nullptr;
    wxTextCtrl* m_unknownDate = nullptr;
    wxCheckBox* m_actualCosts = nullptr;
    wxChoice* m_durationUnits = nullptr;
    wxChoice* m_workUnits = nullptr;
    wxChoice* m_language = nullptr;
    wxChoice* m_progress = nullptr;
    wxComboBox* m_calendar = nullptr;
    wxTextCtrl* m_symbol = nullptr;
    wxChoice* m_placement = nullptr;
    wxTextCtrl* m_digits = nullptr;
    wxTextCtrl* m_startDate = nullptr;
    wxTextCtrl* m_finishDate = nullptr;
    wxCheckBox* m_scheduleFromStart = nullptr;
};
