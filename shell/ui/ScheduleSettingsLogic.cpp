/*
 * Reads the schedule values of a project for editing, supplies the words of the page's lists and
 * checks typed currency and date texts. It touches no controls: the checks return a message or a
 * flag and leave showing it to the caller. A refused text leaves the caller's value as it was.
 */
#include "shell/ui/ScheduleSettingsLogic.h"

#include "platform/AppServices.h"
#include "records/ProjectDefaults.h"
#include "records/ProjectRecords.h"
#include "values/DateType.h"
#include "values/FieldIds.h"
#include "values/Utf8.h"

#include <cctype>

ScheduleSettingsValues ReadScheduleSettings(CProjectRecords& records)
{
    ScheduleSettingsValues values;
    CProjectInfoAction reader;
    // The action serves only as a reader here and is never done. Using it means the page starts
    // from the same capture that the action itself uses for its values before the change.
    reader.CaptureBefore(records);
    values.settings = reader.m_beforeSettings;
    values.allowNegative = !records.IsLinkedToMsProject();
    bool restrict = false;
    records.ListFieldChoices(FID_CALENDAR, values.calendarNames, -1, restrict, false);
    return values;
}

// Duration and work units share this list. Since the index is what gets stored, reordering the
// words would change the meaning of saved values.
const std::vector<const char*>& ScheduleUnitWords()
{
    static const std::vector<const char*> words = {"Minutes", "Hours", "Days", "Weeks", "Months"};
    return words;
}

const std::vector<const char*>& ScheduleLanguageWords()
{
    static const std::vector<const char*> words = {"Automatic", "English"};
    return words;
}

const std::vector<const char*>& ScheduleProgressWords()
{
    static const std::vector<const char*> words = {"% Complete", "% Work Complete", "Physical % Complete"};
    return words;
}

// There are four entries in a fixed order for every symbol, even an empty one, so an index keeps
// its meaning when the symbol changes.
std::vector<std::string> CurrencyPlacementChoices(const std::string& symbol)
{
    return {symbol + "1", "1" + symbol, symbol + " 1", "1 " + symbol};
}

const char* CheckCurrencySymbol(const std::string& symbol)
{
    return Utf8Length(symbol) > kMaxScheduleSymbolChars ? "Enter no more than 5 characters." : nullptr;
}

const char* CheckCurrencyDigits(const std::string& text, int& digits)
{
    static const char* const message = "Enter an integer between 0 and 4.";
    std::size_t begin = text.find_first_not_of(' ');
    std::size_t end = text.find_last_not_of(' ');
    // At most two characters may remain between the outer blanks, so the number cannot overflow: "
    // 3 " gives 3, "04" gives 4, "12" is refused by the range check below and "100" is refused
    // here.
    if (begin == std::string::npos || end - begin > 1)
        return message;
    int value = 0;
    for (std::size_t i = begin; i <= end; ++i) {
        // This also refuses a sign, as in "-1". The cast matters because isdigit is undefined for
        // negative char values.
        if (!std::isdigit(static_cast<unsigned char>(text[i])))
            return message;
        value = value * 10 + (text[i] - '0');
    }
    if (value > kMaxScheduleCurrencyDigits)
        return message;
    digits = value;
    return nullptr;
}

bool ReadTypedDate(const CDateType& dates, const std::string& text, DateValue& value, bool& invalid)
{
    invalid = false;
    if (text.empty() || text == dates.noDateText)
        return false;
    // A date typed without a time keeps the box's time (midnight when the box holds none).
    const DateValue defaultTime = value.IsValid() ? value : DateValue{};
    // Parsing goes into a local, so a text that fails cannot disturb the date the box holds.
    DateValue parsed;
    if (!dates.ParseDateValue(text, parsed, defaultTime) || !parsed.IsValid()) {
        invalid = true;
        return false;
    }
    value = parsed;
    return true;
}

void StoreScheduleDefaults(tvplatform::IAppServices& app, const CProjectInfoAction::Settings& s)
{
    // Project dates, scheduling direction and currency are not passed on; they stay with the
    // project.
    WriteCalendarOptions(app, s.calculateActualCosts, s.calendarName, s.criticalSlack,
                         s.unknownDateText, s.multipleCriticalPaths, s.durationUnits, s.workUnits, s.displayLanguage,
                         s.progressFieldOption);
}
