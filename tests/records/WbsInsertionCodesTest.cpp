// Insertions in a batch take their generated WBS codes from kept state: the same codes as each
// task's code generated on its own, also where an insertion of the batch recodes other tasks.
#include "StructureEditFixture.h"

namespace {

class WbsInsertionCodesTest : public StructureEditTest
{
public:
    // An insertion: beside a task of the plan (key above 0) or beside the task that an earlier
    // step inserted (-1 the first step's); with a typed code when `typed` is set.
    struct SStep {
        int reference;
        int position;
        const char* typed;
    };
    static std::string Remaining(const CProjectRecords& records, int index)
    {
        return "~" + std::to_string(DurationAmount(records.GetTaskDataAt(index)->GetDuration(FID_REMAINING_DURATION)));
    }
    // The plan after the steps: the project's remaining duration in minutes ("~120"), then each
    // task as "key:ID/level/code~minutes" in outline order.
    std::string Insert(const std::vector<int>& levels, const std::vector<SStep>& steps, bool batch)
    {
        CProjectRecords& records = MakeCodedOutline(levels);
        // Remaining durations summed up from subtasks, the summaries' not yet: an insertion
        // rolls up its parent and the parent's summaries.
        records.Settings().RollupRules().fill(0);
        records.Settings().RollupRules()[FID_REMAINING_DURATION] = 1;
        for (int i = 1; i < records.TaskList().GetTaskCount(); ++i)
            records.TaskList().Tasks()[i]->SetDuration(FID_REMAINING_DURATION, MakePackedDuration(60 << i, DU_HOURS));
        if (batch)
            records.BeginInsertionBatch();
        std::vector<TaskKey> made;
        for (const SStep& step : steps) {
            const TaskKey key = step.reference > 0 ? static_cast<TaskKey>(step.reference)
                                                   : made[static_cast<std::size_t>(-step.reference) - 1];
            std::vector<std::uint16_t> fields;
            std::vector<std::string> texts;
            if (step.typed) {
                fields.push_back(FID_WBS);
                texts.emplace_back(step.typed);
            }
            std::vector<TaskKey> changed;
            made.push_back(records.InsertTask(records.FindTaskIndexByUid(key), 0, step.position, 0, 1, 0, fields, texts,
                                              changed));
        }
        if (batch)
            records.EndInsertionBatch();
        std::string text = Remaining(records, 0);
        for (int i = 1; i < records.TaskList().GetTaskCount(); ++i) {
            const CTaskData* task = records.GetTaskDataAt(i);
            text += " " + std::to_string(task->UniqueId()) + ":" + std::to_string(task->Id()) +
                    "/" + std::to_string(task->OutlineLevel()) + "/" + task->GetText(FID_WBS);
            text += Remaining(records, i);
        }
        return text;
    }
};

TEST_F(WbsInsertionCodesTest, ABatchGivesTheCodesOfOneGenerationPerTask)
{
    struct SCase {
        const char* name;
        std::vector<int> levels;
        std::vector<SStep> steps;
        const char* plan;
    };
    const SCase cases[] = {
        {"one after another", {1, 2, 1}, {{3, IP_AFTER_SUBTREE, nullptr}, {-1, IP_AFTER_SUBTREE, nullptr}},
         "~1560 1:1/1/1~120 2:2/2/1.1~240 3:3/1/2~480 4:4/1/3~480 5:5/1/4~480"},
        {"siblings recoded between two steps that follow each other",
         {1, 1, 1},
         {{3, IP_AFTER_SUBTREE, nullptr}, {2, IP_BEFORE, nullptr}, {-1, IP_AFTER_SUBTREE, nullptr}},
         "~2280 1:1/1/1~120 5:2/1/2~480 2:3/1/3~240 3:4/1/4~480 4:5/1/5~480 6:6/1/6~480"},
        {"a typed code between two steps", {1, 1}, {{2, IP_AFTER_SUBTREE, "4"}, {-1, IP_AFTER_SUBTREE, nullptr}},
         "~1320 1:1/1/1~120 2:2/1/2~240 3:3/1/4~480 4:4/1/5~480"},
        {"a first child, then its sibling", {1, 1},
         {{1, IP_FIRST_CHILD, nullptr}, {-1, IP_AFTER_SUBTREE, nullptr}, {2, IP_AFTER_SUBTREE, nullptr}},
         "~1680 1:1/1/1~960 3:2/2/1.1~480 4:3/2/1.2~480 2:4/1/2~240 5:5/1/3~480"},
        {"a summary put above, then after it", {1, 1}, {{2, IP_ABOVE, nullptr}, {-1, IP_AFTER_SUBTREE, nullptr}},
         "~840 1:1/1/1~120 3:2/1/2~240 2:3/2/2.1~240 4:4/1/3~480"},
        {"below a task two levels under its parent", {1, 2, 1, 3, 2},
         {{4, IP_AFTER_SUBTREE, nullptr}, {-1, IP_AFTER_SUBTREE, nullptr}, {-2, IP_AFTER_SUBTREE, nullptr}},
         "~600 1:1/1/1~120 2:2/2/1.1~240 3:3/1/2~480 4:4/3/2.1~960 6:5/3/2.1~480 7:6/3/2.1~480 8:7/3/2.1~480 "
         "5:8/2/2.1~1920"},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string alone = Insert(c.levels, c.steps, false);
        EXPECT_EQ(Insert(c.levels, c.steps, true), alone);
        EXPECT_EQ(alone, c.plan);
    }
}

} // namespace
