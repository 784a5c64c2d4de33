/*
 * Turns the element stream of a Microsoft Project XML file into project records, using a table of
 * numbered states. The base reader walks the tree built here and calls back: a container's start
 * clears a set of text items, its leaves fill them, and its end converts them and stores the
 * result. Tasks go to the task builder, lookup tables and masks to the outline code helper, and
 * calendars read themselves. References that may point forward, such as task links and the project
 * calendar, wait until the parse is over. Assignments are resolved at once, so they need their
 * task and resource to have been read before them.
 */
#include "exchange/MSProjectXMLImportParser.h"

#include "calendars/Calendar.h"
#include "exchange/MSProjectElementTree.h"
#include "exchange/MSProjectFieldIds.h"
#include "exchange/MSProjectXmlCodes.h"
#include "platform/LogTarget.h"
#include "records/ProjectRecords.h"
#include "records/TaskData.h"
#include "values/FieldIds.h"
#include "values/FileNames.h"
#include "values/Utf8.h"

#include <cmath>

namespace {

// States of the reader, one per element of the expected tree.
enum State : int {
    // The numbers serve as indexes: the element tree and the table in TaskLeafOfState are both
    // sized by S_COUNT. A new state takes the next free number and S_COUNT rises with it. The
    // blocks marked FIRST and LAST must stay contiguous, because they are tested as ranges and
    // filled as first state plus array index.
    S_ROOT = 0,
    S_PROJECT = 1,
    S_HEADER_FIRST = 2, // 2-23: the header leaves, in the order of kHeaderLeaves
    S_PROJECT_CALENDAR_UID = 23,
    // From here to S_WBS_SEPARATOR the states are added by AppendCodeElements as offsets from
    // S_OUTLINE_CODES, so this block can move only as a whole and its inner order has to match the
    // CS_ constants.
    S_OUTLINE_CODES = 24,
    S_OUTLINE_CODE = 25,
    S_OC_FIELD_ID = 26, S_OC_FIELD_NAME = 27, S_OC_GUID = 28,
    S_VALUES = 29, S_VALUE = 30, S_VALUE_ID = 31, S_PARENT_VALUE_ID = 32, S_VALUE_TEXT = 33, S_DESCRIPTION = 34,
    S_ALL_LEVELS = 35, S_ONLY_TABLE_VALUES = 36,
    S_MASKS = 37, S_MASK = 38, S_MASK_LEVEL = 39, S_MASK_TYPE = 40, S_MASK_LENGTH = 41, S_MASK_SEPARATOR = 42,
    S_WBS_MASKS = 43, S_WBS_MASK = 44, S_VERIFY_UNIQUE = 45, S_GENERATE = 46, S_PREFIX = 47,
    S_WBS_LEVEL = 48, S_WBS_TYPE = 49, S_WBS_LENGTH = 50, S_WBS_SEPARATOR = 51,
    S_TASKS = 52, S_TASK = 53,
    S_TASK_LEAF_FIRST = 54, S_TASK_LEAF_LAST = 116,
    S_TASK_TIMEPHASED = 117,
    S_BASELINE = 118, S_BASELINE_LEAF_FIRST = 119, S_BASELINE_LEAF_LAST = 126,
    S_TASK_ATTRIBUTE = 127, S_TASK_ATTRIBUTE_LEAF_FIRST = 128, S_TASK_ATTRIBUTE_LEAF_LAST = 130,
    S_LINK = 131, S_LINK_LEAF_FIRST = 132, S_LINK_LEAF_LAST = 137,
    S_ASSIGNMENTS = 138, S_ASSIGNMENT = 139, S_ASSIGNMENT_TASK = 140, S_ASSIGNMENT_RESOURCE = 141,
    S_ASSIGNMENT_UNITS = 142,
    S_CALENDARS = 143,
    S_RESOURCES = 144, S_RESOURCE = 145, S_RESOURCE_TIMEPHASED = 146, S_RESOURCE_UID = 147,
    S_RESOURCE_CALENDAR = 148, S_RESOURCE_ID = 149, S_RESOURCE_NAME = 150, S_RESOURCE_TYPE = 151,
    S_RESOURCE_INITIALS = 152, S_RESOURCE_GROUP = 153,
    S_ATTRIBUTES = 154, S_ATTRIBUTE = 155, S_ATTRIBUTE_FIELD_ID = 156, S_ATTRIBUTE_LTUID = 157,
    S_ATTRIBUTE_ALIAS = 158,
    // Handed to the base reader as its end state; no entry written out in BuildElements leads to
    // it. It is not the highest number, so it cannot stand in for S_COUNT when sizing a table.
    S_END = 159,
    // Elements the export writes beyond the classic tree.
    S_TASK_CALENDAR_UID = 160,
    S_RESOURCE_IS_NULL = 161,
    S_COUNT = 162,
};

// Position decides the state: entry i becomes S_HEADER_FIRST + i, so "CalendarUID" at index 21
// gets 23, which is S_PROJECT_CALENDAR_UID. One more name would run into 24, the state of the
// outline codes, unless the later states are moved up.
constexpr const char* kHeaderLeaves[] = {
    "Name", "Title", "Subject", "Company", "Manager", "Author", "ScheduleFromStart", "StartDate", "FinishDate",
    "DefaultStartTime", "DefaultFinishTime", "MinutesPerDay", "MinutesPerWeek", "DaysPerMonth", "DurationFormat",
    "WorkFormat", "MultipleCriticalPaths", "CurrencyCode", "CurrencyDigits", "CurrencySymbol",
    "CurrencySymbolPosition", "CalendarUID",
};

// Entry i becomes S_TASK_LEAF_FIRST + i, from "UID" at 54 to "Regular" at 116. The order carries
// no meaning for the task builder, which is asked for its own leaf number by name.
constexpr const char* kTaskLeaves[] = {
    "UID", "ID", "OutlineLevel", "Name", "WBS", "Summary", "IsNull", "EffortDriven", "Milestone", "Critical",
    "Priority", "HideBar", "Recurring", "OverAllocated", "LevelingCanSplit", "LevelAssignments", "Contact",
    "Hyperlink", "HyperlinkAddress", "HyperlinkSubAddress", "Notes", "Start", "Finish", "Duration",
    "DurationFormat", "Estimated", "PercentComplete", "PercentWorkComplete", "PhysicalPercentComplete",
    "ActualStart", "ActualFinish", "ActualDuration", "RemainingDuration", "Stop", "Resume", "EarlyStart",
    "LateStart", "EarlyFinish", "LateFinish", "Deadline", "CreateDate", "PreLeveledStart", "PreLeveledFinish",
    "ConstraintType", "ConstraintDate", "Cost", "ActualCost", "FixedCost", "RemainingCost", "BCWP", "BCWS", "CV",
    "ACWP", "OvertimeCost", "ActualOvertimeCost", "RemainingOvertimeCost", "Work", "ActualWork", "RemainingWork",
    "OvertimeWork", "ActualOvertimeWork", "RemainingOvertimeWork", "Regular",
};
// Adding or removing a task leaf without moving the states after it stops the build here: 116 - 54
// + 1 gives the 63 names expected.
static_assert(std::size(kTaskLeaves) == S_TASK_LEAF_LAST - S_TASK_LEAF_FIRST + 1);
// Checks two points of the shared block against the helper's own numbering, the last one and one
// inside it: 51 is 24 + 27 and 33 is 24 + 9. If the two enumerations drift apart, text would land
// in the wrong item.
static_assert(int{S_WBS_SEPARATOR} == int{S_OUTLINE_CODES} + int{CS_WBS_SEPARATOR} &&
              int{S_VALUE_TEXT} == int{S_OUTLINE_CODES} + int{CS_VALUE_TEXT});

// Eight names for states 119 to 126. The builder receives these leaves by element name, so only
// the count has to agree with the state range.
constexpr const char* kBaselineLeaves[] = {"Number", "Start", "Finish", "Duration", "DurationFormat",
                                           "EstimatedDuration", "Cost", "Work"};
constexpr const char* kAttributeLeaves[] = {"FieldID", "Value", "DurationFormat"};
// Six names for states 132 to 137, again passed on by name.
constexpr const char* kLinkLeaves[] = {"PredecessorUID", "Type", "CrossProject", "CrossProjectName", "LinkLag",
                                       "LagFormat"};

// Lists the expected tree as triples of parent state, element name and child state. The parent is
// part of the key because names repeat: "CalendarUID" is state 23 under "Project", 160 under
// "Task" and 148 under "Resource".
std::vector<SMSProjectElement> BuildElements()
{
    std::vector<SMSProjectElement> e = {
        {S_ROOT, "Project", S_PROJECT},
        {S_PROJECT, "Tasks", S_TASKS}, {S_PROJECT, "Assignments", S_ASSIGNMENTS},
        {S_PROJECT, "Calendars", S_CALENDARS}, {S_PROJECT, "Resources", S_RESOURCES},
        {S_PROJECT, "ExtendedAttributes", S_ATTRIBUTES},
        {S_TASKS, "Task", S_TASK},
        {S_TASK, "TimephasedData", S_TASK_TIMEPHASED}, {S_TASK, "Baseline", S_BASELINE},
        {S_TASK, "ExtendedAttribute", S_TASK_ATTRIBUTE}, {S_TASK, "PredecessorLink", S_LINK},
        {S_TASK, "CalendarUID", S_TASK_CALENDAR_UID},
        {S_ASSIGNMENTS, "Assignment", S_ASSIGNMENT},
        {S_ASSIGNMENT, "TaskUID", S_ASSIGNMENT_TASK}, {S_ASSIGNMENT, "ResourceUID", S_ASSIGNMENT_RESOURCE},
        {S_ASSIGNMENT, "Units", S_ASSIGNMENT_UNITS},
        {S_RESOURCES, "Resource", S_RESOURCE},
        {S_RESOURCE, "TimephasedData", S_RESOURCE_TIMEPHASED}, {S_RESOURCE, "UID", S_RESOURCE_UID},
        {S_RESOURCE, "CalendarUID", S_RESOURCE_CALENDAR}, {S_RESOURCE, "ID", S_RESOURCE_ID},
        {S_RESOURCE, "Name", S_RESOURCE_NAME}, {S_RESOURCE, "Type", S_RESOURCE_TYPE},
        {S_RESOURCE, "Initials", S_RESOURCE_INITIALS}, {S_RESOURCE, "Group", S_RESOURCE_GROUP},
        {S_RESOURCE, "IsNull", S_RESOURCE_IS_NULL},
        {S_ATTRIBUTES, "ExtendedAttribute", S_ATTRIBUTE},
        {S_ATTRIBUTE, "FieldID", S_ATTRIBUTE_FIELD_ID}, {S_ATTRIBUTE, "Ltuid", S_ATTRIBUTE_LTUID},
        {S_ATTRIBUTE, "Alias", S_ATTRIBUTE_ALIAS},
    };
    // Adds the outline code and WBS mask elements below "Project", numbered upwards from
    // S_OUTLINE_CODES.
    AppendCodeElements(e, S_PROJECT, S_OUTLINE_CODES);
    for (int i = 0; i < static_cast<int>(std::size(kHeaderLeaves)); ++i)
        e.push_back({S_PROJECT, kHeaderLeaves[i], S_HEADER_FIRST + i});
    for (int i = 0; i < static_cast<int>(std::size(kTaskLeaves)); ++i)
        e.push_back({S_TASK, kTaskLeaves[i], S_TASK_LEAF_FIRST + i});
    for (int i = 0; i < static_cast<int>(std::size(kBaselineLeaves)); ++i)
        e.push_back({S_BASELINE, kBaselineLeaves[i], S_BASELINE_LEAF_FIRST + i});
    for (int i = 0; i < static_cast<int>(std::size(kAttributeLeaves)); ++i)
        e.push_back({S_TASK_ATTRIBUTE, kAttributeLeaves[i], S_TASK_ATTRIBUTE_LEAF_FIRST + i});
    for (int i = 0; i < static_cast<int>(std::size(kLinkLeaves)); ++i)
        e.push_back({S_LINK, kLinkLeaves[i], S_LINK_LEAF_FIRST + i});
    return e;
}

const CMSProjectElementTree& Tree()
{
    // Both objects are built on the first call and shared by later parsers. The list is declared
    // first so that it exists when the tree is built from it and is destroyed after the tree.
    static const std::vector<SMSProjectElement> kElements = BuildElements();
    static const CMSProjectElementTree kTree(kElements, S_COUNT);
    return kTree;
}

// Both ends count as inside, matching the FIRST and LAST states.
bool InRange(int state, int first, int last) { return state >= first && state <= last; }

// The task builder's leaf number of each state (-1 for states that are no leaf of "Task").
const std::vector<int>& TaskLeafOfState()
{
    // Worked out once, so that applying a task leaf costs an array access and not a search by name
    // for each leaf of each task. The calendar state is named separately because 160 lies outside
    // the block 54 to 116.
    static const std::vector<int> kLeaves = [] {
        std::vector<int> leaves(S_COUNT, -1);
        for (int state = 0; state < S_COUNT; ++state)
            if (InRange(state, S_TASK_LEAF_FIRST, S_TASK_LEAF_LAST) || state == S_TASK_CALENDAR_UID)
                leaves[static_cast<std::size_t>(state)] = CMSProjectTaskBuilder::TaskLeafIndex(Tree().Name(state));
        return leaves;
    }();
    return kLeaves;
}

// Gives the fallback for text that is no integer, which relies on ParseMsProjectInteger leaving
// its output alone when it fails.
int IntegerOr(const std::string& text, int fallback)
{
    int value = fallback;
    ParseMsProjectInteger(text, value);
    return value;
}

} // namespace

// The base is constructed before the members, so it is given only the shared tree and state
// numbers, nothing that belongs to this object. The same records are used by this reader and by
// the task builder, and must outlive both.
CMSProjectXMLImportParser::CMSProjectXMLImportParser(CProjectRecords& records)
    : CMSProjectStateReader(Tree(), S_PROJECT, S_CALENDARS, S_END), m_records(records), m_tasks(records)
{
}

CMSProjectXMLImportParser::~CMSProjectXMLImportParser() = default;

// Runs after a failed parse too, so the records are left consistent with whatever was read. The
// work here needs the complete set of tasks and calendars and cannot be done while elements are
// still arriving.
void CMSProjectXMLImportParser::AfterParse(bool parsed)
{
    // A calendar left on the stack by a truncated file stops reading as one.
    for (const auto& calendar : m_records.Calendars().List())
        if (calendar && calendar->GetImportState() != 0)
            calendar->SetImportState(0);
    m_tasks.AddLinks();
    // -1 means the file stated no project calendar. A UID that matches no calendar read is
    // ignored, so the records never point at a calendar that does not exist; otherwise UID and
    // name are stored together to keep them in step.
    if (m_projectCalendarUid != -1) {
        const int index = m_records.FindCalendarIndexByUid(m_projectCalendarUid);
        if (index >= 0) {
            m_records.Calendars().SetProjectCalendarUid(m_projectCalendarUid);
            m_records.Calendars().StoreProjectCalendarName(m_records.Calendars().List()[static_cast<std::size_t>(index)]->GetName());
        }
    }
    // Well-formed XML can still be another kind of document. This only logs it; the import
    // function tests ReachedEnd itself and reports the failure.
    if (parsed && !ReachedEnd())
        tvplatform::LogLine(2, "The Microsoft Project XML file ended outside its \"Project\" element.");
}

// Called for a calendar element, which the calendar object then reads by itself.
void CMSProjectXMLImportParser::StartCalendar(CXMLInputStream& input)
{
    // Done at the first calendar and not at the start of the parse, so a file without calendars
    // keeps those the new project came with. The flag stops the second calendar from deleting the
    // first.
    if (!m_fileCalendarsStarted) {
        m_fileCalendarsStarted = true;
        m_records.DeleteCalendars();
        m_records.Calendars().StoreProjectCalendarName({});
    }
    auto calendar = std::make_unique<CCalendar>();
    // The plain pointer is taken before ownership moves to the calendar list. The object itself
    // stays where it is, so the pointer can still be used below.
    CCalendar* reader = calendar.get();
    m_records.Calendars().AppendCalendar(std::move(calendar));
    reader->OnBegin(input);
    // A nonzero import state marks the calendar as still being read; AfterParse sets it back to 0
    // if the file breaks off inside it.
    reader->SetImportState(1);
}

// Resets the items of the element that begins. Without this, a leaf missing from one element would
// keep the text of the previous one, for instance a resource without "Group" would inherit the
// group of the resource before it.
void CMSProjectXMLImportParser::StartElement(CXMLInputStream&, int child)
{
    switch (child) {
    case S_OUTLINE_CODE:
        m_outlineCode = SOutlineCode{};
        // The helper holds one list of masks, used for outline codes and for the WBS, so both
        // containers empty it before their first mask arrives.
        m_codes.ClearMasks();
        break;
    case S_VALUES:
        m_codes.ClearValues();
        break;
    case S_VALUE:
        m_value = SCodeValue{};
        break;
    // Both kinds of mask share m_mask. That works because they sit in separate branches of the
    // tree and are never open at the same time.
    case S_MASK:
    case S_WBS_MASK:
        m_mask = SMask{};
        break;
    case S_WBS_MASKS:
        m_wbsMasks = SWbsMasks{};
        m_codes.ClearMasks();
        break;
    case S_TASK:
        m_tasks.StartTask();
        break;
    case S_BASELINE:
        m_tasks.StartBaseline();
        break;
    case S_TASK_ATTRIBUTE:
        m_tasks.StartAttribute();
        break;
    case S_LINK:
        m_tasks.StartLink();
        break;
    case S_RESOURCES:
        // Emptied once at the container and not per resource; EndResource then fills in the
        // calendar of each resource it accepts.
        m_records.Resources().ClearResourceCalendars();
        break;
    case S_RESOURCE:
        m_resource = SResource{};
        break;
    case S_ASSIGNMENT:
        m_assignment = SAssignment{};
        break;
    case S_ATTRIBUTE:
        m_definition = SAttributeDefinition{};
        break;
    default:
        break;
    }
}

// An inner element ends before the one around it, so values and masks have already been handed to
// the helper when EndOutlineCode or EndWbsMasks builds a list from them.
void CMSProjectXMLImportParser::EndContainer(CXMLInputStream& input, int state)
{
    switch (state) {
    case S_VALUE:
        m_codes.AddValue(m_value.valueId, m_value.parentValueId, m_value.value, m_value.description);
        break;
    case S_MASK:
    case S_WBS_MASK:
        m_codes.AddMask(m_mask.level, m_mask.type, m_mask.length, m_mask.separator);
        break;
    case S_OUTLINE_CODE:
        EndOutlineCode();
        break;
    case S_WBS_MASKS:
        EndWbsMasks();
        break;
    case S_TASK:
        m_tasks.EndTask();
        break;
    case S_BASELINE:
        m_tasks.EndBaseline();
        break;
    case S_TASK_ATTRIBUTE:
        m_tasks.EndAttribute(input);
        break;
    case S_LINK:
        m_tasks.EndLink();
        break;
    case S_RESOURCE:
        EndResource();
        break;
    case S_ASSIGNMENT:
        EndAssignment(input);
        break;
    case S_ATTRIBUTE:
        EndExtendedAttributeDefinition();
        break;
    default:
        break;
    }
}

// Ranges are tested first because those leaves are forwarded as a group; the switch then copies
// single items as raw text. Conversion waits for the end of the container, when the items can be
// judged together. Leaves without a case, such as the resource "Type", are dropped.
void CMSProjectXMLImportParser::ApplyLeaf(CXMLInputStream& input, int state)
{
    const std::string& text = Text();
    const std::string_view element = NameOf(state);
    if (InRange(state, S_HEADER_FIRST, S_PROJECT_CALENDAR_UID)) {
        ApplyHeader(state);
        return;
    }
    if (InRange(state, S_TASK_LEAF_FIRST, S_TASK_LEAF_LAST) || state == S_TASK_CALENDAR_UID) {
        // The table holds -1 for states that are no task leaf, but the condition above admits
        // exactly the states it was filled for.
        m_tasks.ApplyTaskLeaf(TaskLeafOfState()[static_cast<std::size_t>(state)], text, input);
        return;
    }
    if (InRange(state, S_BASELINE_LEAF_FIRST, S_BASELINE_LEAF_LAST)) {
        m_tasks.SetBaselineItem(element, text);
        return;
    }
    if (InRange(state, S_TASK_ATTRIBUTE_LEAF_FIRST, S_TASK_ATTRIBUTE_LEAF_LAST)) {
        m_tasks.SetAttributeItem(element, text);
        return;
    }
    if (InRange(state, S_LINK_LEAF_FIRST, S_LINK_LEAF_LAST)) {
        m_tasks.SetLinkItem(element, text);
        return;
    }
    switch (state) {
    case S_OC_FIELD_ID: m_outlineCode.fieldId = text; break;
    case S_OC_GUID: m_outlineCode.guid = text; break;
    case S_ONLY_TABLE_VALUES: m_outlineCode.onlyTableValues = text; break;
    case S_VALUE_ID: m_value.valueId = text; break;
    case S_PARENT_VALUE_ID: m_value.parentValueId = text; break;
    case S_VALUE_TEXT: m_value.value = text; break;
    case S_DESCRIPTION: m_value.description = text; break;
    // Outline code and WBS masks have their own states but the same items, so each pair of states
    // fills one field.
    case S_MASK_LEVEL: case S_WBS_LEVEL: m_mask.level = text; break;
    case S_MASK_TYPE: case S_WBS_TYPE: m_mask.type = text; break;
    case S_MASK_LENGTH: case S_WBS_LENGTH: m_mask.length = text; break;
    case S_MASK_SEPARATOR: case S_WBS_SEPARATOR: m_mask.separator = text; break;
    case S_VERIFY_UNIQUE: m_wbsMasks.verifyUnique = text; break;
    case S_GENERATE: m_wbsMasks.generate = text; break;
    case S_PREFIX: m_wbsMasks.prefix = text; break;
    case S_ASSIGNMENT_TASK: m_assignment.taskUid = text; break;
    case S_ASSIGNMENT_RESOURCE: m_assignment.resourceUid = text; break;
    case S_ASSIGNMENT_UNITS: m_assignment.units = text; break;
    case S_RESOURCE_UID: m_resource.uid = text; break;
    case S_RESOURCE_CALENDAR: m_resource.calendarUid = text; break;
    case S_RESOURCE_ID: m_resource.id = text; break;
    case S_RESOURCE_NAME: m_resource.name = text; break;
    case S_RESOURCE_INITIALS: m_resource.initials = text; break;
    case S_RESOURCE_GROUP: m_resource.group = text; break;
    // Only the exact text "1" marks a placeholder, which EndResource then skips.
    case S_RESOURCE_IS_NULL: m_resource.isNull = text == "1"; break;
    case S_ATTRIBUTE_FIELD_ID: m_definition.fieldId = text; break;
    case S_ATTRIBUTE_LTUID: m_definition.ltuid = text; break;
    case S_ATTRIBUTE_ALIAS: m_definition.alias = text; break;
    default: break;
    }
}

// Works by element name and not by state number. Header values take effect as they arrive, without
// waiting for the end of "Project", so later elements already see them. Most numeric settings keep
// their earlier value when the text cannot be read or is out of range.
void CMSProjectXMLImportParser::ApplyHeader(int state)
{
    const std::string& text = Text();
    CProjectRecords& r = m_records;
    // The first row repeats the project's title and dates, so it is updated along with them. It
    // may be null, hence the checks before each use.
    CTaskData* firstRow = r.GetTaskDataAt(0);
    const std::string_view element = NameOf(state);
    int value = 0;
    if (element == "Name") {
        r.SetProjectName(text);
        // The file name serves as title only while there is none. A "Title" element read later
        // replaces it, and one read earlier is left as it is.
        if (r.Settings().GetTitle().empty()) {
            r.SetTitle(FileTitleFromPath(text));
            if (firstRow)
                firstRow->SetText(FID_NAME, r.Settings().GetTitle());
        }
    } else if (element == "Title") {
        r.SetTitle(text);
        if (firstRow)
            firstRow->SetText(FID_NAME, text);
    } else if (element == "Subject") {
        r.SetSubject(text);
    } else if (element == "Company") {
        r.SetCompany(text);
    } else if (element == "Manager") {
        r.SetManager(text);
    } else if (element == "Author") {
        r.SetAuthor(text);
    } else if (element == "ScheduleFromStart") {
        // Text other than the number 1, unreadable text included, gives 0.
        r.SetScheduleFromStart(IntegerOr(text, 0) == 1 ? 1 : 0);
    } else if (element == "StartDate" || element == "FinishDate") {
        DateValue date;
        // An unreadable date leaves both the project and the first row unchanged, so the two
        // cannot disagree.
        if (!ParseMsProjectDateTime(text, date))
            return;
        const bool start = element == "StartDate";
        if (start)
            r.SetProjectStart(date);
        else
            r.SetProjectFinish(date);
        if (firstRow)
            firstRow->SetDate(start ? FID_START : FID_FINISH, date);
    } else if (element == "DefaultStartTime" || element == "DefaultFinishTime") {
        DateValue time;
        // The day part is then removed: a value of 1.375 is stored as 0.375, which is 09:00.
        if (text.empty() || !ParseMsProjectTimeOfDay(text, time))
            return;
        // The settings keep a time of day on day 0.
        const DateValue timeOfDay{time.m_dt - std::floor(time.m_dt), DATE_VALID};
        if (element == "DefaultStartTime")
            r.Settings().SetDefaultStartTime(timeOfDay);
        else
            r.Settings().SetDefaultEndTime(timeOfDay);
    } else if (element == "MinutesPerDay") {
        // Integer division gives whole hours for the time of the parse: 450 minutes become 7. The
        // stated 450 is kept as well, and KeepStatedFactors later derives the exact 7.5 from it.
        // Fewer than 60 minutes would divide to 0 hours, so such values are refused.
        if (ParseMsProjectInteger(text, value) && value >= 60) {
            r.SetHoursPerDay(static_cast<float>(value / 60));
            m_statedFactors.minutesPerDay = value;
        }
    } else if (element == "MinutesPerWeek") {
        // The same two steps as for the day: 2250 minutes count as 37 hours while reading and as
        // 37.5 once the stated factor is applied. Display and transfer formats are set together so
        // that they do not differ.
        if (ParseMsProjectInteger(text, value) && value >= 60) {
            r.Settings().DisplayNumbers().hoursPerWeek = r.Settings().TransferNumbers().hoursPerWeek = static_cast<float>(value / 60);
            m_statedFactors.minutesPerWeek = value;
        }
    } else if (element == "DaysPerMonth") {
        // Remembered besides being set, because updating the calendar defaults after the parse may
        // replace the figure; the stated one is then written back.
        if (ParseMsProjectInteger(text, value) && value > 0) {
            r.SetDaysPerMonth(static_cast<float>(value));
            m_statedFactors.daysPerMonth = value;
        }
    } else if (element == "DurationFormat") {
        // A zero duration is built only to let the shared conversion translate the format code;
        // its unit is what gets stored. The current default unit is passed along as the third
        // argument.
        if (ParseMsProjectInteger(text, value))
            r.Settings().SetDefaultDurationUnit(DurationUnitOf(MsProjectDurationWithFormat(0, value, r.Settings().GetDefaultDurationUnit())));
    } else if (element == "WorkFormat") {
        // Only minutes to months are work units; other codes are ignored.
        if (ParseMsProjectInteger(text, value) && value >= 1 && value <= 5)
            r.Settings().SetDefaultWorkUnit(value - 1);
    } else if (element == "MultipleCriticalPaths") {
        r.SetMultipleCriticalPaths(IntegerOr(text, 0) == 1 ? 1 : 0);
    } else if (element == "CurrencyDigits") {
        if (ParseMsProjectInteger(text, value) && value >= 0 && value <= 2)
            r.Settings().DisplayCurrency().digits = value;
    } else if (element == "CurrencySymbol") {
        // An empty symbol keeps the present one. The cut is made with the UTF-8 helper, since a
        // plain byte cut could split a character such as the euro sign, which takes three bytes.
        if (!text.empty())
            r.Settings().DisplayCurrency().symbol = Utf8Left(text, kMaxCurrencySymbolChars);
    } else if (element == "CurrencySymbolPosition") {
        // The file has one position for the symbol, so positive and negative amounts receive the
        // same order.
        if (ParseMsProjectInteger(text, value) && value >= 0 && value <= 3)
            r.Settings().DisplayCurrency().positiveOrder = r.Settings().DisplayCurrency().negativeOrder = value;
    } else if (element == "CalendarUID") {
        // Only remembered here, as the calendar it names may not have been read yet. AfterParse
        // resolves it, and EndResource uses it for resources that name no calendar.
        ParseMsProjectInteger(text, m_projectCalendarUid);
    }
}

// Has three outcomes: a field that is not imported drops the table, a known field gets it at once,
// and an undetermined field (-1) has it set aside under its GUID.
void CMSProjectXMLImportParser::EndOutlineCode()
{
    const int field = CMSProjectOutlineCodes::TargetField(m_outlineCode.fieldId, false);
    if (field == FID_BLANK)
        return;
    if (field == -1) {
        // Without a GUID no later definition could claim the table, so it is not kept.
        if (m_outlineCode.guid.empty())
            return;
        // FID_OUTLINE_CODE1 is only a provisional owner. Once an extended attribute names this
        // GUID in its "Ltuid", ForField makes the list for the real field.
        std::unique_ptr<CValueList> list = m_codes.BuildList(FID_OUTLINE_CODE1);
        list->SetRestricted(m_outlineCode.onlyTableValues == "1" ? 1 : 0);
        m_codes.KeepPending(m_outlineCode.guid, std::move(list));
        return;
    }
    std::unique_ptr<CValueList> list = m_codes.BuildList(field);
    list->SetRestricted(m_outlineCode.onlyTableValues == "1" ? 1 : 0);
    m_records.ReplaceValueList(std::move(list));
}

void CMSProjectXMLImportParser::EndWbsMasks()
{
    // The WBS list gets masks and options but no table values; it replaces the list the records
    // hold for that field.
    auto list = std::make_unique<CValueList>(FID_WBS);
    m_codes.ApplyMasks(*list);
    list->SetUnique(m_wbsMasks.verifyUnique == "1" ? 1 : 0);
    list->SetGenerate(m_wbsMasks.generate == "1" ? 1 : 0);
    list->SetPrefix(m_wbsMasks.prefix);
    m_records.ReplaceValueList(std::move(list));
}

// Names a custom field and connects it to a lookup table set aside earlier. The table is found
// only if its outline code came before this definition in the file.
void CMSProjectXMLImportParser::EndExtendedAttributeDefinition()
{
    if (m_definition.fieldId.empty())
        return;
    const int field = MsProjectFieldIdToFieldId(m_definition.fieldId);
    if (field == FID_BLANK)
        return;
    if (!m_definition.alias.empty())
        m_records.SetFieldAlias(m_definition.alias, field);
    if (m_definition.ltuid.empty())
        return;
    // Taking the table hands its ownership to this block. Nothing happens when no table is waiting
    // under that identifier.
    if (std::unique_ptr<CValueList> pending = m_codes.TakePending(m_definition.ltuid))
        m_records.ReplaceValueList(CMSProjectOutlineCodes::ForField(*pending, field));
}

void CMSProjectXMLImportParser::EndResource()
{
    // Placeholders the export writes for gaps in the IDs are no resources.
    if (m_resource.isNull || m_resource.id.empty() || m_resource.uid.empty())
        return;
    // UID and ID must both be readable and not negative; 0 is accepted. A resource that fails here
    // is not stored, and EndAssignment then skips assignments to it.
    int uid = 0, id = 0;
    if (!ParseMsProjectInteger(m_resource.uid, uid) || !ParseMsProjectInteger(m_resource.id, id) || uid < 0 ||
        id < 0)
        return;
    m_records.Resources().SetResource(uid, id, m_resource.name, m_resource.initials, m_resource.group);
    // Starts from the project calendar, so a resource without its own follows the project. This is
    // still -1 if no "CalendarUID" of the project has been read by then.
    int calendar = m_projectCalendarUid;
    if (!m_resource.calendarUid.empty())
        ParseMsProjectInteger(m_resource.calendarUid, calendar);
    m_records.Resources().SetResourceCalendar(uid, calendar);
}

void CMSProjectXMLImportParser::EndAssignment(CXMLInputStream& input)
{
    // Missing or unreadable units count as 1.0, a full assignment. The parse writes to a separate
    // variable so that a failure cannot disturb this default.
    double units = 1.0;
    double parsed = 0;
    // The files write units with "." whatever the locale: the stream's number format.
    if (!m_assignment.units.empty() && input.GetNumberType().ParsePercentOrNumber(m_assignment.units, parsed))
        units = parsed;
    int taskUid = 0, resourceUid = 0;
    if (!ParseMsProjectInteger(m_assignment.taskUid, taskUid) ||
        !ParseMsProjectInteger(m_assignment.resourceUid, resourceUid))
        return;
    // Looks among the tasks already placed, so a dropped task yields null and its assignments are
    // skipped without a message, as are those to an unknown resource.
    CTaskData* task = m_tasks.FindPlacedTask(static_cast<TaskKey>(taskUid));
    if (task == nullptr || m_records.Resources().FindByUID(resourceUid) < 0)
        return;
    const std::string percent = m_records.Settings().DisplayNumbers().FormatPercent(units, 3);
    // The entry is the resource UID followed by the units in brackets: resource 3 with the percent
    // text 50% gives 3[50%]. With an empty percent text the UID stands alone.
    std::string entry = std::to_string(resourceUid);
    if (!percent.empty())
        entry += "[" + percent + "]";
    task->AppendAssignment(entry);
}
