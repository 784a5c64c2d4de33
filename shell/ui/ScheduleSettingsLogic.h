#pragma once

#include "document/ProjectInfoAction.h"

#include <string>
#include <vector>

class CDateType;
class CProjectRecords;
namespace tvplatform {
class IAppServices;
}

// The decisions of the schedule page of the Options sheet, apart from its windows: what it
// reads from the project, the words of its lists and the checks of its texts.

// What the page shows and edits: the project's schedule values (those the page does not show
// are carried through), whether a critical slack may be negative (a project not linked to a
// Microsoft Project plan) and the calendar names offered (the choices of the calendar field;
// the first is not offered).
struct ScheduleSettingsValues {
    CProjectInfoAction::Settings settings;
    bool allowNegative = false;
    std::vector<std::string> calendarNames;
};
ScheduleSettingsValues ReadScheduleSettings(CProjectRecords& records);

// The words of the fixed lists, in the lists' order (the index is the stored value).
const std::vector<const char*>& ScheduleUnitWords();
const std::vector<const char*>& ScheduleLanguageWords();
const std::vector<const char*>& ScheduleProgressWords();
// The placement choices of a currency symbol: "$1", "1$", "$ 1", "1 $" for "$".
std::vector<std::string> CurrencyPlacementChoices(const std::string& symbol);

// The longest currency symbol the page takes, in characters, and the range of decimal digits.
constexpr std::size_t kMaxScheduleSymbolChars = 5;
constexpr int kMaxScheduleCurrencyDigits = 4;
// The refusals of the page's texts; null when the text is accepted.
const char* CheckCurrencySymbol(const std::string& symbol);
const char* CheckCurrencyDigits(const std::string& text, int& digits);

// The date format the page's date boxes show (date and time).
constexpr int kScheduleDateFormat = 2;
// A date typed into a date box: true with the new date; false with value unchanged when the
// text is empty or the unknown-date text (nothing to take) or when it does not read (invalid,
// set when it does not read).
bool ReadTypedDate(const CDateType& dates, const std::string& text, DateValue& value, bool& invalid);

// "Set as Default": the page's scheduling settings become the defaults of new projects in the
// application's profile.
void StoreScheduleDefaults(tvplatform::IAppServices& app, const CProjectInfoAction::Settings& settings);
