/*
 * Fills value lists from the tasks' texts, compares tasks with those lists, and supplies the
 * choices, formats and message ids that editors need for a field. Lists are read and changed in
 * the project itself, except where a copy is made. A task's value goes through one helper that
 * picks code text or plain field text, so filling a list and testing tasks against it see the same
 * value. Preparing a list rebuilds its entries first and then decides from the result whether the
 * list is kept.
 */
#include "records/ProjectRecords.h"

#include "records/InvalidValueMessages.h"
#include "structure/ValueList.h"
#include "values/NumberType.h"
#include "values/ProjectLocale.h"
#include "values/TextHelpers.h"
#include "values/Utf8.h"

#include "platform/LogTarget.h"

#include <algorithm>
#include <unordered_set>

namespace {

// Text fields whose lists are prepared after a fetch from a linked plan, in this order.
constexpr int kFetchedListFields[] = {
    FID_CONTACT, FID_HYPERLINK, FID_HYPERLINK_ADDRESS, FID_HYPERLINK_SUBADDRESS, FID_HYPERLINK_HREF, FID_TEXT1,
    FID_TEXT2, FID_TEXT3, FID_TEXT4, FID_TEXT5, FID_TEXT6, FID_TEXT7, FID_TEXT8, FID_TEXT9, FID_TEXT10, FID_TEXT11,
    FID_TEXT12, FID_TEXT13, FID_TEXT14, FID_TEXT15, FID_TEXT16, FID_TEXT17, FID_TEXT18, FID_TEXT19, FID_TEXT20,
    FID_TEXT21, FID_TEXT22, FID_TEXT23, FID_TEXT24, FID_TEXT25, FID_TEXT26, FID_TEXT27, FID_TEXT28, FID_TEXT29,
    FID_TEXT30, FID_OUTLINE_CODE1, FID_OUTLINE_CODE2, FID_OUTLINE_CODE3, FID_OUTLINE_CODE4, FID_OUTLINE_CODE5,
    FID_OUTLINE_CODE6, FID_OUTLINE_CODE7, FID_OUTLINE_CODE8, FID_OUTLINE_CODE9, FID_OUTLINE_CODE10, FID_WBS,
};

// Whether the list holds a task's value, looked up part by part.
bool ListHoldsValue(const CValueList& list, const std::string& value, bool sorted)
{
    // The position and depth that the lookup reports are dropped; only whether the parts were
    // found matters here.
    std::vector<std::string> parts;
    list.SplitCode(value, parts);
    int found = -1, depth = 0;
    return list.FindValueByParts(parts, found, depth, sorted);
}

// Texts told apart without regard to case.
class CFoldedTexts
{
public:
    // Returns true only for a text not seen before: after "Abc", inserting "ABC" returns false.
    // Callers use the result to decide whether to add the text to their list.
    bool Insert(const std::string& text) { return m_texts.insert(Utf8LowerCase(text)).second; }

private:
    std::unordered_set<std::string> m_texts;
};

} // namespace

// ---- Filling lists from the tasks --------------------------------------------------------

std::string CProjectRecords::TaskValueForList(const CValueList& list, const CTaskData* task, int index) const
{
    // The task's index matters only for code lists; a plain list reads the field's text straight
    // from the record.
    return list.GetCodeList() ? GetTaskCodeText(task, list.GetFieldId(), index) : task->GetText(list.GetFieldId());
}

// With keep, the values of all tasks are added to what the list already holds. Without it the list
// is emptied first, and for FID_WBS only summary tasks contribute.
void CProjectRecords::CollectValueListEntries(bool keep, CValueList& list)
{
    const int field = list.GetFieldId();
    const bool summariesOnly = !keep && field == FID_WBS;
    const bool stripLeaves = field == FID_WBS && Settings().GetGenerateWbsCodes() && !IsLinkedToMsProject() && summariesOnly;
    if (!keep)
        list.ClearValues();
    // Values the list was found to hold; values are only added here, so they stay held and
    // each distinct value is looked up in the list only until it is there.
    std::unordered_set<std::string> held;
    // Starts at 1, so the entry at index 0 adds no value.
    for (int index = 1; index < TaskList().GetTaskCount(); ++index) {
        const CTaskData* task = TaskList().Tasks()[static_cast<std::size_t>(index)];
        if (!TV_CHECK(task != nullptr) || (summariesOnly && !task->GetFlag(FID_SUMMARY)))
            continue;
        std::string value = TaskValueForList(list, task, index);
        if (value.empty() || held.count(value))
            continue;
        // A value just added is not yet marked as held. With three tasks valued "A", the first
        // adds it, the second looks it up and remembers it once found, and the third is skipped by
        // the set without a lookup.
        if (ListHoldsValue(list, value, true))
            held.insert(std::move(value));
        else
            list.AddValue(value, field == FID_WBS ? task->GetText(FID_NAME) : std::string(), true, true);
    }
    // Runs after the loop because whether a value is a leaf depends on which other values have
    // been collected.
    if (stripLeaves)
        list.RemoveLeafValues();
}

bool CProjectRecords::LoadValueListFromTasks(CValueList* list)
{
    // False means there was no list to fill. True does not promise that any value was added.
    if (!TV_CHECK(list != nullptr))
        return false;
    CollectValueListEntries(true, *list);
    return true;
}

void CProjectRecords::PrepareValueList(int field)
{
    if (FieldValueType(field) != FT_TEXT)
        return;
    CValueList* list = FindValueList(field);
    // Only a newly created list is given a title; an existing list keeps its own.
    if (!list) {
        list = GetOrCreateValueList(field);
        list->SetTitle(FieldDisplayTitle(field, true));
    }
    CollectValueListEntries(false, *list);
    // The WBS list leaves here with its settings untouched, and it is kept even if no values were
    // collected.
    if (field == FID_WBS)
        return;
    if (!list->Values().empty()) {
        // The rebuilt entries come from the tasks, so restrictions and prompts left from earlier
        // use are switched off. The order is set only for plain lists. A list that stayed empty is
        // removed from the project, and the pointer must not be used after that.
        list->SetRestricted(0);
        list->SetAppend(0);
        list->SetPrompt(0);
        if (!list->GetCodeList())
            list->SetOrder(VLO_ASCENDING);
    } else {
        RemoveValueList(field);
    }
}

void CProjectRecords::PrepareFetchedValueLists()
{
    // The outer loop runs over the constant table, so lists are prepared in the table's order and
    // not in the order the fields were fetched.
    const std::vector<std::uint16_t>& fetched = FieldTexts().TextState().FetchedFieldIds();
    for (int field : kFetchedListFields) {
        if (std::find(fetched.begin(), fetched.end(), field) != fetched.end())
            PrepareValueList(field);
    }
}

void CProjectRecords::CollectWbsSummaryCodes(std::vector<TaskKey>& uids, std::vector<int>& positions)
{
    // Rebuilds the existing WBS list and appends to both output vectors without clearing them,
    // adding one item to each per summary code. If the project has no WBS list, nothing is
    // changed.
    CValueList* list = FindValueList(FID_WBS);
    if (!list)
        return;
    list->ClearValues();
    std::vector<int> counters(1, 0);
    int previousLevel = GetTaskLevelAt(0);
    for (int index = 1; index < TaskList().GetTaskCount(); ++index) {
        const CTaskData* task = TaskList().Tasks()[static_cast<std::size_t>(index)];
        if (!TV_CHECK(task != nullptr))
            continue;
        const int level = task->OutlineLevel();
        if (static_cast<int>(counters.size()) <= level)
            counters.resize(static_cast<std::size_t>(level) + 1, 0);
        int& counter = counters[static_cast<std::size_t>(level)];
        // Each level has its own counter, restarted at 1 on every step deeper. After level 0, the
        // levels 1, 2, 2, 1, 2 give 1, 1, 2, 2, 1. The counter moves before the summary test, so a
        // summary's position also counts the ordinary tasks before it at its level.
        counter = level > previousLevel ? 1 : counter + 1;
        previousLevel = level;
        if (!task->GetFlag(FID_SUMMARY))
            continue;
        const std::string value = TaskValueForList(*list, task, index);
        if (value.empty())
            continue;
        list->AddValue(value, task->GetText(FID_NAME), false, false);
        uids.push_back(task->UniqueId());
        positions.push_back(counter);
    }
}

bool CProjectRecords::FindTasksNotInValueList(const CValueList& list, std::vector<TaskKey>& uids) const
{
    // Empties the output first and returns true when every non-empty value is in the list. Tasks
    // without a value are not reported.
    uids.clear();
    for (int index = 1; index < TaskList().GetTaskCount(); ++index) {
        const CTaskData* task = TaskList().Tasks()[static_cast<std::size_t>(index)];
        if (!TV_CHECK(task != nullptr))
            continue;
        const std::string value = TaskValueForList(list, task, index);
        if (!value.empty() && !ListHoldsValue(list, value, false))
            uids.push_back(task->UniqueId());
    }
    return uids.empty();
}

void CProjectRecords::ConformTaskCodes(const CValueList& edited, const CValueList& current,
                                       const std::vector<std::string>& deletedCodes)
{
    TV_CHECK(edited.GetFieldId() == current.GetFieldId() && edited.GetCodeList() == current.GetCodeList());
    // Only code lists are conformed; for plain lists the tasks keep their texts.
    if (!edited.GetCodeList())
        return;
    const int field = edited.GetFieldId();
    // A WBS mask given for the first time takes the outline numbers as the codes to conform.
    const bool outlineAsCode = field == FID_WBS && edited.HasMask() && !current.HasMask();
    // Unlike the collecting loops, this one includes index 0.
    for (int index = 0; index < TaskList().GetTaskCount(); ++index) {
        CTaskData* task = TaskList().Tasks()[static_cast<std::size_t>(index)];
        if (!TV_CHECK(task != nullptr))
            continue;
        std::string value = task->GetText(field);
        // The outline number stands in only for an empty code, so codes already entered are the
        // ones translated. Without that case an empty value stays empty.
        if (value.empty() && outlineAsCode)
            value = GetOutlineNumber(index);
        if (!value.empty())
            task->SetText(field, edited.TranslateCode(deletedCodes, value, current));
    }
}

// ---- Choices and formats offered to editors ----------------------------------------------

bool CProjectRecords::HasDiscreteValues(int field) const
{
    switch (FieldValueType(field)) {
    case FT_FLAG:
    case FT_ENUM:
        return true;
    case FT_TEXT: {
        if (field == FID_WBS)
            return false;
        if (field == FID_CALENDAR)
            return true;
        const CValueList* list = FindValueList(field);
        // A text list counts if it has values or has no default. A list with a default but no
        // values gives false.
        return list && (list->GetDefaultValue().empty() || !list->Values().empty());
    }
    default:
        return false;
    }
}

// The result tells whether there is anything to offer. The restrict flag is set for enums and
// calendars, copied from the list for value lists, and stays false for flags.
bool CProjectRecords::ListFieldChoices(int field, std::vector<std::string>& list, int row, bool& restrict,
                                       bool withEmpty)
{
    list.clear();
    restrict = false;
    switch (FieldValueType(field)) {
    case FT_FLAG:
        if (withEmpty)
            list.emplace_back();
        list.push_back(Settings().DisplayNumbers().FormatBoolean(0, true));
        list.push_back(Settings().DisplayNumbers().FormatBoolean(0, false));
        break;
    case FT_ENUM: {
        restrict = true;
        if (withEmpty)
            list.emplace_back();
        // For an enum field the slot number serves as the enum kind, which selects both the number
        // of values and their texts.
        const int kind = GetFieldSlot(field);
        for (int value = 0; value < EnumValueCount(kind); ++value)
            list.push_back(LocalizedEnumText(ETF_FULL, kind, value, Settings().DisplayNumbers().language));
        break;
    }
    case FT_TEXT: {
        if (field == FID_WBS)
            return false;
        if (field == FID_CALENDAR) {
            restrict = true;
            // Calendar choices depend on the row, so they are built separately, and this branch
            // returns true whatever the list ends up holding.
            ListCalendarChoices(row, list, withEmpty);
            return true;
        }
        const CValueList* valueList = FindValueList(field);
        if (!valueList)
            return false;
        valueList->GetIndentedDisplayTexts(list, VDS_VALUE_DESCRIPTION);
        // A list with a default value adds no empty entry itself, so one is put in front here to
        // keep the choice of no value available.
        if (!valueList->GetDefaultValue().empty())
            list.insert(list.begin(), std::string());
        restrict = valueList->GetRestricted() != 0;
        break;
    }
    default:
        break;
    }
    return !list.empty();
}

void CProjectRecords::ListTextFieldValues(std::vector<std::string>& list, int field) const
{
    if (!TV_CHECK(FieldValueType(field) == FT_TEXT))
        return;
    // The entries the caller passed in are registered first, so they keep their place and are not
    // added again in another case.
    CFoldedTexts known;
    for (const std::string& text : list)
        known.Insert(text);
    if (const CValueList* valueList = FindValueList(field)) {
        // With a default value the list adds no empty entry of its own.
        CValueList withoutBlank(*valueList);
        // The replacement default is set on the copy, so the project's own list keeps its default.
        withoutBlank.SetDefaultValue(" ");
        std::vector<std::string> texts;
        withoutBlank.GetIndentedDisplayTexts(texts, VDS_VALUE);
        for (const std::string& text : texts) {
            if (!text.empty() && known.Insert(text))
                list.push_back(text);
        }
    }
    std::vector<std::string> collected;
    for (const CTaskData* task : TaskList().Tasks()) {
        if (!TV_CHECK(task != nullptr))
            continue;
        const std::string& text = task->GetText(field);
        if (!text.empty() && known.Insert(text))
            collected.push_back(text);
    }
    // Only the texts found in tasks are sorted. The final order is the caller's entries, then the
    // value list's in their own order, then these.
    std::sort(collected.begin(), collected.end(),
              [](const std::string& a, const std::string& b) { return CompareTextNoCase(&a, &b) < 0; });
    list.insert(list.end(), collected.begin(), collected.end());
}

void CProjectRecords::ListValueFormats(std::vector<std::string>& list, int inputType, int field) const
{
    // An input type without formats leaves the list empty, since earlier contents are cleared
    // before the switch.
    list.clear();
    switch (inputType) {
    case IT_FLAG:
        Settings().DisplayNumbers().ListBooleanFormats(list);
        break;
    case IT_DATE:
        Settings().DisplayDates().ListDateFormats(list);
        break;
    case IT_DURATION:
    case IT_WORK:
        Settings().DisplayNumbers().ListDurationFormats(list);
        break;
    case IT_INTEGER:
        ListNumberingStyles(list);
        break;
    case IT_NUMBER:
        list.emplace_back("No trailing zeroes (1.00 as 1)");
        list.emplace_back("Keep trailing zeroes");
        break;
    case IT_ENUM:
        ListEnumFormats(GetFieldSlot(field), list);
        break;
    case IT_PAGE_NUMBER:
        ListPageNumberStyles(list);
        break;
    case IT_LINK_LIST:
        ListLinkFormats(list);
        break;
    case IT_FILE_NAME:
        ListFileNameStyles(list);
        break;
    case IT_VALUE_LIST:
    case IT_CODE_LIST:
        GetValueListDisplayFormats(list, inputType == IT_CODE_LIST);
        break;
    default:
        break;
    }
}

int CProjectRecords::GetInvalidValueMessageId(int field)
{
    // The suppression works once: the first call clears it and returns 0 for whatever field is
    // asked about, and the next call returns a real message id.
    if (m_suppressNextInvalidMessage) {
        m_suppressNextInvalidMessage = 0;
        return 0;
    }
    switch (GetFieldInputType(field, false)) {
    case IT_TEXT:
        // FID_TEXT30 has its own message in projects of kind 1; elsewhere it is treated like any
        // other text field.
        return field == FID_TEXT30 && Settings().GetProjectKind() == 1 ? IVM_ACTIVITY_TEXT30 : IVM_FIELD_VALUE;
    case IT_FLAG:
        return IVM_FLAG;
    case IT_DATE:
        return IVM_DATE;
    case IT_DURATION:
    case IT_WORK:
        return IVM_DURATION;
    case IT_COST:
        return IVM_CURRENCY;
    case IT_NUMBER:
        return IVM_NUMBER;
    case IT_PERCENT:
        return IVM_PERCENT;
    case IT_RESOURCE_LIST:
        return field == FID_RESOURCE_NAMES      ? IVM_RESOURCE_NAME
               : field == FID_RESOURCE_INITIALS ? IVM_RESOURCE_INITIALS
                                                 : IVM_DEPENDENCY;
    case IT_LINK_LIST:
        return IVM_DEPENDENCY;
    case IT_VALUE_LIST:
    case IT_CODE_LIST:
        return IVM_VALUE_LIST;
    default:
        return IVM_FIELD_VALUE;
    }
}
