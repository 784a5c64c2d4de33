#pragma once

#include "records/TaskData.h"
#include "values/TaskKey.h"
#include "values/ValueTypes.h"

#include <cstdint>
#include <string>
#include <variant>

class CProjectAssignments;
class CProjectResources;
class CProjectRows;
class CProjectServices;
class CProjectSettings;
class CProjectStatus;
class CProjectTaskList;
class CTaskData;
class CWbsCodeJournal;

// A value as it is written into a linked plan: text, boolean, 16-bit or 32-bit integer, double,
// date or currency.
using PlanValue = std::variant<std::string, bool, std::int16_t, std::int32_t, double, DateValue, CostValue>;

// Typed access to one field of a task: getters check the value type and give an empty value
// without a task; setters write a linked plan first, mark the records edited, store the value
// and, for the project summary task, the matching project value. A part of the records: it
// reads the settings, the rows and the resources, writes the tasks of the task list (their
// assignments through the assignments part) and the project values of the status, and shows
// the wait cursor through the services.
class CProjectFields
{
public:
    CProjectFields(const CProjectServices& services, CProjectSettings& settings, CProjectStatus& status,
                   CProjectTaskList& taskList, const CProjectRows& rows, const CProjectResources& resources,
                   CProjectAssignments& assignments)
        : m_services(services), m_settings(settings), m_status(status), m_taskList(taskList), m_rows(rows),
          m_resources(resources), m_assignments(assignments)
    {
    }
    CProjectFields(const CProjectFields&) = delete;
    CProjectFields& operator=(const CProjectFields&) = delete;

    // Writes one value into the linked plan; false when the plan could not be reached.
    bool PushTaskField(const std::string& planPath, TaskKey planTask, const PlanValue& value, int field);

    int GetPercentFieldAt(int index, int field) const;
    int GetFlagFieldAt(int index, int field) const;
    PackedDuration GetDurationField(const CTaskData* task, int field) const;
    PackedDuration GetDurationFieldAt(int index, int field) const;
    PackedDuration GetWorkField(const CTaskData* task, int field) const;
    PackedDuration GetWorkFieldAt(int index, int field) const;
    CostValue GetCostFieldAt(int index, int field) const;
    DateValue GetDateFieldAt(int index, int field) const;
    DateValue GetRowDateField(int row, int field) const;
    PackedDuration GetRowDuration(int row) const;
    double GetNumberFieldAt(int index, int field) const;
    std::int32_t GetIntegerFieldAt(int index, int field) const;
    unsigned GetEnumFieldAt(int index, int field) const;
    std::string GetResourceListField(const CTaskData* task, int field) const;
    std::string GetResourceListFieldAt(int index, int field) const;
    // The default time of day of a date field: the end time for finish-type fields.
    const DateValue& GetDefaultTimeForDateField(int field) const;

    void SetCostField(CTaskData* task, int field, const CostValue& value);
    void SetDateField(CTaskData* task, int field, const DateValue& value);
    void SetDateFieldAt(int index, int field, const DateValue& value);
    void SetTextField(CTaskData* task, int field, const std::string& text);
    void SetWbsTextAt(int index, const std::string& text);
    void SetDurationField(CTaskData* task, int field, PackedDuration value);
    void SetDurationFieldAt(int index, int field, PackedDuration value);
    void SetFlagField(CTaskData* task, int field, int value);
    void SetFlagFieldAt(int index, int field, int value);
    void SetPercentField(CTaskData* task, int field, int value);
    void SetPercentFieldAt(int index, int field, int value);
    void SetIntegerField(CTaskData* task, int field, std::int32_t value);
    void SetIntegerFieldAt(int index, int field, std::int32_t value);
    void SetNumberField(CTaskData* task, int field, double value);
    void SetEnumField(CTaskData* task, int field, unsigned value);
    void SetEnumFieldAt(int index, int field, unsigned value);
    void SetResourceField(CTaskData* task, int field, const std::string& assignments);
    void SetResourceFieldAt(int index, int field, const std::string& assignments);

    // While a journal is open, the WBS setters note each task's code before they change it;
    // false (nothing changed) when one is open already.
    bool OpenWbsCodeJournal(CWbsCodeJournal* journal);
    void CloseWbsCodeJournal() { m_wbsCodeJournal = nullptr; }

private:
    const CProjectServices& m_services;
    CProjectSettings& m_settings;
    CProjectStatus& m_status;
    CProjectTaskList& m_taskList;
    const CProjectRows& m_rows;
    const CProjectResources& m_resources;
    CProjectAssignments& m_assignments;
    CWbsCodeJournal* m_wbsCodeJournal = nullptr;
};
