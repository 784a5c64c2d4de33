#pragma once

#include "records/values/ValueTypes.h"

#include <cstdint>
#include <string>
#include <vector>

class CTaskData;

// Typed getters over a task record (null: the assertion line and an empty value).
int GetPercentField(int field, const CTaskData* task);
int GetFlagField(int field, const CTaskData* task);
void GetCostField(int field, const CTaskData* task, CostValue& value);
void GetDateField(int field, const CTaskData* task, DateValue& value);
double GetNumberField(int field, const CTaskData* task);
std::int32_t GetIntegerField(int field, const CTaskData* task);
unsigned GetEnumField(int field, const CTaskData* task);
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

