#include "records/ProjectRecords.h"
#include "records/FieldChoices.h"
#include "records/FieldRules.h"

#include "filters/definitions/FieldSet.h"
#include "platform/core/LogTarget.h"
#include "records/values/ProjectLocale.h"
#include "structure/ValueList.h"

#include <algorithm>
#include <initializer_list>

// Which fields a user may change, what kind of input they take and which roll up to summaries.

namespace {

// A set of field ids written as single ids and inclusive ranges.
class FieldIdSet
{
public:
    struct Range {
        int first, last;
    };
    FieldIdSet(std::initializer_list<Range> ranges) : m_ranges(ranges) {}
    bool Contains(int field) const
    {
        return std::any_of(m_ranges.begin(), m_ranges.end(),
                           [field](const Range& r) { return field >= r.first && field <= r.last; });
    }

private:
    std::vector<Range> m_ranges;
};

const FieldIdSet kTaskInfoDialogFields{{0, 0},   {5, 5},    {15, 18},   {29, 29},   {32, 32}, {35, 36},
                                       {49, 50}, {72, 81},  {113, 113}, {127, 127}, {130, 130}, {174, 183},
                                       {242, 242}};
const FieldIdSet kScheduleDependentFields{{1, 10},   {17, 18},   {20, 22},   {25, 25},   {27, 50},
                                          {95, 96},  {99, 101},  {110, 111}, {115, 125}, {135, 139},
                                          {222, 224}, {242, 242}};
const FieldIdSet kAlwaysReadOnlyFields{{3, 3},     {9, 9},     {15, 15},   {19, 19},   {21, 23},   {30, 30},
                                       {37, 40},   {45, 46},   {85, 86},   {92, 92},   {102, 102}, {113, 113},
                                       {139, 139}, {222, 222}, {225, 226}, {240, 241}, {244, 244}};
const FieldIdSet kNotRollupFields{{0, 2}, {4, 8}, {10, 10}, {18, 18}, {21, 22}, {27, 29}, {31, 31}, {35, 44}};
const FieldIdSet kReadOnlyLinkedTask{{10, 13},   {15, 15},   {19, 19},   {21, 22},   {26, 26},   {37, 40},
                                     {83, 84},   {93, 94},   {97, 98},   {110, 111}, {114, 114}, {116, 116},
                                     {118, 124}, {126, 126}, {131, 133}, {135, 137}, {219, 221}, {223, 224},
                                     {238, 238}};
const FieldIdSet kReadOnlyLinkedSummary{{0, 0},     {4, 5},     {7, 7},     {10, 13},   {15, 15},   {19, 22},
                                        {26, 26},   {28, 29},   {31, 32},   {35, 42},   {83, 84},   {93, 94},
                                        {97, 100},  {110, 111}, {114, 124}, {126, 126}, {131, 133}, {135, 136},
                                        {138, 138}, {219, 221}, {223, 224}, {238, 238}};
const FieldIdSet kReadOnlyLinkedOther{{49, 50}, {113, 113}};
const FieldIdSet kReadOnlyUnlinkedSummary{{0, 0},   {7, 7},   {10, 10}, {17, 18}, {29, 29}, {32, 32},
                                          {35, 36}, {41, 42}, {47, 48}, {95, 96}};

} // namespace

bool IsTaskInfoDialogField(int field) { return kTaskInfoDialogFields.Contains(field); }

bool IsScheduleDependentField(int field) { return kScheduleDependentFields.Contains(field); }

bool IsAlwaysReadOnlyField(int field) { return kAlwaysReadOnlyFields.Contains(field); }

bool IsRollupField(int field)
{
    if (field < 0 || field >= kRollupFieldCount || kNotRollupFields.Contains(field))
        return false;
    switch (FieldValueType(field)) {
    case FT_DATE: case FT_DURATION: case FT_COST: case FT_NUMBER: case FT_WORK: return true;
    default: return false;
    }
}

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

bool IsExtraWritableField(int field, bool linked)
{
    const FieldTypeCode type = FieldValueType(field);
    if (type == FT_COMPUTED || type == FT_LINK_LIST || IsAlwaysReadOnlyField(field) ||
        IsReadOnlyFieldForKind(field, 0, linked))
        return false;
    switch (field) {
    case 0: case 14: case 29: case 35: case 36: case 49: case 50: case 115: return false;
    default: return true;
    }
}

void SetRollupRules(const std::vector<int>& fields, const std::vector<std::uint8_t>& rules)
{
    TV_CHECK(fields.size() == rules.size());
    auto& defaults = DefaultRollupRules();
    defaults.fill(0);
    const std::size_t count = std::min(fields.size(), rules.size());
    for (std::size_t i = 0; i < count; ++i) {
        if (fields[i] >= 0 && fields[i] < kRollupFieldCount)
            defaults[fields[i]] = rules[i];
    }
}

int CProjectRecords::GetFieldInputType(int field, bool groupRow) const
{
    if (groupRow && HasWorkingSetRows() && field == FID_NAME) {
        int candidate = 17;
        bool anyList = false;
        for (std::uint16_t groupField : m_workingSet.m_groupFields) {
            const CValueList* list = FindValueList(groupField);
            anyList = anyList || list != nullptr;
            if (!list || !list->m_codeList) {
                candidate = 16;
                break;
            }
        }
        if (!anyList) {
            for (std::uint16_t groupField : m_workingSet.m_groupFields)
                anyList = anyList || FindValueList(groupField) != nullptr;
        }
        if (anyList)
            return candidate;
    }
    const FieldTypeCode type = FieldValueType(field);
    if (type != FT_TEXT)
        return type;
    const CValueList* list = FindValueList(field);
    if (!list)
        return FT_TEXT;
    return list->m_codeList ? 17 : 16;
}

bool CProjectRecords::IsNonTextInputField(int field) const
{
    if (field == 16 && m_generateWbsCodes && !IsLinkedToMsProject())
        return false;
    switch (GetFieldInputType(field, false)) {
    case 1: case 3: case 4: case 5: case 6: case 7: case 8: case 9: case 16: case 17: return true;
    default: return false;
    }
}

bool CProjectRecords::IsFieldReadOnly(int field, int kind) const
{
    const bool linked = IsLinkedToMsProject();
    if (kind == 1 && field >= 0 && field < kRollupFieldCount && m_rollupRules[field] != 0)
        return true;
    if (!linked && m_calculateCostProgress && (field == 7 || field == 10))
        return true;
    if (linked && std::find(m_readOnlyFieldIds.begin(), m_readOnlyFieldIds.end(), field) != m_readOnlyFieldIds.end())
        return true;
    if (IsAlwaysReadOnlyField(field))
        return true;
    return IsReadOnlyFieldForKind(field, kind, linked);
}

bool CProjectRecords::IsTaskFieldReadOnly(int index, int field, int kind) const
{
    if (index >= 0) {
        const CTaskData* task = GetTaskDataAt(index);
        if ((task && task->GetFlag(FID_EXTERNAL_TASK)) || field == FID_EXTERNAL_TASK || (index == 0 && field == 16))
            return true;
        if (field == FID_NOTES) {
            if (!TV_CHECK(task != nullptr))
                return true;
            return task->m_notesState == 1;
        }
        if (field == FID_CALENDAR) {
            if (!TV_CHECK(task != nullptr))
                return true;
            if (IsLinkedSubprojectTask(task))
                return true;
        }
        if (field == 49) {
            // Names that cannot be read back cannot be edited.
            auto* self = const_cast<CProjectRecords*>(this);
            if (self->SetResourceFieldFromText(index, field, false, TaskFieldTextByIndex(index, field, FIELD_FORMAT_PLAIN)) ==
                FTR_REFUSED)
                return true;
        }
    }
    return IsFieldReadOnly(field, kind);
}

int CProjectRecords::GetRollupRule(int field) const
{
    return field >= 0 && field < kRollupFieldCount ? m_rollupRules[field] : 0;
}

void FillTaskFieldList(CFieldSet& fields)
{
    // Date format of whole tasks written as text.
    constexpr unsigned kTaskTextDateFormat = 37;
    const FieldIdSet skipped{{23, 23}, {48, 48}, {86, 86}, {95, 96}, {102, 102}, {225, 226}, {243, 243}};
    fields.RemoveAll();
    constexpr int kLastTaskField = 243;
    for (int field = 0; field <= kLastTaskField; ++field) {
        const FieldTypeCode type = FieldValueType(field);
        if (type == FT_COMPUTED || skipped.Contains(field))
            continue;
        unsigned format = FIELD_FORMAT_PLAIN;
        if (field == 16 || field == 242)
            format = FIELD_FORMAT_STORED;
        else if (type == FT_DATE)
            format = kTaskTextDateFormat;
        fields.FindField(field, format, {}, false);
    }
}
