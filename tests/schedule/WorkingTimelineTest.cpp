// The timeline's arithmetic against the calendar's own on many generated dates and durations.
#include "records/AssertionCapture.h"
#include "calendars/Calendar.h"
#include "schedule/WorkingTimeline.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <vector>

namespace {

// Owns its calendar, so a case can be moved but not copied; the name appears in the trace of a
// failing check.
struct SCalendarCase {
    const char* name;
    std::unique_ptr<CCalendar> calendar;
};

std::vector<SCalendarCase> MakeCalendars()
{
    std::vector<SCalendarCase> cases;
    cases.push_back({"standard", std::make_unique<CCalendar>("Standard", 1, CALPATTERN_STANDARD)});
    cases.push_back({"24 hours", std::make_unique<CCalendar>("24 Hours", 2, CALPATTERN_24_HOURS)});
    cases.push_back({"night shift", std::make_unique<CCalendar>("Night Shift", 3, CALPATTERN_NIGHT_SHIFT)});
    auto site = std::make_unique<CCalendar>("Site", 4, CALPATTERN_STANDARD);
    // Hours are start and end pairs in minutes from midnight: 07:00 to 11:00 and 11:30 to 14:00,
    // 390 working minutes.
    site->SetWeekdayHours(3, {7 * 60, 11 * 60, 11 * 60 + 30, 14 * 60});
    site->SetWeekdayWorking(6, true);
    for (int day = 1; day <= 28; day += 3)
        site->SetDayWorking(2024, 2, day, 0);
    // These shifts touch both midnights, 00:00 to 01:00 and 10:00 to 24:00, to test joins with the
    // neighbouring days.
    site->SetDayHours({0, 60, 600, 1440}, 2024, 3, 4);
    site->SetDayWorking(2024, 3, 9, 1);
    cases.push_back({"exceptions", std::move(site)});
    // Work only in January 2024: long walks that find no working time.
    auto sparse = std::make_unique<CCalendar>("Sparse", 5, CALPATTERN_STANDARD);
    for (int w = 0; w < 7; ++w)
        sparse->SetWeekdayWorking(w, false);
    sparse->SetDayWorking(2024, 1, 10, 1);
    sparse->SetDayHours({8 * 60, 9 * 60}, 2024, 1, 11);
    cases.push_back({"sparse", std::move(sparse)});
    return cases;
}

// Exact equality without a tolerance, and the status counts too, so an empty or invalid result
// never passes for a real date.
bool Same(const DateValue& a, const DateValue& b) { return a.m_status == b.m_status && a.m_dt == b.m_dt; }

TEST(WorkingTimeline, AgreesWithTheCalendar)
{
    CAssertionCapture log;
    // The fixed seed repeats the same cases on each run of a build, so a reported case number can
    // be found again. Adding or removing a pick changes the cases after it.
    std::mt19937 random(7);
    auto pick = [&random](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    for (const SCalendarCase& c : MakeCalendars()) {
        SCOPED_TRACE(c.name);
        const CWorkingTimeline timeline(*c.calendar);
        for (int i = 0; i < 4000; ++i) {
            // Mostly near 2024, sometimes decades away or at the ends of the valid range.
            int year = 2023 + pick(3);
            if (i % 50 == 0)
                year = 1900 + pick(300);
            else if (i % 97 == 0)
                year = pick(2) ? 100 : 9999;
            // Days stop at 28, so every generated day exists in every month.
            const DateValue date = MakeDateValue(year, 1 + pick(12), 1 + pick(28), pick(24),
                                                 pick(5) == 0 ? 0 : pick(60), pick(4) == 0 ? pick(60) : 0);
            // About one in eight is empty, and the rest fall before or after the first date, so
            // spans of both signs occur.
            const DateValue other = pick(8) == 0 ? DateValue::Empty()
                                                 : MakeDateValue(2023 + pick(3), 1 + pick(12), 1 + pick(28), pick(24), pick(60));
            // A quarter of the amounts stay below 20 to fall near shift edges, while every
            // fortieth case may reach almost 2,000,000 minutes, nearly four years even as elapsed
            // time.
            int amount = pick(4) == 0 ? pick(20) : pick(5000);
            if (i % 40 == 0)
                amount = pick(2000000);
            const int units[] = {DU_MINUTES, DU_HOURS, DU_DAYS, DU_ELAPSED_DAYS};
            const PackedDuration duration = MakePackedDuration(pick(5) == 0 ? -amount : amount, units[pick(4)], pick(2) == 0);
            SCOPED_TRACE(testing::Message() << "case " << i << " date " << date.m_dt << " duration " << duration);
            for (const bool backwards : {false, true})
                EXPECT_TRUE(Same(timeline.AddWorkingMinutes(duration, date, backwards),
                                 c.calendar->AddWorkingMinutes(duration, date, backwards)));
            EXPECT_EQ(timeline.WorkingMinutesBetween(date, other, DU_DAYS),
                      c.calendar->WorkingMinutesBetween(date, other, DU_DAYS));
            EXPECT_EQ(timeline.WorkingMinutesBetween(other, date, DU_HOURS),
                      c.calendar->WorkingMinutesBetween(other, date, DU_HOURS));
            // Snapping changes its date in place, so each side works on a copy of its own, set
            // again before the second pair.
            DateValue a = date, b = date;
            timeline.SnapBackToWorkEnd(duration, a);
            c.calendar->SnapBackToWorkEnd(duration, b);
            EXPECT_TRUE(Same(a, b));
            a = b = date;
            timeline.SnapForwardToWorkStart(duration, a);
            c.calendar->SnapForwardToWorkStart(duration, b);
            EXPECT_TRUE(Same(a, b));
            // The checks above do not stop the test by themselves; leaving at the first bad case
            // keeps one error from producing thousands of messages.
            if (HasFailure())
                return;
        }
    }
}

} // namespace
