/*
 * Walks the tasks of an opened text file one logical line at a time and turns the current line
 * into tab-separated fields. Reading forward goes through RewindTaskFile and NextTaskLine, which
 * count accepted lines in m_currentLineTask; random access goes through LoadTaskLine, which seeks
 * to the offset stored in the task. Both read through ReadTaskLine and leave the converted text in
 * m_currentLine. In m_currentLineTask, -1 means before the first task and -2 means the pass has
 * ended. ParseImportHeadings works separately on a heading line already split by tabs and derives
 * columns, aliases and grouping from it.
 */
#include "records/ProjectRecords.h"

#include "records/values/ProjectLocale.h"

#include "platform/core/LogTarget.h"
#include "records/StructureEdits.h"
#include "records/values/TextHelpers.h"
#include "records/values/Utf8.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <system_error>

void CProjectRecords::SLineFileCloser::operator()(std::FILE* file) const
{
    if (file)
        std::fclose(file);
}

namespace {

// Whether the text holds the separator's bytes at pos.
bool SeparatorAt(const std::string& text, std::size_t pos, const std::string& separator)
{
    // An empty separator must not match: comparing zero bytes succeeds at any position, and the
    // scan in ReplaceCharOutsideQuotes would then stop advancing.
    return !separator.empty() && text.compare(pos, separator.size(), separator) == 0;
}

// Reads one physical line without its line feed; false when nothing is left.
bool ReadPhysicalLine(std::FILE* file, std::string& line)
{
    line.clear();
    int c = std::getc(file);
    if (c == EOF)
        return false;
    while (c != EOF && c != '\n') {
        line.push_back(static_cast<char>(c));
        c = std::getc(file);
    }
    return true;
}

// The leading decimal number of an MPX record line.
int LeadingRecordNumber(const std::string& line) { return std::atoi(line.c_str()); }

} // namespace

std::string GetTabField(int n, const std::string& line) { return NthPiece(line, n, '\t'); }

int FindWordIndex(const std::vector<std::uint16_t>& array, std::uint16_t value)
{
    const auto it = std::find(array.begin(), array.end(), value);
    return it == array.end() ? -1 : static_cast<int>(it - array.begin());
}

// Quotes: outside a quoted stretch a quoting character opens one; inside, a doubled quoting
// character is one literal quoting character and a single one closes the stretch. So an empty
// quoted field is empty, and four quoting characters in a row give one.
int ReplaceCharOutsideQuotes(std::string& text, char32_t separator, char32_t quote)
{
    if (text.empty())
        return 0;
    const std::string separatorText = Utf8Encode(separator);
    const std::string quoteText = Utf8Encode(quote);
    std::string out;
    out.reserve(text.size());
    int fields = 1;
    bool inQuotes = false;
    std::size_t pos = 0;
    while (pos < text.size()) {
        // Carriage returns are dropped everywhere, inside quotes too, so the CR of a CRLF ending
        // never reaches the last field.
        if (text[pos] == '\r') {
            ++pos;
            continue;
        }
        if (SeparatorAt(text, pos, quoteText)) {
            pos += quoteText.size();
            if (!inQuotes) {
                inQuotes = true;
            } else if (SeparatorAt(text, pos, quoteText)) {
                pos += quoteText.size();
                out += quoteText;
            } else {
                inQuotes = false;
            }
            continue;
        }
        // Tested before the tab rule below, so a tab that is itself the separator still splits.
        // With comma and double quote, a,"b,c" becomes a, a tab, then b,c and the result is 2.
        if (!inQuotes && SeparatorAt(text, pos, separatorText)) {
            pos += separatorText.size();
            out.push_back('\t');
            ++fields;
            continue;
        }
        // A tab that does not separate fields is data and becomes a blank.
        out.push_back(text[pos] == '\t' ? ' ' : text[pos]);
        ++pos;
    }
    text = std::move(out);
    return fields;
}

bool CProjectRecords::OpenTaskLineFile(const std::string& path, int kind, bool temporary)
{
    CloseTaskLineFile();
    std::FILE* file = std::fopen(path.c_str(), "rbe"); // "e": close-on-exec
    if (!file)
        return false;
    m_lineFile.reset(file);
    m_lineFileKind = kind;
    // Only a temporary file's path is remembered. CloseTaskLineFile deletes whatever path it finds
    // here, so a file that has to survive must not be stored.
    if (temporary)
        m_lineFilePath = path;
    m_currentLineTask = -1;
    m_currentLine.clear();
    m_lastLinePosition = 0;
    return true;
}

void CProjectRecords::CloseTaskLineFile()
{
    m_lineFile.reset();
    if (!m_lineFilePath.empty()) {
        std::error_code ignored;
        std::filesystem::remove(m_lineFilePath, ignored);
        m_lineFilePath.clear();
    }
    // Offsets point into the file just closed; left in place, they would make LoadTaskLine seek to
    // unrelated bytes in the next one.
    for (CTaskData* task : m_taskPool) {
        if (task)
            task->m_lineOffset = -1;
    }
}

// A logical line ends with the physical line that leaves no quoted stretch open; the count of
// double quotes tells, whatever the file's quoting character is.
bool CProjectRecords::ReadTaskLine()
{
    m_currentLine.clear();
    if (!m_lineFile)
        return false;
    std::FILE* file = m_lineFile.get();
    m_lastLinePosition = static_cast<std::int64_t>(ftello(file));
    std::string physical;
    if (!ReadPhysicalLine(file, physical))
        return false;
    m_currentLine = physical;
    std::size_t quotes = static_cast<std::size_t>(std::count(physical.begin(), physical.end(), '"'));
    // A doubled quote adds two and leaves the parity alone. A line with one quote is joined to the
    // next; if that holds one more, the count is 2 and the record is complete. An unclosed quote
    // runs to the end of the file.
    while (quotes % 2 == 1 && ReadPhysicalLine(file, physical)) {
        m_currentLine += '\n';
        m_currentLine += physical;
        quotes += static_cast<std::size_t>(std::count(physical.begin(), physical.end(), '"'));
    }
    // A blank line gives false just as the end of the file does, so NextTaskLine ends its pass
    // there.
    return !(m_currentLine.empty() || m_currentLine == "\r");
}

// The whole logical line at the task's offset, so that a field with line breaks is not cut.
bool CProjectRecords::LoadTaskLine(int index)
{
    if (index < 0 || index >= GetTaskCount())
        return false;
    if (index == m_currentLineTask)
        return true;
    m_currentLineTask = index;
    const CTaskData* task = m_tasks[index];
    // A task without a stored offset, or a call with no file open, gets an empty current line and
    // still counts as success.
    if (task && task->m_lineOffset >= 0 && m_lineFile) {
        if (fseeko(m_lineFile.get(), static_cast<off_t>(task->m_lineOffset), SEEK_SET) != 0 || !ReadTaskLine())
            return false;
        ReplaceCharOutsideQuotes(m_currentLine, m_fieldSeparator, m_quoteCharacter);
    } else {
        m_currentLine.clear();
    }
    return true;
}

bool CProjectRecords::RewindTaskFile()
{
    if (m_currentLineTask == 0)
        return true;
    if (m_lineFile)
        std::rewind(m_lineFile.get());
    // Back to -1 so that NextTaskLine counts the first accepted line as task 0, and so that an
    // ended pass (-2) can start again. For kind 1 the first logical line is consumed here and gets
    // no task index.
    m_currentLineTask = -1;
    if (m_lineFileKind == 1)
        ReadTaskLine();
    return NextTaskLine();
}

bool CProjectRecords::NextTaskLine()
{
    // Once -2 is set, further calls fail without touching the file until something sets another
    // position, such as RewindTaskFile.
    if (m_currentLineTask == -2 || m_lineFieldIds.empty()) {
        m_currentLineTask = -2;
        return false;
    }
    while (ReadTaskLine()) {
        // Skipped lines do not advance m_currentLineTask, so task indexes count accepted lines
        // only; in kind 2 those begin with 70.
        if (m_lineFileKind == 2 && LeadingRecordNumber(m_currentLine) != 70)
            continue;
        // IsEmptyLevelLine picks its column by tabs, so the separators have to be converted first.
        ReplaceCharOutsideQuotes(m_currentLine, m_fieldSeparator, m_quoteCharacter);
        if (IsEmptyLevelLine())
            continue;
        ++m_currentLineTask;
        return true;
    }
    m_currentLineTask = -2;
    return false;
}

bool CProjectRecords::LoadFirstChildLine()
{
    const int index = m_currentLineTask;
    if (index < 0 || index + 1 >= GetTaskCount() || GetTaskLevelAt(index + 1) <= GetTaskLevelAt(index))
        return false;
    return LoadTaskLine(index + 1);
}

bool CProjectRecords::LoadNextSiblingLine()
{
    const int next = FindNextSiblingTask(m_currentLineTask);
    return next >= 0 && LoadTaskLine(next);
}

std::int32_t CProjectRecords::GetTaskLineOffsetAt(int index) const
{
    const CTaskData* task = GetTaskDataAt(index);
    return task ? task->m_lineOffset : -1;
}

bool CProjectRecords::IsEmptyLevelLine() const
{
    const int column = FindWordIndex(m_lineFieldIds, FID_OUTLINE_LEVEL);
    return column >= 0 && GetTabField(column, m_currentLine).empty();
}

namespace {

// A grouping field of the import duplicates an earlier one: the same field, or one of the
// resource fields that group alike (names, initials, group).
bool IsDuplicateGroupField(int earlier, int later)
{
    if (earlier == later)
        return true;
    if (earlier == 49)
        return later == 50 || later == 113;
    if (earlier == 50)
        return later == 49 || later == 113;
    return false;
}

} // namespace

void CProjectRecords::ParseImportHeadings(const std::string& line, int count, std::vector<int>& fieldIds,
                                          int& firstPlus, int& firstMinus)
{
    m_importHasHeadings = 1;
    firstPlus = firstMinus = -1;
    m_importGroupFields.clear();
    m_importGrouped = 0;
    count = std::max(0, count);
    fieldIds.assign(static_cast<std::size_t>(count), -1);
    std::vector<int> orders(static_cast<std::size_t>(count), 0);

    for (int d = 0; d < count; ++d) {
        std::string title = GetTabField(d, line);
        std::string alias;
        std::string order;
        // A heading may read Cost [Budget;2+]: title Cost, alias Budget, grouping order 2 and a
        // plus mark. The last opening bracket and the last semicolon split it, so earlier ones
        // stay part of the title or the alias.
        const std::size_t open = title.rfind('[');
        if (!title.empty() && title.back() == ']' && open != std::string::npos) {
            const std::string option = title.substr(open + 1, title.size() - open - 2);
            title.erase(open);
            const std::size_t semicolon = option.rfind(';');
            if (semicolon != std::string::npos) {
                alias = option.substr(0, semicolon);
                order = option.substr(semicolon + 1);
            } else {
                alias = option;
            }
        }
        title = TrimWhiteSpace(title);
        alias = TrimWhiteSpace(alias);
        bool plus = false;
        bool minus = false;
        if (const std::size_t star = order.rfind('*'); star != std::string::npos) {
            m_importAsterisk = 1;
            order.erase(star);
        }
        if (const std::size_t at = order.find('+'); at != std::string::npos) {
            plus = true;
            order.erase(at);
        }
        if (const std::size_t at = order.find('-'); at != std::string::npos) {
            minus = true;
            order.erase(at);
        }
        const int groupOrder = std::atoi(order.c_str());

        int field = -1;
        for (std::size_t i = 0; i < m_aliasFieldIds.size() && i < m_aliasTexts.size(); ++i) {
            if (EqualNoCase(m_aliasTexts[i], title)) {
                field = m_aliasFieldIds[i];
                break;
            }
        }
        if (field < 0)
            field = FindFieldByAlias(title);
        // An unknown column keeps -1 and order 0, so it holds its place in the list but does not
        // join the grouping.
        fieldIds[static_cast<std::size_t>(d)] = field;
        if (field < 0)
            continue;
        orders[static_cast<std::size_t>(d)] = groupOrder;
        if (!alias.empty())
            SetFieldAlias(alias, field);
        else
            RemoveFieldAlias(field);
        if (plus && firstPlus < 0)
            firstPlus = d;
        if (minus && firstMinus < 0)
            firstMinus = d;
    }

    const auto hasColumn = [&](int field) { return std::find(fieldIds.begin(), fieldIds.end(), field) != fieldIds.end(); };
    if (!hasColumn(16)) {
        const auto it = std::find(fieldIds.begin(), fieldIds.end(), 102);
        if (it != fieldIds.end())
            *it = 16;
    }

    // Takes the smallest order left on each round and sets it to 0 as used; the strict comparison
    // lets the leftmost column win a tie. Orders 0, 2, 1 give column 2, then column 1.
    for (;;) {
        int best = -1;
        for (int d = 0; d < count; ++d) {
            if (orders[static_cast<std::size_t>(d)] != 0 &&
                (best < 0 || orders[static_cast<std::size_t>(d)] < orders[static_cast<std::size_t>(best)]))
                best = d;
        }
        if (best < 0)
            break;
        m_importGroupFields.push_back(static_cast<std::uint16_t>(fieldIds[static_cast<std::size_t>(best)]));
        m_importGrouped = 1;
        orders[static_cast<std::size_t>(best)] = 0;
    }
    if (m_importGroupFields.size() == 1 && m_importGroupFields[0] == FID_OUTLINE_LEVEL)
        m_importGroupFields[0] = 102;

    // The last field escapes the type test, so a single grouping field stays whatever its type.
    // After an erase i stays put, because the next field has moved into its place.
    for (std::size_t i = 0; i + 1 < m_importGroupFields.size();) {
        const int field = m_importGroupFields[i];
        const FieldTypeCode type = FieldValueType(field);
        if (type != FT_TEXT && type != FT_RESOURCE_LIST) {
            m_importGroupFields.erase(m_importGroupFields.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        // Runs from the end so that an erase shifts only fields already compared.
        for (std::size_t k = m_importGroupFields.size() - 1; k > i; --k) {
            if (IsDuplicateGroupField(field, m_importGroupFields[k]))
                m_importGroupFields.erase(m_importGroupFields.begin() + static_cast<std::ptrdiff_t>(k));
        }
        ++i;
    }

    // A list that is still empty means no column had an order, as the loop above keeps at least
    // one field. The fallbacks leave m_importGrouped at 0.
    if (m_importGroupFields.empty() && firstPlus >= 0 && firstMinus >= 0)
        m_importGroupFields.push_back(102);
    if (m_importGroupFields.empty() && (hasColumn(16) || hasColumn(FID_OUTLINE_LEVEL)))
        m_importGroupFields.push_back(102);
}
