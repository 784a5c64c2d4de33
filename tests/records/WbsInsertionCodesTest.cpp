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
    // The plan after the steps, each task as "key:ID/level/code" in outline order.
    std::string Insert(const std::vector<int>& levels, const std::vector<SStep>& steps, bool batch)
    {
        CProjectRecords& records = MakeCodedOutline(levels);
        if (batch)
            records.BeginInsertionBatch();
        std::vector<TaskKey> made;
        for (const SStep& step : steps) {
            const TaskKey key =
                step.reference > 0 ? static_cast<TaskKey>(step.reference) : made[static_cast<std::size_t>(-step.reference) - 1];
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
        std::string text;
        for (int i = 1; i < records.TaskList().GetTaskCount(); ++i) {
            const CTaskData* task = records.GetTaskDataAt(i);
            text += (text.empty() ? "" : " ") + std::to_string(task->UniqueId()) + ":" + std::to_string(task->Id()) +
                    "/" + std::to_string(task->OutlineLevel()) + "/" + task->GetText(FID_WBS);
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
         "1:1/1/1 2:2/2/1.1 3:3/1/2 4:4/1/3 5:5/1/4"},
        {"siblings recoded between two steps that follow each other",
         {1, 1, 1},
         {{3, IP_AFTER_SUBTREE, nullptr}, {2, IP_BEFORE, nullptr}, {-1, IP_AFTER_SUBTREE, nullptr}},
         "1:1/1/1 5:2/1/2 2:3/1/3 3:4/1/4 4:5/1/5 6:6/1/6"},
        {"a typed code between two steps", {1, 1}, {{2, IP_AFTER_SUBTREE, "4"}, {-1, IP_AFTER_SUBTREE, nullptr}},
         "1:1/1/1 2:2/1/2 3:3/1/4 4:4/1/5"},
        {"a first child, then its sibling", {1, 1},
         {{1, IP_FIRST_CHILD, nullptr}, {-1, IP_AFTER_SUBTREE, nullptr}, {2, IP_AFTER_SUBTREE, nullptr}},
         "1:1/1/1 3:2/2/1.1 4:3/2/1.2 2:4/1/2 5:5/1/3"},
        {"a summary put above, then after it", {1, 1}, {{2, IP_ABOVE, nullptr}, {-1, IP_AFTER_SUBTREE, nullptr}},
         "1:1/1/1 3:2/1/2 2:3/2/2.1 4:4/1/3"},
        {"below a task two levels under its parent", {1, 2, 1, 3, 2},
         {{4, IP_AFTER_SUBTREE, nullptr}, {-1, IP_AFTER_SUBTREE, nullptr}, {-2, IP_AFTER_SUBTREE, nullptr}},
         "1:1/1/1 2:2/2/1.1 3:3/1/2 4:4/3/2.1 6:5/3/2.1 7:6/3/2.1 8:7/3/2.1 5:8/2/2.1"},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string alone = Insert(c.levels, c.steps, false);
        EXPECT_EQ(Insert(c.levels, c.steps, true), alone);
        EXPECT_EQ(alone, c.plan);
    }
}

} // namespace
