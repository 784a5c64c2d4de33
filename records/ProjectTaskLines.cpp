/*
 * Walks the lines of a task file in step with the task list, and interprets the heading line of a
 * text import. One line is current at a time, and m_currentLineTask says whose it is: a task
 * index, -1 before the first task, or -2 once the walk has ended. Lines are reached in sequence by
 * rewinding and stepping, or directly through the offset kept in each task. The heading parser
 * works on the text it is given and leaves its results in the output arguments, the import members
 * and the field aliases.
 */
#include "records/ProjectTaskLines.h"

#include "values/ProjectLocale.h"

#include "platform/LogTarget.h"
#include "records/TextPieces.h"
#include "values/TextHelpers.h"
#include "values/Utf8.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace {

// The leading decimal number of an MPX record line.
int LeadingRecordNumber(const std::string& line) { return std::atoi(line.c_str()); }

} // namespace

bool CProjectTaskLines::OpenTaskLineFile(const std::string& path, int kind, bool temporary)
{
    // Closing first also resets the line offsets of all tasks, since offsets into the previous
    // file mean nothing in the new one.
    CloseTaskLineFile();
    if (!m_taskLines.Open(path, kind, temporary))
        return false;
    m_currentLineTask = -1;
    return true;
}

void CProjectTaskLines::CloseTaskLineFile()
{
    m_taskLines.Close();
    // The pool is walked and not the outline, so records that are in no outline position lose
    // their offset too.
    for (const auto& task : m_taskList.TaskPool())
        task->SetLineOffset(-1);
}

// The whole logical line at the task's offset, so that a field with line breaks is not cut.
bool CProjectTaskLines::LoadTaskLine(int index)
{
    if (index < 0 || index >= m_taskList.GetTaskCount())
        return false;
    // The line is already current, so it is not read again. Code that moves the file by other
    // means must keep m_currentLineTask in step.
    if (index == m_currentLineTask)
        return true;
    m_currentLineTask = index;
    const CTaskData* task = m_taskList.Tasks()[index];
    if (task && task->LineOffset() >= 0 && m_taskLines.IsOpen())
        return m_taskLines.ReadLineAt(task->LineOffset());
    // A task without a line in an open file counts as loaded with an empty line, so the line of
    // the previous task cannot be taken for its own.
    m_taskLines.SetCurrentLine(std::string());
    return true;
}

bool CProjectTaskLines::RewindTaskFile()
{
    if (m_currentLineTask == 0)
        return true;
    m_taskLines.Rewind();
    // Stepping raises the index before it returns, so starting from -1 makes the first task line
    // index 0. This also leaves the ended state -2.
    m_currentLineTask = -1;
    // In this kind one line comes before the tasks and must be consumed, or it would be counted as
    // task 0.
    if (m_taskLines.Kind() == 1)
        m_taskLines.ReadLine();
    return NextTaskLine();
}

bool CProjectTaskLines::NextTaskLine()
{
    // The ended state lasts until the file is rewound, reopened or a line is loaded by index.
    // Without field ids the columns have no meaning, so the walk ends at once.
    if (m_currentLineTask == -2 || m_taskLines.FieldIds().empty()) {
        m_currentLineTask = -2;
        return false;
    }
    while (m_taskLines.ReadLine()) {
        // A line that does not begin with a number yields 0 and is skipped like the other record
        // types.
        if (m_taskLines.Kind() == 2 && LeadingRecordNumber(m_taskLines.CurrentLine()) != 70)
            continue;
        m_taskLines.SplitCurrentLine();
        // Skipped lines do not raise the index, so it counts only lines that stand for a task.
        if (IsEmptyLevelLine())
            continue;
        ++m_currentLineTask;
        return true;
    }
    m_currentLineTask = -2;
    return false;
}

bool CProjectTaskLines::LoadFirstChildLine()
{
    const int index = m_currentLineTask;
    // Any deeper level on the next task is accepted, even one that skips a level, unlike
    // FindFirstChildTask, which wants exactly one level more.
    if (index < 0 || index + 1 >= m_taskList.GetTaskCount() || m_taskList.GetTaskLevelAt(index + 1) <= m_taskList.GetTaskLevelAt(index))
        return false;
    return LoadTaskLine(index + 1);
}

bool CProjectTaskLines::LoadNextSiblingLine()
{
    const int next = m_taskList.FindNextSiblingTask(m_currentLineTask);
    return next >= 0 && LoadTaskLine(next);
}

std::int32_t CProjectTaskLines::GetTaskLineOffsetAt(int index) const
{
    const CTaskData* task = m_taskList.GetTaskDataAt(index);
    return task ? task->LineOffset() : -1;
}

bool CProjectTaskLines::IsEmptyLevelLine() const
{
    const int column = FindWordIndex(m_taskLines.FieldIds(), FID_OUTLINE_LEVEL);
    // Without an outline level column nothing counts as empty, so no line is skipped for this
    // reason.
    return column >= 0 && GetTabField(column, m_taskLines.CurrentLine()).empty();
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

// A heading has the form title[alias;order], where order is a number followed by optional marks.
// For example, Text1[Phase;2+] gives the title Text1, the alias Phase, grouping order 2 and a
// plus. Without a semicolon the whole bracket is the alias.
void CProjectTaskLines::ParseImportHeadings(const std::string& line, int count, std::vector<int>& fieldIds,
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
        // Each mark cuts off everything from itself onwards, so the number has to come first: 2+
        // gives order 2, while +2 gives 0, which means no grouping.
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
        const std::vector<std::uint16_t>& aliasFieldIds = m_fieldTitles.AliasFieldIds();
        const std::vector<std::string>& aliasTexts = m_fieldTitles.AliasTexts();
        // The alias table is searched before the general look-up, so a title that matches a
        // current alias resolves to that alias's field.
        for (std::size_t i = 0; i < aliasFieldIds.size() && i < aliasTexts.size(); ++i) {
            if (EqualNoCase(aliasTexts[i], title)) {
                field = aliasFieldIds[i];
                break;
            }
        }
        if (field < 0)
            field = m_fieldTitles.FindFieldByAlias(title);
        fieldIds[static_cast<std::size_t>(d)] = field;
        // An unknown column keeps field -1 and order 0, so it takes no part in the grouping below.
        if (field < 0)
            continue;
        orders[static_cast<std::size_t>(d)] = groupOrder;
        // The headings decide the aliases: a column without one loses the alias its field had
        // before.
        if (!alias.empty())
            m_fieldTitles.SetFieldAlias(alias, field);
        else
            m_fieldTitles.RemoveFieldAlias(field);
        if (plus && firstPlus < 0)
            firstPlus = d;
        if (minus && firstMinus < 0)
            firstMinus = d;
    }

    const auto hasColumn = [&](int field) {
        return std::find(fieldIds.begin(), fieldIds.end(), field) != fieldIds.end();
    };
    // The first outline number column stands in only when the import has no WBS column of its own.
    if (!hasColumn(FID_WBS)) {
        const auto it = std::find(fieldIds.begin(), fieldIds.end(), FID_OUTLINE_NUMBER);
        if (it != fieldIds.end())
            *it = 16;
    }

    for (;;) {
        int best = -1;
        for (int d = 0; d < count; ++d) {
            // The lowest non-zero order is taken in each round and then set to 0, and on a tie the
            // left column wins. Orders 2, 0, 1, 2 pick columns 2, 0 and 3.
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

    // The loop stops before the last entry, so the final grouping field is kept whatever its type,
    // and a list that had entries does not become empty.
    for (std::size_t i = 0; i + 1 < m_importGroupFields.size();) {
        const int field = m_importGroupFields[i];
        const FieldTypeCode type = FieldValueType(field);
        if (type != FT_TEXT && type != FT_RESOURCE_LIST) {
            m_importGroupFields.erase(m_importGroupFields.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        // Going backwards keeps the positions still to be visited valid after an erase.
        for (std::size_t k = m_importGroupFields.size() - 1; k > i; --k) {
            if (IsDuplicateGroupField(field, m_importGroupFields[k]))
                m_importGroupFields.erase(m_importGroupFields.begin() + static_cast<std::ptrdiff_t>(k));
        }
        ++i;
    }

    // These fallbacks leave m_importGrouped at 0, which tells them apart from grouping asked for
    // by order numbers.
    if (m_importGroupFields.empty() && firstPlus >= 0 && firstMinus >= 0)
        m_importGroupFields.push_back(FID_OUTLINE_NUMBER);
    if (m_importGroupFields.empty() && (hasColumn(FID_WBS) || hasColumn(FID_OUTLINE_LEVEL)))
        m_importGroupFields.push_back(FID_OUTLINE_NUMBER);
}

void CProjectTaskLines::SwapContents(CProjectTaskLines& other)
{
    // File and current index move together. The line offsets live in the task records, so the task
    // lists have to be swapped as well for the offsets to match their file.
    std::swap(m_taskLines, other.m_taskLines);
    std::swap(m_currentLineTask, other.m_currentLineTask);
    m_importGroupFields.swap(other.m_importGroupFields);
    std::swap(m_importGrouped, other.m_importGrouped);
    std::swap(m_importHasHeadings, other.m_importHasHeadings);
    std::swap(m_importAsterisk, other.m_importAsterisk);
}
