/*
 * Turns the date, cost, duration, work, percent and flag fields of tasks into raw byte strings, so
 * that two states of a project can be compared with plain string equality. One function walks the
 * field ids of a single task and the other applies it in index order, so entry i belongs to task i
 * and a differing entry names the task that changed.
 */
#pragma once

#include "records/ProjectRecords.h"
#include "records/TaskData.h"
#include "values/FieldIds.h"

#include <string>
#include <vector>

// Every stored value a calculation can write, as bytes, to compare tasks and to see which changed.
inline std::string StoredValues(const CTaskData& task)
{
    std::string bytes;
    const auto add = [&bytes](const void* data, std::size_t size) {
        bytes.append(static_cast<const char*>(data), size);
    };
    for (int field = 0; field <= kLastTaskField; ++field) {
        if (FieldValueType(field) == FT_DATE) {
            const DateValue date = task.GetDate(field);
            // The members go in separately rather than as one struct, because padding bytes
            // between them would have no defined value and could make equal dates differ.
            add(&date.m_dt, sizeof date.m_dt);
            add(&date.m_status, sizeof date.m_status);
        } else if (FieldValueType(field) == FT_COST) {
            const CostValue cost = task.GetCost(field);
            add(&cost.m_amount, sizeof cost.m_amount);
            add(&cost.m_state, sizeof cost.m_state);
        } else if (FieldValueType(field) == FT_DURATION || FieldValueType(field) == FT_WORK) {
            const PackedDuration duration =
                FieldValueType(field) == FT_DURATION ? task.GetDuration(field) : task.GetWork(field);
            add(&duration, sizeof duration);
        } else if (FieldValueType(field) == FT_PERCENT) {
            const std::int32_t percent = task.GetPercent(field);
            add(&percent, sizeof percent);
        } else if (FieldValueType(field) == FT_FLAG) {
            const int flag = task.GetFlag(field);
            add(&flag, sizeof flag);
        }
    }
    return bytes;
}

inline std::vector<std::string> AllStoredValues(const CProjectRecords& p)
{
    std::vector<std::string> values;
    values.reserve(static_cast<std::size_t>(p.TaskList().GetTaskCount()));
    for (int i = 0; i < p.TaskList().GetTaskCount(); ++i)
        values.push_back(StoredValues(*p.GetTaskDataAt(i)));
    return values;
}

