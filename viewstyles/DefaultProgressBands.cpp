/*
 * Keeps one table of Kanban bands for the whole process and converts its rows from and to
 * comma-separated text. Parsing appends to the table, so InitDefaultProgressBands belongs after
 * the stored bands are parsed: it adds the built-in bands only while the table is empty. Called
 * earlier, it would put them in front of the stored ones.
 */
#include "viewstyles/DefaultProgressBands.h"

#include "values/LogStream.h"
#include "values/TextHelpers.h"

#include <sstream>

namespace {

void LogShortBandText(const std::string& text)
{
    if (LogLevel() < LOG_WARNING)
        return;
    std::ostringstream line;
    LogLinePrefix(LOG_WARNING, line) << "Kanban band of the settings skipped: \"" << text
                                     << "\" holds no title, start and default";
    LogFlushLine(line);
}

} // namespace

SProgressBands& DefaultProgressBands()
{
    static SProgressBands bands;
    return bands;
}

void AppendBuiltInProgressBands(SProgressBands& bands)
{
    bands.Add("Not Started", {0, 0, 10, 3});
    bands.Add("In Progress", {1, 50, 10, 3});
    bands.Add("Completed", {100, 100, 10, 3});
}

void InitDefaultProgressBands()
{
    if (DefaultProgressBands().GetCount() == 0)
        AppendBuiltInProgressBands(DefaultProgressBands());
}

bool ParseDefaultBand(const std::string& text)
{
    std::vector<std::string> parts;
    SplitString(U',', text, parts);
    if (parts.size() < 3) {
        LogShortBandText(text);
        return false;
    }
    // Parts are taken from the back: "A,B,1,50,10,3" gives columns 3, WIP limit 10, default 50 and
    // start 1, and the remaining "A" and "B" are joined to the title "A,B" again.
    std::string wipLimit, columns;
    const bool withLimits = parts.size() >= 5;
    if (withLimits) {
        columns = std::move(parts.back());
        parts.pop_back();
        wipLimit = std::move(parts.back());
        parts.pop_back();
    }
    const std::string defaultPercent = std::move(parts.back());
    parts.pop_back();
    const std::string start = std::move(parts.back());
    parts.pop_back();
    const std::string title = JoinStrings(parts, ",");
    SBandNumbers numbers;
    // A null pointer, not an empty string, tells that the text had no limits.
    if (!ReadBandNumbers("the settings", title, start.c_str(), defaultPercent.c_str(),
                         withLimits ? wipLimit.c_str() : nullptr, withLimits ? columns.c_str() : nullptr, numbers))
        return false;
    DefaultProgressBands().Add(title, numbers);
    return true;
}

std::string FormatDefaultProgressBand(int index)
{
    const SProgressBands& bands = DefaultProgressBands();
    if (!bands.IsValidIndex(index))
        return {};
    const auto i = static_cast<std::size_t>(index);
    return bands.titles[i] + ',' + std::to_string(bands.starts[i]) + ',' + std::to_string(bands.defaults[i]) + ',' +
           std::to_string(bands.wipLimits[i]) + ',' + std::to_string(bands.columns[i]);
}
