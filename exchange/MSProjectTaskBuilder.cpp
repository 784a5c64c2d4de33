/*
 * Builds task rows, with their baseline and custom field values, and the links between them from
 * the element texts of a Microsoft Project XML file. StartTask opens a task, the leaf, baseline,
 * attribute and link calls fill it, and EndTask settles its ID, level, duration unit and WBS
 * before the records take it over. Links are only collected meanwhile; AddLinks has to run after
 * the last task, because a predecessor may come later in the file. The map of placed rows by
 * unique ID serves both the duplicate check and the links.
 */
#include "exchange/MSProjectTaskBuilder.h"

#include "calendars/Calendar.h"
#include "exchange/MSProjectFieldIds.h"
#include "exchange/MSProjectXmlCodes.h"
#include "platform/LogTarget.h"
#include "records/DuplicateLinks.h"
#include "records/ProjectRecords.h"
#include "records/TaskData.h"
#include "values/FieldIds.h"
#include "xml/XMLInput.h"

#include <algorithm>
#include <limits>
#include <unordered_set>

namespace {

// How a leaf of "Task" reaches its field.
enum class LeafKind {
    // Wbs is text that also notes that it was read. IsNull, DurationFormat and Estimated fill no
    // field but act on the builder's own state, so their table rows carry 0 as the field.
    UniqueId, Id, OutlineLevel, Text, Wbs, Flag, IsNull, Priority, Date, Duration, DurationFormat, Estimated,
    Percent, ConstraintType, Cost, Work, Calendar,
};

struct STaskLeaf {
    std::string_view name;
    LeafKind kind;
    int field;
};

// A row's position is the leaf index that TaskLeafIndex gives out and ApplyTaskLeaf takes back.
// Names are compared exactly, case included.
constexpr STaskLeaf kTaskLeaves[] = {
    {"UID", LeafKind::UniqueId, FID_UNIQUE_ID},
    {"ID", LeafKind::Id, FID_ID},
    {"OutlineLevel", LeafKind::OutlineLevel, FID_OUTLINE_LEVEL},
    {"Name", LeafKind::Text, FID_NAME},
    {"WBS", LeafKind::Wbs, FID_WBS},
    {"Contact", LeafKind::Text, FID_CONTACT},
    {"Hyperlink", LeafKind::Text, FID_HYPERLINK},
    {"HyperlinkAddress", LeafKind::Text, FID_HYPERLINK_ADDRESS},
    {"HyperlinkSubAddress", LeafKind::Text, FID_HYPERLINK_SUBADDRESS},
    {"Notes", LeafKind::Text, FID_NOTES},
    {"Summary", LeafKind::Flag, FID_SUMMARY},
    {"EffortDriven", LeafKind::Flag, FID_EFFORT_DRIVEN},
    {"Milestone", LeafKind::Flag, FID_MILESTONE},
    {"Critical", LeafKind::Flag, FID_CRITICAL},
    {"HideBar", LeafKind::Flag, FID_HIDE_BAR},
    {"Recurring", LeafKind::Flag, FID_RECURRING},
    {"OverAllocated", LeafKind::Flag, FID_OVERALLOCATED},
    {"LevelingCanSplit", LeafKind::Flag, FID_LEVELING_CAN_SPLIT},
    {"LevelAssignments", LeafKind::Flag, FID_LEVEL_ASSIGNMENTS},
    {"IsNull", LeafKind::IsNull, 0},
    {"Priority", LeafKind::Priority, FID_PRIORITY},
    {"Start", LeafKind::Date, FID_START},
    {"Finish", LeafKind::Date, FID_FINISH},
    {"ActualStart", LeafKind::Date, FID_ACTUAL_START},
    {"ActualFinish", LeafKind::Date, FID_ACTUAL_FINISH},
    {"Stop", LeafKind::Date, FID_STOP},
    {"Resume", LeafKind::Date, FID_RESUME},
    {"EarlyStart", LeafKind::Date, FID_EARLY_START},
    {"LateStart", LeafKind::Date, FID_LATE_START},
    {"EarlyFinish", LeafKind::Date, FID_EARLY_FINISH},
    {"LateFinish", LeafKind::Date, FID_LATE_FINISH},
    {"Deadline", LeafKind::Date, FID_DEADLINE},
    {"CreateDate", LeafKind::Date, FID_CREATED},
    // Microsoft Project and the export write these with a capital L.
    {"PreLeveledStart", LeafKind::Date, FID_PRELEVELED_START},
    {"PreLeveledFinish", LeafKind::Date, FID_PRELEVELED_FINISH},
    {"ConstraintDate", LeafKind::Date, FID_CONSTRAINT_DATE},
    {"Duration", LeafKind::Duration, FID_DURATION},
    {"ActualDuration", LeafKind::Duration, FID_ACTUAL_DURATION},
    {"RemainingDuration", LeafKind::Duration, FID_REMAINING_DURATION},
    {"DurationFormat", LeafKind::DurationFormat, 0},
    {"Estimated", LeafKind::Estimated, 0},
    {"PercentComplete", LeafKind::Percent, FID_PERCENT_COMPLETE},
    {"PercentWorkComplete", LeafKind::Percent, FID_PERCENT_WORK_COMPLETE},
    {"PhysicalPercentComplete", LeafKind::Percent, FID_PHYSICAL_PERCENT_COMPLETE},
    {"ConstraintType", LeafKind::ConstraintType, FID_CONSTRAINT_TYPE},
    {"Cost", LeafKind::Cost, FID_COST},
    {"ActualCost", LeafKind::Cost, FID_ACTUAL_COST},
    {"FixedCost", LeafKind::Cost, FID_FIXED_COST},
    {"RemainingCost", LeafKind::Cost, FID_REMAINING_COST},
    {"BCWP", LeafKind::Cost, FID_BCWP},
    {"BCWS", LeafKind::Cost, FID_BCWS},
    {"CV", LeafKind::Cost, FID_CV},
    {"ACWP", LeafKind::Cost, FID_ACWP},
    {"OvertimeCost", LeafKind::Cost, FID_OVERTIME_COST},
    {"ActualOvertimeCost", LeafKind::Cost, FID_ACTUAL_OVERTIME_COST},
    {"RemainingOvertimeCost", LeafKind::Cost, FID_REMAINING_OVERTIME_COST},
    {"Work", LeafKind::Work, FID_WORK},
    {"ActualWork", LeafKind::Work, FID_ACTUAL_WORK},
    {"RemainingWork", LeafKind::Work, FID_REMAINING_WORK},
    {"OvertimeWork", LeafKind::Work, FID_OVERTIME_WORK},
    {"ActualOvertimeWork", LeafKind::Work, FID_ACTUAL_OVERTIME_WORK},
    {"RemainingOvertimeWork", LeafKind::Work, FID_REMAINING_OVERTIME_WORK},
    {"Regular", LeafKind::Work, FID_REGULAR_WORK},
    {"CalendarUID", LeafKind::Calendar, FID_CALENDAR},
};

// Unique IDs above this carry a subproject number (bits 22-31) or are dummy row keys.
constexpr std::int64_t kMaxFileUid = 0x3FFFFF;

void LogImportLine(const std::string& text) { tvplatform::LogLine(2, "Microsoft Project XML import: " + text); }

} // namespace

CMSProjectTaskBuilder::CMSProjectTaskBuilder(CProjectRecords& records) : m_records(records)
{
    // The rows the records already hold count as placed, and as the outline so far.
    for (CTaskData* task : m_records.TaskList().Tasks()) {
        if (task == nullptr)
            continue;
        // For a key that occurs twice, emplace keeps the first row.
        m_placed.emplace(task->UniqueId(), task);
        // Running the existing rows through the outline counter in list order makes the numbers of
        // the file's tasks follow on from them. A negative level counts as 0.
        AppendOutlineNumber(std::max(0, task->OutlineLevel()));
    }
}

CMSProjectTaskBuilder::~CMSProjectTaskBuilder() = default;

void CMSProjectTaskBuilder::StartTask()
{
    m_task = std::make_unique<CTaskData>(m_records.Settings().GetDefaultDurationUnit(), m_records.Settings().GetDefaultWorkUnit());
    // An ID still at -1 in EndTask counts as not given. For the level, m_levelSet tells that
    // instead.
    m_task->SetId(-1);
    m_task->SetOutlineLevel(-1);
    m_uidSet = m_levelSet = m_wbsRead = false;
    // The unit and the estimated mark are kept apart from the duration, since their elements may
    // come before or after it; EndTask joins them.
    m_durationUnit = m_records.Settings().GetDefaultDurationUnit();
    m_estimated = false;
}

// Starts at the records' next unique ID, but not below 1 because 0 is the key of the project
// summary row, and steps over keys already placed. With a next ID of 5 and rows 5 and 6 placed it
// gives 7. Nothing is reserved: the key is taken only when EndTask places the task.
TaskKey CMSProjectTaskBuilder::NextFreeUid() const
{
    TaskKey uid = std::max<TaskKey>(m_records.TaskList().GetNextUniqueId(), 1);
    while (m_placed.count(uid) != 0)
        ++uid;
    return uid;
}

void CMSProjectTaskBuilder::ReadUid(const std::string& text)
{
    int value = 0;
    if (!ParseMsProjectInteger(text, value))
        return;   // missing, or beyond 32 bits
    // UID 0 is not looked up among the placed rows, because the records may already hold a summary
    // row under that key and the file's task is meant to merge into it. It counts as taken only
    // once a summary task has been merged.
    const bool summaryTaken = value == 0 && m_summaryMerged;
    const bool placed = value != 0 && m_placed.count(static_cast<TaskKey>(value)) != 0;
    // The highest UID kept is 4194303; 4194304, a negative value or a UID already placed is
    // replaced by a free one, so the task itself is not lost.
    if (value < 0 || value > kMaxFileUid || placed || summaryTaken) {
        const TaskKey uid = NextFreeUid();
        LogImportLine("task UID " + text + " is " + (value < 0 || value > kMaxFileUid ? "out of range" : "used twice") +
                      "; the task takes UID " + std::to_string(uid) + ".");
        value = static_cast<int>(uid);
    }
    m_task->SetUniqueId(static_cast<TaskKey>(value));
    m_uidSet = true;
}

int CMSProjectTaskBuilder::TaskLeafIndex(std::string_view element)
{
    // Asked once per state of the reader's tree, so a walk of the table serves.
    const auto found = std::find_if(std::begin(kTaskLeaves), std::end(kTaskLeaves),
                                    [element](const STaskLeaf& leaf) { return leaf.name == element; });
    // An element the table does not list gives -1, which ApplyTaskLeaf ignores.
    return found == std::end(kTaskLeaves) ? -1 : static_cast<int>(found - std::begin(kTaskLeaves));
}

// The kind decides how the text is read. Texts and flags are stored whatever they hold; the kinds
// that need parsing leave the field as it was when the text does not parse.
void CMSProjectTaskBuilder::ApplyTaskLeaf(int leafIndex, const std::string& text, CXMLInputStream& input)
{
    if (!m_task || leafIndex < 0 || leafIndex >= static_cast<int>(std::size(kTaskLeaves)))
        return;
    const STaskLeaf& leaf = kTaskLeaves[leafIndex];
    CTaskData& task = *m_task;
    switch (leaf.kind) {
    case LeafKind::UniqueId:
        ReadUid(text);
        break;
    case LeafKind::Id: {
        int value = 0;
        if (ParseMsProjectInteger(text, value))
            task.SetId(value);
        break;
    }
    case LeafKind::OutlineLevel: {
        int value = 0;
        if (ParseMsProjectInteger(text, value)) {
            task.SetOutlineLevel(value);
            m_levelSet = true;
        }
        break;
    }
    case LeafKind::Wbs:
        m_wbsRead = true;
        task.SetText(leaf.field, text);
        break;
    case LeafKind::Text:
        task.SetText(leaf.field, text);
        break;
    case LeafKind::Flag:
        task.SetFlag(leaf.field, ParseMsProjectFlag(text) ? 1 : 0);
        break;
    case LeafKind::IsNull:
        // Dropping the open task turns its later leaves, EndBaseline, EndAttribute, EndLink and
        // EndTask into no-ops until the next StartTask. The reference taken above is dead from
        // here on, so nothing after the switch may use it.
        if (text == "1")
            m_task.reset();
        break;
    case LeafKind::Priority: {
        int priority = 0;
        if (ParseMsProjectPriority(text, priority))
            task.SetEnum(leaf.field, static_cast<unsigned>(priority));
        break;
    }
    case LeafKind::Date: {
        DateValue date = task.GetDate(leaf.field);
        if (ParseMsProjectDateTime(text, date))
            task.SetDate(leaf.field, date);
        break;
    }
    case LeafKind::Duration: {
        PackedDuration duration = 0;
        // The false leaves the estimated mark off and the default unit is assumed; EndTask applies
        // the unit and mark that were read for the task's own duration.
        if (ParseIsoDuration(text, m_records.Settings().GetDefaultDurationUnit(), false, duration))
            task.SetDuration(leaf.field, duration);
        break;
    }
    case LeafKind::DurationFormat: {
        int code = 0;
        if (ParseMsProjectInteger(text, code)) {
            // A zero amount is enough, as only the unit and the estimated mark are taken from the
            // result. An Estimated element sets the same mark, so whichever of the two comes last
            // decides it.
            const PackedDuration unit = MsProjectDurationWithFormat(0, code, m_records.Settings().GetDefaultDurationUnit());
            m_durationUnit = DurationUnitOf(unit);
            m_estimated = DurationIsEstimated(unit);
        }
        break;
    }
    case LeafKind::Estimated:
        m_estimated = ParseMsProjectFlag(text);
        break;
    case LeafKind::Percent: {
        int percent = 0;
        if (ParseMsProjectPercent(text, percent))
            task.SetPercent(leaf.field, percent);
        break;
    }
    case LeafKind::ConstraintType: {
        int type = 0;
        // Codes outside 0 to 7 are ignored and the constraint type keeps its earlier value.
        if (ParseMsProjectInteger(text, type) && type >= 0 && type <= 7)
            task.SetEnum(leaf.field, static_cast<unsigned>(type));
        break;
    }
    case LeafKind::Cost: {
        CostValue cost = task.GetCost(leaf.field);
        if (m_records.Settings().DisplayCurrency().ParseScaledInteger(text, cost))
            task.SetCost(leaf.field, cost);
        break;
    }
    case LeafKind::Work: {
        PackedDuration work = 0;
        if (ParseIsoDuration(text, m_records.Settings().GetDefaultWorkUnit(), false, work))
            task.SetWork(leaf.field, work);
        break;
    }
    case LeafKind::Calendar: {
        // Calendars come before tasks: the task keeps the name of the calendar with that UID.
        int uid = -1;
        // UID -1 names no calendar, so the field stays as it is, just as for a UID that the
        // records do not know.
        if (!ParseMsProjectInteger(text, uid) || uid == -1)
            break;
        const int index = m_records.FindCalendarIndexByUid(uid);
        if (index >= 0)
            task.SetText(leaf.field, m_records.Calendars().List()[static_cast<std::size_t>(index)]->GetName());
        break;
    }
    }
    (void)input;
}

// Advances the outline counter by one row and returns that row's number. It has to be called for
// each appended row, in order, even when the file gave a WBS, or the numbers of later rows would
// be wrong.
std::string CMSProjectTaskBuilder::AppendOutlineNumber(int level)
{
    std::string text = m_outline.Next(level);
    if (level <= 0)
        text.clear();   // a row at level 0 counts, but has no number of its own here
    return text;
}

void CMSProjectTaskBuilder::EndTask()
{
    if (!m_task)
        return;
    // Moved out of the member first, so the task is closed on every path below; one that is not
    // placed is destroyed with this local owner.
    std::unique_ptr<CTaskData> task = std::move(m_task);
    // A task without an ID follows the highest one so far: after 7 it gets 8. At the largest int
    // the ID is repeated, since adding 1 would overflow.
    if (task->Id() == -1)
        task->SetId(m_highestId < std::numeric_limits<int>::max() ? m_highestId + 1 : m_highestId);
    m_highestId = std::max(m_highestId, task->Id());
    // Without an accepted UID and a level the task has no place in the outline and is dropped.
    // Links already collected for it fall out in AddLinks, unless another row holds its key.
    if (!m_uidSet || !m_levelSet)
        return;
    // Only the unit and the estimated mark are replaced; the amount stays as parsed. This waits
    // until the end of the task because Duration and DurationFormat may come in either order.
    if (m_durationUnit != m_records.Settings().GetDefaultDurationUnit() || m_estimated) {
        const PackedDuration duration = task->GetDuration(FID_DURATION);
        task->SetDuration(FID_DURATION, MakePackedDuration(DurationAmount(duration), m_durationUnit, m_estimated));
    }
    // Read before the task is handed over, as the pointer is empty after the move.
    const TaskKey uid = task->UniqueId();
    int index = 0;
    std::string outlineNumber;
    // The file's project summary task is the one of UID 0, or a task of outline level 0 ahead of
    // every other task when a file numbers its root otherwise (1, say): either becomes the
    // project summary row, never a second task of ID 0 beside it.
    const bool summaryTask =
        uid == 0 || (task->OutlineLevel() == 0 && !m_summaryMerged && m_records.TaskList().GetTaskCount() == 1);
    // A summary task normally merges into the first row. When there is no row yet it is appended
    // instead and becomes that first row.
    if (!summaryTask || m_records.TaskList().Tasks().empty()) {
        // Levels the outline cannot hold take the nearest one it can.
        const int previous = m_records.TaskList().Tasks().empty() ? -1 : std::max(0, m_records.TaskList().Tasks().back()->OutlineLevel());
        const int lowest = uid == 0 ? 0 : 1;
        // A task may go at most one level below the row before it, and level 0 is kept for UID 0.
        // After a row at level 2 the range is 1 to 3, so 5 becomes 3 and 0 becomes 1. The inner
        // max keeps the upper bound from falling below the lower one, which std::clamp requires;
        // with no earlier row both are equal.
        const int level = std::clamp(task->OutlineLevel(), lowest, std::max(lowest, previous + 1));
        if (level != task->OutlineLevel())
            LogImportLine("task UID " + std::to_string(uid) + " has outline level " +
                          std::to_string(task->OutlineLevel()) + "; it takes level " + std::to_string(level) + ".");
        task->SetOutlineLevel(level);
        // The records own the task from here on; the builder keeps only a plain pointer to it, so
        // a placed row must outlive the builder's use of its map.
        CTaskData* record = m_records.TaskList().AdoptTaskData(std::move(task));
        m_records.TaskList().AppendToOutline(record);
        index = m_records.TaskList().GetTaskCount() - 1;
        // Keeps the next unique ID above the UIDs placed here: UID 7 with a next ID of 5 raises it
        // to 8.
        if (uid + 1 > m_records.TaskList().GetNextUniqueId())
            m_records.TaskList().SetNextUniqueId(uid + 1);
        m_placed[uid] = record;
        m_summaryMerged = m_summaryMerged || uid == 0;
        outlineNumber = AppendOutlineNumber(level);
    } else {
        CTaskData* first = m_records.TaskList().Tasks().front();
        // Done before the copy, so that an unnamed summary task passes the project's title on to
        // the row.
        if (task->GetText(FID_NAME).empty())
            task->SetText(FID_NAME, m_records.Settings().GetTitle());
        // The copy comes before the assignments below, so that the file's own key, level, style
        // and row data cannot replace those of the summary row.
        first->CopyFrom(task.get());
        first->SetUniqueId(0);       // the project summary row keeps its key; links and
                                     // assignments naming the file's UID of it are dropped
        first->SetOutlineLevel(0);   // the project summary row stays the outline's root
        first->SetStyleKey(0);
        first->SetRowData(0);
        m_summaryMerged = true;
        m_placed[first->UniqueId()] = first;
        // The outline counter is not advanced here, because no row is added; the index likewise
        // stays 0, the first row.
        outlineNumber = "0";
    }
    // A WBS element that was read stands, even an empty one. Otherwise the row gets its outline
    // number, which is empty for an appended row at level 0.
    if (!m_wbsRead)
        m_records.SetTextFieldAt(index, FID_WBS, outlineNumber);
}

void CMSProjectTaskBuilder::StartBaseline() { m_baseline = SBaseline{}; }

// Apart from the number, items are kept as text until EndBaseline: the number decides whether they
// are used at all, and the duration needs its format and estimated flag, whatever their order in
// the file.
void CMSProjectTaskBuilder::SetBaselineItem(std::string_view element, const std::string& text)
{
    if (element == "Number")
        ParseMsProjectInteger(text, m_baseline.number);
    else if (element == "Start")
        m_baseline.start = text;
    else if (element == "Finish")
        m_baseline.finish = text;
    else if (element == "Duration")
        m_baseline.duration = text;
    else if (element == "DurationFormat")
        m_baseline.durationFormat = text;
    else if (element == "EstimatedDuration")
        m_baseline.estimatedDuration = text;
    else if (element == "Cost")
        m_baseline.cost = text;
    else if (element == "Work")
        m_baseline.work = text;
}

void CMSProjectTaskBuilder::EndBaseline()
{
    // Just the baseline numbered 0 reaches the task's fields; one numbered 1, for example, is read
    // and then ignored.
    if (m_baseline.number != 0 || !m_task)
        return;
    CTaskData& task = *m_task;
    DateValue date;
    if (!m_baseline.start.empty() && ParseMsProjectDateTime(m_baseline.start, date))
        task.SetDate(FID_BASELINE_START, date);
    if (!m_baseline.finish.empty() && ParseMsProjectDateTime(m_baseline.finish, date))
        task.SetDate(FID_BASELINE_FINISH, date);
    PackedDuration duration = 0;
    if (!m_baseline.duration.empty() &&
        ParseIsoDuration(m_baseline.duration, m_records.Settings().GetDefaultDurationUnit(),
                         ParseMsProjectFlag(m_baseline.estimatedDuration), duration)) {
        // A readable format replaces both the unit and the estimated mark, since only the amount
        // is passed on. Without one, the default unit and the mark from EstimatedDuration remain.
        int code = 0;
        if (!m_baseline.durationFormat.empty() && ParseMsProjectInteger(m_baseline.durationFormat, code))
            duration = MsProjectDurationWithFormat(DurationAmount(duration), code, m_records.Settings().GetDefaultDurationUnit());
        task.SetDuration(FID_BASELINE_DURATION, duration);
    }
    CostValue cost = task.GetCost(FID_BASELINE_COST);
    if (!m_baseline.cost.empty() && m_records.Settings().DisplayCurrency().ParseScaledInteger(m_baseline.cost, cost))
        task.SetCost(FID_BASELINE_COST, cost);
    PackedDuration work = 0;
    if (!m_baseline.work.empty() && ParseIsoDuration(m_baseline.work, m_records.Settings().GetDefaultWorkUnit(), false, work))
        task.SetWork(FID_BASELINE_WORK, work);
}

void CMSProjectTaskBuilder::StartAttribute() { m_attribute = SAttribute{}; }

void CMSProjectTaskBuilder::SetAttributeItem(std::string_view element, const std::string& text)
{
    if (element == "FieldID")
        m_attribute.fieldId = text;
    else if (element == "Value")
        m_attribute.value = text;
    else if (element == "DurationFormat")
        m_attribute.durationFormat = text;
}

void CMSProjectTaskBuilder::EndAttribute(CXMLInputStream& input)
{
    if (!m_task || m_attribute.fieldId.empty())
        return;
    // The file's FieldID is mapped to the program's own field number; an attribute that maps to no
    // field is ignored.
    const int field = MsProjectFieldIdToFieldId(m_attribute.fieldId);
    if (field == FID_BLANK)
        return;
    CTaskData& task = *m_task;
    const std::string& value = m_attribute.value;
    // The input type the records give for the field, not the file, decides how the text is read.
    // Types without a case leave the task unchanged.
    switch (m_records.GetFieldInputType(field, false)) {
    case IT_TEXT:
    case IT_VALUE_LIST:
    case IT_CODE_LIST:
        // Fields with a value list or code list store the text itself, with no check here that the
        // list contains it.
        task.SetText(field, value);
        break;
    case IT_FLAG:
        task.SetFlag(field, ParseMsProjectFlag(value) ? 1 : 0);
        break;
    case IT_DATE: {
        DateValue date = task.GetDate(field);
        if (ParseMsProjectDateTime(value, date))
            task.SetDate(field, date);
        break;
    }
    case IT_DURATION: {
        PackedDuration duration = 0;
        if (!ParseIsoDuration(value, m_records.Settings().GetDefaultDurationUnit(), false, duration))
            break;
        int code = 0;
        // Without a readable format the duration stays in the default unit and is not marked as
        // estimated.
        if (!m_attribute.durationFormat.empty() && ParseMsProjectInteger(m_attribute.durationFormat, code))
            duration = MsProjectDurationWithFormat(DurationAmount(duration), code, m_records.Settings().GetDefaultDurationUnit());
        task.SetDuration(field, duration);
        break;
    }
    case IT_COST: {
        CostValue cost = task.GetCost(field);
        if (m_records.Settings().DisplayCurrency().ParseScaledInteger(value, cost))
            task.SetCost(field, cost);
        break;
    }
    case IT_NUMBER: {
        // The files write numbers with "." whatever the locale: the stream's number format.
        double number = 0;
        if (input.GetNumberType().ParseWholeNumber(value, number))
            task.SetNumber(field, number);
        break;
    }
    default:
        break;
    }
}

void CMSProjectTaskBuilder::StartLink() { m_link = SLinkItems{}; }

void CMSProjectTaskBuilder::SetLinkItem(std::string_view element, const std::string& text)
{
    if (element == "PredecessorUID")
        m_link.predecessorUid = text;
    else if (element == "Type")
        m_link.type = text;
    else if (element == "CrossProject")
        m_link.crossProject = text;
    else if (element == "LinkLag")
        m_link.linkLag = text;
    else if (element == "LagFormat")
        m_link.lagFormat = text;
}

void CMSProjectTaskBuilder::EndLink()
{
    // The link takes the open task's key as its successor, so the UID has to be read before the
    // task's links. The project summary task gets no predecessors, and links marked as
    // cross-project are left out.
    if (!m_task || !m_uidSet || m_task->UniqueId() == 0 || m_link.crossProject == "1")
        return;
    int predecessor = 0, type = 0, format = 0;
    std::int64_t lag = 0;
    ParseMsProjectInteger(m_link.predecessorUid, predecessor);
    ParseMsProjectInteger(m_link.type, type);
    ParseMsProjectInteger(m_link.lagFormat, format);
    ParseMsProjectInteger64(m_link.linkLag, lag);
    // Link types run from 0 to 3. A predecessor of 0 would be the project summary task, which
    // cannot be either end of a link.
    if (predecessor <= 0 || type < 0 || type > 3)
        return;
    // Both ends are stored as keys rather than pointers, because the open task is not placed yet
    // and the predecessor may not have been read.
    m_links.push_back({static_cast<TaskKey>(predecessor), m_task->UniqueId(), static_cast<std::int16_t>(type),
                       MsProjectLinkLag(lag, format, m_records.Settings().GetDefaultDurationUnit())});
}

void CMSProjectTaskBuilder::AddLinks()
{
    std::size_t dropped = 0;
    // The ordered pairs read so far: the records' link index would be kept up to date at
    // every link added, which costs more than the whole check.
    const auto pairOf = [](TaskKey predecessor, TaskKey successor) {
        // The predecessor fills the upper 32 bits and the successor the lower ones, so direction
        // counts: 2 to 3 gives 0x200000003, while 3 to 2 gives 0x300000002.
        return (static_cast<std::uint64_t>(predecessor) << 32) | successor;
    };
    std::unordered_set<std::uint64_t> pairs;
    pairs.reserve(m_links.size() + static_cast<std::size_t>(m_records.Links().Count()));
    // Links the records already held are entered too, so the file cannot add a second one between
    // the same tasks in the same direction.
    for (const DependencyLink& link : m_records.Links())
        pairs.insert(pairOf(link.m_predecessor, link.m_successor));
    for (const SLink& link : m_links) {
        // The successor can be absent as well, when its task was dropped after the link had been
        // collected.
        if (m_placed.count(link.predecessor) == 0 || m_placed.count(link.successor) == 0) {
            ++dropped;
            continue;
        }
        // One link per ordered pair of tasks, the first one read.
        if (!pairs.insert(pairOf(link.predecessor, link.successor)).second) {
            LogDroppedDuplicateLink(link.predecessor, link.successor);
            continue;
        }
        m_records.AddLink(link.predecessor, link.successor, link.type, link.lag);
    }
    if (dropped > 0)
        LogImportLine(std::to_string(dropped) + " predecessor link(s) name a task the file does not hold; dropped.");
    // Emptied so that another call does not go through the same links again.
    m_links.clear();
}

// Looks under the key the row finally got: a merged summary task is found under 0, and a task
// whose UID was replaced under its new one. A key without a row gives null.
CTaskData* CMSProjectTaskBuilder::FindPlacedTask(TaskKey uid) const
{
    const auto found = m_placed.find(uid);
    return found == m_placed.end() ? nullptr : found->second;
}
