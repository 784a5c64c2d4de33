#pragma once

#include "values/ValueTypes.h"

#include <cstdint>
#include <string>
#include <vector>

class CTaskData;

// Typed getters over a task record (null: the assertion line and an empty value).
int GetPercentField(const CTaskData* task, int field);
int GetFlagField(const CTaskData* task, int field);
CostValue GetCostField(const CTaskData* task, int field);
DateValue GetDateField(const CTaskData* task, int field);
double GetNumberField(const CTaskData* task, int field);
std::int32_t GetIntegerField(const CTaskData* task, int field);
unsigned GetEnumField(const CTaskData* task, int field);
std::string GetTaskAssignmentsText(const CTaskData* task);

// Field rules that depend on the field alone.
bool IsTaskInfoDialogField(int field);
bool IsScheduleDependentField(int field);
bool IsAlwaysReadOnlyField(int field);
bool IsRollupField(int field);
bool IsReadOnlyFieldForKind(int field, int kind, bool linked);
bool IsExtraWritableField(int field, bool linked);
void SetRollupRules(const std::vector<int>& fields, const std::vector<std::uint8_t>& rules);

// Fields that only task projects have (activity projects map them to others).
bool IsActivityProjectField(int field);

// The part of a fixed cost not yet accrued (currency amount) by the accrual (0 at start, 1 at
// end, other prorated) and the percent complete.
std::int64_t RemainingFixedCost(std::int64_t fixedCost, unsigned accrual, int percentComplete);

