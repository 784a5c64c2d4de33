#include "document/ProjectInfoAction.h"

#include "document/ProjectDocument.h"
#include "values/TextHelpers.h"
#include "values/CurrencyType.h"
#include "values/NumberType.h"
#include "values/Utf8.h"

#include <cmath>

namespace {

bool DatesDiffer(const DateValue& a, const DateValue& b)
{
    return a.m_status != b.m_status || std::abs(a.m_dt - b.m_dt) > kHalfSecondInDays;
}

} // namespace

void CProjectInfoAction::CaptureBefore(const CProjectRecords& records)
{
    m_before = {records.m_title, records.m_subject, records.m_author, records.m_manager,
                records.m_company, records.m_keywords, records.m_comments};
    Settings& s = m_beforeSettings;
    s.defaultStartTime = records.m_defaultStartTime;
    s.defaultFinishTime = records.m_defaultEndTime;
    s.currencySymbol = records.m_displayCurrency.GetSymbol();
    s.currencyPlacement = records.m_displayCurrency.positiveOrder;
    s.durationUnits = records.m_defaultDurationUnit;
    s.workUnits = records.m_defaultWorkUnit;
    s.displayLanguage = records.m_scheduleDisplayLanguage;
    s.progressFieldOption = records.m_progressFieldOption;
    s.currencyDigits = records.m_displayCurrency.digits;
    s.hoursPerDay = records.m_displayNumbers.hoursPerDay;
    s.hoursPerWeek = records.m_displayNumbers.hoursPerWeek;
    s.daysPerMonth = records.m_displayNumbers.daysPerMonth;
    s.scheduleFromStart = records.m_scheduleFromStart;
    s.unknownDateText = records.m_displayDates.noDateText;
    s.projectStart = records.m_projectStart;
    s.projectFinish = records.m_projectFinish;
    s.calculateActualCosts = records.m_calculateCostProgress;
    s.multipleCriticalPaths = records.m_multipleCriticalPaths;
    s.criticalSlack = records.m_criticalSlack;
    s.calendarName = records.m_projectCalendarName;
    s.permitViewSwitch = records.m_permitViewSwitch;
    s.permitOutlining = records.m_permitOutlining;
    s.permitHyperlinks = records.m_permitHyperlinks;
    s.permitTaskInfo = records.m_permitTaskInfo;
    m_after = m_before;
    m_afterSettings = m_beforeSettings;
    m_settingsFlag = 1;
}

void CProjectInfoAction::Do(CProjectDocument* document)
{
    Apply(document, m_settingsFlag, m_after, m_afterSettings, m_beforeSettings);
}

void CProjectInfoAction::Undo(CProjectDocument* document)
{
    Apply(document, m_settingsFlag, m_before, m_beforeSettings, m_afterSettings);
}

void CProjectInfoAction::Apply(CProjectDocument* document, int settingsFlag, const Texts& texts,
                               const Settings& state, const Settings& other)
{
    CProjectRecords& r = document->GetRecords();
    const bool titleChanged = texts[TEXT_TITLE] != r.m_title;
    r.m_projectName = r.m_title = texts[TEXT_TITLE];
    r.m_subject = texts[TEXT_SUBJECT];
    r.m_author = texts[TEXT_AUTHOR];
    r.m_manager = texts[TEXT_MANAGER];
    r.m_company = texts[TEXT_COMPANY];
    r.m_keywords = texts[TEXT_KEYWORDS];
    r.m_comments = texts[TEXT_COMMENTS];
    if (settingsFlag == 0) {
        document->ApplyProjectInfoChange(false, false, titleChanged);
        return;
    }
    const bool linked = r.IsLinkedToMsProject();

    r.m_defaultStartTime = state.defaultStartTime;
    r.m_defaultEndTime = state.defaultFinishTime;

    r.SetHoursPerDay(static_cast<float>(state.hoursPerDay));
    const float hoursPerWeek = static_cast<float>(state.hoursPerWeek);
    if (hoursPerWeek != r.m_displayNumbers.hoursPerWeek && linked)
        r.m_linkedPlanChanged = 1;
    r.m_displayNumbers.hoursPerWeek = r.m_transferNumbers.hoursPerWeek = hoursPerWeek;
    r.SetDaysPerMonth(static_cast<float>(state.daysPerMonth));

    CCurrencyType& currency = r.m_displayCurrency;
    bool displayChanged = true;
    if (state.unknownDateText == r.m_displayDates.noDateText)
        displayChanged = state.currencySymbol != currency.symbol || state.currencyPlacement != currency.positiveOrder ||
                         state.currencyDigits != currency.digits;
    r.m_displayDates.noDateText = state.unknownDateText;
    currency.symbol = Utf8Left(state.currencySymbol, kMaxCurrencySymbolChars);
    currency.positiveOrder = state.currencyPlacement;
    currency.digits = state.currencyDigits;

    const bool unitsChanged = state.durationUnits != r.m_defaultDurationUnit || state.workUnits != r.m_defaultWorkUnit;
    r.m_defaultDurationUnit = state.durationUnits;
    r.m_defaultWorkUnit = state.workUnits;

    const bool languageChanged = state.displayLanguage != r.m_scheduleDisplayLanguage;
    displayChanged = displayChanged || unitsChanged || languageChanged;
    if (languageChanged) {
        r.m_scheduleDisplayLanguage = state.displayLanguage;
        if (state.displayLanguage == 1)
            r.m_displayNumbers.SetUnitLanguage(LANG_ENGLISH);
        else
            r.m_displayNumbers.LoadUserLocale();
    }
    const char32_t separator = GetListSeparator();
    if (separator != 0 && separator != r.m_displayListSeparator) {
        r.m_displayListSeparator = separator;
        r.m_resources.m_displaySeparator = separator;
    }

    const bool scheduleChanged = state.progressFieldOption != r.m_progressFieldOption;
    r.m_progressFieldOption = state.progressFieldOption;

    if (state.calculateActualCosts != r.m_calculateCostProgress ||
        state.multipleCriticalPaths != r.m_multipleCriticalPaths || state.criticalSlack != r.m_criticalSlack)
        displayChanged = true;
    r.m_calculateCostProgress = state.calculateActualCosts;
    r.SetMultipleCriticalPaths(state.multipleCriticalPaths);
    if (state.criticalSlack != r.m_criticalSlack && linked)
        r.m_linkedPlanChanged = 1;
    r.m_criticalSlack = state.criticalSlack;

    const bool calendarChanged = state.calendarName != other.calendarName;
    r.SetProjectCalendarByName(state.calendarName);
    if (state.scheduleFromStart != r.m_scheduleFromStart || calendarChanged)
        displayChanged = true;
    r.SetScheduleFromStart(state.scheduleFromStart);

    if (state.scheduleFromStart) {
        displayChanged = displayChanged || DatesDiffer(state.projectStart, r.m_projectStart);
        r.SetProjectStart(state.projectStart);
    } else {
        displayChanged = displayChanged || DatesDiffer(state.projectFinish, r.m_projectFinish);
        r.SetProjectFinish(state.projectFinish);
    }
    r.m_permitViewSwitch = state.permitViewSwitch;
    r.m_permitOutlining = state.permitOutlining;
    r.m_permitHyperlinks = state.permitHyperlinks;
    r.m_permitTaskInfo = state.permitTaskInfo;

    document->ApplyProjectInfoChange(scheduleChanged, displayChanged, titleChanged);
}
