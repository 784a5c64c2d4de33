#include "records/ProjectRecords.h"
#include "records/FieldRules.h"

#include "platform/core/LogTarget.h"
#include "platform/core/UiServices.h"
#include "records/values/ProjectLocale.h"
#include "records/values/Utf8.h"
#include "structure/ValueList.h"

// Typed access to one field of a task: getters check the value type and give an empty value
// without a task; setters write a linked plan first, mark the records edited, store the value
// and, for the project summary task, the matching project value.

namespace {

constexpr std::size_t kPlanTextLimit = 255;

// The assertion line when the field is not of the value type (work and duration share one check).
void CheckFieldType(int field, FieldTypeCode type)
{
    TV_CHECK(FieldValueType(field) == type);
}

bool IsProjectSummary(const CTaskData* task) { return task->m_uniqueId == 0; }

} // namespace

int GetPercentField(int field, const CTaskData* task)
{
    CheckFieldType(field, FT_PERCENT);
    if (!TV_CHECK(task != nullptr))
        return 0;
    return task->GetPercent(field);
}

int GetFlagField(int field, const CTaskData* task)
{
    CheckFieldType(field, FT_FLAG);
    if (!TV_CHECK(task != nullptr))
        return 0;
    return task->GetFlag(field) ? 1 : 0;
}

void GetCostField(int field, const CTaskData* task, CostValue& value)
{
    value = CostValue{};
    CheckFieldType(field, FT_COST);
    if (!TV_CHECK(task != nullptr))
        return;
    task->GetCost(field, value);
}

void GetDateField(int field, const CTaskData* task, DateValue& value)
{
    value.m_status = DATE_EMPTY;
    CheckFieldType(field, FT_DATE);
    if (!TV_CHECK(task != nullptr)) {
        value = DateValue::Empty();
        return;
    }
    task->GetDate(field, value);
}

double GetNumberField(int field, const CTaskData* task)
{
    CheckFieldType(field, FT_NUMBER);
    if (!TV_CHECK(task != nullptr))
        return 0.0;
    return task->GetNumber(field);
}

std::int32_t GetIntegerField(int field, const CTaskData* task)
{
    CheckFieldType(field, FT_INTEGER);
    if (!TV_CHECK(task != nullptr))
        return 0;
    return task->GetInteger(field);
}

unsigned GetEnumField(int field, const CTaskData* task)
{
    CheckFieldType(field, FT_ENUM);
    if (!TV_CHECK(task != nullptr))
        return 0;
    return task->GetEnum(field);
}

int CProjectRecords::GetPercentFieldAt(int field, int index) const { return GetPercentField(field, GetTaskDataAt(index)); }

int CProjectRecords::GetFlagFieldAt(int field, int index) const { return GetFlagField(field, GetTaskDataAt(index)); }

PackedDuration CProjectRecords::GetDurationField(int field, const CTaskData* task) const
{
    CheckFieldType(field, FT_DURATION);
    if (!TV_CHECK(task != nullptr))
        return MakePackedDuration(0, m_defaultDurationUnit);
    return task->GetDuration(field);
}

PackedDuration CProjectRecords::GetDurationFieldAt(int field, int index) const
{
    return GetDurationField(field, GetTaskDataAt(index));
}

PackedDuration CProjectRecords::GetWorkField(int field, const CTaskData* task) const
{
    CheckFieldType(field, FT_WORK);
    if (!TV_CHECK(task != nullptr))
        return MakePackedDuration(0, m_defaultWorkUnit);
    return task->GetWork(field);
}

PackedDuration CProjectRecords::GetWorkFieldAt(int field, int index) const { return GetWorkField(field, GetTaskDataAt(index)); }

void CProjectRecords::GetCostFieldAt(int field, int index, CostValue& value) const
{
    GetCostField(field, GetTaskDataAt(index), value);
}

void CProjectRecords::GetDateFieldAt(int field, int index, DateValue& value) const
{
    GetDateField(field, GetTaskDataAt(index), value);
}

void CProjectRecords::GetRowDateField(int row, int field, DateValue& value) const
{
    GetDateField(field, GetRowTask(row), value);
}

double CProjectRecords::GetNumberFieldAt(int field, int index) const { return GetNumberField(field, GetTaskDataAt(index)); }

std::int32_t CProjectRecords::GetIntegerFieldAt(int field, int index) const
{
    return GetIntegerField(field, GetTaskDataAt(index));
}

unsigned CProjectRecords::GetEnumFieldAt(int field, int index) const { return GetEnumField(field, GetTaskDataAt(index)); }

std::string CProjectRecords::GetResourceListField(int field, const CTaskData* task) const
{
    CheckFieldType(field, FT_RESOURCE_LIST);
    if (!TV_CHECK(task != nullptr))
        return {};
    return m_resources.FormatAssignment(task->m_assignments, GetFieldSlot(field), m_displayNumbers);
}

std::string CProjectRecords::GetResourceListFieldAt(int field, int index) const
{
    return GetResourceListField(field, GetTaskDataAt(index));
}

const DateValue& CProjectRecords::GetDefaultTimeForDateField(int field) const
{
    TV_CHECK(FieldValueType(field) == FT_DATE);
    switch (field) {
    case 36: case 38: case 40: case 42: case 44:
    case 53: case 56: case 59: case 62: case 65:
    case 165: case 167: case 169: case 171: case 173:
    case 227:
        return m_defaultEndTime;
    default:
        return m_defaultStartTime;
    }
}

// ---- Setters ---------------------------------------------------------------------------------

void CProjectRecords::SetCostField(CTaskData* task, int field, const CostValue& value)
{
    CheckFieldType(field, FT_COST);
    if (!TV_CHECK(task != nullptr))
        return;
    if (IsLinkedToMsProject())
        PushTaskField(m_linkedPlanPath, task->m_uniqueId, value, field);
    m_edited = 1;
    task->SetCost(field, value);
    if (IsProjectSummary(task)) {
        if (field == 5)
            m_cost = value;
        else if (field == 6)
            m_baselineCost = value;
        else if (field == 7)
            m_actualCost = value;
    }
}

void CProjectRecords::SetDateField(CTaskData* task, int field, const DateValue& value)
{
    CheckFieldType(field, FT_DATE);
    if (!TV_CHECK(task != nullptr))
        return;
    if (IsLinkedToMsProject())
        PushTaskField(m_linkedPlanPath, task->m_uniqueId, value, field);
    m_edited = 1;
    task->SetDate(field, value);
    if (IsProjectSummary(task)) {
        switch (field) {
        case 41: m_actualStart = value; break;
        case 42: m_actualFinish = value; break;
        case 43: m_baselineStart = value; break;
        case 44: m_baselineFinish = value; break;
        default: break;
        }
    }
}

void CProjectRecords::SetDateFieldAt(int index, int field, const DateValue& value)
{
    SetDateField(GetTaskDataAt(index), field, value);
}

void CProjectRecords::SetTextField(const std::string& text, CTaskData* task, int field)
{
    CheckFieldType(field, FT_TEXT);
    if (!TV_CHECK(task != nullptr))
        return;
    if (field == FID_TASK_RESOURCES) {
        if (IsLinkedToMsProject())
            PushTaskField(m_linkedPlanPath, task->m_uniqueId, m_resources.FormatAssignment(text, 0, m_displayNumbers),
                          49);
        m_edited = 1;
        UpdateSavedGroupRowsForResources(task, text);
        task->m_assignments = text;
        return;
    }
    std::string stored = text;
    if (IsLinkedToMsProject()) {
        // The plan keeps at most 255 characters of a text other than Notes; the records keep what the plan keeps.
        if (field != FID_NOTES && Utf8Length(stored) > kPlanTextLimit)
            stored = Utf8Left(stored, kPlanTextLimit);
        PushTaskField(m_linkedPlanPath, task->m_uniqueId, stored, field);
    }
    m_edited = 1;
    task->SetText(field, stored);
    if (IsProjectSummary(task) && field == FID_NAME)
        m_projectName = m_title = task->GetText(FID_NAME);
}

void CProjectRecords::SetTextFieldAt(int field, int index, const std::string& text)
{
    CTaskData* task = GetTaskDataAt(index);
    if (!(m_generateWbsCodes && !IsLinkedToMsProject() && field == 16)) {
        SetTextField(text, task, field);
        return;
    }
    tvplatform::WaitCursor wait;
    if (task) {
        if (CValueList* list = FindValueList(16))
            list->RenameValue(task->GetText(16), text);
    }
    SetTextField(text, task, field);
    if (task) {
        const int next = FindNextSiblingTask(index);
        const int end = next >= 0 ? next : GetTaskCount();
        for (int k = index + 1; k < end; ++k)
            ReprefixWBSCode(k);
    }
    tvplatform::UiServices().SetStatusText(tvplatform::ReadyStatusText());
}

void CProjectRecords::SetWbsTextAt(int index, const std::string& text)
{
    if (CTaskData* task = GetTaskDataAt(index))
        task->SetText(16, text);
}

void CProjectRecords::SetDurationField(CTaskData* task, int field, PackedDuration value)
{
    const FieldTypeCode type = FieldValueType(field);
    TV_CHECK(type == FT_DURATION || type == FT_WORK);
    if (!TV_CHECK(task != nullptr))
        return;
    if (IsLinkedToMsProject()) {
        tvplatform::WaitCursor wait;
        PushTaskField(m_linkedPlanPath, task->m_uniqueId, m_transferNumbers.FormatDuration(value, 0), field);
    } else if (field == FID_DURATION) {
        const bool wasZero = DurationAmount(task->GetDuration(FID_DURATION)) == 0;
        const bool isZero = DurationAmount(value) == 0;
        if (wasZero && !isZero)
            task->SetFlag(FID_MILESTONE, 0);
        else if (!wasZero && isZero)
            task->SetFlag(FID_MILESTONE, 1);
    }
    m_edited = 1;
    if (type == FT_WORK)
        task->SetWork(field, value);
    else
        task->SetDuration(field, value);
    if (IsProjectSummary(task)) {
        switch (field) {
        case 0: m_work = value; break;
        case 1: m_baselineWork = value; break;
        case 2: m_actualWork = value; break;
        case 27: m_baselineDuration = value; break;
        case 28: m_actualDuration = value; break;
        case 29: m_duration = value; break;
        case 45: m_startVariance = value; break;
        case 46: m_finishVariance = value; break;
        default: break;
        }
    }
}

void CProjectRecords::SetDurationFieldAt(int index, int field, PackedDuration value)
{
    SetDurationField(GetTaskDataAt(index), field, value);
}

void CProjectRecords::SetFlagField(CTaskData* task, int field, int value)
{
    CheckFieldType(field, FT_FLAG);
    if (!TV_CHECK(task != nullptr))
        return;
    if (IsLinkedToMsProject())
        PushTaskField(m_linkedPlanPath, task->m_uniqueId, value != 0, field);
    m_edited = 1;
    task->SetFlag(field, value != 0 ? 1 : 0);
}

void CProjectRecords::SetFlagFieldAt(int index, int field, int value) { SetFlagField(GetTaskDataAt(index), field, value); }

void CProjectRecords::SetPercentField(CTaskData* task, int field, int value)
{
    CheckFieldType(field, FT_PERCENT);
    if (!TV_CHECK(task != nullptr))
        return;
    if (IsLinkedToMsProject())
        PushTaskField(m_linkedPlanPath, task->m_uniqueId, static_cast<std::int16_t>(value), field);
    m_edited = 1;
    task->SetPercent(field, value);
    if (IsProjectSummary(task)) {
        if (field == FID_PERCENT_COMPLETE)
            m_percentComplete = value;
        else if (field == FID_PERCENT_WORK_COMPLETE)
            m_percentWorkComplete = value;
    }
}

void CProjectRecords::SetPercentFieldAt(int index, int field, int value)
{
    SetPercentField(GetTaskDataAt(index), field, value);
}

void CProjectRecords::SetIntegerField(CTaskData* task, int field, std::int32_t value)
{
    CheckFieldType(field, FT_INTEGER);
    if (!TV_CHECK(task != nullptr))
        return;
    if (IsLinkedToMsProject())
        PushTaskField(m_linkedPlanPath, task->m_uniqueId, value, field);
    m_edited = 1;
    task->SetInteger(field, value);
}

void CProjectRecords::SetIntegerFieldAt(int index, int field, std::int32_t value)
{
    SetIntegerField(GetTaskDataAt(index), field, value);
}

void CProjectRecords::SetNumberField(CTaskData* task, int field, double value)
{
    CheckFieldType(field, FT_NUMBER);
    if (!TV_CHECK(task != nullptr))
        return;
    if (IsLinkedToMsProject())
        PushTaskField(m_linkedPlanPath, task->m_uniqueId, value, field);
    m_edited = 1;
    task->SetNumber(field, value);
}

void CProjectRecords::SetEnumField(CTaskData* task, int field, unsigned value)
{
    CheckFieldType(field, FT_ENUM);
    if (!TV_CHECK(task != nullptr))
        return;
    if (IsLinkedToMsProject()) {
        if (field == 115 || field == 125)
            PushTaskField(m_linkedPlanPath, task->m_uniqueId, static_cast<std::int32_t>(value), field);
        else
            PushTaskField(m_linkedPlanPath, task->m_uniqueId,
                          LocalizedEnumText(ETF_FULL, GetFieldSlot(field), static_cast<int>(value),
                                            m_transferNumbers.language),
                          field);
    }
    m_edited = 1;
    task->SetEnum(field, value);
}

void CProjectRecords::SetEnumFieldAt(int index, int field, unsigned value) { SetEnumField(GetTaskDataAt(index), field, value); }

void CProjectRecords::SetResourceField(CTaskData* task, int field, const std::string& assignments)
{
    CheckFieldType(field, FT_RESOURCE_LIST);
    if (!task)
        return;
    if (IsLinkedToMsProject() && task->m_uniqueId != 0) {
        tvplatform::WaitCursor wait;
        PushTaskField(m_linkedPlanPath, task->m_uniqueId,
                      m_resources.FormatAssignment(assignments, GetFieldSlot(field), m_displayNumbers), field);
    }
    m_edited = 1;
    UpdateSavedGroupRowsForResources(task, assignments);
    task->m_assignments = assignments;
}

void CProjectRecords::SetResourceFieldAt(int index, int field, const std::string& assignments)
{
    SetResourceField(GetTaskDataAt(index), field, assignments);
}
