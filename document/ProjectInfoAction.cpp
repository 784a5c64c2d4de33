/*
 * Applies the property sheet's texts and settings to the project records, with one routine for
 * both directions. CaptureBefore must run while the records still hold the old values; Do and Undo
 * then hand Apply the two states in opposite order. Apply compares values with the records before
 * overwriting them, and the differences become the flags of one closing call to the document.
 */
#include "document/ProjectInfoAction.h"

#include "document/ProjectDocument.h"
#include "values/TextHelpers.h"
#include "values/CurrencyType.h"
#include "values/NumberType.h"
#include "values/Utf8.h"

#include <cmath>

namespace {

// A different status counts as a difference whatever the day values are. Otherwise the dates must
// lie more than kHalfSecondInDays apart, so that rounding in the day value does not pass for a
// change.
bool DatesDiffer(const DateValue& a, const DateValue& b)
{
    return a.m_status != b.m_status || std::abs(a.m_dt - b.m_dt) > kHalfSecondInDays;
}

} // namespace

void CProjectInfoAction::CaptureBefore(const CProjectRecords& records)
{
    // The order must match the ProjectText enum, because Apply picks the texts by those indexes.
    m_before = {records.Settings().GetTitle(), records.Settings().GetSubject(), records.Settings().GetAuthor(), records.Settings().GetManager(),
                records.Settings().GetCompany(), records.Settings().GetKeywords(), records.Settings().GetComments()};
    Settings& s = m_beforeSettings;
    s.defaultStartTime = records.Settings().GetDefaultStartTime();
    s.defaultFinishTime = records.Settings().GetDefaultEndTime();
    s.currencySymbol = records.Settings().DisplayCurrency().GetSymbol();
    s.currencyPlacement = records.Settings().DisplayCurrency().positiveOrder;
    s.durationUnits = records.Settings().GetDefaultDurationUnit();
    s.workUnits = records.Settings().GetDefaultWorkUnit();
    s.displayLanguage = records.Settings().GetScheduleDisplayLanguage();
    s.progressFieldOption = records.Settings().GetProgressFieldOption();
    s.currencyDigits = records.Settings().DisplayCurrency().digits;
    s.hoursPerDay = records.Settings().DisplayNumbers().hoursPerDay;
    s.hoursPerWeek = records.Settings().DisplayNumbers().hoursPerWeek;
    s.daysPerMonth = records.Settings().DisplayNumbers().daysPerMonth;
    s.scheduleFromStart = records.Settings().GetScheduleFromStart();
    s.unknownDateText = records.Settings().DisplayDates().noDateText;
    s.projectStart = records.Status().GetProjectStart();
    s.projectFinish = records.Status().GetProjectFinish();
    s.calculateActualCosts = records.Settings().GetCalculateCostProgress();
    s.multipleCriticalPaths = records.Settings().GetMultipleCriticalPaths();
    s.criticalSlack = records.Settings().GetCriticalSlack();
    s.calendarName = records.Calendars().StoredProjectCalendarName();
    s.permitViewSwitch = records.Settings().GetPermitViewSwitch();
    s.permitOutlining = records.Settings().GetPermitOutlining();
    s.permitHyperlinks = records.Settings().GetPermitHyperlinks();
    s.permitTaskInfo = records.Settings().GetPermitTaskInfo();
    // Starting the after state as a copy means that a setting the creator leaves alone raises no
    // change flag, as long as the records still hold the captured value.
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

// The records receive state; other is the opposite side and serves only the calendar comparison.
// Each comparison with the records has to stand before the matching setter, or the old value is
// lost and nothing seems changed.
void CProjectInfoAction::Apply(CProjectDocument* document, int settingsFlag, const Texts& texts,
                               const Settings& state, const Settings& other)
{
    CProjectRecords& r = document->GetRecords();
    const bool titleChanged = texts[TEXT_TITLE] != r.Settings().GetTitle();
    r.Settings().SetProjectName(texts[TEXT_TITLE]);
    r.Settings().SetTitle(texts[TEXT_TITLE]);
    r.Settings().SetSubject(texts[TEXT_SUBJECT]);
    r.Settings().SetAuthor(texts[TEXT_AUTHOR]);
    r.Settings().SetManager(texts[TEXT_MANAGER]);
    r.Settings().SetCompany(texts[TEXT_COMPANY]);
    r.Settings().SetKeywords(texts[TEXT_KEYWORDS]);
    r.Settings().SetComments(texts[TEXT_COMMENTS]);
    if (settingsFlag == 0) {
        document->ApplyProjectInfoChange(false, false, titleChanged);
        return;
    }
    const bool linked = r.IsLinkedToMsProject();

    r.Settings().SetDefaultStartTime(state.defaultStartTime);
    r.Settings().SetDefaultEndTime(state.defaultFinishTime);

    r.SetHoursPerDay(static_cast<float>(state.hoursPerDay));
    // Narrowed once, so that the value compared is the one stored: 37.1 as a double does not equal
    // 37.1 held as a float, and a linked plan would be marked changed for nothing.
    const float hoursPerWeek = static_cast<float>(state.hoursPerWeek);
    if (hoursPerWeek != r.Settings().DisplayNumbers().hoursPerWeek && linked)
        r.Settings().SetLinkedPlanChanged(1);
    r.Settings().DisplayNumbers().hoursPerWeek = r.Settings().TransferNumbers().hoursPerWeek = hoursPerWeek;
    r.SetDaysPerMonth(static_cast<float>(state.daysPerMonth));

    CCurrencyType& currency = r.Settings().DisplayCurrency();
    // A new text for unknown dates is enough to keep this true, so the currency is compared only
    // when that text is unchanged. If symbol, placement and digits are then equal too, it becomes
    // false.
    bool displayChanged = true;
    if (state.unknownDateText == r.Settings().DisplayDates().noDateText)
        displayChanged = state.currencySymbol != currency.symbol || state.currencyPlacement != currency.positiveOrder ||
                         state.currencyDigits != currency.digits;
    r.Settings().DisplayDates().noDateText = state.unknownDateText;
    currency.symbol = Utf8Left(state.currencySymbol, kMaxCurrencySymbolChars);
    currency.positiveOrder = state.currencyPlacement;
    currency.digits = state.currencyDigits;

    const bool unitsChanged = state.durationUnits != r.Settings().GetDefaultDurationUnit() || state.workUnits != r.Settings().GetDefaultWorkUnit();
    r.Settings().SetDefaultDurationUnit(state.durationUnits);
    r.Settings().SetDefaultWorkUnit(state.workUnits);

    const bool languageChanged = state.displayLanguage != r.Settings().GetScheduleDisplayLanguage();
    displayChanged = displayChanged || unitsChanged || languageChanged;
    // The number units are reloaded only when the language really changes; any value other than 1
    // takes the user's locale.
    if (languageChanged) {
        r.Settings().SetScheduleDisplayLanguage(state.displayLanguage);
        if (state.displayLanguage == 1)
            r.Settings().DisplayNumbers().SetUnitLanguage(LANG_ENGLISH);
        else
            r.Settings().DisplayNumbers().LoadUserLocale();
    }
    // The separator comes from GetListSeparator, not from the captured state, so Do and Undo treat
    // it alike. Zero keeps the stored one, and settings and resources are updated together to stay
    // in step.
    const char32_t separator = GetListSeparator();
    if (separator != 0 && separator != r.Settings().GetDisplayListSeparator()) {
        r.Settings().SetDisplayListSeparator(separator);
        r.Resources().SetDisplaySeparator(separator);
    }

    // The one setting that raises scheduleChanged, which is reported apart from displayChanged.
    const bool scheduleChanged = state.progressFieldOption != r.Settings().GetProgressFieldOption();
    r.Settings().SetProgressFieldOption(state.progressFieldOption);

    if (state.calculateActualCosts != r.Settings().GetCalculateCostProgress() ||
        state.multipleCriticalPaths != r.Settings().GetMultipleCriticalPaths() || state.criticalSlack != r.Settings().GetCriticalSlack())
        displayChanged = true;
    r.Settings().SetCalculateCostProgress(state.calculateActualCosts);
    r.SetMultipleCriticalPaths(state.multipleCriticalPaths);
    // Tested before the setter below, so a linked plan is marked changed only when the slack
    // differs.
    if (state.criticalSlack != r.Settings().GetCriticalSlack() && linked)
        r.Settings().SetLinkedPlanChanged(1);
    r.Settings().SetCriticalSlack(state.criticalSlack);

    // Compares the two captured states rather than the records, so Do and Undo reach the same
    // answer; the name is set either way.
    const bool calendarChanged = state.calendarName != other.calendarName;
    r.SetProjectCalendarByName(state.calendarName);
    if (state.scheduleFromStart != r.Settings().GetScheduleFromStart() || calendarChanged)
        displayChanged = true;
    r.SetScheduleFromStart(state.scheduleFromStart);

    // Only the date that anchors the schedule is written: when scheduling from the start,
    // state.projectFinish is ignored, otherwise state.projectStart is.
    if (state.scheduleFromStart) {
        displayChanged = displayChanged || DatesDiffer(state.projectStart, r.Status().GetProjectStart());
        r.SetProjectStart(state.projectStart);
    } else {
        displayChanged = displayChanged || DatesDiffer(state.projectFinish, r.Status().GetProjectFinish());
        r.SetProjectFinish(state.projectFinish);
    }
    r.Settings().SetPermitViewSwitch(state.permitViewSwitch);
    r.Settings().SetPermitOutlining(state.permitOutlining);
    r.Settings().SetPermitHyperlinks(state.permitHyperlinks);
    r.Settings().SetPermitTaskInfo(state.permitTaskInfo);

    // Called last, so that the document reacts to records that already hold every new value.
    document->ApplyProjectInfoChange(scheduleChanged, displayChanged, titleChanged);
}
