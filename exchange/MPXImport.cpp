#include "exchange/MPXImport.h"

#include "calendars/Calendar.h"
#include "exchange/MPXFormat.h"
#include "exchange/MPXLanguage.h"
#include "exchange/MPXLines.h"
#include "exchange/MPXRecordReaders.h"
#include "records/ProjectRecords.h"
#include "records/StructureEdits.h"
#include "structure/AssignmentText.h"
#include "values/CodePages.h"
#include "values/NumberType.h"
#include "values/Utf8.h"

#include <algorithm>
#include <limits>

namespace {

// Reads the next line; false only at the end of the file (empty lines are skipped).
bool NextLine(CTaskLineFile& file)
{
    while (!file.ReadLine())
        if (file.EndReached())
            return false;
    return true;
}

// Resources are keyed by any non-negative int: Microsoft Project gives them unique IDs far
// above the tasks' range (1000101574 and more), which the Microsoft Project XML reader keeps.
constexpr long long kMaxResourceId = std::numeric_limits<int>::max();

// The column of a field in the column map, -1 when the map lacks it.
int ColumnOf(const std::vector<std::uint16_t>& map, int field)
{
    const auto it = std::find(map.begin(), map.end(), static_cast<std::uint16_t>(field));
    return it == map.end() ? -1 : static_cast<int>(it - map.begin());
}

// The first task record is task 1 of the records unless its ID or unique ID is 0. A column that
// is missing, or whose value does not convert, counts as non-zero.
bool FirstTaskIsProjectTask(const MPXFields& fields, const std::vector<std::uint16_t>& map)
{
    for (int field : {static_cast<int>(FID_ID), static_cast<int>(FID_UNIQUE_ID)}) {
        const int column = ColumnOf(map, field);
        if (column < 0)
            continue;
        long long value = 0;
        if (LeadingInteger(MPXField(fields, static_cast<std::size_t>(column)), value) && value == 0)
            return true;
    }
    return false;
}

// Resource columns of record 41.
struct SResourceColumns {
    int id = -1, uniqueId = -1, name = -1, initials = -1, group = -1;
};

void ReadResourceModel(const MPXFields& fields, SResourceColumns& columns)
{
    for (std::size_t column = 1; column < fields.size(); ++column) {
        long long number = -1;
        if (!LeadingInteger(fields[column], number))
            continue;
        const int c = static_cast<int>(column);
        switch (number) {
        case MPX_RES_ID: columns.id = c; break;
        case MPX_RES_UNIQUE_ID: columns.uniqueId = c; break;
        case MPX_RES_NAME: columns.name = c; break;
        case MPX_RES_INITIALS: columns.initials = c; break;
        case MPX_RES_GROUP: columns.group = c; break;
        default: break;
        }
        if (columns.id >= 0 && columns.uniqueId >= 0 && columns.name >= 0 && columns.initials >= 0 &&
            columns.group >= 0)
            break;
    }
}

const std::string& ColumnField(const MPXFields& fields, int column)
{
    static const std::string empty;
    return column < 0 ? empty : MPXField(fields, static_cast<std::size_t>(column));
}

// Record 50; an ID or unique ID that is negative or does not fit an int leaves the record out.
// The resource's index, -1 when the record was left out.
int ReadResource(CProjectRecords& records, const MPXFields& fields, const SResourceColumns& columns)
{
    long long id = 0;
    if (!LeadingInteger(ColumnField(fields, columns.id), id) || id < 0 || id > kMaxResourceId)
        return -1;
    long long uniqueId = id;
    if (columns.uniqueId >= 0 &&
        (!LeadingInteger(ColumnField(fields, columns.uniqueId), uniqueId) || uniqueId < 0 || uniqueId > kMaxResourceId))
        return -1;
    const std::string& name = ColumnField(fields, columns.name);
    const std::string initials = columns.initials >= 0 ? ColumnField(fields, columns.initials) : MakeResourceInitials(name);
    return records.Resources().SetResource(static_cast<int>(uniqueId), static_cast<int>(id), name, initials,
                                           ColumnField(fields, columns.group));
}

// Record 75: the resource's unique ID, with its units when they are not 100 %; empty when the
// record names no resource.
std::string AssignmentEntry(CProjectRecords& records, const MPXFields& fields)
{
    std::string entry;
    long long uniqueId = 0;
    if (LeadingInteger(MPXField(fields, 13), uniqueId) && uniqueId >= 0 && uniqueId <= kMaxResourceId) {
        entry = std::to_string(uniqueId);
    } else if (MPXField(fields, 13).empty()) {
        long long id = 0;
        if (!LeadingInteger(MPXField(fields, 1), id) || id < 0 || id > kMaxResourceId)
            return {};
        const int index = records.Resources().FindByID(static_cast<int>(id));
        if (index < 0)
            return {};
        entry = std::to_string(records.Resources().GetUID(index));
    } else {
        return {};
    }
    double fraction = 0;
    if (records.Settings().TransferNumbers().ParsePercentOrNumber(MPXField(fields, 2), fraction)) {
        const std::string percent = records.Settings().TransferNumbers().FormatPercent(fraction, 3);
        if (!percent.empty())
            entry += "[" + percent + "]";
    }
    return entry;
}

// The assignment entries of the current task, collected and stored once per task: storing the
// growing text at every record would make a task with many records quadratic.
class CPendingAssignments
{
public:
    explicit CPendingAssignments(CProjectRecords& records) : m_records(records) {}
    void Add(int task, const std::string& entry)
    {
        if (task != m_task)
            Flush();
        m_task = task;
        if (!m_text.empty())
            m_text += '\x07';
        m_text += entry;
    }
    void Flush()
    {
        if (m_task >= 0 && !m_text.empty() && m_records.GetTaskDataAt(m_task)) {
            std::string text = m_records.GetTaskAssignments(m_task);
            if (!text.empty())
                text += '\x07';
            text += m_text;
            m_records.SetTaskAssignments(m_task, text);
        }
        m_text.clear();
        m_task = -1;
    }

private:
    CProjectRecords& m_records;
    int m_task = -1;
    std::string m_text;
};

std::string NotesFromMPX(const std::string& text)
{
    std::string notes;
    notes.reserve(text.size());
    for (char c : text) {
        if (c == '\x7F')
            notes += "\r\n";
        else
            notes += c;
    }
    return notes;
}

} // namespace

bool ReadMPXHeaderLine(CTaskLineFile& file, char32_t& delimiter, std::string& creatingProgram)
{
    file.Rewind();
    if (!file.ReadLine())
        return false;
    const std::string raw = file.CurrentLine();
    if (raw.size() < 4 || raw.compare(0, 3, "MPX") != 0)
        return false;
    std::size_t pos = 3;
    const std::string header = DecodeCodePage(raw, file.CodePage() == 0 ? 1252 : file.CodePage());
    delimiter = static_cast<unsigned char>(raw[3]) < 0x80 ? static_cast<char32_t>(raw[3]) : Utf8Decode(header, pos);
    if (delimiter == U'\r' || delimiter == U'\n' || delimiter == 0)
        return false;
    file.SetFieldSeparator(delimiter);
    const std::vector<std::string> fields = SplitMPXLine(header, delimiter, U'"');
    creatingProgram = MPXField(fields, 1);
    return true;
}

bool ImportMPXHeader(CProjectRecords& records)
{
    CTaskLineFile& file = records.TaskLines().File();
    file.SetQuoteCharacter(U'"');
    file.SetCodePage(0);
    char32_t delimiter = U',';
    std::string creatingProgram;
    if (!ReadMPXHeaderLine(file, delimiter, creatingProgram))
        return false;
    records.Settings().SetTransferListSeparator(delimiter);
    // A file of the activity-planning program opens as an activity project.
    std::string program = creatingProgram;
    std::transform(program.begin(), program.end(), program.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
    if (program.find("kickstart") != std::string::npos)
        records.Settings().SetProjectKind(1);

    std::string rawCalendarName;
    const int language = DetectMPXLanguage(records, rawCalendarName);
    if (language != records.Settings().TransferNumbers().language) {
        records.Settings().TransferNumbers().SetUnitLanguage(language);
        records.Settings().TransferDates().LoadFromLocale(LocaleOfLanguage(language));
    }
    file.SetCodePage(CodePageOfLanguage(language));
    const std::string calendarName = DecodeCodePage(rawCalendarName, file.CodePage());

    // Back behind the header line.
    file.Rewind();
    file.ReadLine();
    CCalendar* calendar = nullptr;
    CMPXCalendarExceptions exceptions;
    bool fileCalendars = false;
    auto applyExceptions = [&] {
        if (calendar)
            exceptions.ApplyTo(*calendar);
    };
    // A file whose header names no calendar works by the first one it defines; a header that
    // names a calendar the file does not define means the standard calendar.
    auto settleProjectCalendar = [&] {
        if (!fileCalendars || records.FindCalendarIndexByUid(records.Calendars().GetProjectCalendarUid()) >= 0)
            return;
        if (calendarName.empty() && !records.Calendars().List().empty()) {
            records.SetProjectCalendarByName(records.Calendars().List().front()->GetName());
            return;
        }
        std::string name = calendarName.empty() ? std::string("Standard") : calendarName;
        if (records.AddCalendar(name, std::string()))
            records.SetProjectCalendarByName(name);
    };
    while (NextLine(file)) {
        const int record = MPXRecordNumber(file.CurrentLine());
        switch (record) {
        case MPX_CURRENCY_SETTINGS:
        case MPX_DEFAULT_SETTINGS:
        case MPX_DATE_TIME_SETTINGS:
        case MPX_BASE_CALENDAR:
        case MPX_CALENDAR_HOURS:
        case MPX_CALENDAR_EXCEPTION:
        case MPX_PROJECT_HEADER:
        case MPX_TASK_MODEL_NUMBERS:
        case MPX_TASK: break;
        default: continue;
        }
        std::string line = file.CurrentLine();
        const int count = ReplaceCharOutsideQuotes(line, file.FieldSeparator(), file.QuoteCharacter());
        const MPXFields fields = SplitTabFields(line);
        switch (record) {
        case MPX_CURRENCY_SETTINGS: ImportMPXCurrencySettings(records, fields); break;
        case MPX_DEFAULT_SETTINGS: ImportMPXDefaultSettings(records, fields); break;
        case MPX_DATE_TIME_SETTINGS: ImportMPXDateTimeSettings(records, fields); break;
        case MPX_BASE_CALENDAR:
            applyExceptions();
            // The file's calendars replace the ones a new project starts with, whose names
            // would shadow the file's.
            if (!fileCalendars) {
                fileCalendars = true;
                records.DeleteCalendars();
                records.Calendars().StoreProjectCalendarName({});
            }
            calendar = ImportMPXBaseCalendar(records, fields, calendarName);
            break;
        case MPX_CALENDAR_HOURS:
            if (calendar)
                ImportMPXCalendarHours(records, *calendar, fields);
            break;
        case MPX_CALENDAR_EXCEPTION:
            if (calendar)
                ImportMPXCalendarException(records, exceptions, fields);
            break;
        case MPX_PROJECT_HEADER: ImportMPXProjectHeader(records, fields); break;
        case MPX_TASK_MODEL_NUMBERS: {
            std::vector<std::uint16_t> columns;
            BuildMPXColumnMap(count, columns, line);
            file.SetFieldIds(std::move(columns));
            break;
        }
        case MPX_TASK:
            applyExceptions();
            settleProjectCalendar();
            // The first task line stays current, split as the task reader takes it.
            file.SplitCurrentLine();
            return true;
        default: break;
        }
    }
    applyExceptions();
    settleProjectCalendar();
    return false;
}

bool MPXTaskModelHasResourceNames(const CProjectRecords& records)
{
    return ColumnOf(records.TaskLines().File().FieldIds(), FID_RESOURCE_NAMES) >= 0;
}

void ImportMPXBody(CProjectRecords& records)
{
    CTaskLineFile& file = records.TaskLines().File();
    file.Rewind();
    file.ReadLine(); // the header line
    // The pass moves the file under the task lines: the line of no task is loaded any more
    // (the project summary task's line, loaded last, read its resource names from another line).
    records.TaskLines().SetCurrentLineTask(-1);
    int task = -1;
    bool firstTask = true;
    SResourceColumns resourceColumns;
    records.Resources().RemoveAll();
    const bool resourceNames = MPXTaskModelHasResourceNames(records);
    CPendingAssignments assignments(records);
    // The resource of the last record 50 and the calendar its record 55 made, with the dates of
    // that calendar's records 57.
    int resourceIndex = -1;
    CCalendar* resourceCalendar = nullptr;
    CMPXCalendarExceptions calendarExceptions;
    auto endResourceCalendar = [&] {
        if (resourceCalendar)
            calendarExceptions.ApplyTo(*resourceCalendar);
        resourceCalendar = nullptr;
    };
    while (NextLine(file)) {
        const int record = MPXRecordNumber(file.CurrentLine());
        if (record != MPX_RESOURCE_MODEL_NUMBERS && record != MPX_RESOURCE && record != MPX_TASK &&
            record != MPX_TASK_NOTES && record != MPX_ASSIGNMENT && record != MPX_RESOURCE_CALENDAR &&
            record != MPX_RESOURCE_CALENDAR_HOURS && record != MPX_RESOURCE_CALENDAR_EXCEPTION)
            continue;
        if (record != MPX_RESOURCE_CALENDAR_HOURS && record != MPX_RESOURCE_CALENDAR_EXCEPTION)
            endResourceCalendar();
        if (record == MPX_ASSIGNMENT && resourceNames)
            continue;
        if (record == MPX_TASK && !firstTask) {
            ++task;
            continue;
        }
        const MPXFields fields = SplitMPXLine(file.CurrentLine(), file.FieldSeparator(), file.QuoteCharacter());
        switch (record) {
        case MPX_RESOURCE_MODEL_NUMBERS: ReadResourceModel(fields, resourceColumns); break;
        case MPX_RESOURCE:
            // Resources before a model that names their ID and name end the pass.
            if (resourceColumns.id < 0 || resourceColumns.name < 0) {
                assignments.Flush();
                return;
            }
            resourceIndex = ReadResource(records, fields, resourceColumns);
            break;
        case MPX_RESOURCE_CALENDAR:
            if (resourceIndex >= 0)
                resourceCalendar = ImportMPXResourceCalendar(records, fields, records.Resources().GetName(resourceIndex),
                                                             records.Resources().GetUID(resourceIndex));
            resourceIndex = -1;
            break;
        case MPX_RESOURCE_CALENDAR_HOURS:
            if (resourceCalendar)
                ImportMPXCalendarHours(records, *resourceCalendar, fields);
            break;
        case MPX_RESOURCE_CALENDAR_EXCEPTION:
            if (resourceCalendar)
                ImportMPXCalendarException(records, calendarExceptions, fields);
            break;
        case MPX_TASK:
            ++task;
            if (firstTask && !FirstTaskIsProjectTask(fields, file.FieldIds()))
                ++task;
            firstTask = false;
            break;
        case MPX_TASK_NOTES:
            if (CTaskData* data = records.GetTaskDataAt(task))
                data->SetText(FID_NOTES, NotesFromMPX(MPXField(fields, 1)));
            break;
        case MPX_ASSIGNMENT:
            if (records.GetTaskDataAt(task)) {
                const std::string entry = AssignmentEntry(records, fields);
                if (!entry.empty())
                    assignments.Add(task, entry);
            }
            break;
        default: break;
        }
    }
    endResourceCalendar();
    assignments.Flush();
}
