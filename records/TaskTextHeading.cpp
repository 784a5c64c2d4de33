/*
 * Takes the first line off the text, rewrites it so that tabs alone part the names, and has the
 * project records turn those names into field ids. The text's second line is only known to exist,
 * not read.
 */
#include "records/TaskTextHeading.h"

#include "records/ProjectRecords.h"
#include "records/TextPieces.h"

#include <algorithm>

bool ReadTaskTextHeading(const CProjectRecords& records, const std::string& text, std::vector<int>& fields)
{
    fields.clear();
    const std::size_t end = text.find('\n');
    // A heading alone, or a text without a line break after it, holds no task.
    if (end == std::string::npos || end + 1 >= text.size())
        return false;
    std::string heading = text.substr(0, end);
    const std::size_t tabs = static_cast<std::size_t>(std::count(heading.begin(), heading.end(), '\t'));
    // Quoted tabs count too, so 4096 tabs are refused before any splitting work.
    if (tabs >= static_cast<std::size_t>(kMaxTaskTextColumns))
        return false;
    const int columns = ReplaceCharOutsideQuotes(heading, U'\t', U'"');
    if (columns > kMaxTaskTextColumns)
        return false;
    records.FieldIdsFromTitles(heading, columns, fields);
    return std::any_of(fields.begin(), fields.end(), [](int field) { return field >= 0; });
}
