// The passes in link order against the reference sweeps on generated projects.
#include "ScheduleTestSupport.h"

#include "structure/DependencyLink.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>

namespace {

// The options fix a generated project completely, so two calls with equal options build two equal
// projects that can be calculated in different ways and compared.
struct SGeneratorOptions {
    unsigned seed = 1;
    bool fromStart = true;
    bool multipleCriticalPaths = false;
};

// A project of about 80 tasks with summaries and summary links, the four link types, negative
// and percentage lags, constraints 0-7 with and without dates, actual dates, loops, links to
// tasks without a record and two calendars, one of them with exceptions. Odd seeds give
// projects without loops.
void GenerateProject(CProjectRecords& p, const SGeneratorOptions& options)
{
    // The draws come in one fixed sequence per seed. A draw added, removed or moved changes
    // everything generated after it, for all seeds.
    std::mt19937 random(options.seed);
    // Gives 0 to n - 1, so n must be at least 1.
    auto pick = [&random](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    auto chance = [&pick](int percent) { return pick(100) < percent; };
    const int kDay = 480;

    SetUpGeneratedProject(p, options.fromStart, options.multipleCriticalPaths, MakeDateValue(2024, 2, 23, 17));

    const int count = 80;
    int level = 1;
    for (int n = 1; n <= count; ++n) {
        // One level deeper, the same level or one level up, but not above level 1: from level 3
        // the draws 0, 1 and 2 give 4, 3 and 2, from level 1 they give 2, 1 and 1.
        level = n == 1 ? 1 : std::max(1, std::min(level + 1, level + 1 - pick(3)));
        const int index = p.CreateTaskData(n, static_cast<TaskKey>(n), level, -1);
        CTaskData* task = p.GetTaskDataAt(index);
        const int unit = chance(10) ? DU_ELAPSED_DAYS : (chance(20) ? DU_HOURS : DU_DAYS);
        // One task in ten or so has no duration; the others get 30 to 2909 minutes, so most
        // durations do not end on a day boundary.
        task->SetDuration(FID_DURATION, MakePackedDuration(chance(10) ? 0 : (30 + pick(6 * kDay)), unit));
        if (chance(30))
            task->SetText(FID_CALENDAR, chance(50) ? "site" : "Site");
    }
    // The summary flags must be set before the next loop, which gives actual dates only to tasks
    // that are not summaries.
    p.RecomputeSummaryFlags();
    for (int index = 1; index <= count; ++index) {
        CTaskData* task = p.GetTaskDataAt(index);
        const DateValue somewhere = MakeDateValue(2024, 1, 3 + pick(30), 6 + pick(12), pick(4) * 15);
        if (chance(35)) {
            task->SetEnum(FID_CONSTRAINT_TYPE, static_cast<unsigned>(pick(8)));
            // About 15 in 100 of these tasks get an empty date whatever the type drawn, so types
            // that need a date also occur without one.
            task->SetDate(FID_CONSTRAINT_DATE, chance(85) ? somewhere : DateValue::Empty());
        }
        if (!task->GetFlag(FID_SUMMARY) && chance(8)) {
            task->SetDate(FID_ACTUAL_START, somewhere);
            if (chance(50))
                task->SetDate(FID_ACTUAL_FINISH,
                              p.Calendars().List()[0]->AddWorkingMinutes(MakePackedDuration(kDay, DU_DAYS), somewhere, false));
        }
        task->SetPercent(FID_PERCENT_COMPLETE, chance(10) ? 100 : pick(60));
    }
    const int links = count * 3 / 2;
    for (int l = 0; l < links; ++l) {
        const int from = 1 + pick(count);
        // Every other project links only forwards: without a loop the summary copies stay.
        int to = chance(85) || options.seed % 2 == 1 ? std::min(count, from + 1 + pick(8)) : 1 + pick(count);
        // With an odd seed, task 80 as predecessor is clamped to task 80 as successor. Skipping
        // that pair leaves only links to a higher number.
        if (options.seed % 2 == 1 && to <= from)
            continue;
        TaskKey toKey = static_cast<TaskKey>(to);
        // Keys from 500 to 619 here and from 700 to 819 below lie outside the task keys 1 to 80,
        // so these links have an end without a task.
        if (chance(3))
            toKey = 500 + static_cast<TaskKey>(l);
        const PackedDuration lag = GeneratedLag(pick);
        p.AddLink(chance(3) ? 700 + static_cast<TaskKey>(l) : static_cast<TaskKey>(from), toKey,
                  static_cast<std::int16_t>(pick(4)), lag);
    }
}

// Every stored value the calculation can write, and the project's dates and link list.
void ExpectSameResults(CProjectRecords& a, CProjectRecords& b)
{
    // A failed ASSERT leaves this function only, so the caller has to ask HasFailure itself. Equal
    // counts are needed here because the loop reads both projects by the same index.
    ASSERT_EQ(a.TaskList().GetTaskCount(), b.TaskList().GetTaskCount());
    for (int i = 0; i < a.TaskList().GetTaskCount(); ++i) {
        SCOPED_TRACE(i);
        const CTaskData& x = *a.GetTaskDataAt(i);
        const CTaskData& y = *b.GetTaskDataAt(i);
        for (int field = 0; field <= kLastTaskField; ++field) {
            // The comparison is chosen by the type of the field; a field of a type not listed
            // here, such as a text, is passed over.
            if (FieldValueType(field) == FT_DATE) {
                EXPECT_EQ(x.GetDate(field).m_status, y.GetDate(field).m_status) << "date field " << field;
                EXPECT_EQ(x.GetDate(field).m_dt, y.GetDate(field).m_dt) << "date field " << field;
            } else if (FieldValueType(field) == FT_COST) {
                EXPECT_EQ(x.GetCost(field).m_amount, y.GetCost(field).m_amount) << "cost field " << field;
            } else if (FieldValueType(field) == FT_DURATION) {
                EXPECT_EQ(x.GetDuration(field), y.GetDuration(field)) << "duration field " << field;
            } else if (FieldValueType(field) == FT_WORK) {
                EXPECT_EQ(x.GetWork(field), y.GetWork(field)) << "work field " << field;
            } else if (FieldValueType(field) == FT_PERCENT) {
                EXPECT_EQ(x.GetPercent(field), y.GetPercent(field)) << "percent field " << field;
            } else if (FieldValueType(field) == FT_FLAG) {
                EXPECT_EQ(x.GetFlag(field), y.GetFlag(field)) << "flag field " << field;
            }
        }
    }
    EXPECT_EQ(ScheduleDateText(a.Status().GetProjectStart()), ScheduleDateText(b.Status().GetProjectStart()));
    EXPECT_EQ(ScheduleDateText(a.Status().GetProjectFinish()), ScheduleDateText(b.Status().GetProjectFinish()));
    // The links are compared by their number, not by their content.
    ASSERT_EQ(a.Links().Count(), b.Links().Count());
}

TEST_F(ScheduleTest, PassesInLinkOrderMatchTheSweepsOnGeneratedProjects)
{
    int moved = 0;
    for (unsigned seed = 1; seed <= 40; ++seed) {
        for (const bool fromStart : {true, false}) {
            for (const bool multiple : {false, true}) {
                SCOPED_TRACE(testing::Message() << "seed " << seed << (fromStart ? " from start" : " from finish")
                                                << (multiple ? " multiple paths" : ""));
                const SGeneratorOptions options{seed, fromStart, multiple};
                auto reference = std::make_unique<CProjectRecords>(Services());
                auto fast = std::make_unique<CProjectRecords>(Services());
                GenerateProject(*reference, options);
                GenerateProject(*fast, options);
                // Taken before the calculation, so that copies of summary links left behind by the
                // run would show as a higher count.
                const int links = fast->Links().Count();
                CalculateScheduleWith(*reference, 0, SchedulePassOrder::Sweeps);
                CalculateScheduleWith(*fast, 0, SchedulePassOrder::Topological);
                ExpectSameResults(*reference, *fast);
                EXPECT_EQ(fast->Links().Count(), links);
                for (int i = 1; i < fast->TaskList().GetTaskCount(); ++i) {
                    DateValue start = fast->GetTaskDataAt(i)->GetDate(FID_START);
                    // Counts tasks that start at another time than task 0. Without this count two
                    // calculations that both left everything at the project start would agree and
                    // pass. The 160 projects hold 80 generated tasks each, 12800 in all, of which
                    // more than 1000 must have moved.
                    moved += DateValuesEqual(start, fast->GetTaskDataAt(0)->GetDate(FID_START)) ? 0 : 1;
                }
                // Stops at the first project that differs, as one wrong date tends to spread to
                // many fields and tasks.
                if (HasFailure())
                    return;
            }
        }
    }
    // The generated networks move tasks away from the project's own start.
    EXPECT_GT(moved, 1000);
}

} // namespace
