#pragma once

#include "values/ProjectLocale.h"
#include "records/ProjectRecordsFixture.h"
#include "records/TaskData.h"
#include "calendars/Calendar.h"
#include "schedule/CriticalPathScheduler.h"
#include "schedule/schedule.h"

#include <array>
#include <cstdio>
#include <memory>
#include <string>

// A date as "YYYY-MM-DD HH:MM", "empty" or "invalid".
inline std::string ScheduleDateText(const DateValue& value)
{
    int y = 0, mo = 0, d = 0, h = 0, mi = 0;
    if (value.IsEmpty())
        return "empty";
    if (!GetDateValueParts(value, y, mo, d, h, mi))
        return "invalid";
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d %02d:%02d", y, mo, d, h, mi);
    return buffer;
}

// The calendars of the generated test projects: "Standard" (UID 1, the project's) and "Site"
// (UID 2: 2024-01-10 off, 2024-01-13 worked, short hours on 2024-01-16, Fridays off); days as the
// default unit; scheduled from the start (2024-01-08 08:00) or from the given finish.
inline void SetUpGeneratedProject(CProjectRecords& p, bool fromStart, bool multipleCriticalPaths, const DateValue& finish)
{
    p.Calendars().AppendCalendar(std::make_unique<CCalendar>("Standard", 1, CALPATTERN_STANDARD));
    auto other = std::make_unique<CCalendar>("Site", 2, CALPATTERN_STANDARD);
    other->SetDayWorking(2024, 1, 10, 0);
    other->SetDayWorking(2024, 1, 13, 1);
    other->SetDayHours({7 * 60, 11 * 60, 12 * 60, 15 * 60}, 2024, 1, 16);
    other->SetWeekdayWorking(5, false);
    p.Calendars().AppendCalendar(std::move(other));
    p.Calendars().SetProjectCalendarUid(1);
    p.Settings().SetDefaultDurationUnit(DU_DAYS);
    p.Settings().SetScheduleFromStart(fromStart ? 1 : 0);
    p.Settings().StoreMultipleCriticalPaths(multipleCriticalPaths ? 1 : 0);
    p.Status().SetProjectStart(fromStart ? MakeDateValue(2024, 1, 8, 8) : DateValue::Empty());
    p.Status().SetProjectFinish(fromStart ? DateValue::Empty() : finish);
}

// A lag of a generated link: none, a lead, hours, a percentage or elapsed days; pick(n) gives
// 0 to n - 1.
template <class Pick>
PackedDuration GeneratedLag(Pick& pick)
{
    constexpr int kDay = 480;
    const int kind = pick(10);
    if (kind < 2)
        return MakePackedDuration(-pick(2 * kDay), DU_DAYS);
    if (kind < 4)
        return MakePackedDuration(pick(3 * kDay), DU_HOURS);
    if (kind == 4)
        return MakePackedDuration(pick(150) - 50, DU_PERCENT);
    if (kind == 5)
        return MakePackedDuration(pick(3 * 1440), DU_ELAPSED_DAYS);
    return 0;
}

// A project on the standard calendar starting Monday 2024-01-08 08:00, built task by task, with
// the critical-path scheduler installed.
class ScheduleTest : public ProjectRecordsTest
{
protected:
    ScheduleTest() { m_projectScheduler = &m_scheduler; }

    static DateValue At(int day, int hour, int minute = 0, int month = 1)
    {
        return MakeDateValue(2024, month, day, hour, minute);
    }

    CProjectRecords& MakeProject()
    {
        CProjectRecords& p = MakeRecords();
        p.Calendars().AppendCalendar(std::make_unique<CCalendar>("Standard", 1, CALPATTERN_STANDARD));
        p.Calendars().SetProjectCalendarUid(1);
        p.Status().SetProjectStart(At(8, 8));
        p.Settings().SetDefaultDurationUnit(DU_DAYS);
        return p;
    }
    // Appends a task at an outline level with a duration in minutes; its index. Call Outlined()
    // once the outline is complete.
    int AddTask(int level, int minutes)
    {
        CProjectRecords& p = *m_records;
        const int n = p.TaskList().GetTaskCount();
        const int index = p.CreateTaskData(n, static_cast<TaskKey>(n), level, -1);
        p.GetTaskDataAt(index)->SetDuration(FID_DURATION, MakePackedDuration(minutes, DU_DAYS));
        return index;
    }
    void Outlined() { m_records->RecomputeSummaryFlags(); }
    // A summary s over a and b (b linked start-to-start after a), a task before s linked to it
    // and a task after it with a day's lag: the task indexes before, s, a, b, after.
    std::array<int, 5> MakeLinkedSummary()
    {
        const int before = AddTask(1, 480);
        const int s = AddTask(1, 0);
        const int a = AddTask(2, 480);
        const int b = AddTask(2, 2 * 480);
        const int after = AddTask(1, 480);
        Outlined();
        Link(before, s);
        Link(a, b, 3);
        Link(s, after, 1, MakePackedDuration(480, DU_DAYS));
        return {before, s, a, b, after};
    }
    void Link(int from, int to, int type = 1, PackedDuration lag = 0)
    {
        m_records->AddLink(m_records->GetTaskUidAt(from), m_records->GetTaskUidAt(to), static_cast<std::int16_t>(type),
                           lag);
    }
    CTaskData& Task(int index) { return *m_records->GetTaskDataAt(index); }
    void Constrain(int index, int type, const DateValue& date)
    {
        Task(index).SetEnum(FID_CONSTRAINT_TYPE, static_cast<unsigned>(type));
        Task(index).SetDate(FID_CONSTRAINT_DATE, date);
    }

    std::string DateText(int index, int field)
    {
        DateValue value = Task(index).GetDate(field);
        return Text(value);
    }
    static std::string Text(const DateValue& value) { return ScheduleDateText(value); }
    std::string Span(int index) { return DateText(index, FID_START) + " - " + DateText(index, FID_FINISH); }
    std::string EarlySpan(int index)
    {
        return DateText(index, FID_EARLY_START) + " - " + DateText(index, FID_EARLY_FINISH);
    }
    int Minutes(int index, int field) { return DurationAmount(Task(index).GetDuration(field)); }
    int TotalSlack(int index) { return Minutes(index, FID_TOTAL_SLACK); }
    bool Critical(int index) { return Task(index).GetFlag(FID_CRITICAL) != 0; }

    CCriticalPathScheduler m_scheduler;
};
