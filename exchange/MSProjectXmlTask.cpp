/*
 * Writes one task as a "Task" element, mostly by walking tables that pair an element name with a
 * field ID. Table order and loop order together fix the order of the elements in the file. Simple
 * values come first, then the baseline, the links ending at the task and the custom fields. Flags,
 * percentages, durations and work are written even when zero, while dates and costs that are not
 * set are left out, so a reader can tell a missing date from a real one.
 */
#include "exchange/MSProjectXmlTask.h"

#include "exchange/MSProjectXmlCodes.h"
#include "exchange/MSProjectXmlCustomFields.h"
#include "platform/LogTarget.h"
#include "records/FieldRules.h"
#include "records/ProjectRecords.h"
#include "records/TaskData.h"
#include "values/FieldIds.h"
#include "xml/XMLOutput.h"

#include <vector>

namespace {

// One table row: the element to write and the field its value is read from. The name is a bare
// pointer, so it must refer to text that lives as long as the table, such as a literal. Adding a
// field of a kind already handled takes just a new row at the right place.
struct SNamedField {
    const char* element;
    int field;
};

// The flags are split into two tables because "Priority" is written between them.
constexpr SNamedField kLeadingFlags[] = {
    {"EffortDriven", FID_EFFORT_DRIVEN}, {"Milestone", FID_MILESTONE}, {"Critical", FID_CRITICAL}};
constexpr SNamedField kTrailingFlags[] = {{"HideBar", FID_HIDE_BAR},
                                          {"Recurring", FID_RECURRING},
                                          {"OverAllocated", FID_OVERALLOCATED},
                                          {"LevelingCanSplit", FID_LEVELING_CAN_SPLIT},
                                          {"LevelAssignments", FID_LEVEL_ASSIGNMENTS}};
// Rows with empty text are skipped by the loop, with "WBS" as the exception.
constexpr SNamedField kTexts[] = {{"WBS", FID_WBS},
                                  {"Contact", FID_CONTACT},
                                  {"Hyperlink", FID_HYPERLINK},
                                  {"HyperlinkAddress", FID_HYPERLINK_ADDRESS},
                                  {"HyperlinkSubAddress", FID_HYPERLINK_SUBADDRESS},
                                  {"Notes", FID_NOTES}};
constexpr SNamedField kStartFinish[] = {{"Start", FID_START}, {"Finish", FID_FINISH}};
constexpr SNamedField kPercents[] = {{"PercentComplete", FID_PERCENT_COMPLETE},
                                     {"PercentWorkComplete", FID_PERCENT_WORK_COMPLETE},
                                     {"PhysicalPercentComplete", 239}};
constexpr SNamedField kActualDates[] = {{"ActualStart", FID_ACTUAL_START}, {"ActualFinish", FID_ACTUAL_FINISH}};
// Kept apart from the actual dates because these rows go through the duration writer and are
// written even at zero.
constexpr SNamedField kActualDurations[] = {{"ActualDuration", FID_ACTUAL_DURATION},
                                            {"RemainingDuration", FID_REMAINING_DURATION}};
constexpr SNamedField kOtherDates[] = {{"Stop", FID_STOP},
                                       {"Resume", FID_RESUME},
                                       {"EarlyStart", FID_EARLY_START},
                                       {"EarlyFinish", FID_EARLY_FINISH},
                                       {"LateStart", FID_LATE_START},
                                       {"LateFinish", FID_LATE_FINISH},
                                       {"Deadline", FID_DEADLINE},
                                       {"CreateDate", FID_CREATED},
                                       {"PreLeveledStart", FID_PRELEVELED_START},
                                       {"PreLeveledFinish", FID_PRELEVELED_FINISH}};
constexpr SNamedField kCosts[] = {{"Cost", FID_COST},
                                  {"ActualCost", FID_ACTUAL_COST},
                                  {"FixedCost", FID_FIXED_COST},
                                  {"RemainingCost", FID_REMAINING_COST},
                                  {"BCWP", FID_BCWP},
                                  {"BCWS", FID_BCWS},
                                  {"CV", FID_CV},
                                  {"ACWP", FID_ACWP},
                                  {"OvertimeCost", FID_OVERTIME_COST},
                                  {"ActualOvertimeCost", FID_ACTUAL_OVERTIME_COST},
                                  {"RemainingOvertimeCost", FID_REMAINING_OVERTIME_COST}};
// These are written for every task, zero included, unlike the costs above.
constexpr SNamedField kWorks[] = {{"Work", FID_WORK},
                                  {"ActualWork", FID_ACTUAL_WORK},
                                  {"RemainingWork", FID_REMAINING_WORK},
                                  {"OvertimeWork", FID_OVERTIME_WORK},
                                  {"ActualOvertimeWork", FID_ACTUAL_OVERTIME_WORK},
                                  {"RemainingOvertimeWork", FID_REMAINING_OVERTIME_WORK},
                                  {"Regular", FID_REGULAR_WORK}};

// A cost counts only when its state is valid and its amount is not zero, so a cost of exactly 0 is
// treated like one never entered and gets no element.
bool IsCostSet(const CostValue& cost) { return cost.m_state == COST_VALID && cost.m_amount != 0; }

// Empty dates are left out; so are invalid ones, whose text no reader takes for a date.
void WriteDateIfSet(CXMLOutputStream& stream, const char* element, const DateValue& date)
{
    if (date.IsValid())
        stream.WriteDateElement(element, date);
}

// Writes the length alone. Where the reader also needs the unit for display, the caller adds a
// "DurationFormat" element next to it.
void WriteDuration(CXMLOutputStream& stream, const char* element, PackedDuration duration)
{
    stream.WriteTextElement(element, FormatIsoDuration(duration));
}

// Writes the task's baseline, or nothing at all when it has none.
void WriteBaseline(const CProjectRecords& records, CXMLOutputStream& stream, const CTaskData& task)
{
    const DateValue start = GetDateField(&task, FID_BASELINE_START);
    const DateValue finish = GetDateField(&task, FID_BASELINE_FINISH);
    const CostValue cost = task.GetCost(FID_BASELINE_COST);
    const PackedDuration duration = records.GetDurationField(&task, FID_BASELINE_DURATION);
    // One set value among these four is enough, so a zero-length baseline with a start date is
    // still written. The test asks for empty dates, not invalid ones: an invalid start still opens
    // the element, but WriteDateIfSet then leaves the date itself out.
    if (start.IsEmpty() && finish.IsEmpty() && !IsCostSet(cost) && DurationAmount(duration) == 0)
        return;
    stream.BeginElement("Baseline");
    stream.CloseStartTag();
    // The records' one baseline goes out under number 0.
    stream.WriteIntElement("Number", 0);
    WriteDateIfSet(stream, "Start", start);
    WriteDateIfSet(stream, "Finish", finish);
    WriteDuration(stream, "Duration", duration);
    stream.WriteIntElement("DurationFormat", MsProjectFormatFromDuration(duration));
    // Whether the duration is an estimate is part of the packed value, as is its unit, so one
    // field feeds three elements.
    stream.WriteIntElement("EstimatedDuration", DurationIsEstimated(duration) ? 1 : 0);
    WriteDuration(stream, "Work", records.GetWorkField(&task, FID_BASELINE_WORK));
    if (IsCostSet(cost))
        stream.WriteTextElement("Cost", records.Settings().DisplayCurrency().FormatScaledInteger(cost));
    stream.EndElement("Baseline");
}

// Each link is written under its successor, so a link between two tasks appears once in the file,
// and a task with three predecessors gets three elements.
void WritePredecessorLinks(const CProjectRecords& records, CXMLOutputStream& stream, const CTaskData& task)
{
    std::vector<int> links;
    records.GetLinksToTask(task.UniqueId(), links);
    for (int link : links) {
        TaskKey predecessor = 0, successor = 0;
        int type = 0;
        PackedDuration lag = 0;
        records.GetLink(link, predecessor, successor, type, lag);
        // The element names just the predecessor, and the enclosing "Task" stands for the
        // successor. A link ending elsewhere would therefore be attached to the wrong task.
        TV_CHECK(successor == task.UniqueId());
        stream.BeginElement("PredecessorLink");
        stream.CloseStartTag();
        stream.WriteTextElement("PredecessorUID", std::to_string(predecessor));
        stream.WriteIntElement("Type", type);
        stream.WriteIntElement("CrossProject", 0);
        stream.WriteTextElement("LinkLag", std::to_string(MsProjectLinkLagTenths(lag)));
        // The lag number does not show the unit it was entered in, so the format code goes along
        // with it.
        stream.WriteIntElement("LagFormat", MsProjectFormatFromDuration(lag));
        stream.EndElement("PredecessorLink");
    }
}

} // namespace

void WriteMSProjectXmlTask(const CProjectRecords& records, CXMLOutputStream& stream, int index,
                           const std::string& outlineNumber, const SMSProjectXmlCustomFields* fields)
{
    const CTaskData* taskPointer = records.GetTaskDataAt(index);
    // The test comes before BeginElement, so a missing task leaves no half-open element in the
    // stream.
    if (!TV_CHECK(taskPointer))
        return;
    const CTaskData& task = *taskPointer;
    stream.BeginElement("Task");
    stream.CloseStartTag();
    stream.WriteTextElement("UID", std::to_string(task.UniqueId()));
    stream.WriteIntElement("ID", task.Id());
    stream.WriteTextElement("Name", task.GetText(FID_NAME));
    stream.WriteTextElement("OutlineNumber", outlineNumber);
    stream.WriteIntElement("OutlineLevel", task.OutlineLevel());
    const bool summary = task.GetFlag(FID_SUMMARY) != 0;
    stream.WriteIntElement("Summary", summary ? 1 : 0);
    stream.WriteIntElement("IsNull", 0);
    stream.WriteIntElement("Active", 1);
    stream.WriteIntElement("Manual", 0);
    // Derived from the summary flag and not read from a field: summary tasks get 0, all others 1.
    stream.WriteIntElement("Rollup", summary ? 0 : 1);
    for (const SNamedField& f : kLeadingFlags)
        stream.WriteIntElement(f.element, task.GetFlag(f.field));
    stream.WriteTextElement("Priority", FormatMsProjectPriority(static_cast<int>(task.GetEnum(FID_PRIORITY))));
    for (const SNamedField& f : kTrailingFlags)
        stream.WriteIntElement(f.element, task.GetFlag(f.field));
    // The calendar the task names; -1 for the project calendar (an empty field).
    const std::string& calendar = task.GetText(FID_CALENDAR);
    // A name that no calendar bears also ends as -1, the answer the lookup gives for an unknown
    // name, so such a task falls back to the project calendar.
    stream.WriteIntElement("CalendarUID", calendar.empty() ? -1 : records.GetCalendarUidByName(calendar));
    for (const SNamedField& f : kTexts) {
        const std::string& text = task.GetText(f.field);
        // An empty WBS is written too: a task without the element reads back with its outline
        // number as code.
        if (!text.empty() || f.field == FID_WBS)
            stream.WriteTextElement(f.element, text);
    }
    for (const SNamedField& f : kStartFinish)
        WriteDateIfSet(stream, f.element, GetDateField(&task, f.field));
    // Read once through the records, because length, unit and estimate mark are all taken from
    // this one value and must agree.
    const PackedDuration duration = records.GetDurationField(&task, FID_DURATION);
    WriteDuration(stream, "Duration", duration);
    stream.WriteIntElement("DurationFormat", MsProjectFormatFromDuration(duration));
    stream.WriteIntElement("Estimated", DurationIsEstimated(duration) ? 1 : 0);
    for (const SNamedField& f : kPercents)
        stream.WriteIntElement(f.element, GetPercentField(&task, f.field));
    for (const SNamedField& f : kActualDates)
        WriteDateIfSet(stream, f.element, GetDateField(&task, f.field));
    for (const SNamedField& f : kActualDurations)
        WriteDuration(stream, f.element, records.GetDurationField(&task, f.field));
    for (const SNamedField& f : kOtherDates)
        WriteDateIfSet(stream, f.element, GetDateField(&task, f.field));
    const int constraint = static_cast<int>(task.GetEnum(FID_CONSTRAINT_TYPE));
    stream.WriteIntElement("ConstraintType", constraint);
    // Types 0 and 1 go out without a date, even when the task still holds one from an earlier
    // constraint.
    if (constraint != 0 && constraint != 1)
        WriteDateIfSet(stream, "ConstraintDate", GetDateField(&task, FID_CONSTRAINT_DATE));
    for (const SNamedField& f : kCosts) {
        const CostValue cost = task.GetCost(f.field);
        // The amount is turned into text by the project's display currency, as for the baseline
        // cost.
        if (IsCostSet(cost))
            stream.WriteTextElement(f.element, records.Settings().DisplayCurrency().FormatScaledInteger(cost));
    }
    for (const SNamedField& f : kWorks)
        WriteDuration(stream, f.element, task.GetWork(f.field));
    WriteBaseline(records, stream, task);
    WritePredecessorLinks(records, stream, task);
    // With a list of used fields, only those are looked at, so it must cover every task of the
    // export. A null pointer lifts that limit.
    WriteMSProjectXmlTaskCustomFields(records, stream, task, fields);
    stream.EndElement("Task");
}
