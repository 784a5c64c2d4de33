#pragma once

#include "records/ProjectListParts.h"
#include "records/TaskData.h"
#include "values/TaskKey.h"
#include "values/ValueTypes.h"

#include <cstdint>
#include <string>
#include <variant>

class CTaskData;

// A value as it is written into a linked plan: text, boolean, 16-bit or 32-bit integer, double,
// date or currency.
using PlanValue = std::variant<std::string, bool, std::int16_t, std::int32_t, double, DateValue, CostValue>;

// Typed access to one field of a task: getters check the value type and give an empty value
// without a task; setters write a linked plan first, mark the records edited, store the value
// and, for the project summary task, the matching project value. A layer of the records (see
// CProjectSettings).
class CProjectFields : public CProjectListParts
{
public:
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

protected:
    explicit CProjectFields(const CProjectServices& services) : CProjectListParts(services) {}
    ~CProjectFields() = default;
};
