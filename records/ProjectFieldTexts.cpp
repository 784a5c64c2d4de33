/*
 * Turns task fields into display text. TaskFieldText does the formatting, branching on the field's
 * input type, and the lookups by outline index, key or row first find the task record and then
 * call it. Rows matter when a working set is shown, since group headers and outline positions then
 * depend on the row and not just the task. FormatTaskLabel builds a code and name on top of the
 * row lookup, and field sets reach TaskFieldText through a callback.
 */
#include "records/ProjectFieldTexts.h"
#include "records/ProjectCalendars.h"
#include "records/ProjectFields.h"
#include "records/ProjectResources.h"
#include "records/ProjectRows.h"
#include "records/ProjectSettings.h"
#include "records/ProjectSubprojects.h"
#include "records/ProjectTaskList.h"
#include "records/ProjectValueLists.h"
#include "records/FieldRules.h"

#include "fielddefs/FieldSet.h"
#include "structure/ValueList.h"
#include "values/ProjectLocale.h"
#include "values/TextHelpers.h"

#include <ctime>

// The display text of any field of any task.

namespace {

// These three formats tell TaskFieldText how to choose the text and are not style numbers for the
// formatters.
bool IsSpecialFormat(int format)
{
    return format == FIELD_FORMAT_STORED || format == FIELD_FORMAT_PLAIN || format == FIELD_FORMAT_NAME_WITH_CODE;
}

// Replaces a special format by style 0, so that it never reaches a formatter as if it were a style
// number.
int PlainFormat(int format) { return IsSpecialFormat(format) ? 0 : format; }

// Both ends are inclusive. Keys above the upper bound do not count as group headers.
bool IsGroupHeaderKey(TaskKey key) { return key >= kFirstDummyTaskKey && key <= 0x7FFFFFFFu; }

} // namespace

// In a linked project this holds for the task with key 0 and for each task that has a subproject
// text. A null task gives false. The calendar rules depend on it, both for read-only and for the
// default text.
bool CProjectFieldTexts::IsLinkedSubprojectTask(const CTaskData* task) const
{
    if (!m_parts.settings.IsLinkedToMsProject() || !task)
        return false;
    return task->UniqueId() == 0 || !task->GetText(FID_SUBPROJECT).empty();
}

// Formats a bare value with no task at hand. Only a text field with a value list changes it;
// otherwise the value comes back as it was given.
std::string CProjectFieldTexts::GetValueDisplayText(int field, const std::string& value, int format) const
{
    if (FieldValueType(field) == FT_TEXT) {
        if (const CValueList* list = m_parts.valueLists.FindValueList(field))
            return list->GetDisplayText(value, format);
    }
    return value;
}

// A task that is not in the outline yet (a new task's defaults) has no key: its place is not
// looked up, since a missing key makes the lookup index be built again, once per call.
int CProjectFieldTexts::OutlineIndexOfKey(TaskKey key) const
{
    return key == kNoTaskKey ? -1 : m_parts.taskList.FindTaskIndexByUid(key);
}

// The text is cleared first, so each early return below leaves it empty and nothing from a reused
// string survives. Pass -1 as the row when the task was not reached through one.
void CProjectFieldTexts::TaskFieldText(std::string& text, const CTaskData* task, int field, int format, int row) const
{
    text.clear();
    if (!task || (m_parts.settings.GetProjectKind() == 1 && !IsActivityProjectField(field)))
        return;
    // Swapped before the header handling and the switch, so both work with the field that the
    // settings name.
    if (field == FID_PROGRESS_FIELD)
        field = m_parts.settings.GetProgressField();

    const TaskKey key = task->UniqueId();
    // Group headers are not real tasks: their ids stay blank, and so do their outline fields
    // unless the text state asks for group outlines.
    if (m_parts.rows.HasWorkingSetRows() && IsGroupHeaderKey(key)) {
        if (field == FID_ID || field == FID_UNIQUE_ID)
            return;
        if ((field == FID_OUTLINE_LEVEL || field == FID_OUTLINE_NUMBER) && !m_textState.GroupRowOutline())
            return;
        if (field == FID_NAME && !m_parts.rows.WorkingSet().Rows().GroupFields().empty()) {
            const int level = row >= 0 ? m_parts.rows.GetRowLevel(row) : task->OutlineLevel();
            const std::vector<std::uint16_t>& groupFields = m_parts.rows.WorkingSet().Rows().GroupFields();
            // Levels count from 1 and entries from 0. With two group fields, level 2 picks entry
            // 1; a level of 0 or 3 falls outside and picks entry 0.
            const int entry = level >= 1 && level <= static_cast<int>(groupFields.size()) ? level - 1 : 0;
            const int groupField = groupFields[entry];
            const CValueList* list = m_parts.valueLists.FindValueList(groupField);
            // Switching the field makes the code below read and format the header's group field in
            // place of its name. This needs assignments on the header, or a name found in the
            // field's value list; otherwise the name stays.
            if ((GetFieldInputType(groupField, false) == FT_RESOURCE_LIST && !task->Assignments().empty()) ||
                (list && list->FindValue(task->GetText(FID_NAME)) >= 0))
                field = groupField;
        }
    }

    // Switches on the input type, not the value type, so a text field with a value list lands in
    // the list cases near the end. That is why the WBS fallback appears twice.
    switch (GetFieldInputType(field, false)) {
    case FT_TEXT:
        if (field == FID_NAME && key == 0) {
            text = m_parts.settings.GetTitle();
        } else if (field == FID_NAME && format == FIELD_FORMAT_NAME_WITH_CODE) {
            text = FormatTaskLabel(key, 1);
        } else if (field == FID_PROJECT) {
            text = m_parts.subprojects.GetTaskSubprojectName(task);
        } else if (field == FID_WBS) {
            text = task->GetText(FID_WBS);
            // An unset WBS falls back to the outline number kept in the task, then to one worked
            // out from its outline place. The stored format skips both, so the caller can tell an
            // unset code from a derived one.
            if (text.empty() && format != FIELD_FORMAT_STORED) {
                text = task->GetText(FID_OUTLINE_NUMBER);
                if (text.empty())
                    text = m_parts.rows.GetOutlineNumber(OutlineIndexOfKey(key));
            }
        } else if (field == FID_OUTLINE_NUMBER) {
            // With group outlines on, the number follows the row's place in the working set and
            // not the task's own outline.
            if (m_parts.rows.HasWorkingSetRows() && m_textState.GroupRowOutline()) {
                text = m_parts.rows.GetRowOutlineNumber(row);
            } else {
                text = task->GetText(FID_OUTLINE_NUMBER);
                if (text.empty())
                    text = m_parts.rows.GetOutlineNumber(OutlineIndexOfKey(key));
            }
        } else if (field == FID_TASK_RESOURCES) {
            text = task->Assignments();
        } else if (field == FID_CALENDAR) {
            text = task->GetText(FID_CALENDAR);
            // An unset calendar shows the default one, except in the stored format and for linked
            // subproject tasks, where it stays empty.
            if (text.empty() && format != FIELD_FORMAT_STORED && !IsLinkedSubprojectTask(task))
                text = m_parts.calendars.GetDefaultCalendarTextForKey(key);
        } else {
            text = task->GetText(field);
        }
        return;
    case FT_FLAG:
        text = m_parts.settings.DisplayNumbers().FormatBoolean(PlainFormat(format), task->GetFlag(field) != 0);
        return;
    case FT_DATE: {
        DateValue value = task->GetDate(field);
        // Only the stored format turns an empty date into empty text; with other formats the date
        // formatter decides what an empty date looks like.
        if (format == FIELD_FORMAT_STORED && value.IsEmpty())
            return;
        text = m_parts.settings.DisplayDates().FormatDateValue(IsSpecialFormat(format) ? 2 : format, value);
        return;
    }
    case FT_DURATION:
    case FT_WORK: {
        // Both types share this case, but the amount has to be read with the getter that matches
        // the field's type.
        const PackedDuration value =
            FieldValueType(field) == FT_WORK ? task->GetWork(field) : task->GetDuration(field);
        // A zero amount is left out of stored text but is written in every other format.
        if (format == FIELD_FORMAT_STORED && DurationAmount(value) == 0)
            return;
        text = m_parts.settings.DisplayNumbers().FormatDuration(value, PlainFormat(format));
        return;
    }
    case FT_COST: {
        CostValue value = task->GetCost(field);
        text = m_parts.settings.DisplayCurrency().FormatCurrency(value);
        return;
    }
    case FT_INTEGER: {
        int value = 0;
        // The page connector's number comes from the text state, not from the task.
        if (field == FID_PAGE_CONNECTOR)
            value = m_textState.PageConnectorValue();
        else if (field == FID_OUTLINE_LEVEL && m_parts.rows.HasWorkingSetRows() && m_textState.GroupRowOutline())
            value = m_parts.rows.GetRowLevel(row);
        else
            value = task->GetInteger(field);
        text = FormatNumberStyle(value, PlainFormat(format));
        return;
    }
    case FT_NUMBER:
        // The formatter takes a yes or no here, so every format other than 0 has the same effect.
        text = m_parts.settings.DisplayNumbers().FormatNumber(task->GetNumber(field), format != 0);
        return;
    case FT_ENUM:
        text = LocalizedEnumText(PlainFormat(format), GetFieldSlot(field), static_cast<int>(task->GetEnum(field)),
                                 m_parts.settings.DisplayNumbers().language);
        return;
    case FT_PERCENT:
        text = FormatPercentInt(task->GetPercent(field));
        return;
    case FT_RESOURCE_LIST:
        // The names and initials fields format the same assignments; the slot tells which of them
        // is wanted.
        text = m_parts.resources.FormatAssignment(task->Assignments(), GetFieldSlot(field),
                                                  m_parts.settings.DisplayNumbers());
        return;
    case FT_LINK_LIST:
        text = FormatLinkFieldText(key, m_parts.settings.DisplayNumbers(), field, format);
        return;
    case IT_VALUE_LIST:
    case IT_CODE_LIST: {
        text = task->GetText(field);
        // Stricter than the fallback in the text case: it also needs generated codes, an unlinked
        // project and a project kind other than 1.
        if (field == FID_WBS && text.empty() && m_parts.settings.GetGenerateWbsCodes() &&
            !m_parts.settings.IsLinkedToMsProject() && m_parts.settings.GetProjectKind() != 1 &&
            format != FIELD_FORMAT_STORED) {
            text = task->GetText(FID_OUTLINE_NUMBER);
            if (text.empty())
                text = m_parts.rows.GetOutlineNumber(OutlineIndexOfKey(key));
        }
        const int listFormat = format == FIELD_FORMAT_PLAIN ? 0 : format;
        // A format of 0 or below, and the plain one, leave the value as it is kept; a positive one
        // lets the value list choose its display. A WBS in stored format is never translated.
        if (listFormat > 0 && !(field == FID_WBS && format == FIELD_FORMAT_STORED)) {
            if (const CValueList* list = m_parts.valueLists.FindValueList(field))
                text = list->GetDisplayText(text, listFormat);
        }
        return;
    }
    default:
        return;
    }
}

// No row is passed, so a group header's level is taken from the task itself.
std::string CProjectFieldTexts::TaskFieldTextByIndex(int index, int field, int format) const
{
    std::string text;
    TaskFieldText(text, m_parts.taskList.GetTaskDataAt(index), field, format, -1);
    return text;
}

std::string CProjectFieldTexts::TaskFieldTextByUid(TaskKey key, int field) const
{
    return TaskFieldTextByIndex(m_parts.taskList.FindTaskIndexByUid(key), field, FIELD_FORMAT_PLAIN);
}

std::string CProjectFieldTexts::FormatTaskLabel(TaskKey key, int mode) const
{
    if (key == 0)
        return TaskFieldTextByUid(0, FID_NAME);
    const int row = m_parts.rows.FindRowOfTaskKey(key);
    // A task that is in no row at the moment gets an empty label, not its bare name.
    if (row < 0)
        return {};
    std::string label;
    if (mode != 0) {
        if (m_parts.rows.HasWorkingSetRows()) {
            const int codeField = m_parts.rows.GetHierarchyCodeField();
            if (codeField != FID_BLANK)
                label = GetRowFieldText(row, codeField, mode == 1 ? 0 : 4);
        } else {
            int codeField = m_parts.rows.WorkingSet().Rows().OutlineField();
            // With generated WBS codes in an unlinked project, field 16 takes the place of the
            // outline number as the code.
            if (codeField == FID_OUTLINE_NUMBER && m_parts.settings.GetGenerateWbsCodes() &&
                !m_parts.settings.IsLinkedToMsProject())
                codeField = 16;
            if (mode == 1) {
                label = GetRowFieldText(row, codeField, 0);
            } else {
                label = GetRowFieldText(row, codeField, 4);
                // Keeps what follows the last dot; a code without a dot stays whole.
                const std::size_t dot = label.rfind('.');
                if (dot != std::string::npos)
                    label.erase(0, dot + 1);
            }
        }
    }
    if (!label.empty())
        label += ' ';
    // The plain format matters: the name-with-code format would make TaskFieldText call back into
    // this method without end.
    label += GetRowFieldText(row, FID_NAME, FIELD_FORMAT_PLAIN);
    return label;
}

std::string CProjectFieldTexts::GetTaskNavigatorLabel(TaskKey key) const
{
    return FormatTaskLabel(key, m_parts.settings.GetNavigatorCodes());
}

// Tasks of the project itself show the project calendar; a subproject's tasks would show the
// calendar of their own plan, but no subproject can be inserted yet.
std::string CProjectFieldTexts::GetDefaultCalendarText(int row) const
{
    // A negative row stands for no task, and the calendars are then asked with kNoTaskKey.
    const TaskKey key = row >= 0 ? m_parts.rows.GetRowTaskKey(row) : kNoTaskKey;
    return m_parts.calendars.GetDefaultCalendarTextForKey(key);
}

// Hands the row on to TaskFieldText, which needs it for levels and outline numbers in a working
// set. A row without a task gives empty text.
std::string CProjectFieldTexts::GetRowFieldText(int row, int field, int format) const
{
    std::string text;
    const CTaskData* task = m_parts.rows.GetRowTaskRecord(row);
    if (task)
        TaskFieldText(text, task, field, format, row);
    return text;
}

std::string CProjectFieldTexts::FormatFieldSetText(const CFieldSet& fields, const CTaskData* task, int row) const
{
    // The field set stores formats as unsigned, so they are cast back to int before TaskFieldText
    // compares them with the special ones.
    return fields.FormatTaskText(task, [this, row](const CTaskData& record, int field, unsigned format) {
        std::string text;
        TaskFieldText(text, &record, field, static_cast<int>(format), row);
        return text;
    });
}

std::string CProjectFieldTexts::GetRowFormattedText(int row, const CFieldSet& fields) const
{
    const CTaskData* task = m_parts.rows.GetRowTaskRecord(row);
    return task ? FormatFieldSetText(fields, task, row) : std::string();
}
