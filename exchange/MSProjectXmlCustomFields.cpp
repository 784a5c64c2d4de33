/*
 * Writes a project's custom fields to Microsoft Project XML: lookup tables, field definitions and
 * the values of each task. The field tables at the top sort the field numbers into groups by value
 * type, and the group decides how a value is tested and written. SMSProjectXmlCustomFields carries
 * the state between the steps: writing the outline codes and collecting from the tasks both mark
 * fields as used, and the definitions and task values then follow these marks. The GUIDs have to
 * be assigned before anything refers to them and may be cleared only after the last task is
 * written.
 */
#include "exchange/MSProjectXmlCustomFields.h"

#include "exchange/MSProjectFieldIds.h"
#include "exchange/MSProjectXmlCodes.h"
#include "records/ProjectRecords.h"
#include "records/TaskData.h"
#include "structure/ValueList.h"
#include "xml/XMLOutput.h"

namespace {

// Numbers of the text-valued fields, outline codes included. A field belongs to one table only,
// since the group found through it selects the getter used on the task. The order within a table
// is the order in which a task's values are written.
constexpr std::uint16_t kTextFields[] = {
    51,  54,  57,  60,  63,  66,  67,  68,  69,  70,                                        // Text1-10
    199, 200, 201, 202, 203, 204, 205, 206, 207, 208, 209, 210, 211, 212, 213, 214, 215, 216, 217, 218,
    228, 229, 230, 231, 232, 233, 234, 235, 236, 237};                                      // OutlineCode1-10
constexpr std::uint16_t kFlagFields[] = {72,  73,  74,  75,  76,  77,  78,  79,  80,  81,
                                         174, 175, 176, 177, 178, 179, 180, 181, 182, 183};
constexpr std::uint16_t kCostFields[] = {106, 107, 108, 140, 141, 142, 143, 144, 145, 146};
constexpr std::uint16_t kDateFields[] = {
    147, 148, 149, 150, 151, 152, 153, 154, 155, 156,   // Date1-10
    52,  55,  58,  61,  64,  164, 166, 168, 170, 172,   // Start1-10
    53,  56,  59,  62,  65,  165, 167, 169, 171, 173};  // Finish1-10
constexpr std::uint16_t kDurationFields[] = {103, 104, 105, 157, 158, 159, 160, 161, 162, 163};
constexpr std::uint16_t kNumberFields[] = {87,  88,  89,  90,  91,  184, 185, 186, 187, 188,
                                           189, 190, 191, 192, 193, 194, 195, 196, 197, 198};

// A task's values are written flags first.
constexpr int kTaskValueOrder[] = {MSPCG_FLAG, MSPCG_TEXT, MSPCG_COST, MSPCG_DATE, MSPCG_DURATION, MSPCG_NUMBER};

// Searches all the groups, so a field added to one of the tables is recognised here without
// further change. Lists for other fields, such as WBS, are thereby kept out of the outline codes.
bool IsCustomField(int field)
{
    for (int group = 0; group < MSPCG_COUNT; ++group)
        for (std::uint16_t member : MSProjectCustomGroupFields(group))
            if (member == field)
                return true;
    return false;
}

} // namespace

// The spans refer to the constant tables and stay valid for the whole run. An unknown group gives
// an empty span, so loops over it do nothing.
std::span<const std::uint16_t> MSProjectCustomGroupFields(int group)
{
    switch (group) {
    case MSPCG_TEXT: return kTextFields;
    case MSPCG_FLAG: return kFlagFields;
    case MSPCG_COST: return kCostFields;
    case MSPCG_DATE: return kDateFields;
    case MSPCG_DURATION: return kDurationFields;
    case MSPCG_NUMBER: return kNumberFields;
    default: return {};
    }
}

// Tells whether a task's value differs from the group's empty state, and so whether it is worth
// writing. A number 0 or a duration of amount 0 counts as not set, whatever the duration's unit.
// The group must be the one whose table holds the field.
bool IsCustomFieldSet(const CTaskData& task, int group, int field)
{
    switch (group) {
    case MSPCG_TEXT: return !task.GetText(field).empty();
    case MSPCG_FLAG: return task.GetFlag(field) != 0;
    case MSPCG_COST: {
        // An empty cost has no amount to write, like a zero one.
        const CostValue cost = task.GetCost(field);
        return cost.m_state == COST_VALID && cost.m_amount != 0;
    }
    case MSPCG_DATE: return !task.GetDate(field).IsEmpty();
    case MSPCG_DURATION: return DurationAmount(task.GetDuration(field)) != 0;
    case MSPCG_NUMBER: return task.GetNumber(field) != 0.0;
    default: return false;
    }
}

// Records a field once: isUsed answers the lookup quickly, while used keeps the order of first
// use, in which the definitions are written. Numbers outside isUsed are ignored, as are repeated
// calls.
void SMSProjectXmlCustomFields::Use(int field)
{
    if (field < 0 || field >= static_cast<int>(isUsed.size()) || isUsed[field])
        return;
    isUsed[field] = true;
    used.push_back(static_cast<std::uint16_t>(field));
}

namespace {

// The project's value lists in their order, to be changed (the set walks them read-only; it
// holds at most one list per field).
std::vector<CValueList*> EditableLists(CProjectRecords& records)
{
    std::vector<CValueList*> lists;
    // The walk gives read-only lists, so each one is looked up again by its field to get a pointer
    // that allows changes. The pointers belong to the records and must not outlive a replacement
    // of the lists.
    for (const CValueList& list : records.ValueLists())
        if (CValueList* editable = records.FindValueList(list.GetFieldId()))
            lists.push_back(editable);
    return lists;
}

} // namespace

// Covers every value list, not just those of custom fields. It has to run before the outline codes
// are written, because the definitions and task values repeat the GUIDs of lists and values as
// references.
void AssignMSProjectXmlGuids(CProjectRecords& records)
{
    for (CValueList* list : EditableLists(records))
        list->AssignGuids();
}

void ClearMSProjectXmlGuids(CProjectRecords& records)
{
    for (CValueList* list : EditableLists(records))
        list->ClearGuids();
}

// The OutlineCodes element is written even when no list qualifies. The fields written here are
// marked as used first, so each also gets a definition in the extended attributes, even if no task
// has a value in it.
void WriteMSProjectXmlOutlineCodes(CProjectRecords& records, CXMLOutputStream& stream,
                                   SMSProjectXmlCustomFields& fields)
{
    stream.BeginElement("OutlineCodes");
    stream.CloseStartTag();
    for (CValueList* list : EditableLists(records)) {
        SMSProjectFieldIds ids;
        if (!IsCustomField(list->GetFieldId()) || !GetMSProjectXmlFieldIds(list->GetFieldId(), ids))
            continue;
        fields.Use(list->GetFieldId());
        list->WriteMSProjectOutlineCode(stream, fields.nextValueId, ids.fieldId, records.GetFieldAlias(list->GetFieldId()));
    }
    stream.EndElement("OutlineCodes");
}

// Adds to the marks left by the outline codes. A field becomes used when a task has a value in it
// or when it has an alias; in a project without task records an alias alone marks nothing. Both
// aliased and isUsed are indexed directly by field number, so isUsed must reach beyond 237, the
// highest number in the tables.
void CollectMSProjectXmlUsedFields(const CProjectRecords& records, SMSProjectXmlCustomFields& fields)
{
    // Aliased fields become used at the first task record at all.
    std::vector<bool> aliased(fields.isUsed.size(), false);
    for (int group = 0; group < MSPCG_COUNT; ++group)
        for (std::uint16_t field : MSProjectCustomGroupFields(group))
            if (!records.GetFieldAlias(field).empty())
                aliased[field] = true;

    // The tables hold 130 fields in all: 40 text, 20 flag, 10 cost, 30 date, 10 duration and 20
    // number fields.
    std::size_t customCount = 0;
    for (int group = 0; group < MSPCG_COUNT; ++group)
        customCount += MSProjectCustomGroupFields(group).size();
    for (int index = 0; index < records.TaskList().GetTaskCount(); ++index) {
        const CTaskData* task = records.GetTaskDataAt(index);
        if (!task)
            continue;
        for (int group = 0; group < MSPCG_COUNT; ++group)
            for (std::uint16_t field : MSProjectCustomGroupFields(group))
                if (!fields.isUsed[field] && (aliased[field] || IsCustomFieldSet(*task, group, field)))
                    fields.Use(field);
        // Once every custom field is marked, further tasks cannot add anything. The comparison
        // works because used holds custom fields only, each of them once.
        if (fields.used.size() == customCount)
            break;
    }
}

// Writes one definition per used field, in the order of first use, and no element at all when
// nothing is used. Fields without Microsoft Project IDs are passed over.
void WriteMSProjectXmlExtendedAttributes(const CProjectRecords& records, CXMLOutputStream& stream,
                                         const SMSProjectXmlCustomFields& fields)
{
    if (fields.used.empty())
        return;
    stream.BeginElement("ExtendedAttributes");
    stream.CloseStartTag();
    for (std::uint16_t field : fields.used) {
        SMSProjectFieldIds ids;
        if (!GetMSProjectXmlFieldIds(field, ids))
            continue;
        stream.BeginElement("ExtendedAttribute");
        stream.CloseStartTag();
        stream.WriteTextElement("FieldID", ids.fieldId);
        stream.WriteTextElement("FieldName", ids.fieldName);
        const std::string alias = records.GetFieldAlias(field);
        if (!alias.empty())
            stream.WriteTextElement("Alias", alias);
        if (const CValueList* list = records.FindValueList(field)) {
            // This is the same GUID the list carries in its outline code, and it ties the
            // definition to the lookup table. CMSProjectXMLParser reads it back to find the field
            // of a list.
            stream.WriteTextElement("Ltuid", list->GetGuid());
            if (!list->GetDefaultValue().empty()) {
                stream.WriteTextElement("Default", list->GetDefaultValue());
                // The default may be a text that is not in the list; it is then written without a
                // GUID.
                const int index = list->FindValue(list->GetDefaultValue());
                if (index >= 0)
                    stream.WriteTextElement("DefaultGuid", list->GetValueGuid(index));
            }
        }
        stream.WriteTextElement("Guid", ids.guid);
        stream.WriteTextElement("SecondaryPID", ids.secondaryPid);
        stream.WriteTextElement("SecondaryGuid", ids.secondaryGuid);
        stream.EndElement("ExtendedAttribute");
    }
    stream.EndElement("ExtendedAttributes");
}

// Writes the set values of one task, group by group. Passing null for fields makes it check every
// custom field, which gives the same kind of output without a collecting pass beforehand.
void WriteMSProjectXmlTaskCustomFields(const CProjectRecords& records, CXMLOutputStream& stream,
                                       const CTaskData& task, const SMSProjectXmlCustomFields* fields)
{
    // With the export's used fields at hand, only those can hold a value: the others are not
    // looked at for every task.
    if (fields && fields->used.empty())
        return;
    for (int group : kTaskValueOrder) {
        for (std::uint16_t field : MSProjectCustomGroupFields(group)) {
            if (fields && (field >= fields->isUsed.size() || !fields->isUsed[field]))
                continue;
            SMSProjectFieldIds ids;
            if (!IsCustomFieldSet(task, group, field) || !GetMSProjectXmlFieldIds(field, ids))
                continue;
            stream.BeginElement("ExtendedAttribute");
            stream.CloseStartTag();
            stream.WriteTextElement("FieldID", ids.fieldId);
            switch (group) {
            // A flag that is off was already skipped by IsCustomFieldSet, so the value here can
            // only be "1".
            case MSPCG_FLAG: stream.WriteTextElement("Value", "1"); break;
            case MSPCG_TEXT: {
                const std::string& text = task.GetText(field);
                stream.WriteTextElement("Value", text);
                if (const CValueList* list = records.FindValueList(field)) {
                    const int index = list->FindValue(text);
                    if (index >= 0) {
                        // The ID counts on from the list's first value ID: with a first ID of 10,
                        // the value at index 2 gets 12. A text that is not in the list is written
                        // as plain text without references.
                        stream.WriteIntElement("ValueID", list->GetFirstValueId() + index);
                        stream.WriteTextElement("ValueGUID", list->GetValueGuid(index));
                    }
                }
                break;
            }
            case MSPCG_COST:
                stream.WriteTextElement("Value", records.Settings().DisplayCurrency().FormatScaledInteger(task.GetCost(field)));
                break;
            case MSPCG_DATE: stream.WriteDateElement("Value", task.GetDate(field)); break;
            case MSPCG_DURATION: {
                const PackedDuration duration = task.GetDuration(field);
                stream.WriteTextElement("Value", FormatIsoDuration(duration));
                // The ISO text does not carry the unit and the estimated flag, so they go into a
                // format code of their own.
                stream.WriteIntElement("DurationFormat", MsProjectFormatFromDuration(duration));
                break;
            }
            case MSPCG_NUMBER: stream.WriteDoubleElement("Value", task.GetNumber(field)); break;
            default: break;
            }
            stream.EndElement("ExtendedAttribute");
        }
    }
}
