#include "StructureEditFixture.h"

#include "structure/DependencyLink.h"
#include "structure/DependencyLinks.h"
#include "values/Utf8.h"

#include <functional>
#include <random>
#include <string>
#include <vector>

// A typed Predecessors or Successors text is checked against the project's links without a
// copy of them, with a search for loops near the edited task, and a trial's result serves the
// edit applied right after it. Every answer and every resulting list must be what a check of
// the whole edited list gives.

namespace {

// Keys of tasks in another plan: never tasks of the project.
constexpr TaskKey kOtherPlan = (5u << kSubprojectKeyShift) | 7u;

struct SLink {
    TaskKey predecessor, successor;
    int type;
    PackedDuration lag;
    bool operator==(const SLink&) const = default;
};

std::vector<SLink> Links(const CDependencyLinks& list)
{
    std::vector<SLink> links;
    for (const DependencyLink& link : list)
        links.push_back({link.m_predecessor, link.m_successor, link.m_type, link.m_lag});
    return links;
}

std::vector<SLink> Links(const CProjectRecords& records) { return Links(records.Links().List()); }

struct SOutcome {
    int result;
    std::vector<SLink> links;
};

// The edit as the rules state it, on a whole copy of the list: the task's links at the field's
// end to tasks of the project are left out, the text is read into the copy, and then every link
// of the copy is checked for summaries and the whole copy for loops.
SOutcome WholeListCheck(CProjectRecords& records, int index, int field, const std::string& text)
{
    const TaskKey key = records.GetTaskUidAt(index);
    const CNumberType& numbers = records.Settings().DisplayNumbers();
    if (EqualNoCase(text, records.FormatLinkFieldText(key, numbers, field, true, nullptr, nullptr)))
        return {FTR_UNCHANGED, Links(records)};
    const bool ownIsSuccessor = field == FID_PREDECESSORS || field == FID_UNIQUE_ID_PREDECESSORS;
    const auto inProject = [&](TaskKey k) { return records.FindTaskIndexByUid(k) >= 0; };
    const auto summary = [&](TaskKey k) {
        const int at = records.FindTaskIndexByUid(k);
        return at >= 0 && records.TaskList().Tasks()[at]->GetFlag(FID_SUMMARY) != 0;
    };
    CDependencyLinks copy;
    for (const DependencyLink& link : records.Links()) {
        const TaskKey own = ownIsSuccessor ? link.m_successor : link.m_predecessor;
        const TaskKey other = ownIsSuccessor ? link.m_predecessor : link.m_successor;
        if (own != key || !inProject(other))
            copy.Add(link.m_predecessor, link.m_successor, link.m_type, link.m_lag);
    }
    bool accepted =
        records.AddLinksFromText(numbers, text, field, index, copy, records.Settings().GetDisplayListSeparator(), false);
    for (const DependencyLink& link : copy) {
        if ((summary(link.m_predecessor) || summary(link.m_successor)) && inProject(link.m_predecessor) &&
            inProject(link.m_successor))
            accepted = false;
    }
    std::vector<TaskKey> loop;
    if (records.Links().FindLinkLoop(copy, loop))
        accepted = false;
    if (!accepted)
        return {FTR_REFUSED, Links(records)};
    return {FTR_CHANGED, Links(copy)};
}

// How the edit is made: the document's trial then commit, or a commit alone.
enum class EMade { TrialThenCommit, CommitAlone };

// Makes the edit and checks it against the whole-list check made just before.
void ExpectEditAsWholeListCheck(CProjectRecords& records, int index, int field, const std::string& text, EMade made)
{
    SCOPED_TRACE("task " + std::to_string(index) + " field " + std::to_string(field) + " \"" + text + "\"");
    const std::vector<SLink> before = Links(records);
    const SOutcome expected = WholeListCheck(records, index, field, text);
    if (made == EMade::TrialThenCommit) {
        ASSERT_EQ(records.SetLinkFieldFromText(index, field, text, false), expected.result);
        ASSERT_EQ(Links(records), before) << "a trial changed the list";
    }
    ASSERT_EQ(records.SetLinkFieldFromText(index, field, text, true), expected.result);
    ASSERT_EQ(Links(records), expected.links);
}

class LinkEditTest : public StructureEditTest
{
protected:
    // Tasks 1 and 5 are summaries (of 2-4 and of 6-8), task 9 a detail task; IDs equal keys.
    // Links: 2>3, 3>4, 4>6, 6>7, 7>8, 2>9.
    CProjectRecords& MakePlan()
    {
        CProjectRecords& records = MakeCodedOutline({1, 2, 2, 2, 1, 2, 2, 2, 1});
        records.Settings().SetDisplayListSeparator(U',');
        for (const auto& [from, to] : std::vector<std::pair<TaskKey, TaskKey>>{{2, 3}, {3, 4}, {4, 6}, {6, 7}, {7, 8}, {2, 9}})
            records.AddLink(from, to, LT_FINISH_START, 0);
        return records;
    }
};

} // namespace

TEST_F(LinkEditTest, EditsAnswerAndLeaveTheLinksAsAWholeListCheck)
{
    struct SEdit {
        int task;
        int field;
        const char* text;
    };
    struct Case {
        const char* what;
        std::vector<SLink> loaded; // links the plan brought besides its own
        std::vector<SEdit> edits;  // made in order on one plan
    };
    constexpr int P = FID_PREDECESSORS, S = FID_SUCCESSORS, UP = FID_UNIQUE_ID_PREDECESSORS,
                  US = FID_UNIQUE_ID_SUCCESSORS;
    const Case cases[] = {
        {"a predecessor added and all taken away", {}, {{8, P, "7,2"}, {3, P, ""}, {3, P, "2SS+1d"}}},
        {"the text the task shows", {}, {{3, P, "2"}, {9, P, "2"}, {4, S, "6"}}},
        {"a predecessor replaced", {}, {{4, P, "2"}, {4, P, "3, 2"}}},
        {"a loop closed through a chain", {}, {{2, P, "4"}, {2, P, "8"}, {2, UP, "7"}}},
        {"a loop closed from the successor end", {}, {{8, S, "2"}, {4, US, "3"}, {9, S, "3"}}},
        {"links against the outline that close no loop", {}, {{3, P, "9"}, {9, S, "6"}, {6, S, "3"}}},
        {"a loop left open again", {}, {{4, P, "8"}, {6, P, ""}, {4, P, "8"}, {4, P, "3"}}},
        {"summaries", {}, {{6, P, "1"}, {9, S, "5"}, {1, P, "9"}, {9, P, "2,5"}}},
        {"duplicates", {}, {{4, P, "3,3"}, {4, P, "3,3SS"}, {3, P, "4"}, {9, S, "2"}}},
        {"after a load that had a loop", {{8, 6, 1, 0}}, {{9, P, "2,3"}, {6, P, "4"}, {9, P, "2,3"}, {6, P, "8"}}},
        {"a loop through a task of another plan does not count",
         {{8, kOtherPlan, 1, 0}, {kOtherPlan, 2, 1, 0}},
         {{2, P, "8"}, {2, P, ""}, {9, P, "2,8"}, {3, S, "4,9"}}},
        {"a link to a summary that a load brought refuses every edit",
         {{9, 5, 1, 0}},
         {{9, P, "2,3"}, {6, P, "4"}}},
    };
    for (const EMade made : {EMade::TrialThenCommit, EMade::CommitAlone}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            CProjectRecords& records = MakePlan();
            for (const SLink& link : c.loaded)
                records.AddLink(link.predecessor, link.successor, static_cast<std::int16_t>(link.type), link.lag);
            for (const SEdit& edit : c.edits)
                ExpectEditAsWholeListCheck(records, edit.task, edit.field, edit.text, made);
        }
    }
}

// A trial's answer serves the commit only while nothing changed in between.
TEST_F(LinkEditTest, ATrialIsReadAgainWhenTheListChangedBeforeTheCommit)
{
    struct Case {
        const char* what;
        int task;
        const char* text;
        std::function<void(CProjectRecords&)> between;
        int trial, commit;
    };
    const Case cases[] = {
        {"a link added that the trial's link closes into a loop", 9, "8",
         [](CProjectRecords& r) { r.AddLink(9, 3, LT_FINISH_START, 0); }, FTR_CHANGED, FTR_REFUSED},
        {"a link added at the edited end, which the commit leaves out", 9, "8",
         [](CProjectRecords& r) { r.AddLink(3, 9, LT_FINISH_START, 0); }, FTR_CHANGED, FTR_CHANGED},
        {"the links that made a loop deleted", 2, "8", [](CProjectRecords& r) { r.DeleteTaskLinks(6); }, FTR_REFUSED,
         FTR_CHANGED},
        {"another edit applied, which moves the links in the list", 8, "3",
         [](CProjectRecords& r) { r.SetLinkFieldFromText(9, FID_PREDECESSORS, "8", true); }, FTR_CHANGED, FTR_CHANGED},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CProjectRecords& records = MakePlan();
        EXPECT_EQ(records.SetLinkFieldFromText(c.task, FID_PREDECESSORS, c.text, false), c.trial);
        c.between(records);
        const SOutcome expected = WholeListCheck(records, c.task, FID_PREDECESSORS, c.text);
        EXPECT_EQ(expected.result, c.commit);
        EXPECT_EQ(records.SetLinkFieldFromText(c.task, FID_PREDECESSORS, c.text, true), c.commit);
        EXPECT_EQ(Links(records), expected.links);
    }
}

// Random edits of generated plans, with the list also changed by other means between them
// (links added that may close a loop, a task's links deleted), each held against the whole-list
// check: the kept knowledge about loops must follow every change.
TEST_F(LinkEditTest, RandomEditsOfGeneratedPlansMatchTheWholeListCheck)
{
    constexpr int kTasks = 300;
    for (const unsigned seed : {3u, 17u, 40u}) {
        SCOPED_TRACE(seed);
        std::mt19937 random(seed);
        const auto below = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
        // A summary above each run of 25 tasks; links mostly run forward among nearby tasks.
        std::vector<int> levels;
        for (int i = 0; i < kTasks; ++i)
            levels.push_back(i % 25 == 0 ? 1 : 2);
        CProjectRecords& records = MakeCodedOutline(levels);
        records.Settings().SetDisplayListSeparator(U',');
        const auto detail = [&] {
            int task = 0;
            while (task == 0 || task % 25 == 1)
                task = 1 + below(kTasks);
            return task;
        };
        for (int k = 0; k < kTasks * 3 / 2; ++k) {
            const int to = detail();
            const int from = to - 1 - below(12);
            if (from >= 1 && from % 25 != 1 && !records.Links().List().ContainsPair(from, to))
                records.AddLink(static_cast<TaskKey>(from), static_cast<TaskKey>(to), LT_FINISH_START, 0);
        }
        records.AddLink(kOtherPlan, static_cast<TaskKey>(detail()), LT_FINISH_START, 0);
        records.AddLink(static_cast<TaskKey>(detail()), kOtherPlan, LT_FINISH_START, 0);

        for (int step = 0; step < 400; ++step) {
            const int roll = below(100);
            if (roll < 3) {
                records.AddLink(static_cast<TaskKey>(detail()), static_cast<TaskKey>(detail()), LT_FINISH_START, 0);
                continue;
            }
            if (roll < 8) {
                records.DeleteTaskLinks(detail());
                continue;
            }
            const int task = roll < 12 ? 1 + below(kTasks) : detail();
            const int fields[] = {FID_PREDECESSORS, FID_SUCCESSORS, FID_UNIQUE_ID_PREDECESSORS, FID_UNIQUE_ID_SUCCESSORS};
            const int field = fields[below(4)];
            std::string text;
            if (below(3) == 0)
                text = records.TaskFieldTextByIndex(task, field, FIELD_FORMAT_PLAIN);
            for (int n = below(4); n > 0; --n) {
                // Near the task on either side, now and then anywhere.
                const int other = below(5) == 0 ? 1 + below(kTasks) : task + below(31) - 15;
                if (other < 1 || other > kTasks)
                    continue;
                text += (text.empty() ? "" : ",") + std::to_string(other) + (below(6) == 0 ? "SS" : "");
            }
            ASSERT_NO_FATAL_FAILURE(ExpectEditAsWholeListCheck(
                records, task, field, text, below(4) == 0 ? EMade::CommitAlone : EMade::TrialThenCommit));
        }
    }
}
