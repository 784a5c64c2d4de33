/*
 * Converts between task records and the values, key texts and remembered rows that grouping works
 * with. A record holds its resource assignments as one string, so resource-list fields are handled
 * apart from the others, which mostly go through TaskFieldText. SetGroupRowField writes a value
 * into a group's record, and GetGroupKeyText reads one back as text. SaveGroupRowsToGroupSpec uses
 * that text when it copies the current rows into a group spec.
 */
#include "records/ProjectRecords.h"
#include "records/StructureEdits.h"

#include "fielddefs/GroupSpec.h"
#include "structure/ValueList.h"
#include "values/ProjectLocale.h"
#include "values/Utf8.h"

#include "platform/LogTarget.h"

#include <algorithm>

// Group values: how group rows carry the values of the grouping fields, their key texts, the
// values a row gives a task put into its group, and the questions of how the set is grouped.

namespace {

constexpr char kAssignmentSeparator = '\x07';

} // namespace

void CProjectRecords::SetGroupRowField(int field, CTaskData* groupRecord, const std::string& value)
{
    if (!TV_CHECK(groupRecord != nullptr))
        return;
    // Only a dummy summary record is accepted, so a group value cannot overwrite the data of a
    // real task.
    if (!TV_CHECK(IsDummyTaskKey(groupRecord->UniqueId()) && groupRecord->GetFlag(FID_SUMMARY)))
        return;
    // An out-of-range field counts as FT_COMPUTED, so it lands in the default branch without
    // FieldValueType being asked about it.
    switch (field >= 0 && field < kFieldCount ? FieldValueType(field) : FT_COMPUTED) {
    case FT_TEXT:
        groupRecord->SetText(field, value);
        return;
    case FT_FLAG:
        groupRecord->SetFlag(field, Settings().DisplayNumbers().ParseBoolean(value) ? 1 : 0);
        return;
    case FT_RESOURCE_LIST:
        groupRecord->SetAssignments(value);
        return;
    default:
        TV_CHECK(false);
        return;
    }
}

void CProjectRecords::GetFieldValueList(int field, const CTaskData* record, std::vector<std::string>& values) const
{
    // Clearing first means a null record yields an empty list, while a field that is no resource
    // list yields one entry even when its text is empty.
    values.clear();
    if (!record)
        return;
    // A resource-list field lists the resources of the assignment, each its unique ID.
    if (IsResourceListField(field)) {
        CProjectResources::GetResourceEntryValues(record, values);
        return;
    }
    std::string text;
    TaskFieldText(text, record, field, 0, -1);
    values.push_back(std::move(text));
}

std::string CProjectRecords::GetGroupKeyText(int field, const CTaskData* record) const
{
    if (!record)
        return {};
    if (IsResourceListField(field)) {
        // In memory the entries are separated by the control character 7; the key text keeps
        // the separator the project stores.
        const std::string separator = Utf8Encode(Settings().GetTransferListSeparator());
        // With ";" as the stored separator, entries A and B held as A, character 7, B come out as
        // "A;B"; a single entry passes through unchanged.
        std::string text;
        for (const char ch : record->Assignments()) {
            if (ch == kAssignmentSeparator)
                text += separator;
            else
                text += ch;
        }
        return text;
    }
    std::string text;
    TaskFieldText(text, record, field, 0, -1);
    return text;
}

// The two lists are filled in step, so texts[i] belongs to fields[i]. Resource fields are held
// back during the loop and added once at the end as FID_TASK_RESOURCES, wherever they stand in the
// grouping; with several of them, the last one's text is kept.
void CProjectRecords::GetRowGroupValues(int row, std::vector<std::uint16_t>& fields, std::vector<std::string>& texts,
                                        bool forceResource) const
{
    fields.clear();
    texts.clear();
    const CTaskData* record = GetRowTaskRecord(row);
    if (!record)
        return;
    bool resourceLevel = false;
    std::string resourceText;
    for (const std::uint16_t field : Rows().WorkingSet().Rows().GroupFields()) {
        if (field == FID_RESOURCE_GROUP) {
            resourceText = record->Assignments().substr(0, record->Assignments().find(kAssignmentSeparator));
            resourceLevel = resourceLevel || forceResource;
            continue;
        }
        if (IsResourceListField(field)) {
            resourceText = record->Assignments();
            resourceLevel = resourceLevel || forceResource;
            continue;
        }
        const CValueList* list = FindValueList(field);
        fields.push_back(field);
        texts.push_back(list && list->GetAutoSuffix() ? GetRowCodeText(row, field, 4) : GetRowFieldText(row, field, 0));
    }
    // An empty resource text is passed on only when forceResource is set and the grouping has a
    // resource field.
    if (resourceLevel || !resourceText.empty()) {
        fields.push_back(FID_TASK_RESOURCES);
        texts.push_back(std::move(resourceText));
    }
}

std::string CProjectRecords::GetTaskCodeText(const CTaskData* task, int field, int index) const
{
    if (!task)
        return {};
    std::string text;
    if (field >= 0 && field < kFieldCount && FieldValueType(field) == FT_TEXT)
        text = task->GetText(field);
    else
        TaskFieldText(text, task, field, 0, -1);
    // Only an empty WBS text in an unlinked project that generates codes goes on to the outline
    // number; any other text, even an empty one, is returned as it is.
    if (!text.empty() || field != FID_WBS || !Settings().GetGenerateWbsCodes() || IsLinkedToMsProject())
        return text;
    text = task->GetText(FID_OUTLINE_NUMBER);
    if (text.empty())
        text = GetOutlineNumber(index >= 0 ? index : FindTaskIndexByUid(task->UniqueId()));
    return text;
}

void CProjectRecords::SaveGroupRowsToGroupSpec(CGroupSpec& spec) const
{
    spec.ClearRememberedRows();
    for (int index = 0; index < Rows().WorkingSet().Rows().EntryCount(); ++index) {
        const GroupRowEntry* entry = Rows().WorkingSet().Rows().EntryAt(index);
        const CTaskData* task = entry ? GetRowTaskRecord(entry->m_row) : nullptr;
        const CTaskData* parent = entry ? GetRowTaskRecord(GetParentRow(entry->m_row)) : nullptr;
        // A missing entry leaves both pointers null, so this one check covers it too.
        if (!TV_CHECK(task != nullptr && parent != nullptr))
            continue;
        spec.AddDuplicateRow(entry->m_shownKey, task->UniqueId(), parent->UniqueId());
    }
    const bool outline = spec.GetMode() == CGroupSpec::MODE_OUTLINE;
    for (int row = 1; row < Rows().WorkingSet().Rows().Count(); ++row) {
        if (!Rows().IsGroupRow(row))
            continue;
        const int level = GetRowLevel(row);
        int field = Rows().WorkingSet().Rows().OutlineField();
        // Levels count from 1 and the vector from 0, so level 2 reads GroupFields()[1]. A level
        // outside the vector falls back to FID_BLANK.
        if (!outline)
            field = level >= 1 && level <= static_cast<int>(Rows().WorkingSet().Rows().GroupFields().size())
                        ? Rows().WorkingSet().Rows().GroupFields()[level - 1]
                        : static_cast<int>(FID_BLANK);
        const CTaskData* group = Rows().WorkingSet().Rows().TaskAt(row);
        spec.AddGroupRow(group->UniqueId(), static_cast<std::uint16_t>(level), GetGroupKeyText(field, group));
    }
}
