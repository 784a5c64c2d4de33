#include "AssertionCapture.h"
#include "ProjectRecordsFixture.h"
#include "records/ScheduleCalculator.h"

#include <gtest/gtest.h>

namespace {

// A calculator that records the calls it receives.
struct SRecordingCalculator : IScheduleCalculator {
    int CalculateSchedule(CProjectRecords& project, int foldCosts) override
    {
        calls.push_back({&project, foldCosts});
        return 7;
    }
    bool CalculateSummarySchedule(CProjectRecords& project) override
    {
        calls.push_back({&project, -1});
        return true;
    }
    std::vector<std::pair<CProjectRecords*, int>> calls;
};

} // namespace

// The records schedule only through the calculator they were given: records given none write
// the assertion line on both calls and answer 0 without touching the project.
TEST_F(ProjectRecordsTest, ScheduleCallsNeedAGivenCalculator)
{
    {
        CProjectRecords& records = MakeOutline({1, 1});
        ASSERT_EQ(records.Services().Scheduler(), nullptr);
        CAssertionCapture capture;
        EXPECT_EQ(records.CalculateSchedule(0), 0);
        EXPECT_FALSE(records.CalculateSummarySchedule());
        EXPECT_EQ(capture.Count(), 2);
    }

    SRecordingCalculator calculator;
    m_projectScheduler = &calculator;
    CProjectRecords& records = MakeOutline({1, 1});
    CAssertionCapture capture;
    EXPECT_EQ(records.CalculateSchedule(1), 7);
    EXPECT_TRUE(records.CalculateSummarySchedule());
    EXPECT_EQ(capture.Count(), 0);
    const std::vector<std::pair<CProjectRecords*, int>> expected{{&records, 1}, {&records, -1}};
    EXPECT_EQ(calculator.calls, expected);
}
