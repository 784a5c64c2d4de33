/*
 * Checks the numbers of a Kanban band given as text and keeps bands in parallel 16-bit lists.
 * ReadBandNumbers refuses a bad text and logs it, while the Add methods refuse nothing and only
 * clamp. Each Add appends one entry to every list of its table, so one index means the same band
 * throughout.
 */
#include "viewstyles/BandTables.h"

#include "values/LogStream.h"
#include "viewstyles/DecimalText.h"

#include <algorithm>
#include <sstream>

namespace {

constexpr int kMaxBandValue = 65535;

// Clamping comes before the cast because the cast alone would wrap: 65536 would become 0 and -1
// would become 65535, where this gives 65535 and 0.
std::uint16_t ToListValue(int value) { return static_cast<std::uint16_t>(std::clamp(value, 0, kMaxBandValue)); }

void LogSkippedBand(std::string_view source, std::string_view title, std::string_view what, const char* text)
{
    if (LogLevel() < LOG_WARNING)
        return;
    std::ostringstream line;
    LogLinePrefix(LOG_WARNING, line) << "Kanban band \"" << title << "\" of " << source << " skipped: " << what
                                     << " \"" << text << "\"";
    LogFlushLine(line);
}

struct SNumberRule
{
    const char* text;
    int* target;
    int minimum;
    int maximum;
    const char* what;
};

} // namespace

bool ReadBandNumbers(std::string_view source, std::string_view title, const char* start, const char* defaultPercent,
                     const char* wipLimit, const char* columns, SBandNumbers& numbers)
{
    // The texts are read into a copy, so a failure leaves the caller's numbers whole: with start
    // "20" and columns "0", the start is accepted first, yet numbers keeps its old start.
    SBandNumbers read = numbers;
    const SNumberRule rules[] = {
        {start, &read.start, 0, 100, "start not a percent 0-100"},
        {defaultPercent, &read.defaultPercent, 0, 100, "default not a percent 0-100"},
        {wipLimit, &read.wipLimit, 0, kMaxBandValue, "WIP limit not a number 0-65535"},
        {columns, &read.columns, 1, kMaxBandValue, "columns not a number 1-65535"},
    };
    // The first failing text ends the check, so a band with several bad numbers logs just one
    // line.
    for (const SNumberRule& rule : rules) {
        if (!rule.text)
            continue;
        int value = 0;
        if (!ParseWholeDecimal(rule.text, value) || value < rule.minimum || value > rule.maximum) {
            LogSkippedBand(source, title, rule.what, rule.text);
            return false;
        }
        *rule.target = value;
    }
    numbers = read;
    return true;
}

void SProgressBands::Add(const std::string& title, const SBandNumbers& numbers)
{
    titles.push_back(title);
    starts.push_back(ToListValue(numbers.start));
    defaults.push_back(ToListValue(numbers.defaultPercent));
    wipLimits.push_back(ToListValue(numbers.wipLimit));
    columns.push_back(ToListValue(numbers.columns));
}

void SProgressBands::Clear()
{
    titles.clear();
    starts.clear();
    defaults.clear();
    wipLimits.clear();
    columns.clear();
}

void STextBands::Add(const std::string& title, const std::string& value, int wipLimit, int columnCount)
{
    // An empty title is pushed too; skipping it would shift later titles against values, the list
    // GetCount measures.
    titles.push_back(title);
    values.push_back(value);
    wipLimits.push_back(ToListValue(wipLimit));
    columns.push_back(ToListValue(columnCount));
}

void STextBands::Clear()
{
    titles.clear();
    values.clear();
    wipLimits.clear();
    columns.clear();
}
