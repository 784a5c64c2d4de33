#include "records/ProjectFields.h"
#include "records/ProjectAssignments.h"
#include "records/ProjectResources.h"
#include "records/ProjectRows.h"
#include "records/ProjectServices.h"
#include "records/ProjectSettings.h"
#include "records/ProjectStatus.h"
#include "records/ProjectTaskList.h"
#include "records/WbsCodeJournal.h"
#include "records/FieldRules.h"

#include "platform/LogTarget.h"
#include "platform/UiServices.h"
#include "structure/ValueList.h"
#include "values/ProjectLocale.h"
#include "values/Utf8.h"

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

bool IsProjectSummary(const CTaskData* task) { return task->UniqueId() == 0; }

} // namespace

int GetPercentField(const CTaskData* task, int field)
{
    CheckFieldType(field, FT_PERCENT);
    if (!TV_CHECK(task != nullptr))
        return 0;
    return task->GetPercent(field);
}

int GetFlagField(const CTaskData* task, int field)
{
    CheckFieldType(field, FT_FLAG);
    if (!TV_CHECK(task != nullptr))
        return 0;
    return task->GetFlag(field) ? 1 : 0;
}

CostValue GetCostField(const CTaskData* task, int field)
{
    CheckFieldType(field, FT_COST);
    if (!TV_CHECK(task != nullptr))
        return CostValue{};
    return task->GetCost(field);
}

DateValue GetDateField(const CTaskData* task, int field)
{
    CheckFieldType(field, FT_DATE);
    if (!TV_CHECK(task != nullptr))
        return DateValue::Empty();
    return task->GetDate(field);
}

double GetNumberField(const CTaskData* task, int field)
{
    CheckFieldType(field, FT_NUMBER);
    if (!TV_CHECK(task != nullptr))
        return 0.0;
    return task->GetNumber(field);
}

std::int32_t GetIntegerField(const CTaskData* task, int field)
{
    CheckFieldType(field, FT_INTEGER);
    if (!TV_CHECK(task != nullptr))
        return 0;
    return task->GetInteger(field);
}

unsigned GetEnumField(const CTaskData* task, int field)
{
    CheckFieldType(field, FT_ENUM);
    if (!TV_CHECK(task != nullptr))
        return 0;
    return task->GetEnum(field);
}

// No plan can be linked yet: nothing is reached and the value stays in the records alone.
bool CProjectFields::PushTaskField(const std::string&, TaskKey, const PlanValue&, int) { return false; }

int CProjectFields::GetPercentFieldAt(int index, int field) const
{
    return GetPercentField(m_taskList.GetTaskDataAt(index), field);
}

int CProjectFields::GetFlagFieldAt(int index, int field) const
{
    return GetFlagField(m_taskList.GetTaskDataAt(index), field);
}

PackedDuration CProjectFields::GetDurationField(const CTaskData* task, int field) const
{
    CheckFieldType(field, FT_DURATION);
    if (!TV_CHECK(task != nullptr))
        return MakePackedDuration(0, m_settings.GetDefaultDurationUnit());
    return task->GetDuration(field);
}

PackedDuration CProjectFields::GetDurationFieldAt(int index, int field) const
{
    return GetDurationField(m_taskList.GetTaskDataAt(index), field);
}

PackedDuration CProjectFields::GetWorkField(const CTaskData* task, int field) const
{
    CheckFieldType(field, FT_WORK);
    if (!TV_CHECK(task != nullptr))
        return MakePackedDuration(0, m_settings.GetDefaultWorkUnit());
    return task->GetWork(field);
}

PackedDuration CProjectFields::GetWorkFieldAt(int index, int field) const
{
    return GetWorkField(m_taskList.GetTaskDataAt(index), field);
}

CostValue CProjectFields::GetCostFieldAt(int index, int field) const
{
    return GetCostField(m_taskList.GetTaskDataAt(index), field);
}

DateValue CProjectFields::GetDateFieldAt(int index, int field) const
{
    return GetDateField(m_taskList.GetTaskDataAt(index), field);
}

DateValue CProjectFields::GetRowDateField(int row, int field) const
{
    return GetDateField(m_rows.GetRowTask(row), field);
}

double CProjectFields::GetNumberFieldAt(int index, int field) const
{
    return GetNumberField(m_taskList.GetTaskDataAt(index), field);
}

std::int32_t CProjectFields::GetIntegerFieldAt(int index, int field) const
{
    return GetIntegerField(m_taskList.GetTaskDataAt(index), field);
}

unsigned CProjectFields::GetEnumFieldAt(int index, int field) const
{
    return GetEnumField(m_taskList.GetTaskDataAt(index), field);
}

std::string CProjectFields::GetResourceListField(const CTaskData* task, int field) const
{
    CheckFieldType(field, FT_RESOURCE_LIST);
    if (!TV_CHECK(task != nullptr))
        return {};
    return m_resources.FormatAssignment(task->Assignments(), GetFieldSlot(field), m_settings.DisplayNumbers());
}

std::string CProjectFields::GetResourceListFieldAt(int index, int field) const
{
    return GetResourceListField(m_taskList.GetTaskDataAt(index), field);
}

const DateValue& CProjectFields::GetDefaultTimeForDateField(int field) const
{
    TV_CHECK(FieldValueType(field) == FT_DATE);
    switch (field) {
    case FID_FINISH: case FID_EARLY_FINISH: case FID_LATE_FINISH: case FID_ACTUAL_FINISH: case FID_BASELINE_FINISH:
    case FID_FINISH1: case FID_FINISH2: case FID_FINISH3: case FID_FINISH4: case FID_FINISH5:
    case FID_FINISH6: case FID_FINISH7: case FID_FINISH8: case FID_FINISH9: case FID_FINISH10:
    case FID_DEADLINE:
        return m_settings.GetDefaultEndTime();
    default:
        return m_settings.GetDefaultStartTime();
    }
}

// ---- Setters ---------------------------------------------------------------------------------

void CProjectFields::SetCostField(CTaskData* task, int field, const CostValue& value)
{
    CheckFieldType(field, FT_COST);
    if (!TV_CHECK(task != nullptr))
        return;
    if (m_settings.IsLinkedToMsProject())
        PushTaskField(m_settings.GetLinkedPlanPath(), task->UniqueId(), value, field);
    m_taskList.MarkEdited();
    task->SetCost(field, value);
    if (IsProjectSummary(task)) {
        if (field == FID_COST)
            m_status.SetCost(value);
        else if (field == FID_BASELINE_COST)
            m_status.SetBaselineCost(value);
        else if (field == FID_ACTUAL_COST)
            m_status.SetActualCost(value);
    }
}

void CProjectFields::SetDateField(CTaskData* task, int field, const DateValue& value)
{
    CheckFieldType(field, FT_DATE);
    if (!TV_CHECK(task != nullptr))
        return;
    if (m_settings.IsLinkedToMsProject())
        PushTaskField(m_settings.GetLinkedPlanPath(), task->UniqueId(), value, field);
    m_taskList.MarkEdited();
    task->SetDate(field, value);
    if (IsProjectSummary(task)) {
        switch (field) {
        case FID_ACTUAL_START: m_status.SetActualStart(value); break;
        case FID_ACTUAL_FINISH: m_status.SetActualFinish(value); break;
        case FID_BASELINE_START: m_status.SetBaselineStart(value); break;
        case FID_BASELINE_FINISH: m_status.SetBaselineFinish(value); break;
        default: break;
        }
    }
}

void CProjectFields::SetDateFieldAt(int index, int field, const DateValue& value)
{
    SetDateField(m_taskList.GetTaskDataAt(index), field, value);
}

void CProjectFields::SetTextField(CTaskData* task, int field, const std::string& text)
{
    CheckFieldType(field, FT_TEXT);
    if (!TV_CHECK(task != nullptr))
        return;
    if (field == FID_TASK_RESOURCES) {
        if (m_settings.IsLinkedToMsProject())
            PushTaskField(m_settings.GetLinkedPlanPath(), task->UniqueId(),
                          m_resources.FormatAssignment(text, 0, m_settings.DisplayNumbers()), 49);
        m_taskList.MarkEdited();
        m_assignments.UpdateSavedGroupRowsForResources(task, text);
        task->SetAssignments(text);
        return;
    }
    std::string stored = text;
    if (m_settings.IsLinkedToMsProject()) {
        // The plan keeps at most 255 characters of a text other than Notes; the records keep what the plan keeps.
        if (field != FID_NOTES && Utf8Length(stored) > kPlanTextLimit)
            stored = Utf8Left(stored, kPlanTextLimit);
        PushTaskField(m_settings.GetLinkedPlanPath(), task->UniqueId(), stored, field);
    }
    m_taskList.MarkEdited();
    if (field == FID_WBS && m_wbsCodeJournal)
        m_wbsCodeJournal->Note(task->UniqueId(), task->GetText(FID_WBS));
    task->SetText(field, stored);
    if (IsProjectSummary(task) && field == FID_NAME) {
        const auto value = task->GetText(FID_NAME);
        m_settings.SetProjectName(value);
        m_settings.SetTitle(value);
    }
}

void CProjectFields::SetWbsTextAt(int index, const std::string& text)
{
    if (CTaskData* task = m_taskList.GetTaskDataAt(index)) {
        if (m_wbsCodeJournal)
            m_wbsCodeJournal->Note(task->UniqueId(), task->GetText(FID_WBS));
        task->SetText(FID_WBS, text);
    }
}

bool CProjectFields::OpenWbsCodeJournal(CWbsCodeJournal* journal)
{
    if (m_wbsCodeJournal)
        return false;
    m_wbsCodeJournal = journal;
    return true;
}

void CProjectFields::SetDurationField(CTaskData* task, int field, PackedDuration value)
{
    const FieldTypeCode type = FieldValueType(field);
    TV_CHECK(type == FT_DURATION || type == FT_WORK);
    if (!TV_CHECK(task != nullptr))
        return;
    if (m_settings.IsLinkedToMsProject()) {
        tvplatform::WaitCursor wait(m_services.Ui());
        PushTaskField(m_settings.GetLinkedPlanPath(), task->UniqueId(),
                      m_settings.TransferNumbers().FormatDuration(value, 0), field);
    } else if (field == FID_DURATION) {
        const bool wasZero = DurationAmount(task->GetDuration(FID_DURATION)) == 0;
        const bool isZero = DurationAmount(value) == 0;
        if (wasZero && !isZero)
            task->SetFlag(FID_MILESTONE, 0);
        else if (!wasZero && isZero)
            task->SetFlag(FID_MILESTONE, 1);
    }
    m_taskList.MarkEdited();
    if (type == FT_WORK)
        task->SetWork(field, value);
    else
        task->SetDuration(field, value);
    if (IsProjectSummary(task)) {
        switch (field) {
        case FID_WORK: m_status.SetWork(value); break;
        case FID_BASELINE_WORK: m_status.SetBaselineWork(value); break;
        case FID_ACTUAL_WORK: m_status.SetActualWork(value); break;
        case FID_BASELINE_DURATION: m_status.SetBaselineDuration(value); break;
        case FID_ACTUAL_DURATION: m_status.SetActualDuration(value); break;
        case FID_DURATION: m_status.SetDuration(value); break;
        case FID_START_VARIANCE: m_status.SetStartVariance(value); break;
        case FID_FINISH_VARIANCE: m_status.SetFinishVariance(value); break;
        default: break;
        }
    }
}

void CProjectFields::SetDurationFieldAt(int index, int field, PackedDuration value)
{
    SetDurationField(m_taskList.GetTaskDataAt(index), field, value);
}

void CProjectFields::SetFlagField(CTaskData* task, int field, int value)
{
    CheckFieldType(field, FT_FLAG);
    if (!TV_CHECK(task != nullptr))
        return;
    if (m_settings.IsLinkedToMsProject())
        PushTaskField(m_settings.GetLinkedPlanPath(), task->UniqueId(), value != 0, field);
    m_taskList.MarkEdited();
    task->SetFlag(field, value != 0 ? 1 : 0);
}

void CProjectFields::SetFlagFieldAt(int index, int field, int value)
{
    SetFlagField(m_taskList.GetTaskDataAt(index), field, value);
}

void CProjectFields::SetPercentField(CTaskData* task, int field, int value)
{
    CheckFieldType(field, FT_PERCENT);
    if (!TV_CHECK(task != nullptr))
        return;
    if (m_settings.IsLinkedToMsProject())
        PushTaskField(m_settings.GetLinkedPlanPath(), task->UniqueId(), static_cast<std::int16_t>(value), field);
    m_taskList.MarkEdited();
    task->SetPercent(field, value);
    if (IsProjectSummary(task)) {
        if (field == FID_PERCENT_COMPLETE)
            m_status.SetPercentComplete(value);
        else if (field == FID_PERCENT_WORK_COMPLETE)
            m_status.SetPercentWorkComplete(value);
    }
}

void CProjectFields::SetPercentFieldAt(int index, int field, int value)
{
    SetPercentField(m_taskList.GetTaskDataAt(index), field, value);
}

void CProjectFields::SetIntegerField(CTaskData* task, int field, std::int32_t value)
{
    CheckFieldType(field, FT_INTEGER);
    if (!TV_CHECK(task != nullptr))
        return;
    if (m_settings.IsLinkedToMsProject())
        PushTaskField(m_settings.GetLinkedPlanPath(), task->UniqueId(), value, field);
    m_taskList.MarkEdited();
    task->SetInteger(field, value);
}

void CProjectFields::SetIntegerFieldAt(int index, int field, std::int32_t value)
{
    SetIntegerField(m_taskList.GetTaskDataAt(index), field, value);
}

void CProjectFields::SetNumberField(CTaskData* task, int field, double value)
{
    CheckFieldType(field, FT_NUMBER);
    if (!TV_CHECK(task != nullptr))
        return;
    if (m_settings.IsLinkedToMsProject())
        PushTaskField(m_settings.GetLinkedPlanPath(), task->UniqueId(), value, field);
    m_taskList.MarkEdited();
    task->SetNumber(field, value);
}

void CProjectFields::SetEnumField(CTaskData* task, int field, unsigned value)
{
    CheckFieldType(field, FT_ENUM);
    if (!TV_CHECK(task != nullptr))
        return;
    if (m_settings.IsLinkedToMsProject()) {
        if (field == FID_TYPE || field == FID_FIXED_COST_ACCRUAL)
            PushTaskField(m_settings.GetLinkedPlanPath(), task->UniqueId(), static_cast<std::int32_t>(value), field);
        else
            PushTaskField(m_settings.GetLinkedPlanPath(), task->UniqueId(),
                          LocalizedEnumText(ETF_FULL, GetFieldSlot(field), static_cast<int>(value),
                                            m_settings.TransferNumbers().language),
                          field);
    }
    m_taskList.MarkEdited();
    task->SetEnum(field, value);
}

void CProjectFields::SetEnumFieldAt(int index, int field, unsigned value)
{
    SetEnumField(m_taskList.GetTaskDataAt(index), field, value);
}

void CProjectFields::SetResourceField(CTaskData* task, int field, const std::string& assignments)
{
    CheckFieldType(field, FT_RESOURCE_LIST);
    if (!task)
        return;
    if (m_settings.IsLinkedToMsProject() && task->UniqueId() != 0) {
        tvplatform::WaitCursor wait(m_services.Ui());
        PushTaskField(m_settings.GetLinkedPlanPath(), task->UniqueId(),
                      m_resources.FormatAssignment(assignments, GetFieldSlot(field), m_settings.DisplayNumbers()),
                      field);
    }
    m_taskList.MarkEdited();
    m_assignments.UpdateSavedGroupRowsForResources(task, assignments);
    task->SetAssignments(assignments);
}

void CProjectFields::SetResourceFieldAt(int index, int field, const std::string& assignments)
{
    SetResourceField(m_taskList.GetTaskDataAt(index), field, assignments);
}

PackedDuration CProjectFields::GetRowDuration(int row) const
{
    const CTaskData* task = m_rows.GetRowTaskRecord(row);
    return task ? GetDurationField(task, FID_DURATION) : 0;
}
