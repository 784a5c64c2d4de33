/*
 * Writes the project records to an XML stream as one "proj" element. WriteProjElement is the entry
 * point: it settles the list separator, prepares the value formats, writes the element's own
 * attributes and then its children, with the tasks last. The helpers share one SValueForms, so the
 * summary and the tasks format durations and costs alike. Most values that are empty, zero or
 * outside their word list are left out rather than written. The stream is written strictly
 * forward, so an element's attributes must come before its children. Writing also changes the
 * settings: the separator may be replaced and the project code is set anew.
 */
#include "records/ProjWriter.h"

#include "xml/XMLOutput.h"
#include "records/FieldRules.h"
#include "records/ProjXmlNames.h"
#include "records/ProjectCode.h"
#include "records/ProjectRecords.h"
#include "structure/ValueList.h"
#include "values/TextHelpers.h"
#include "values/Utf8.h"

#include <span>
#include <string>
#include <unordered_set>
#include <vector>

namespace {

using namespace projxml;

// A keyword attribute, left out when the code lies outside the list.
void WriteKeyword(CXMLOutputStream& stream, const char* name, std::span<const char* const> words, int code)
{
    // The lower bound is tested before the cast, since a negative code would turn into a huge
    // index. With three words, codes 0 to 2 are written and -1 or 3 write nothing.
    if (code >= 0 && code < static_cast<int>(words.size()))
        stream.WriteAttribute(name, words[static_cast<std::size_t>(code)]);
}

// The low five bits are masked off, so they never count as an amount: 0x15 gives 0 and is treated
// as empty, while 0x25 leaves 0x20 and is written.
bool HasAmount(PackedDuration duration) { return (duration & ~0x1F) != 0; }
// A cost whose state is not COST_VALID counts as non-zero even when its amount is 0, so that state
// still reaches the file instead of vanishing like a plain zero.
bool IsNonZeroCost(const CostValue& cost) { return cost.m_state != COST_VALID || cost.m_amount != 0; }

// The value forms of the writer: the stream's neutral formats, durations converted with the
// project's factors, costs in the default currency form.
struct SValueForms {
    // Starts as a copy of the stream's formats; WriteProjElement then replaces the hours per day,
    // hours per week and days per month.
    CNumberType numbers;
    CCurrencyType currency;
};

// Writes a zero duration too. Callers that want empty values left out must test HasAmount first,
// as the loops over durations and work do; CriticalSlack relies on the zero being written.
void WriteDuration(CXMLOutputStream& stream, const SValueForms& forms, const char* name, PackedDuration value)
{
    stream.WriteAttribute(name, forms.numbers.FormatDuration(value, 0));
}

// Writes "summary" as one element with attributes and no children. The three switches and
// CriticalSlack always appear; the texts, durations, costs, percentages and dates appear only when
// they hold something.
void WriteSummary(CProjectRecords& records, CXMLOutputStream& stream, const SValueForms& forms)
{
    stream.BeginElement("summary");
    stream.WriteBoolAttribute("ScheduleFromStart", records.Settings().GetScheduleFromStart() != 0);
    stream.WriteBoolAttribute("CalculateCostProgress", records.Settings().GetCalculateCostProgress() != 0);
    stream.WriteBoolAttribute("MultipleCriticalPaths", records.Settings().GetMultipleCriticalPaths() != 0);
    WriteDuration(stream, forms, "CriticalSlack", records.Settings().GetCriticalSlack());
    WriteKeyword(stream, "Progress", kProgressWords, records.Settings().GetProgressFieldOption());
    // The table holds pointers to strings that the settings and calendars own, so nothing is
    // copied. The attributes come out in table order, and a new text needs just one more row here.
    const std::pair<const char*, const std::string*> texts[] = {
        {"Name", &records.Settings().GetProjectName()},   {"Company", &records.Settings().GetCompany()},
        {"Manager", &records.Settings().GetManager()},    {"Calendar", &records.Calendars().StoredProjectCalendarName()},
        {"Subject", &records.Settings().GetSubject()},    {"Author", &records.Settings().GetAuthor()},
        {"Keywords", &records.Settings().GetKeywords()},  {"Title", &records.Settings().GetTitle()},
        {"Comments", &records.Settings().GetComments()}};
    for (const auto& [name, text] : texts)
        if (!text->empty())
            stream.WriteAttribute(name, *text);
    const std::pair<const char*, PackedDuration> durations[] = {
        {"Work", records.Status().GetWork()},
        {"BaselineWork", records.Status().GetBaselineWork()},
        {"ActualWork", records.Status().GetActualWork()},
        {"Duration", records.Status().GetDuration()},
        {"BaselineDuration", records.Status().GetBaselineDuration()},
        {"ActualDuration", records.Status().GetActualDuration()},
        {"StartVariance", records.Status().GetStartVariance()},
        {"FinishVariance", records.Status().GetFinishVariance()}};
    for (const auto& [name, value] : durations)
        if (HasAmount(value))
            WriteDuration(stream, forms, name, value);
    // Costs go through IsNonZeroCost, not a plain test of the amount, so a cost in another state
    // is written as well.
    const std::pair<const char*, const CostValue*> costs[] = {
        {"Cost", &records.Status().GetCost()}, {"BaselineCost", &records.Status().GetBaselineCost()}, {"ActualCost", &records.Status().GetActualCost()}};
    for (const auto& [name, value] : costs)
        if (IsNonZeroCost(*value))
            stream.WriteAttribute(name, forms.currency.FormatCurrency(*value));
    if (records.Status().GetPercentComplete() != 0)
        stream.WritePercentAttribute("PercentComplete", records.Status().GetPercentComplete());
    if (records.Status().GetPercentWorkComplete() != 0)
        stream.WritePercentAttribute("PercentWorkComplete", records.Status().GetPercentWorkComplete());
    const std::pair<const char*, const DateValue*> dates[] = {
        {"Start", &records.Status().GetProjectStart()},         {"Finish", &records.Status().GetProjectFinish()},
        {"BaselineStart", &records.Status().GetBaselineStart()}, {"BaselineFinish", &records.Status().GetBaselineFinish()},
        {"ActualStart", &records.Status().GetActualStart()},     {"ActualFinish", &records.Status().GetActualFinish()}};
    for (const auto& [name, value] : dates)
        if (!value->IsEmpty())
            stream.WriteDateTimeAttribute(name, *value);
    stream.EndEmptyElement();
}

void WriteFields(const CProjectRecords& records, CXMLOutputStream& stream)
{
    // Only fields 0..243 are written: a title of the blank field (244) alone makes no element.
    bool any = false;
    // This first pass stops at the first field with a rule or a title. Without it, a project that
    // has neither would still get an empty "fields" element, because the start tag is written
    // before the fields are visited.
    for (int field = 0; field < kRollupFieldCount && !any; ++field)
        any = records.Settings().RollupRules()[static_cast<std::size_t>(field)] != 0 || !records.GetFieldAlias(field).empty();
    if (!any)
        return;
    stream.BeginElement("fields");
    stream.CloseStartTag();
    for (int field = 0; field < kRollupFieldCount; ++field) {
        const int rule = records.Settings().RollupRules()[static_cast<std::size_t>(field)];
        const std::string title = records.GetFieldAlias(field);
        // A field needs a rule or a title to get an element; either one is enough, and the two
        // attributes are then written independently.
        if (rule == 0 && title.empty())
            continue;
        stream.BeginElement("field");
        stream.WriteAttribute("name", FieldNameFromIndex(field));
        if (!title.empty())
            stream.WriteAttribute("title", title);
        // Date fields use a later stretch of the same word list: rule 1 picks word 4 on a date
        // field and word 1 on any other. Rule 0 means no rule and never reaches the list. A sum
        // beyond the list leaves "calc" out, but the "field" element stays.
        if (rule != 0)
            WriteKeyword(stream, "calc", kRollupWords, rule + (FieldValueType(field) == FT_DATE ? 3 : 0));
        stream.EndEmptyElement();
    }
    stream.EndElement("fields");
}

void WriteBorders(const CProjectRecords& records, CXMLOutputStream& stream)
{
    // Does the work of the first pass in WriteFields: without any alias there is no "borders"
    // element at all. Categories without a title are skipped one by one below.
    if (!records.FieldTitles().HasStyleCategoryAliases())
        return;
    stream.BeginElement("borders");
    stream.CloseStartTag();
    for (int category = 0; category < kStyleCategoryCount; ++category) {
        const std::string title = records.GetStyleCategoryAlias(category);
        if (title.empty())
            continue;
        stream.BeginElement("border");
        stream.WriteAttribute("name", StyleCategoryName(category));
        stream.WriteAttribute("title", title);
        stream.EndEmptyElement();
    }
    stream.EndElement("borders");
}

// The ids of a group of task attributes, looked up once.
std::vector<int> FieldIds(std::span<const char* const> names)
{
    std::vector<int> ids;
    ids.reserve(names.size());
    // One id is added for each name, in the same order and without skipping any. WriteTask uses
    // one index for both the id and the name, so dropping an entry would shift every later
    // attribute onto the wrong field.
    for (const char* name : names)
        ids.push_back(FieldIdFromXmlName(name));
    return ids;
}

// Each list runs parallel to the name array it is built from: percents[i] is the field that is
// written under kPercentAttributes[i].
struct STaskAttributeIds {
    std::vector<int> percents = FieldIds(kPercentAttributes);
    std::vector<int> texts = FieldIds(kTextAttributes);
    std::vector<int> works = FieldIds(kWorkAttributes);
    std::vector<int> durations = FieldIds(kDurationAttributes);
    std::vector<int> costs = FieldIds(kCostAttributes);
    std::vector<int> dates = FieldIds(kDateAttributes);
    std::vector<int> flags = FieldIds(kFlagAttributes);
    std::vector<int> numbers = FieldIds(kNumberAttributes);
    std::vector<int> enums = FieldIds(kEnumAttributes);
};

const STaskAttributeIds& TaskAttributeIds()
{
    // Built on the first call and shared by later ones, so the name lookups are not repeated for
    // every task. The ids then stay fixed for the life of the process.
    static const STaskAttributeIds ids;
    return ids;
}

// Writes one task as an element without children. The index is the row in the task list, and row 0
// takes its name from the project title. What scratch holds on entry does not matter, since it is
// assigned before each use.
void WriteTask(CProjectRecords& records, CXMLOutputStream& stream, const SValueForms& forms, int index,
               std::string& scratch)
{
    const STaskAttributeIds& ids = TaskAttributeIds();
    const CTaskData* task = records.GetTaskDataAt(index);
    stream.BeginElement("task");
    stream.WriteIntAttribute("ID", task->Id());
    stream.WriteIntAttribute("UniqueID", static_cast<int>(task->UniqueId()));
    stream.WriteIntAttribute("OutlineLevel", task->OutlineLevel());
    const std::string& wbs = task->GetText(FID_WBS);
    if (!wbs.empty())
        stream.WriteAttribute("WBS", wbs);
    for (std::size_t i = 0; i < ids.percents.size(); ++i)
        if (const int value = task->GetPercent(ids.percents[i]); value != 0)
            stream.WritePercentAttribute(kPercentAttributes[i], value);
    for (std::size_t i = 0; i < ids.texts.size(); ++i) {
        const int field = ids.texts[i];
        // Row 0 is named by the title in the settings, not by the task's own text. When that title
        // is empty, row 0 gets no "Name" at all.
        if (field == FID_NAME && index == 0) {
            if (!records.Settings().GetTitle().empty())
                stream.WriteAttribute("Name", records.Settings().GetTitle());
        } else if (field == FID_RESOURCE_NAMES) {
            // Resource names are not read as stored text but built from the assignments, so a task
            // without assignments skips the call.
            if (!task->Assignments().empty()) {
                scratch = records.Fields().GetResourceListField(task, field);
                if (!scratch.empty())
                    stream.WriteAttribute(kTextAttributes[i], scratch);
            }
        } else if (const std::string& text = task->GetText(field); !text.empty()) {
            stream.WriteAttribute(kTextAttributes[i], text);
        }
    }
    if (const std::string& number = task->GetText(FID_OUTLINE_NUMBER); !number.empty())
        stream.WriteAttribute("OutlineNumber", number);
    // The task holds its calendar by name while the file refers to it by UID. A name that matches
    // no calendar in the list writes no attribute.
    if (const std::string& calendar = task->GetText(FID_CALENDAR); !calendar.empty()) {
        const int found = records.FindCalendarIndexByName(calendar);
        if (found >= 0)
            stream.WriteIntAttribute("CalendarUID", records.Calendars().List()[static_cast<std::size_t>(found)]->GetUID());
    }
    if (!task->Assignments().empty()) {
        scratch = task->Assignments();
        // WriteProjElement has put a usable separator into the settings before the tasks are
        // written, so this is the same character that the "proj" element announces.
        const std::string separator = Utf8Encode(records.Settings().GetTransferListSeparator());
        std::string joined;
        for (const char c : scratch) {
            // The stored assignments are divided by the character 7, which is swapped for the list
            // separator. With a comma, "A", character 7, "B" becomes "A,B".
            if (c == '\x07')
                joined += separator;
            else
                joined += c;
        }
        stream.WriteAttribute("Resources", joined);
    }
    scratch = records.FormatLinkFieldText(task->UniqueId(), stream.GetNumberType(), FID_UNIQUE_ID_PREDECESSORS, 0);
    if (!scratch.empty())
        stream.WriteAttribute("UniqueIDPredecessors", scratch);
    for (std::size_t i = 0; i < ids.works.size(); ++i)
        if (const PackedDuration value = task->GetWork(ids.works[i]); HasAmount(value))
            WriteDuration(stream, forms, kWorkAttributes[i], value);
    for (std::size_t i = 0; i < ids.durations.size(); ++i)
        if (const PackedDuration value = task->GetDuration(ids.durations[i]); HasAmount(value))
            WriteDuration(stream, forms, kDurationAttributes[i], value);
    for (std::size_t i = 0; i < ids.costs.size(); ++i)
        if (const CostValue value = task->GetCost(ids.costs[i]); IsNonZeroCost(value))
            stream.WriteAttribute(kCostAttributes[i], forms.currency.FormatCurrency(value));
    for (std::size_t i = 0; i < ids.dates.size(); ++i)
        if (const DateValue value = task->GetDate(ids.dates[i]); !value.IsEmpty())
            stream.WriteDateTimeAttribute(kDateAttributes[i], value);
    // Only set flags are written; a missing attribute stands for a cleared one.
    for (std::size_t i = 0; i < ids.flags.size(); ++i)
        if (task->GetFlag(ids.flags[i]))
            stream.WriteAttribute(kFlagAttributes[i], "yes");
    for (std::size_t i = 0; i < ids.numbers.size(); ++i)
        if (const double value = task->GetNumber(ids.numbers[i]); value != 0.0)
            stream.WriteNumberAttribute(kNumberAttributes[i], value);
    for (std::size_t i = 0; i < ids.enums.size(); ++i) {
        // Value 0 is never written, and neither is a value at or above the number of texts for its
        // kind. With four texts, 1 to 3 are written.
        const unsigned value = task->GetEnum(ids.enums[i]);
        if (value > 0) {
            const int kind = GetFieldSlot(ids.enums[i]);
            // The text is taken in English whatever the user's language, so the file's words do
            // not depend on who wrote it.
            if (static_cast<int>(value) < EnumValueCount(kind))
                stream.WriteAttribute(kEnumAttributes[i], LocalizedEnumText(ETF_FULL, kind, static_cast<int>(value),
                                                                           LANG_ENGLISH));
        }
    }
    stream.EndEmptyElement();
}

void WriteTasks(CProjectRecords& records, CXMLOutputStream& stream, const SValueForms& forms)
{
    stream.BeginElement("tasks");
    stream.CloseStartTag();
    // Hidden tasks are left out only for a project linked to MS Project. In other projects the set
    // stays empty and every row is written.
    const bool linked = records.IsLinkedToMsProject();
    std::unordered_set<TaskKey> hidden;
    if (linked)
        hidden.insert(records.OutlineState().HiddenKeys().begin(), records.OutlineState().HiddenKeys().end());
    std::string scratch;
    const int count = records.TaskList().GetTaskCount();
    for (int index = 0; index < count; ++index) {
        if (linked && hidden.count(records.GetTaskUidAt(index)))
            continue;
        // Passes the row in the full list, not a count of tasks written, so skipping hidden rows
        // cannot make a later task pass for row 0.
        WriteTask(records, stream, forms, index, scratch);
    }
    stream.EndElement("tasks");
}

} // namespace

// The records are not const because the separator and the project code are stored back into the
// settings. The data source is written only when the caller asks for it and a path is set.
void WriteProjElement(CProjectRecords& records, CXMLOutputStream& stream, bool withDataSource)
{
    char32_t separator = records.Settings().GetTransferListSeparator();
    // A separator outside 32 to 127 is replaced by the one from GetListSeparator, and by a comma
    // if that is below 32 too. A stored 0 with a list separator of ";" thus gives ";". It is saved
    // because WriteTask reads it from the settings again.
    if (separator < 32 || separator >= 128) {
        separator = GetListSeparator();
        if (separator < 32)
            separator = U',';
        records.Settings().SetTransferListSeparator(separator);
    }

    SValueForms forms;
    // The copy must come before the three factors, or it would overwrite them. The stream's own
    // number type stays unchanged.
    forms.numbers = stream.GetNumberType();
    forms.numbers.hoursPerDay = records.Settings().TransferNumbers().hoursPerDay;
    forms.numbers.hoursPerWeek = records.Settings().TransferNumbers().hoursPerWeek;
    forms.numbers.daysPerMonth = records.Settings().TransferNumbers().daysPerMonth;
    // Costs in the file use the default form; the project's display currency does not shape them
    // and is described by the "currency" element below.
    forms.currency.SetDefaults();

    stream.BeginElement("proj");
    stream.WriteAttribute("ListSeperator", Utf8Encode(separator));
    WriteKeyword(stream, "DefaultDurationUnits", kUnitWords, records.Settings().GetDefaultDurationUnit());
    WriteKeyword(stream, "DefaultWorkUnits", kUnitWords, records.Settings().GetDefaultWorkUnit());
    // These are the same factors that the durations in this file are formatted with.
    stream.WriteNumberAttribute("HoursPerDay", records.Settings().TransferNumbers().hoursPerDay);
    stream.WriteNumberAttribute("HoursPerWeek", records.Settings().TransferNumbers().hoursPerWeek);
    stream.WriteNumberAttribute("DaysPerMonth", records.Settings().TransferNumbers().daysPerMonth);
    WriteKeyword(stream, "ScheduleDisplay", kScheduleDisplayWords, records.Settings().GetScheduleDisplayLanguage());
    stream.WriteTimeAttribute("DefaultStartTime", records.Settings().GetDefaultStartTime());
    stream.WriteTimeAttribute("DefaultFinishTime", records.Settings().GetDefaultEndTime());
    stream.WriteAttribute("NADate", records.Settings().DisplayDates().noDateText);
    stream.WriteAttribute("uimode", "normal");
    stream.WriteBoolAttribute("lockwbs", records.Settings().GetGenerateWbsCodes() != 0);
    stream.WriteIntAttribute("CalendarUID", records.Calendars().GetProjectCalendarUid());
    WriteKeyword(stream, "NavigatorCodes", kNavigatorCodeWords, records.Settings().GetNavigatorCodes());
    // The code is made afresh on each write and stored before it is written, so the settings and
    // the file hold the same one.
    records.Settings().SetPermissionCode(MakeProjectCode(records));
    stream.WriteAttribute("projUID", records.Settings().GetPermissionCode());
    // Ends the attributes of "proj"; anything that belongs in its start tag has to be written
    // above this line.
    stream.CloseStartTag();

    // The calendars come before the tasks, whose "CalendarUID" attributes refer to them.
    for (const auto& calendar : records.Calendars().List())
        calendar->WriteXML(stream);
    stream.BeginElement("currency");
    records.Settings().DisplayCurrency().WriteXmlAttributes(stream);
    stream.EndEmptyElement();
    WriteSummary(records, stream, forms);
    WriteFields(records, stream);
    for (const CValueList& list : records.ValueLists())
        list.WriteXML(stream);
    WriteBorders(records, stream);
    if (withDataSource && !records.Settings().GetDataSourcePath().empty()) {
        stream.BeginElement("DataSource");
        stream.WriteAttribute("path", records.Settings().GetDataSourcePath());
        // The type is added only for a project linked to MS Project; otherwise the path stands
        // alone.
        if (records.IsLinkedToMsProject())
            stream.WriteAttribute("type", records.Settings().GetMsProjectVersion());
        stream.EndEmptyElement();
    }
    records.Resources().WriteXML(stream, false);
    records.Rows().WorkingSet().GroupSpec().WriteXML(stream, true, false);
    WriteTasks(records, stream, forms);
    stream.EndElement("proj");
}
