// The reschedule after an edit on real plans (../shared/corpus: MPX and Microsoft Project XML
// files): each file imported twice, the same edits applied to both copies, one rescheduled after
// each edit and the other calculated in full; every stored value of every task must agree.
// Skipped, saying so, when the folder is absent.
#include "ImportFixture.h"

#include "records/ProjectServices.h"
#include "records/TaskData.h"
#include "schedule/StoredScheduleValues.h"
#include "shell/AppServices.h"

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

class IncrementalScheduleCorpus : public ImportTest
{
protected:
    void SetUp() override
    {
        m_corpus = tvtest::CorpusDir();
        if (m_corpus.empty() || !fs::is_directory(m_corpus))
            GTEST_SKIP() << "../shared/corpus is absent: no real plan is rescheduled";
    }
    CProjectServices ServicesWith(IScheduleCalculator& scheduler)
    {
        return CProjectServices(&scheduler, m_ui, m_app);
    }
    fs::path m_corpus;
};

// Edits of the kinds a user makes in the task sheet, on tasks spread over the plan.
const std::vector<std::function<void(CTaskData&, int)>>& Edits()
{
    static const std::vector<std::function<void(CTaskData&, int)>> edits = {
        [](CTaskData& task, int) {
            const PackedDuration d = task.GetDuration(FID_DURATION);
            task.SetDuration(FID_DURATION, MakePackedDuration(DurationAmount(d) + 480, DurationUnitOf(d)));
        },
        [](CTaskData& task, int round) {
            task.SetEnum(FID_CONSTRAINT_TYPE, CT_START_NO_EARLIER_THAN);
            task.SetDate(FID_CONSTRAINT_DATE, MakeDateValue(2024 - round % 30, 1 + round % 12, 10, 8));
        },
        [](CTaskData& task, int round) { task.SetPercent(FID_PERCENT_COMPLETE, (round * 37) % 101); },
        [](CTaskData& task, int) {
            const PackedDuration d = task.GetDuration(FID_DURATION);
            task.SetDuration(FID_DURATION, MakePackedDuration(DurationAmount(d) / 2, DurationUnitOf(d)));
        },
    };
    return edits;
}

TEST_F(IncrementalScheduleCorpus, RescheduleEqualsFullCalculation)
{
    int files = 0;
    int carriedOn = 0;
    for (const char* folder : {"mpx", "mspdi"}) {
        if (!fs::is_directory(m_corpus / folder))
            continue;
        for (const auto& entry : fs::directory_iterator(m_corpus / folder)) {
            const std::string extension = entry.path().extension().string();
            if (extension != ".mpx" && extension != ".xml")
                continue;
            SCOPED_TRACE(entry.path().filename().string());
            CCriticalPathScheduler incrementalScheduler, fullScheduler;
            CProjectRecords incremental(ServicesWith(incrementalScheduler));
            CProjectRecords full(ServicesWith(fullScheduler));
            if (!Import(incremental, entry.path().string()) || !Import(full, entry.path().string()))
                continue;
            ASSERT_EQ(incremental.TaskList().GetTaskCount(), full.TaskList().GetTaskCount());
            ++files;
            incremental.CalculateSchedule(0);
            full.CalculateSchedule(0);
            const int count = incremental.TaskList().GetTaskCount();
            const int step = std::max(1, count / 12);
            int round = 0;
            for (int index = 1; index < count; index += step, ++round) {
                SCOPED_TRACE(testing::Message() << "task " << index << ", edit " << round % Edits().size());
                const auto& edit = Edits()[static_cast<std::size_t>(round) % Edits().size()];
                edit(*incremental.GetTaskDataAt(index), round);
                edit(*full.GetTaskDataAt(index), round);
                incremental.CalculateScheduleAfterEdit({incremental.GetTaskDataAt(index)->UniqueId()});
                full.CalculateSchedule(0);
                carriedOn += incrementalScheduler.LastWasIncremental() ? 1 : 0;
                for (int i = 0; i < count; ++i)
                    if (StoredValues(*incremental.GetTaskDataAt(i)) != StoredValues(*full.GetTaskDataAt(i)))
                        ADD_FAILURE() << "task " << i << " differs from the full calculation";
                if (HasFailure())
                    return;
            }
        }
    }
    EXPECT_GT(files, 0);
    // Some of the real plans are rescheduled without the full pass.
    EXPECT_GT(carriedOn, 0);
}

} // namespace
