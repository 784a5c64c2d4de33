/*
 * Turns task rows into separated text on a stream. A caller fills a TaskRowsTextRequest and
 * FormatTaskRowsAsText does the rest: heading, choice of rows, then the cells, which pass through
 * WriteCell. WriteTabDelimitedFile makes one such call for a file and reports write errors;
 * WriteTasksText makes one call per selected task with its subtasks and ends the stream with a
 * null byte. Row numbers are positions in the working set or in the task list, and the same choice
 * must govern the count, the task lookup and the level.
 */
#include "records/ProjectRecords.h"

#include "fielddefs/FieldSet.h"
#include "records/ProjectDefaults.h"
#include "records/SavedDisplayFormats.h"
#include "records/TaskRowsText.h"
#include "values/Utf8.h"

#include "platform/LogTarget.h"

#include <fstream>
#include <string_view>

// Tasks written as tab-delimited text with a heading line: for the document's transfer of tasks,
// the exports to other programs and the linked plan. Every cell is the field text; the writers
// add the heading, the quoting and the line structure.

namespace {

// The order must match the values array in FormatTaskRowsAsText, or project values land under the
// wrong headings.
constexpr int kProjectColumns[] = {FID_PROJECT_COMPANY, FID_PROJECT_MANAGER, FID_PROJECT_SUBJECT,
                                   FID_PROJECT_AUTHOR,  FID_PROJECT_TITLE,   FID_PROJECT_START,
                                   FID_PROJECT_FINISH};
const std::string kLeftQuote = "\u201C";
const std::string kRightQuote = "\u201D";

// The mark follows the field title in the heading: plus for text-like fields, equals for dates,
// minus for the rest.
char TypeMark(int field)
{
    switch (FieldValueType(field)) {
    case FT_TEXT:
    case FT_FLAG:
    case FT_ENUM:
    case FT_RESOURCE_LIST:
    case FT_LINK_LIST: return '+';
    case FT_DATE: return '=';
    default: return '-';
    }
}

std::string ReplaceAll(std::string text, std::string_view from, std::string_view to)
{
    // The search resumes behind the inserted text, so a replacement that contains the searched
    // text cannot loop. The searched text must not be empty.
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

// Writes a cell, quoted when it holds a quote, a curly quote, the separator or a line break.
void WriteCell(std::ostream& out, const std::string& cell, const std::string& separator, bool projectColumns,
               bool lineBreaksAsVT)
{
    const bool quote = cell.find_first_of("\"\r\n") != std::string::npos || cell.find(separator) != std::string::npos ||
                       cell.find(kLeftQuote) != std::string::npos || cell.find(kRightQuote) != std::string::npos;
    if (!quote) {
        out << cell;
        return;
    }
    std::string text;
    text.reserve(cell.size() + 8);
    text += '"';
    for (std::size_t pos = 0; pos < cell.size();) {
        const std::size_t start = pos;
        const char32_t ch = Utf8Decode(cell, pos);
        const std::string_view bytes(cell.data() + start, pos - start);
        // Straight and curly quotes are both doubled: 5" pipe is written as "5"" pipe".
        if (ch == U'"' || ch == U'\u201C' || ch == U'\u201D') {
            text += bytes;
            // Without project columns the CR is dropped and the LF replaced, so a CRLF yields one
            // mark; with them, line breaks stay as they are inside the quotes.
            text += bytes;
        } else if (!projectColumns && ch == U'\r') {
            continue;
        } else if (!projectColumns && ch == U'\n') {
            text += lineBreaksAsVT ? "\v" : "&vbCrLf&";
        } else {
            text += bytes;
        }
    }
    text += '"';
    out << text;
}

} // namespace

bool CProjectRecords::FormatTaskRowsAsText(const TaskRowsTextRequest& request) const
{
    if (!TV_CHECK(request.output && request.fields))
        return false;
    std::ostream& out = *request.output;
    const CFieldSet& fields = *request.fields;
    const std::string separator = Utf8Encode(request.separator);
    const int columns = fields.GetCount();
    // A column may hold the placeholder FID_PROGRESS_FIELD; heading and cells both resolve it
    // here, so they name the same field.
    const auto columnField = [&](int column) {
        const int field = fields.GetFieldId(column);
        return field == FID_PROGRESS_FIELD ? GetProgressField() : field;
    };

    if (request.heading) {
        std::string line;
        if (request.projectColumns) {
            for (const int field : kProjectColumns) {
                if (field == FID_PROJECT_START || field == FID_PROJECT_FINISH)
                    line += "Project ";
                line += GetDefaultFieldTitle(field) + separator;
            }
        }
        for (int column = 0; column < columns; ++column) {
            if (column > 0)
                line += separator;
            const int field = columnField(column);
            const std::string title = ReplaceAll(GetDefaultFieldTitle(field), "%", "Percent");
            line += title;
            if (request.typeMarkers) {
                line += TypeMark(field);
                const std::string shown = FieldDisplayTitle(field, false);
                // The comparison uses the title after the percent replacement, so a display title
                // that keeps its percent sign counts as different and is added in brackets.
                if (shown != title)
                    line += "[" + shown + "]";
            }
        }
        out << line << "\r\n";
    }

    const bool workingSet = request.useWorkingSet && Rows().HasWorkingSetRows();
    // The row argument of the field texts names what GetRowLevel reads.
    const bool rowsAreRows = workingSet || !Rows().HasWorkingSetRows();
    const int rowCount = workingSet ? Rows().WorkingSet().Rows().Count() : TaskList().GetTaskCount();
    const auto taskOfRow = [&](int row) -> CTaskData* {
        if (row < 0 || row >= rowCount)
            return nullptr;
        return workingSet ? Rows().WorkingSet().Rows().TaskAt(row) : TaskList().Tasks()[row];
    };
    const auto levelOfRow = [&](int row, const CTaskData* task) {
        return workingSet ? Rows().WorkingSet().Rows().Level(row) + 1 : task->OutlineLevel();
    };
    std::vector<std::int32_t> range;
    const std::vector<std::int32_t>* rows = &request.rowList;
    if (rows->empty()) {
        for (int row = request.firstRow; row < request.endRow; ++row)
            range.push_back(row);
        rows = &range;
    }

    const CostValue zeroCost{};
    std::string projectStart, projectFinish;
    if (request.projectColumns) {
        projectStart = GetProjectStartText(request.projectDateFormat);
        projectFinish = GetProjectFinishText(request.projectDateFormat);
    }
    const std::string projectCalendar = GetProjectCalendarName();
    int baseLevel = 0;
    bool first = true;
    std::string cell;
    for (const std::int32_t row : *rows) {
        const CTaskData* task = taskOfRow(row);
        // A row outside the range is skipped without making the whole call fail.
        if (!TV_CHECK(task != nullptr))
            continue;
        const int level = levelOfRow(row, task);
        // The first row written sets the base, so only the difference between levels reaches the
        // output.
        if (first)
            baseLevel = level;
        first = false;
        const bool zeroCosts = request.zeroResourceCosts && DurationAmount(task->GetWork(FID_WORK)) != 0 &&
                               !task->Assignments().empty();
        if (request.projectColumns) {
            const std::string* values[] = {&Settings().GetCompany(), &Settings().GetManager(), &Settings().GetSubject(), &Settings().GetAuthor(),
                                           &Settings().GetTitle(),   &projectStart, &projectFinish};
            for (const std::string* value : values)
                out << *value << separator;
        }
        // With a working set present but not used, row is a task index and would name a different
        // working-set row, so -1 is passed instead.
        const int textRow = rowsAreRows ? row : -1;
        bool separatorDue = false;
        for (int column = 0; column < columns; ++column) {
            if (column > 0 && separatorDue)
                out << separator;
            separatorDue = true;
            const int field = columnField(column);
            const unsigned format = fields.GetFormat(column);
            cell.clear();
            if (field == FID_OUTLINE_LEVEL && request.outlineIndent) {
                const int n = level - baseLevel;
                // The level is shown by shifting the rest of the row: in column 0 with n = 2, two
                // separators are written and none is added before the next cell, which therefore
                // lands in the third task column. With n at 0 or below it stands in the first.
                if (format == 1) {
                    for (int k = 0; k < n; ++k)
                        out << separator;
                    if (column == 0)
                        separatorDue = false;
                    continue;
                }
                cell = std::to_string(n);
            } else if (field >= 0 && field < kFieldCount && FieldValueType(field) == FT_LINK_LIST) {
                cell = FormatLinkFieldText(task->UniqueId(), Settings().DisplayNumbers(), field, true, request.keepKeys,
                                           request.replacementNumbers);
            } else if ((field == FID_COST || field == FID_FIXED_COST) && zeroCosts) {
                cell = Settings().DisplayCurrency().FormatCurrency(zeroCost);
            } else {
                TaskFieldText(cell, task, field, static_cast<int>(format), textRow);
            }
            // In the stored format a task calendar is written only when it differs from the
            // project calendar.
            if (field == FID_CALENDAR && format == FIELD_FORMAT_STORED && cell == projectCalendar)
                cell.clear();
            // A WBS code that merely repeats the outline number is blanked, so a filled cell means
            // a code that differs from it.
            if (field == FID_WBS && request.blankOutlineWBS && !cell.empty()) {
                std::string outline;
                TaskFieldText(outline, task, FID_OUTLINE_NUMBER, FIELD_FORMAT_PLAIN, textRow);
                if (cell == outline)
                    cell.clear();
            }
            // The cut comes before quoting, so the closing quote survives, and doubled quotes may
            // make the written cell longer than the limit. Zero or less means no limit.
            if (request.maximumCellLength > 0)
                cell = Utf8Left(cell, static_cast<std::size_t>(request.maximumCellLength));
            WriteCell(out, cell, separator, request.projectColumns, request.lineBreaksAsVT);
        }
        out << "\r\n";
    }
    return true;
}

bool CProjectRecords::WriteTabDelimitedFile(bool useWorkingSet, const std::string& path, const CFieldSet& fields,
                                            const std::vector<std::int32_t>& rowList, bool includeSummaryRow,
                                            bool heading, bool typeMarkers, bool zeroResourceCosts,
                                            bool projectColumns, bool blankOutlineWBS, int projectDateFormat,
                                            int maximumCellLength, bool outlineIndent) const
{
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (!file)
        return false;
    TaskRowsTextRequest request;
    request.records = this;
    request.output = &file;
    request.fields = &fields;
    request.rowList = rowList;
    request.separator = U'\t';
    request.heading = heading;
    request.zeroResourceCosts = zeroResourceCosts;
    request.lineBreaksAsVT = false;
    // Working-set use is settled before endRow, which has to count the same list the rows are read
    // from.
    request.useWorkingSet = useWorkingSet && Rows().HasWorkingSetRows();
    // Row 0 is left out unless the summary row is wanted. Both bounds matter only while rowList is
    // empty.
    request.firstRow = includeSummaryRow ? 0 : 1;
    request.endRow = request.useWorkingSet ? Rows().WorkingSet().Rows().Count() : TaskList().GetTaskCount();
    request.typeMarkers = typeMarkers;
    request.projectColumns = projectColumns;
    request.blankOutlineWBS = blankOutlineWBS;
    request.projectDateFormat = projectDateFormat;
    request.maximumCellLength = maximumCellLength;
    request.outlineIndent = outlineIndent;
    const bool result = FormatTaskRowsAsText(request);
    // Buffered bytes are written here, so that a late failure, such as a full disk, shows in the
    // stream state tested next.
    file.flush();
    return result && static_cast<bool>(file);
}

void CProjectRecords::WriteTasksText(const CFieldSet& fields, std::ostream& output, const std::vector<int>& selected,
                                     char32_t separator, bool heading, bool lineBreaksAsVT, bool neutralFormats,
                                     const std::vector<TaskKey>* keepKeys,
                                     const std::vector<std::int32_t>* replacementNumbers)
{
    if (!TV_CHECK(!selected.empty()))
        return;
    CSavedDisplayFormats saved(*this, neutralFormats, CSavedDisplayFormats::ResourceSeparator::FromListSeparator);
    // Cell texts are built from the project's display settings, so neutral output means
    // overwriting those settings before the first block is formatted.
    if (neutralFormats) {
        Settings().DisplayCurrency() = CCurrencyType();
        CNumberType& numbers = Settings().DisplayNumbers();
        numbers.digits = 4;
        numbers.negativeOrder = 1;
        numbers.decimalSeparator = ".";
        numbers.thousandsSeparator.clear();
        numbers.negativeSign = "-";
        numbers.showEstimated = 1;
        numbers.useMonths = 1;
        numbers.SetUnitLanguage(9);
        Settings().SetDisplayListSeparator(U'\x07');
        Resources().SetDisplaySeparator(U'\x07');
        Settings().DisplayDates().noDateText.clear();
    }
    TaskRowsTextRequest request;
    request.records = this;
    request.output = &output;
    request.fields = &fields;
    request.separator = separator;
    request.lineBreaksAsVT = lineBreaksAsVT;
    request.outlineIndent = true;
    request.keepKeys = keepKeys;
    request.replacementNumbers = replacementNumbers;
    bool firstBlock = true;
    for (const int index : selected) {
        if (index < 0 || index >= TaskList().GetTaskCount())
            continue;
        const int level = GetTaskLevelAt(index);
        int end = index + 1;
        // The block ends at the first task that is not deeper than the selected one. With levels
        // 1, 2, 3, 2 and index 1 selected, end stops at 3, so tasks 1 and 2 are written. A
        // selected task inside another's block is written again.
        while (end < TaskList().GetTaskCount() && GetTaskLevelAt(end) > level)
            ++end;
        request.heading = heading && firstBlock;
        request.firstRow = index;
        request.endRow = end;
        // Each call takes its base level from its own first row, so indentation starts anew with
        // each block.
        FormatTaskRowsAsText(request);
        firstBlock = false;
    }
    // One null byte ends the whole text after the last block; an empty selection returns earlier
    // and writes nothing.
    output.put('\0');
}
