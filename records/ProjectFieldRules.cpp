/*
 * Decides which task fields can be edited, what kind of input they take and which roll up,
 * starting from constant tables of field ids. The free functions look only at a field id, its
 * value type and the few flags passed in, while the CProjectFieldTexts methods add the state of
 * the project: its settings, rows, tasks and value lists. A question about a row goes through
 * IsRowFieldReadOnly, which turns the row into an outline index, then to IsTaskFieldReadOnly,
 * which leaves what it can't settle to the settings. SetResourceFieldFromText both stores resource
 * edits and, with apply off, serves the read-only test as a trial run.
 */
#include "records/ProjectFieldTexts.h"
#include "records/ProjectAssignments.h"
#include "records/ProjectFields.h"
#include "records/ProjectResources.h"
#include "records/ProjectRows.h"
#include "records/ProjectSettings.h"
#include "records/ProjectTaskList.h"
#include "records/ProjectValueLists.h"
#include "records/FieldChoices.h"
#include "records/FieldRules.h"

#include "fielddefs/FieldSet.h"
#include "platform/LogTarget.h"
#include "structure/ValueList.h"
#include "values/ProjectLocale.h"

#include <algorithm>
#include <initializer_list>

// Which fields a user may change, what kind of input they take and which roll up to summaries.

namespace {

// A set of field ids written as single ids and inclusive ranges.
class FieldIdSet
{
public:
    // Both ends belong to the range, so a single field is written with the same id twice. The ends
    // must be given in the numeric order of the ids: a range whose last is below its first matches
    // nothing.
    struct Range {
        int first, last;
    };
    // Ranges may come in whatever order and may overlap, since Contains only asks whether one of
    // them holds the field.
    FieldIdSet(std::initializer_list<Range> ranges) : m_ranges(ranges) {}
    bool Contains(int field) const
    {
        return std::any_of(m_ranges.begin(), m_ranges.end(),
                           [field](const Range& r) { return field >= r.first && field <= r.last; });
    }

private:
    std::vector<Range> m_ranges;
};

// A range takes in every id numbered between its ends, not just the two that are named, so check
// the numeric neighbours before widening one or giving a new field an id inside it.
const FieldIdSet kTaskInfoDialogFields{{FID_WORK, FID_WORK},
                                       {FID_COST, FID_COST},
                                       {FID_NOTES, FID_CONSTRAINT_DATE},
                                       {FID_DURATION, FID_DURATION},
                                       {FID_PERCENT_COMPLETE, FID_PERCENT_COMPLETE},
                                       {FID_START, FID_FINISH},
                                       {FID_RESOURCE_NAMES, FID_RESOURCE_INITIALS},
                                       {FID_FLAG1, FID_FLAG10},
                                       {FID_RESOURCE_GROUP, FID_RESOURCE_GROUP},
                                       {FID_HYPERLINK, FID_HYPERLINK},
                                       {FID_HYPERLINK_HREF, FID_HYPERLINK_HREF},
                                       {FID_FLAG11, FID_FLAG20},
                                       {FID_CALENDAR, FID_CALENDAR}};
// Read only through IsScheduleDependentField. None of the read-only tests below looks at it, so
// adding a field here does not lock it.
const FieldIdSet kScheduleDependentFields{{FID_BASELINE_WORK, FID_REMAINING_COST},
                                          {FID_CONSTRAINT_TYPE, FID_CONSTRAINT_DATE},
                                          {FID_DELAY, FID_TOTAL_SLACK},
                                          {FID_PRIORITY, FID_PRIORITY},
                                          {FID_BASELINE_DURATION, FID_RESOURCE_INITIALS},
                                          {FID_UNIQUE_ID_PREDECESSORS, FID_UNIQUE_ID_SUCCESSORS},
                                          {FID_RESUME, FID_RESUME_NO_EARLIER_THAN},
                                          {FID_CONFIRMED, FID_UPDATE_NEEDED},
                                          {FID_TYPE, FID_FIXED_COST_ACCRUAL},
                                          {FID_RESPONSE_PENDING, FID_WORK_CONTOUR},
                                          {FID_COST_RATE_TABLE, FID_PRELEVELED_FINISH},
                                          {FID_CALENDAR, FID_CALENDAR}};
// IsExtraWritableField refuses all of these. FID_NOTES is among them, but for a task at an outline
// index IsTaskFieldReadOnly decides on the notes by itself, from the state of that task's notes.
const FieldIdSet kAlwaysReadOnlyFields{{FID_WORK_VARIANCE, FID_WORK_VARIANCE},
                                       {FID_COST_VARIANCE, FID_COST_VARIANCE},
                                       {FID_NOTES, FID_NOTES},
                                       {FID_CRITICAL, FID_CRITICAL},
                                       {FID_FREE_SLACK, FID_ID},
                                       {FID_DURATION_VARIANCE, FID_DURATION_VARIANCE},
                                       {FID_EARLY_START, FID_LATE_FINISH},
                                       {FID_START_VARIANCE, FID_FINISH_VARIANCE},
                                       {FID_OUTLINE_LEVEL, FID_UNIQUE_ID},
                                       {FID_SUMMARY, FID_SUMMARY},
                                       {FID_OUTLINE_NUMBER, FID_OUTLINE_NUMBER},
                                       {FID_RESOURCE_GROUP, FID_RESOURCE_GROUP},
                                       {FID_WORK_CONTOUR, FID_WORK_CONTOUR},
                                       {FID_COST_RATE_TABLE, FID_COST_RATE_TABLE},
                                       {FID_WBS_PREDECESSORS, FID_WBS_SUCCESSORS},
                                       {FID_SV_PERCENT, FID_CV_PERCENT},
                                       {FID_BLANK, FID_BLANK}};
// Exceptions to the type test in IsRollupField: a field listed here is turned down before its type
// is looked at.
const FieldIdSet kNotRollupFields{{FID_WORK, FID_ACTUAL_WORK},
                                  {FID_REMAINING_WORK, FID_FIXED_COST},
                                  {FID_REMAINING_COST, FID_REMAINING_COST},
                                  {FID_CONSTRAINT_DATE, FID_CONSTRAINT_DATE},
                                  {FID_FREE_SLACK, FID_TOTAL_SLACK},
                                  {FID_BASELINE_DURATION, FID_DURATION},
                                  {FID_REMAINING_DURATION, FID_REMAINING_DURATION},
                                  {FID_START, FID_BASELINE_FINISH}};
// Serves kind 0 in a linked project. IsExtraWritableField asks with kind 0 too, so a change here
// alters both answers.
const FieldIdSet kReadOnlyLinkedTask{{FID_REMAINING_COST, FID_SV},
                                     {FID_NOTES, FID_NOTES},
                                     {FID_CRITICAL, FID_CRITICAL},
                                     {FID_FREE_SLACK, FID_TOTAL_SLACK},
                                     {FID_SUBPROJECT, FID_SUBPROJECT},
                                     {FID_EARLY_START, FID_LATE_FINISH},
                                     {FID_CV, FID_PROJECT},
                                     {FID_CREATED, FID_SHEET_NOTES},
                                     {FID_OBJECTS, FID_LINKED_FIELDS},
                                     {FID_CONFIRMED, FID_UPDATE_NEEDED},
                                     {FID_ACWP, FID_ACWP},
                                     {FID_RECURRING, FID_RECURRING},
                                     {FID_OVERTIME_WORK, FID_REMAINING_OVERTIME_COST},
                                     {FID_INDICATORS, FID_INDICATORS},
                                     {FID_ASSIGNMENT, FID_EXTERNAL_TASK},
                                     {FID_RESPONSE_PENDING, FID_LEVELING_CAN_SPLIT},
                                     {FID_RESOURCE_PHONETICS, FID_ASSIGNMENT_UNITS},
                                     {FID_PRELEVELED_START, FID_PRELEVELED_FINISH},
                                     {FID_STATUS, FID_STATUS}};
// Serves kind 1 in a linked project. It is a complete list of its own and is not added to the kind
// 0 table, so a field that must be locked for both has to stand in both.
const FieldIdSet kReadOnlyLinkedSummary{{FID_WORK, FID_WORK},
                                        {FID_REMAINING_WORK, FID_COST},
                                        {FID_ACTUAL_COST, FID_ACTUAL_COST},
                                        {FID_REMAINING_COST, FID_SV},
                                        {FID_NOTES, FID_NOTES},
                                        {FID_CRITICAL, FID_TOTAL_SLACK},
                                        {FID_SUBPROJECT, FID_SUBPROJECT},
                                        {FID_ACTUAL_DURATION, FID_DURATION},
                                        {FID_REMAINING_DURATION, FID_PERCENT_COMPLETE},
                                        {FID_START, FID_ACTUAL_FINISH},
                                        {FID_CV, FID_PROJECT},
                                        {FID_CREATED, FID_SHEET_NOTES},
                                        {FID_OBJECTS, FID_STOP},
                                        {FID_CONFIRMED, FID_UPDATE_NEEDED},
                                        {FID_ACWP, FID_REMAINING_OVERTIME_COST},
                                        {FID_INDICATORS, FID_INDICATORS},
                                        {FID_ASSIGNMENT, FID_EXTERNAL_TASK},
                                        {FID_RESPONSE_PENDING, FID_TEAM_STATUS_PENDING},
                                        {FID_LEVEL_ASSIGNMENTS, FID_LEVEL_ASSIGNMENTS},
                                        {FID_RESOURCE_PHONETICS, FID_ASSIGNMENT_UNITS},
                                        {FID_PRELEVELED_START, FID_PRELEVELED_FINISH},
                                        {FID_STATUS, FID_STATUS}};
// The fallback in a linked project for every kind other than 0 and 1.
const FieldIdSet kReadOnlyLinkedOther{{FID_RESOURCE_NAMES, FID_RESOURCE_INITIALS},
                                      {FID_RESOURCE_GROUP, FID_RESOURCE_GROUP}};
// The only table used when the project is not linked, and then only for kind 1. For other kinds an
// unlinked project has no field refused by table.
const FieldIdSet kReadOnlyUnlinkedSummary{{FID_WORK, FID_WORK},
                                          {FID_ACTUAL_COST, FID_ACTUAL_COST},
                                          {FID_REMAINING_COST, FID_REMAINING_COST},
                                          {FID_CONSTRAINT_TYPE, FID_CONSTRAINT_DATE},
                                          {FID_DURATION, FID_DURATION},
                                          {FID_PERCENT_COMPLETE, FID_PERCENT_COMPLETE},
                                          {FID_START, FID_FINISH},
                                          {FID_ACTUAL_START, FID_ACTUAL_FINISH},
                                          {FID_PREDECESSORS, FID_SUCCESSORS},
                                          {FID_UNIQUE_ID_PREDECESSORS, FID_UNIQUE_ID_SUCCESSORS}};

} // namespace

bool IsTaskInfoDialogField(int field) { return kTaskInfoDialogFields.Contains(field); }

bool IsScheduleDependentField(int field) { return kScheduleDependentFields.Contains(field); }

bool IsAlwaysReadOnlyField(int field) { return kAlwaysReadOnlyFields.Contains(field); }

// A field rolls up when its id is in range, it is not one of the exceptions and its value type is
// one of the five accepted below.
bool IsRollupField(int field)
{
    // This is the same bound that SetRollupRules applies, so a field that passes here is also one
    // a default rule can be stored for.
    if (field < 0 || field >= kRollupFieldCount || kNotRollupFields.Contains(field))
        return false;
    switch (FieldValueType(field)) {
    // Integers, percentages, flags, enums and text drop to the default and do not roll up, even
    // when no table excludes them.
    case FT_DATE: case FT_DURATION: case FT_COST: case FT_NUMBER: case FT_WORK: return true;
    default: return false;
    }
}

// Linked projects pick one table by kind; unlinked ones restrict kind 1 only. For example,
// FID_RESOURCE_GROUP with kind 2 is read-only when linked, through the last table, and not when
// unlinked.
bool IsReadOnlyFieldForKind(int field, int kind, bool linked)
{
    if (linked) {
        if (kind == 0)
            return kReadOnlyLinkedTask.Contains(field);
        if (kind == 1)
            return kReadOnlyLinkedSummary.Contains(field);
        return kReadOnlyLinkedOther.Contains(field);
    }
    return kind == 1 && kReadOnlyUnlinkedSummary.Contains(field);
}

// Combines the value type, the always read-only set and the kind 0 table, then takes out a few
// fields by name. The kind is fixed at 0, so for an unlinked project the table test refuses
// nothing and the other conditions decide alone.
bool IsExtraWritableField(int field, bool linked)
{
    const FieldTypeCode type = FieldValueType(field);
    if (type == FT_COMPUTED || type == FT_LINK_LIST || IsAlwaysReadOnlyField(field) ||
        IsReadOnlyFieldForKind(field, 0, linked))
        return false;
    // These are refused by name, whatever the tests above said about them.
    switch (field) {
    case FID_WORK: case FID_NAME: case FID_DURATION: case FID_START: case FID_FINISH: case FID_RESOURCE_NAMES:
    case FID_RESOURCE_INITIALS: case FID_TYPE: return false;
    default: return true;
    }
}

// Replaces the whole shared table of default rules, where rules[i] belongs to fields[i]. When a
// field occurs twice the later rule wins: fields 3, -1, 3 with rules 1, 2, 4 leave 4 for field 3,
// and the entry for -1 is dropped.
void SetRollupRules(const std::vector<int>& fields, const std::vector<std::uint8_t>& rules)
{
    // The result of the check is not used. The shorter length taken below is what keeps the loop
    // inside both vectors when they differ.
    TV_CHECK(fields.size() == rules.size());
    auto& defaults = DefaultRollupRules();
    // Clears the rules of an earlier call, so a field that the new list does not name ends at 0
    // and doesn't keep its old rule.
    defaults.fill(0);
    const std::size_t count = std::min(fields.size(), rules.size());
    for (std::size_t i = 0; i < count; ++i) {
        // Ids from the caller are used as indexes into the table, so those outside it are skipped.
        if (fields[i] >= 0 && fields[i] < kRollupFieldCount)
            defaults[fields[i]] = rules[i];
    }
}

// Returns the value type itself for fields that are not text, and FT_TEXT or one of the two list
// kinds for text. Callers compare the result with both FT_ and IT_ names, so the two sets of
// numbers have to stay in step.
int CProjectFieldTexts::GetFieldInputType(int field, bool groupRow) const
{
    // In a group row the name cell stands for the fields the rows are grouped by, so their value
    // lists decide how it is edited.
    if (groupRow && m_parts.rows.HasWorkingSetRows() && field == FID_NAME) {
        int candidate = IT_CODE_LIST;
        bool anyList = false;
        for (std::uint16_t groupField : m_parts.rows.WorkingSet().Rows().GroupFields()) {
            const CValueList* list = m_parts.valueLists.FindValueList(groupField);
            anyList = anyList || list != nullptr;
            // The code list kind holds only if every group field has a value list with a code
            // list. The first one that lacks it settles on the plain value list kind.
            if (!list || !list->GetCodeList()) {
                candidate = IT_VALUE_LIST;
                break;
            }
        }
        // The loop above may have stopped at a field without a list before reaching one that has a
        // list. With group fields A (no list) and B (a list), it breaks at A with anyList still
        // false; this second pass finds B and the answer is IT_VALUE_LIST.
        if (!anyList) {
            for (std::uint16_t groupField : m_parts.rows.WorkingSet().Rows().GroupFields())
                anyList = anyList || m_parts.valueLists.FindValueList(groupField) != nullptr;
        }
        // If no group field has a list, or there are no group fields, the cell is treated below
        // like an ordinary name field.
        if (anyList)
            return candidate;
    }
    const FieldTypeCode type = FieldValueType(field);
    if (type != FT_TEXT)
        return type;
    const CValueList* list = m_parts.valueLists.FindValueList(field);
    if (!list)
        return FT_TEXT;
    // Only text fields get this far, so a value list on a field of another type never changes its
    // input kind.
    return list->GetCodeList() ? IT_CODE_LIST : IT_VALUE_LIST;
}

// Only the kinds listed in the switch count as non-text; whatever else GetFieldInputType returns,
// plain text included, gives false.
bool CProjectFieldTexts::IsNonTextInputField(int field) const
{
    // Generated WBS codes in an unlinked project are typed as text, even if the field has a value
    // list that would make it a list input below.
    if (field == FID_WBS && m_parts.settings.GetGenerateWbsCodes() && !m_parts.settings.IsLinkedToMsProject())
        return false;
    switch (GetFieldInputType(field, false)) {
    case IT_FLAG: case IT_DURATION: case IT_COST: case IT_INTEGER: case IT_NUMBER: case IT_ENUM: case IT_PERCENT:
    case IT_WORK: case IT_VALUE_LIST: case IT_CODE_LIST: return true;
    default: return false;
    }
}

// Settles what depends on the single task first, then asks the settings. A negative index means
// there is no task in the outline: all task tests are skipped and the settings alone decide.
bool CProjectFieldTexts::IsTaskFieldReadOnly(int index, int field, int kind) const
{
    if (index >= 0) {
        const CTaskData* task = m_parts.taskList.GetTaskDataAt(index);
        // An external task is locked in every field. The task may be null here, so the pointer is
        // tested before its flag is read; the notes and calendar branches test it again.
        if ((task && task->GetFlag(FID_EXTERNAL_TASK)) || field == FID_EXTERNAL_TASK ||
            (index == 0 && field == FID_WBS))
            return true;
        if (field == FID_NOTES) {
            // A missing task answers read-only, which also keeps the null pointer from being used
            // in the next statement.
            if (!TV_CHECK(task != nullptr))
                return true;
            // Returns in both cases, so for notes the settings and the kind are not consulted.
            return task->NotesState() == 1;
        }
        if (field == FID_CALENDAR) {
            if (!TV_CHECK(task != nullptr))
                return true;
            // A task that passes this test is not yet editable; it still goes on to the settings
            // at the end.
            if (IsLinkedSubprojectTask(task))
                return true;
        }
        if (field == FID_RESOURCE_NAMES) {
            // Names that cannot be read back cannot be edited.
            auto* self = const_cast<CProjectFieldTexts*>(this);
            // A trial run: the task's own display text is parsed as if it had been typed. Passing
            // false keeps it from reaching SetResourceFieldAt, and the cast is needed only because
            // the same method stores when apply is true.
            if (self->SetResourceFieldFromText(index, field, TaskFieldTextByIndex(index, field, FIELD_FORMAT_PLAIN),
                                               false) == FTR_REFUSED)
                return true;
        }
    }
    return m_parts.settings.IsFieldReadOnly(field, kind);
}

// Rebuilds the set with the task fields that are written as text, each with the format its value
// is to be written in.
void FillTaskFieldList(CFieldSet& fields)
{
    // Date format of whole tasks written as text.
    constexpr unsigned kTaskTextDateFormat = 37;
    const FieldIdSet skipped{{FID_ID, FID_ID},
                             {FID_SUCCESSORS, FID_SUCCESSORS},
                             {FID_UNIQUE_ID, FID_UNIQUE_ID},
                             {FID_UNIQUE_ID_PREDECESSORS, FID_UNIQUE_ID_SUCCESSORS},
                             {FID_OUTLINE_NUMBER, FID_OUTLINE_NUMBER},
                             {FID_WBS_PREDECESSORS, FID_WBS_SUCCESSORS}};
    fields.RemoveAll();
    // The upper bound is inclusive, so kLastTaskField itself is visited too.
    for (int field = 0; field <= kLastTaskField; ++field) {
        const FieldTypeCode type = FieldValueType(field);
        if (type == FT_COMPUTED || skipped.Contains(field))
            continue;
        // Dates get a format of their own because TaskFieldText would turn the plain one into date
        // format 2. WBS and calendar use the stored format, with which TaskFieldText leaves an
        // unset value empty and fills in neither an outline number nor the default calendar.
        unsigned format = FIELD_FORMAT_PLAIN;
        if (field == FID_WBS || field == FID_CALENDAR)
            format = FIELD_FORMAT_STORED;
        else if (type == FT_DATE)
            format = kTaskTextDateFormat;
        fields.FindField(field, format, {}, false);
    }
}

// Handles group rows here and maps other rows to an outline index for IsTaskFieldReadOnly. The
// extra argument is handed on as its kind.
bool CProjectFieldTexts::IsRowFieldReadOnly(int row, int field, int extra) const
{
    if (row < 0)
        return IsTaskFieldReadOnly(row, field, extra);
    const CTaskData* task = m_parts.rows.GetRowTaskRecord(row);
    // These are the summary rows of a working set that head a group, plus a summary in row 0. They
    // have rules of their own and don't reach the task tests.
    if (m_parts.rows.HasWorkingSetRows() && task && task->GetFlag(FID_SUMMARY) &&
        (IsDummyTaskKey(task->UniqueId()) || row == 0)) {
        if (m_parts.settings.IsLinkedToMsProject())
            return true;
        // A field that the rows are grouped by can be edited on the group row. Of the remaining
        // fields only the name can.
        if (m_parts.rows.IsCodeGroupingField(field) || field == m_parts.rows.GetRowGroupField(row))
            return false;
        return field != FID_NAME;
    }
    // Repeated from IsTaskFieldReadOnly because it must hold for the row: a working-set task in
    // row 0 may have another outline index, and a dummy key becomes -1 below, which would skip the
    // test there.
    if (task && (task->GetFlag(FID_EXTERNAL_TASK) || (row == 0 && field == FID_WBS)))
        return true;
    int index = row;
    // Without working-set rows the row number is the outline index. With them the task's key is
    // looked up: row 2 showing the task at outline index 7 gives 7, while a row with no task or a
    // dummy key gives -1.
    if (m_parts.rows.HasWorkingSetRows())
        index = !task || IsDummyTaskKey(task->UniqueId()) ? -1 : m_parts.taskList.FindTaskIndexByUid(task->UniqueId());
    return IsTaskFieldReadOnly(index, field, extra);
}

// Parses the text into the stored form of assignments, compares that with what the task has and
// stores it only if it differs and apply is set. With apply off the result tells what an edit
// would do.
int CProjectFieldTexts::SetResourceFieldFromText(int index, int field, const std::string& text, bool apply)
{
    std::string assignments;
    const int slot = GetFieldSlot(field);
    bool parsed = false;
    if (slot == 0) {
        parsed = m_parts.resources.ParseResourceNames(text, assignments, m_parts.settings.DisplayNumbers(),
                                                      m_parts.settings.GetDisplayListSeparator());
    } else {
        // Slot 0 is the names field and slot 1 the initials. Any other slot trips the check but is
        // still parsed as initials.
        TV_CHECK(slot == 1);
        parsed = m_parts.resources.ParseResourceInitials(text, m_parts.assignments.GetTaskAssignments(index),
                                                         assignments, m_parts.settings.GetDisplayListSeparator());
    }
    if (!parsed)
        return FTR_REFUSED;
    // The parsed form is compared, not the typed text, so another spelling that parses to the same
    // assignments counts as unchanged and stores nothing.
    if (assignments == m_parts.assignments.GetTaskAssignments(index))
        return FTR_UNCHANGED;
    if (apply)
        m_parts.fields.SetResourceFieldAt(index, field, assignments);
    return FTR_CHANGED;
}
