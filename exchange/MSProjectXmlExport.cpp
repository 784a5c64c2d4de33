/*
 * Turns the project records into one XML text. The text entry point creates a string and a stream
 * over it, the document writer adds the declaration and root element, and the project writer emits
 * the sections one after another through that same stream. The order is binding: GUIDs are given
 * out before any section is written, and the set of used custom fields is complete before the
 * definitions and the tasks are written from it. Assignments come last and refer to tasks and
 * resources by UID.
 */
#include "exchange/MSProjectXmlExport.h"

#include "calendars/Calendar.h"
#include "calendars/MSProjectCalendarWriter.h"
#include "exchange/MSProjectXmlCodes.h"
#include "exchange/MSProjectXmlCustomFields.h"
#include "exchange/MSProjectXmlTask.h"
#include "exchange/OutlineCounter.h"
#include "platform/LogTarget.h"
#include "records/ProjectRecords.h"
#include "records/TaskData.h"
#include "structure/AssignmentText.h"
#include "structure/ProjectResourceSet.h"
#include "values/CurrencyType.h"
#include "values/FieldIds.h"
#include "values/TextHelpers.h"
#include "xml/XMLOutput.h"

#include <algorithm>
#include <ctime>
#include <unordered_set>
#include <vector>

namespace {

// Gaps in resource IDs are filled with placeholders; a gap wider than this (an ID far beyond
// the others) is not filled, so that one odd ID cannot make the file grow without bound.
constexpr std::uint64_t kMaxPlaceholders = 100000;

DateValue CurrentLocalTime()
{
    // The C library counts years from 1900 and months from 0, so tm_year 125 with tm_mon 0 becomes
    // January 2025. localtime_r fills the caller's own buffer instead of a shared static one.
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return MakeDateValue(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                         local.tm_sec);
}

// The clock part of the value as two-digit fields, for example "08:05:00"; the date part is
// dropped. A value that cannot be split yields midnight, so the element still holds a time.
std::string TimeOfDayText(const DateValue& time)
{
    DateParts parts;
    if (!SplitDateValue(time, parts))
        return "00:00:00";
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", parts.hour, parts.minute, parts.second);
    return text;
}

// The project calendar's UID: the one the records name when it exists, else the calendar of
// the project calendar's name, else the first calendar.
std::int32_t ProjectCalendarUid(const CProjectRecords& records)
{
    // -1 stands for no recorded UID. A recorded UID must also belong to a listed calendar,
    // otherwise the header would refer to a calendar that the "Calendars" section does not
    // contain.
    if (records.Calendars().GetProjectCalendarUid() != -1 && records.FindCalendarIndexByUid(records.Calendars().GetProjectCalendarUid()) >= 0)
        return records.Calendars().GetProjectCalendarUid();
    const std::int32_t byName = records.GetCalendarUidByName(records.Calendars().StoredProjectCalendarName());
    if (byName != -1)
        return byName;
    // front() on an empty list is undefined, so a project without calendars gets the fixed UID 1.
    return records.Calendars().List().empty() ? 1 : records.Calendars().List().front()->GetUID();
}

void WriteProjectHeader(const CProjectRecords& records, CXMLOutputStream& stream)
{
    stream.WriteTextElement("Name", records.Settings().GetProjectName());
    stream.WriteTextElement("Subject", records.Settings().GetSubject());
    stream.WriteTextElement("Company", records.Settings().GetCompany());
    stream.WriteTextElement("Manager", records.Settings().GetManager());
    stream.WriteTextElement("Author", records.Settings().GetAuthor());
    stream.WriteIntElement("ScheduleFromStart", records.Settings().GetScheduleFromStart() ? 1 : 0);
    stream.WriteIntElement("CalendarUID", ProjectCalendarUid(records));
    // Start and finish are left out entirely when invalid, instead of being written as empty
    // elements.
    if (records.Status().GetProjectStart().IsValid())
        stream.WriteDateElement("StartDate", records.Status().GetProjectStart());
    if (records.Status().GetProjectFinish().IsValid())
        stream.WriteDateElement("FinishDate", records.Status().GetProjectFinish());
    stream.WriteTextElement("DefaultStartTime", TimeOfDayText(records.Settings().GetDefaultStartTime()));
    stream.WriteTextElement("DefaultFinishTime", TimeOfDayText(records.Settings().GetDefaultEndTime()));
    const CNumberType& numbers = records.Settings().TransferNumbers();
    // The records hold hours while the file wants minutes: 8 hours a day become 480, and 40 a week
    // become 2400.
    stream.WriteDoubleElement("MinutesPerDay", static_cast<double>(numbers.hoursPerDay) * 60.0);
    stream.WriteDoubleElement("MinutesPerWeek", static_cast<double>(numbers.hoursPerWeek) * 60.0);
    // The cast cuts off the fraction, so adding a half first rounds to the nearest day: 19.6 gives
    // 20.1 and then 20.
    stream.WriteIntElement("DaysPerMonth", static_cast<int>(numbers.daysPerMonth + 0.5f));
    // A duration of amount 0 serves only to carry the default unit, so the header gets its code
    // from the same conversion as the task durations.
    stream.WriteIntElement("DurationFormat",
                           MsProjectFormatFromDuration(MakePackedDuration(0, records.Settings().GetDefaultDurationUnit())));
    // Work unit codes in the file lie one above those of the records.
    stream.WriteIntElement("WorkFormat", records.Settings().GetDefaultWorkUnit() + 1);
    stream.WriteIntElement("MultipleCriticalPaths", records.Settings().GetMultipleCriticalPaths() ? 1 : 0);
    // The moment of writing, so two exports of an unchanged project can differ in this element.
    stream.WriteDateElement("CurrentDate", CurrentLocalTime());
    stream.WriteIntElement("ProjectExternallyEdited", 0);
    stream.WriteIntElement("WeekStartDay", 0);
    stream.WriteTextElement("CurrencyCode", GetLocaleCurrencyCode());
    const CCurrencyType& currency = records.Settings().DisplayCurrency();
    stream.WriteIntElement("CurrencyDigits", currency.digits);
    stream.WriteTextElement("CurrencySymbol", currency.symbol);
    stream.WriteIntElement("CurrencySymbolPosition", currency.positiveOrder);
}

void WriteTasks(const CProjectRecords& records, CXMLOutputStream& stream, const SMSProjectXmlCustomFields& fields)
{
    // A linked plan leaves out the tasks still waiting to be fetched again.
    std::unordered_set<TaskKey> leftOut;
    if (records.IsLinkedToMsProject())
        leftOut.insert(records.OutlineState().HiddenKeys().begin(), records.OutlineState().HiddenKeys().end());
    stream.BeginElement("Tasks");
    stream.CloseStartTag();
    // The counter keeps state from row to row, so one instance must serve the whole loop in list
    // order.
    COutlineCounter outline;
    // After the first tasks the text makes room for the rest at their mean size (and an eighth
    // more for what follows the tasks): a large plan's text then grows without being copied
    // over and over, and its pages are written once.
    constexpr int kSampleTasks = 256;
    const std::size_t tasksStart = stream.GetSize();
    int written = 0;
    for (int index = 0; index < records.TaskList().GetTaskCount(); ++index) {
        const CTaskData* task = records.GetTaskDataAt(index);
        if (!task)
            continue;
        // The number is drawn before the left-out test, because every present task must move the
        // counter. With levels 1, 2, 2 the numbers are "1", "1.1" and "1.2"; if the middle task is
        // left out, the last one still gets "1.2". Row 0 is forced to level 0 and gets "0".
        const std::string number = outline.Next(index == 0 ? 0 : task->OutlineLevel());
        if (!leftOut.empty() && leftOut.count(task->UniqueId()))
            continue;
        WriteMSProjectXmlTask(records, stream, index, number, &fields);
        // Equality makes this happen once, and plans with fewer written tasks never get here. If
        // 256 tasks took 512000 bytes, the mean is 2000; at index 255 of 1000 tasks, 744 remain,
        // so 1488000 bytes plus 250000 for the later sections are requested.
        if (++written == kSampleTasks) {
            const std::size_t perTask = (stream.GetSize() - tasksStart) / kSampleTasks;
            // Left-out tasks still ahead are counted too, so this is an upper estimate that costs
            // memory but no correctness.
            const std::size_t rest = static_cast<std::size_t>(records.TaskList().GetTaskCount() - index - 1);
            stream.Reserve(perTask * rest + perTask * static_cast<std::size_t>(records.TaskList().GetTaskCount()) / 8);
        }
    }
    stream.EndElement("Tasks");
}

} // namespace

void WriteMSProjectXmlDocument(CXMLOutputStream& stream, CProjectRecords& records)
{
    // The declaration on a line of its own: an indenting stream starts the element's line itself.
    stream.Write(CXMLOutputStream::kDeclaration);
    if (!stream.GetIndent())
        stream.Write("\n");
    stream.BeginElement("Project");
    // Attributes belong between BeginElement and CloseStartTag, while the start tag is still open.
    stream.WriteAttribute("xmlns", kMSProjectXmlNamespace);
    stream.CloseStartTag();
    stream.WriteIntElement("SaveVersion", 14);
    WriteMSProjectXmlProject(records, stream);
    stream.EndElement("Project");
}

void WriteMSProjectXmlProject(CProjectRecords& records, CXMLOutputStream& stream)
{
    // This must come before the first section, since the value lists, the field definitions and
    // the task values all refer to the same GUIDs. It is also why the records are not const here.
    AssignMSProjectXmlGuids(records);
    // The GUIDs live only for this call, whatever happens while writing.
    struct SClearGuids {
        CProjectRecords& records;
        ~SClearGuids() { ClearMSProjectXmlGuids(records); }
    } clearGuids{records};

    WriteProjectHeader(records, stream);
    stream.BeginElement("Calendars");
    stream.CloseStartTag();
    for (const auto& calendar : records.Calendars().List())
        WriteMSProjectXML(*calendar, stream);
    stream.EndElement("Calendars");

    // The set grows in two steps: first the fields with value lists, then those found in tasks or
    // having an alias. From there on it is only read. Writing tasks from a half-filled set would
    // drop values, since the task writer looks at no other fields.
    SMSProjectXmlCustomFields fields;
    WriteMSProjectXmlOutlineCodes(records, stream, fields);
    CollectMSProjectXmlUsedFields(records, fields);
    WriteMSProjectXmlExtendedAttributes(records, stream, fields);
    WriteTasks(records, stream, fields);
    WriteMSProjectXmlResources(records.Resources(), stream);
    WriteMSProjectXmlAssignments(records, stream);
}

bool WriteMSProjectXmlResources(const CProjectResourceSet& resources, CXMLOutputStream& stream)
{
    if (resources.GetCount() == 0)
        return true;
    stream.BeginElement("Resources");
    stream.CloseStartTag();
    std::uint32_t largestId = 0, largestUid = 0;
    std::unordered_set<std::uint32_t> ids;
    for (int i = 0; i < resources.GetCount(); ++i) {
        const int uid = resources.GetUID(i);
        const int id = resources.GetID(i);
        stream.BeginElement("Resource");
        stream.CloseStartTag();
        stream.WriteIntElement("UID", uid);
        stream.WriteIntElement("ID", id);
        stream.WriteTextElement("Name", resources.GetName(i));
        stream.WriteIntElement("Type", 1);
        stream.WriteIntElement("IsNull", 0);
        stream.WriteTextElement("Initials", resources.GetInitials(i));
        stream.WriteTextElement("Group", resources.GetGroup(i));
        // The calendar is looked up by UID, unlike the other resource values, which are asked for
        // by position.
        stream.WriteIntElement("CalendarUID", resources.GetResourceCalendar(uid));
        stream.EndElement("Resource");
        // As an unsigned number, a negative ID becomes a huge one; the gap test below then turns
        // placeholders off.
        largestId = std::max(largestId, static_cast<std::uint32_t>(id));
        largestUid = std::max(largestUid, static_cast<std::uint32_t>(uid));
        ids.insert(static_cast<std::uint32_t>(id));
    }
    // Placeholders keep every ID below the largest taken, as the other program numbers them.
    if (largestId > ids.size() + kMaxPlaceholders + 1) {
        tvplatform::LogLine(1, "Resource IDs up to " + std::to_string(largestId) +
                                   " leave too wide a gap: no placeholder resources written");
    } else {
        std::uint32_t nextUid = largestUid;
        // Walks the IDs below the largest and fills the free ones. With IDs 1, 2 and 5 and largest
        // UID 9, placeholders 3 and 4 get UIDs 10 and 11, so they cannot clash with real
        // resources. A largest ID of 0 or 1 leaves nothing to do.
        for (std::uint32_t id = 1; id + 1 <= largestId; ++id) {
            if (ids.count(id))
                continue;
            stream.BeginElement("Resource");
            stream.CloseStartTag();
            stream.WriteTextElement("UID", std::to_string(++nextUid));
            stream.WriteTextElement("ID", std::to_string(id));
            stream.WriteIntElement("IsNull", 1);
            stream.EndElement("Resource");
        }
    }
    stream.EndElement("Resources");
    return true;
}

void WriteMSProjectXmlAssignments(const CProjectRecords& records, CXMLOutputStream& stream)
{
    // Serves both as the next assignment UID, starting at 0, and as the sign of whether
    // "Assignments" has been opened.
    int counter = 0;
    std::vector<std::string> entries;
    for (int index = 0; index < records.TaskList().GetTaskCount(); ++index) {
        const CTaskData* task = records.GetTaskDataAt(index);
        if (!task || task->Assignments().empty())
            continue;
        entries.clear();
        SplitString(static_cast<char32_t>(kAssignmentSeparator), task->Assignments(), entries);
        if (entries.empty())
            continue;
        // A task without work of its own is taken to need its duration as work, which keeps the
        // assignment from going out with zero.
        std::int64_t work = DurationAmount(task->GetWork(FID_WORK));
        if (work == 0)
            work = DurationAmount(records.GetDurationField(task, FID_DURATION));
        // Multiplying in 64 bits before dividing keeps the precision and cannot overflow for
        // 32-bit amounts. The result is cut to whole minutes: 33 percent of 50 gives 16. Remaining
        // work is the difference, 34, so both parts add up to the total.
        const std::int64_t actual = work * task->GetPercent(FID_PERCENT_COMPLETE) / 100;
        for (const std::string& entry : entries) {
            std::string resource, units;
            SplitResourceUnits(entry, resource, units);
            std::size_t end = 0;
            // The resource part of an entry is read as a number and used as the UID, not looked up
            // as a name.
            const double uid = records.Settings().DisplayNumbers().ParseNumber(resource, end);
            // Missing or unreadable units count as one full unit; the reset guards against a
            // failed parse having touched the value.
            double fraction = 1.0;
            if (!units.empty() && !records.Settings().DisplayNumbers().ParsePercentOrNumber(units, fraction))
                fraction = 1.0;
            // The section opens at the first real entry, so texts that split into nothing leave no
            // empty element behind.
            if (counter == 0) {
                stream.BeginElement("Assignments");
                stream.CloseStartTag();
            }
            stream.BeginElement("Assignment");
            stream.CloseStartTag();
            stream.WriteIntElement("UID", counter++);
            stream.WriteTextElement("TaskUID", std::to_string(task->UniqueId()));
            stream.WriteTextElement("ResourceUID", std::to_string(static_cast<long long>(uid)));
            stream.WriteDoubleElement("Units", fraction);
            stream.WriteTextElement("ActualWork", FormatIsoDuration(MakePackedDuration(static_cast<std::int32_t>(actual), DU_MINUTES)));
            stream.WriteTextElement("RemainingWork",
                                    FormatIsoDuration(MakePackedDuration(static_cast<std::int32_t>(work - actual), DU_MINUTES)));
            stream.WriteTextElement("Work", FormatIsoDuration(MakePackedDuration(static_cast<std::int32_t>(work), DU_MINUTES)));
            stream.EndElement("Assignment");
        }
    }
    if (counter > 0)
        stream.EndElement("Assignments");
}

std::string MSProjectXmlText(CProjectRecords& records)
{
    std::string text;
    text.reserve(8192);
    // The stream writes into the string declared before it, so the string outlives the stream.
    CXMLOutputStream stream(text);
    WriteMSProjectXmlDocument(stream, records);
    text += '\n';
    return text;
}
