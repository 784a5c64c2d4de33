#pragma once

#include "calendars/Calendar.h"
#include "exchange/MSProjectXmlCustomFields.h"
#include "records/FieldRules.h"
#include "records/ProjectRecords.h"
#include "records/TaskData.h"
#include "structure/ValueList.h"
#include "values/FieldIds.h"

#include <gtest/gtest.h>

#include <string>

// Compares what the exchange XML carries of two projects: the header, every task in outline
// order, the links, aliases, the custom fields' value lists, resources and calendars (the
// working periods of every date 1990-2050). Failures name the task or item.
namespace exchangetest {

inline std::string DateText(const DateValue& value)
{
    DateParts parts;
    if (!SplitDateValue(value, parts))
        return value.IsEmpty() ? "empty" : "invalid";
    char text[40];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", parts.year, parts.month, parts.day, parts.hour,
                  parts.minute, parts.second);
    return text;
}

inline std::string TimeText(const DateValue& value)
{
    const std::string text = DateText(value);
    return text.size() > 11 ? text.substr(11) : text;
}

inline void ExpectSameHeader(const CProjectRecords& a, const CProjectRecords& b)
{
    EXPECT_EQ(a.Settings().GetProjectName(), b.Settings().GetProjectName());
    EXPECT_EQ(a.Settings().GetSubject(), b.Settings().GetSubject());
    EXPECT_EQ(a.Settings().GetCompany(), b.Settings().GetCompany());
    EXPECT_EQ(a.Settings().GetManager(), b.Settings().GetManager());
    EXPECT_EQ(a.Settings().GetAuthor(), b.Settings().GetAuthor());
    EXPECT_EQ(a.Settings().GetScheduleFromStart() != 0, b.Settings().GetScheduleFromStart() != 0);
    EXPECT_EQ(DateText(a.Status().GetProjectStart()), DateText(b.Status().GetProjectStart()));
    EXPECT_EQ(DateText(a.Status().GetProjectFinish()), DateText(b.Status().GetProjectFinish()));
    EXPECT_EQ(TimeText(a.Settings().GetDefaultStartTime()), TimeText(b.Settings().GetDefaultStartTime()));
    EXPECT_EQ(TimeText(a.Settings().GetDefaultEndTime()), TimeText(b.Settings().GetDefaultEndTime()));
    EXPECT_EQ(a.Settings().GetDefaultDurationUnit(), b.Settings().GetDefaultDurationUnit());
    EXPECT_EQ(a.Settings().GetDefaultWorkUnit(), b.Settings().GetDefaultWorkUnit());
    EXPECT_EQ(a.Settings().GetMultipleCriticalPaths() != 0, b.Settings().GetMultipleCriticalPaths() != 0);
    EXPECT_EQ(a.Settings().DisplayCurrency().digits, b.Settings().DisplayCurrency().digits);
    EXPECT_EQ(a.Settings().DisplayCurrency().symbol, b.Settings().DisplayCurrency().symbol);
    EXPECT_EQ(a.Settings().DisplayCurrency().positiveOrder, b.Settings().DisplayCurrency().positiveOrder);
    EXPECT_EQ(a.Calendars().GetProjectCalendarUid(), b.Calendars().GetProjectCalendarUid());
}

// Every field of a task the file carries, as one comparable text per field (costs in the
// currency's smallest unit, as the file holds them).
inline std::vector<std::pair<std::string, std::string>> TaskValues(const CProjectRecords& records, int index)
{
    const CTaskData* task = records.GetTaskDataAt(index);
    std::vector<std::pair<std::string, std::string>> values;
    auto add = [&values](const std::string& name, const std::string& value) { values.emplace_back(name, value); };
    add("UID", std::to_string(task->UniqueId()));
    add("ID", std::to_string(task->Id()));
    add("level", std::to_string(task->OutlineLevel()));
    for (int field : {FID_NAME, FID_WBS, FID_CONTACT, FID_HYPERLINK, FID_HYPERLINK_ADDRESS, FID_HYPERLINK_SUBADDRESS,
                      FID_NOTES, FID_CALENDAR})
        add("text " + std::to_string(field), task->GetText(field));
    for (int field : {FID_SUMMARY, FID_EFFORT_DRIVEN, FID_MILESTONE, FID_CRITICAL, FID_HIDE_BAR, FID_RECURRING,
                      FID_OVERALLOCATED, FID_LEVELING_CAN_SPLIT, FID_LEVEL_ASSIGNMENTS})
        add("flag " + std::to_string(field), std::to_string(task->GetFlag(field)));
    add("priority", std::to_string(task->GetEnum(FID_PRIORITY)));
    const unsigned constraint = task->GetEnum(FID_CONSTRAINT_TYPE);
    add("constraint", std::to_string(constraint));
    if (constraint >= 2)
        add("constraint date", DateText(GetDateField(task, FID_CONSTRAINT_DATE)));
    for (int field : {FID_START, FID_FINISH, FID_ACTUAL_START, FID_ACTUAL_FINISH, FID_STOP, FID_RESUME,
                      FID_EARLY_START, FID_EARLY_FINISH, FID_LATE_START, FID_LATE_FINISH, FID_DEADLINE, FID_CREATED,
                      FID_PRELEVELED_START, FID_PRELEVELED_FINISH})
        add("date " + std::to_string(field), DateText(GetDateField(task, field)));
    add("duration", std::to_string(records.GetDurationField(task, FID_DURATION)));
    for (int field : {FID_ACTUAL_DURATION, FID_REMAINING_DURATION})
        add("duration " + std::to_string(field), std::to_string(DurationAmount(records.GetDurationField(task, field))));
    for (int field : {static_cast<int>(FID_PERCENT_COMPLETE), static_cast<int>(FID_PERCENT_WORK_COMPLETE), 239})
        add("percent " + std::to_string(field), std::to_string(GetPercentField(task, field)));
    for (int field : {FID_COST, FID_ACTUAL_COST, FID_FIXED_COST, FID_REMAINING_COST, FID_BCWP, FID_BCWS, FID_CV,
                      FID_ACWP, FID_OVERTIME_COST, FID_ACTUAL_OVERTIME_COST, FID_REMAINING_OVERTIME_COST}) {
        const CostValue cost = task->GetCost(field);
        add("cost " + std::to_string(field), cost.m_state == COST_VALID ? records.Settings().DisplayCurrency().FormatScaledInteger(cost) : "0");
    }
    for (int field : {FID_WORK, FID_ACTUAL_WORK, FID_REMAINING_WORK, FID_OVERTIME_WORK, FID_ACTUAL_OVERTIME_WORK,
                      FID_REMAINING_OVERTIME_WORK, FID_REGULAR_WORK})
        add("work " + std::to_string(field), std::to_string(DurationAmount(task->GetWork(field))));
    for (int field : {FID_BASELINE_START, FID_BASELINE_FINISH})
        add("baseline " + std::to_string(field), DateText(GetDateField(task, field)));
    add("baseline duration", std::to_string(records.GetDurationField(task, FID_BASELINE_DURATION)));
    for (int group = 0; group < MSPCG_COUNT; ++group) {
        for (std::uint16_t field : MSProjectCustomGroupFields(group)) {
            if (!IsCustomFieldSet(*task, group, field))
                continue;
            std::string value;
            switch (group) {
            case MSPCG_TEXT: value = task->GetText(field); break;
            case MSPCG_FLAG: value = "1"; break;
            case MSPCG_COST: value = records.Settings().DisplayCurrency().FormatScaledInteger(task->GetCost(field)); break;
            case MSPCG_DATE: value = DateText(task->GetDate(field)); break;
            case MSPCG_DURATION: value = std::to_string(task->GetDuration(field)); break;
            default: value = std::to_string(task->GetNumber(field)); break;
            }
            add("custom " + std::to_string(field), value);
        }
    }
    add("assignments", task->Assignments());
    return values;
}

inline void ExpectSameTasks(const CProjectRecords& a, const CProjectRecords& b)
{
    ASSERT_EQ(a.TaskList().GetTaskCount(), b.TaskList().GetTaskCount());
    for (int index = 0; index < a.TaskList().GetTaskCount(); ++index) {
        const auto first = TaskValues(a, index);
        const auto second = TaskValues(b, index);
        ASSERT_EQ(first.size(), second.size()) << "task " << index;
        for (std::size_t k = 0; k < first.size(); ++k)
            EXPECT_EQ(first[k], second[k]) << "task at " << index;
    }
}

inline void ExpectSameLinks(const CProjectRecords& a, const CProjectRecords& b)
{
    ASSERT_EQ(a.Links().Count(), b.Links().Count());
    // Compared as sets: the order of links into one task is kept, the order across tasks may not.
    auto all = [](const CProjectRecords& records) {
        std::vector<std::tuple<TaskKey, TaskKey, int, PackedDuration>> links;
        for (int i = 0; i < records.Links().Count(); ++i) {
            TaskKey p = 0, s = 0;
            int type = 0;
            PackedDuration lag = 0;
            records.GetLink(i, p, s, type, lag);
            links.emplace_back(p, s, type, lag);
        }
        std::stable_sort(links.begin(), links.end(),
                         [](const auto& x, const auto& y) { return std::get<1>(x) < std::get<1>(y); });
        return links;
    };
    EXPECT_EQ(all(a), all(b));
}

inline void ExpectSameFieldsAndLists(const CProjectRecords& a, const CProjectRecords& b)
{
    for (int group = 0; group < MSPCG_COUNT; ++group)
        for (std::uint16_t field : MSProjectCustomGroupFields(group)) {
            SCOPED_TRACE("field " + std::to_string(field));
            EXPECT_EQ(a.GetFieldAlias(field), b.GetFieldAlias(field));
            const CValueList* x = a.FindValueList(field);
            const CValueList* y = b.FindValueList(field);
            const bool xHas = x && !x->Values().empty();
            const bool yHas = y && !y->Values().empty();
            ASSERT_EQ(xHas, yHas);
            if (!xHas)
                continue;
            EXPECT_EQ(x->Values(), y->Values());
            EXPECT_EQ(x->Descriptions(), y->Descriptions());
            EXPECT_EQ(x->Levels(), y->Levels());
            EXPECT_EQ(x->Mask().Types(), y->Mask().Types());
            EXPECT_EQ(x->Mask().Separators(), y->Mask().Separators());
            EXPECT_EQ(x->Mask().Lengths(), y->Mask().Lengths());
            EXPECT_EQ(x->GetRestricted() != 0, y->GetRestricted() != 0);
        }
}

inline void ExpectSameResources(const CProjectRecords& a, const CProjectRecords& b)
{
    const CProjectResourceSet& x = a.Resources();
    const CProjectResourceSet& y = b.Resources();
    ASSERT_EQ(x.GetCount(), y.GetCount());
    for (int i = 0; i < x.GetCount(); ++i) {
        SCOPED_TRACE("resource " + std::to_string(i));
        EXPECT_EQ(x.GetUID(i), y.GetUID(i));
        EXPECT_EQ(x.GetID(i), y.GetID(i));
        EXPECT_EQ(x.GetName(i), y.GetName(i));
        EXPECT_EQ(x.GetInitials(i), y.GetInitials(i));
        EXPECT_EQ(x.GetGroup(i), y.GetGroup(i));
        EXPECT_EQ(x.GetResourceCalendar(x.GetUID(i)), y.GetResourceCalendar(y.GetUID(i)));
    }
}

inline void ExpectSameCalendars(const CProjectRecords& a, const CProjectRecords& b)
{
    ASSERT_EQ(a.Calendars().List().size(), b.Calendars().List().size());
    const std::int64_t first = DaysFromCivil(1990, 1, 1), last = DaysFromCivil(2050, 12, 31);
    for (std::size_t c = 0; c < a.Calendars().List().size(); ++c) {
        const CCalendar& x = *a.Calendars().List()[c];
        const CCalendar& y = *b.Calendars().List()[c];
        SCOPED_TRACE("calendar " + x.GetName());
        EXPECT_EQ(x.GetName(), y.GetName());
        EXPECT_EQ(x.GetUID(), y.GetUID());
        EXPECT_EQ(x.GetBaseUID(), y.GetBaseUID());
        int differences = 0;
        for (std::int64_t day = first; day <= last && differences < 5; ++day) {
            if (x.PeriodsOfDay(day) != y.PeriodsOfDay(day)) {
                int year = 0, month = 0, d = 0;
                CivilFromDays(day, year, month, d);
                ADD_FAILURE() << "periods differ on " << year << "-" << month << "-" << d;
                ++differences;
            }
        }
    }
}

inline void ExpectSameExchangedRecords(const CProjectRecords& a, const CProjectRecords& b)
{
    {
        SCOPED_TRACE("header");
        ExpectSameHeader(a, b);
    }
    {
        SCOPED_TRACE("tasks");
        ExpectSameTasks(a, b);
    }
    {
        SCOPED_TRACE("links");
        ExpectSameLinks(a, b);
    }
    {
        SCOPED_TRACE("custom fields");
        ExpectSameFieldsAndLists(a, b);
    }
    {
        SCOPED_TRACE("resources");
        ExpectSameResources(a, b);
    }
    {
        SCOPED_TRACE("calendars");
        ExpectSameCalendars(a, b);
    }
}

} // namespace exchangetest
