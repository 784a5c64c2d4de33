#include "AssertionCapture.h"
#include "ProjectRecordsFixture.h"

#include "structure/DependencyLinks.h"

#include <algorithm>
#include <deque>
#include <memory>
#include <random>
#include <set>
#include <sstream>

namespace {

// Keys outside the project (tasks of other plans).
constexpr TaskKey kOtherPlan = (5u << kSubprojectKeyShift) | 7u;

// The list as "pred>succ" words, or with type and lag when asked.
std::string LinkText(const CProjectRecords& records, bool full = false)
{
    std::ostringstream text;
    for (const DependencyLink& link : records.Links()) {
        if (text.tellp() > 0)
            text << ' ';
        text << link.m_predecessor << '>' << link.m_successor;
        if (full)
            text << ':' << link.m_type << ':' << DurationAmount(link.m_lag);
    }
    return text.str();
}

void AddLinks(CProjectRecords& records, const std::vector<std::pair<TaskKey, TaskKey>>& links)
{
    for (const auto& [from, to] : links)
        records.AddLink(from, to, LT_FINISH_START, 0);
}

// What a plain scan of the list answers, to hold the indexed queries against.
struct SScanAnswers {
    std::vector<int> to, from;
    std::vector<TaskKey> predecessors, successors;
};
SScanAnswers ScanLinks(const CProjectRecords& records, TaskKey key)
{
    SScanAnswers answers;
    for (int i = 0; i < records.Links().Count(); ++i) {
        const DependencyLink& link = records.Links().At(i);
        if (link.m_successor == key) {
            answers.to.push_back(i);
            answers.predecessors.push_back(link.m_predecessor);
        }
        if (link.m_predecessor == key) {
            answers.from.push_back(i);
            answers.successors.push_back(link.m_successor);
        }
    }
    return answers;
}

void ExpectQueriesMatchScan(const CProjectRecords& records, TaskKey lastKey)
{
    for (TaskKey key = 0; key <= lastKey; ++key) {
        SCOPED_TRACE(key);
        const SScanAnswers expected = ScanLinks(records, key);
        SScanAnswers got;
        records.GetLinksToTask(key, got.to);
        records.GetLinksFromTask(key, got.from);
        records.GetPredecessorKeys(key, got.predecessors);
        records.GetSuccessorKeys(key, got.successors);
        ASSERT_EQ(got.to, expected.to);
        ASSERT_EQ(got.from, expected.from);
        ASSERT_EQ(got.predecessors, expected.predecessors);
        ASSERT_EQ(got.successors, expected.successors);
    }
}

TEST_F(ProjectRecordsTest, LinksReadBackWithTypeSignExtendedAndBadPositionsGiveZeros)
{
    CProjectRecords& records = MakeOutline({1, 1});
    records.AddLink(1, 2, LT_START_START, MakePackedDuration(-480, DU_DAYS));
    records.AddLink(2, 1, -1, 0);
    TaskKey predecessor = 0, successor = 0;
    int type = 0;
    PackedDuration lag = 0;
    records.GetLink(0, predecessor, successor, type, lag);
    EXPECT_EQ(predecessor, 1u);
    EXPECT_EQ(successor, 2u);
    EXPECT_EQ(type, LT_START_START);
    EXPECT_EQ(lag, MakePackedDuration(-480, DU_DAYS));
    records.GetLink(1, predecessor, successor, type, lag);
    EXPECT_EQ(type, -1);

    CAssertionCapture capture;
    for (int bad : {2, -1}) {
        records.GetLink(bad, predecessor, successor, type, lag);
        EXPECT_EQ(predecessor + successor, 0u);
        EXPECT_EQ(type, 0);
    }
    EXPECT_EQ(capture.Count(), 2);
}

TEST_F(ProjectRecordsTest, QueriesFromEitherEndAppendInListOrder)
{
    CProjectRecords& records = MakeOutline({1, 1, 1, 1});
    AddLinks(records, {{1, 3}, {2, 3}, {3, 4}, {1, 4}, {2, 3}});
    std::vector<int> indices{99};
    records.GetLinksToTask(3, indices);
    EXPECT_EQ(indices, (std::vector<int>{99, 0, 1, 4}));
    std::vector<TaskKey> keys{42};
    records.GetSuccessorKeys(1, keys);
    EXPECT_EQ(keys, (std::vector<TaskKey>{42, 3, 4}));
    EXPECT_TRUE(records.LinkExists(3, 4));
    EXPECT_FALSE(records.LinkExists(4, 3));

    // Positions follow deletions in the middle and at the end.
    records.DeleteTaskLinks(2); // task 2 at index 2
    EXPECT_EQ(LinkText(records), "1>3 3>4 1>4");
    indices.clear();
    records.GetLinksToTask(4, indices);
    EXPECT_EQ(indices, (std::vector<int>{1, 2}));
    records.TruncateLinks(2);
    EXPECT_EQ(LinkText(records), "1>3 3>4");
    ExpectQueriesMatchScan(records, 5);
    records.DeleteTaskLinks(9); // no such task: nothing
    EXPECT_EQ(LinkText(records), "1>3 3>4");
    records.DeleteAllLinks();
    EXPECT_TRUE(records.Links().Empty());
    ExpectQueriesMatchScan(records, 5);
}

TEST_F(ProjectRecordsTest, DummyRowKeysAnswerForTheirRealTask)
{
    CProjectRecords& records = MakeOutline({1, 1});
    AddLinks(records, {{1, 2}});
    const TaskKey dummy = kFirstDummyTaskKey + 3;
    records.Rows().WorkingSet().Rows().AppendEntry(2, dummy); // full-list index 2
    std::vector<TaskKey> keys;
    records.GetPredecessorKeys(dummy, keys);
    EXPECT_EQ(keys, (std::vector<TaskKey>{1}));
    EXPECT_EQ(records.GetRealTaskKey(kFirstDummyTaskKey + 4), kFirstDummyTaskKey + 4);
}

TEST_F(ProjectRecordsTest, TaskLinkTestsCountOnlyOtherEndsInTheProjectAndVisible)
{
    CProjectRecords& records = MakeOutline({1, 1, 1, 1});
    AddLinks(records, {{kOtherPlan, 1}, {2, 3}, {4, 4}});
    records.OutlineState().SetHiddenKeys({3});
    struct Case {
        int index;
        bool links, visible;
    };
    const Case cases[] = {{1, false, false}, {2, true, false}, {3, true, true}, {4, true, true}, {9, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        EXPECT_EQ(records.TaskHasLinks(c.index), c.links);
        EXPECT_EQ(records.TaskHasVisibleLinks(c.index), c.visible);
        EXPECT_EQ(records.RowHasLinks(c.index), c.links);
        EXPECT_EQ(records.RowHasVisibleLinks(c.index), c.visible);
    }
    EXPECT_FALSE(records.TaskHasPredecessor(1));
    EXPECT_TRUE(records.TaskHasPredecessor(3));
    EXPECT_FALSE(records.TaskHasPredecessor(2));
}

TEST(DependencyLinkListTest, PairsMatchEitherDirectionAndDuplicatesKeepTheFirst)
{
    CDependencyLinks links;
    links.Add(1, 2, LT_FINISH_START, 0);
    links.Add(2, 1, LT_START_START, 0);
    links.Add(3, 1, LT_FINISH_START, 0);
    links.Add(1, 2, LT_FINISH_FINISH, 0);
    EXPECT_TRUE(links.ContainsPair(2, 1));
    EXPECT_TRUE(links.ContainsPair(1, 3));
    EXPECT_FALSE(links.ContainsPair(2, 3));
    EXPECT_TRUE(links.ContainsLink(2, 1, LT_START_START));
    EXPECT_FALSE(links.ContainsLink(1, 2, LT_START_START));
    links.RemoveDuplicatePairs();
    ASSERT_EQ(links.Count(), 2);
    EXPECT_EQ(links.At(0).m_type, LT_FINISH_START);
    EXPECT_EQ(links.At(1).m_predecessor, 3u);
}

// Deleted links leave free places in the list's storage that new links take again, and the
// storage is packed once most of it is free; the list and its lookups follow a plain model.
TEST(DependencyLinkListTest, ManyDeletionsAndAdditionsKeepListAndLookupsInStep)
{
    CDependencyLinks links;
    std::vector<DependencyLink> model;
    std::mt19937 random(1302);
    const auto expectSame = [&] {
        ASSERT_EQ(links.Count(), static_cast<int>(model.size()));
        for (int i = 0; i < links.Count(); ++i) {
            ASSERT_EQ(links.At(i).m_predecessor, model[static_cast<std::size_t>(i)].m_predecessor) << i;
            ASSERT_EQ(links.At(i).m_successor, model[static_cast<std::size_t>(i)].m_successor) << i;
        }
        for (TaskKey key = 0; key < 60; ++key) {
            std::vector<TaskKey> got, want;
            links.SuccessorsOf(key, got);
            for (const DependencyLink& link : model)
                if (link.m_predecessor == key)
                    want.push_back(link.m_successor);
            ASSERT_EQ(got, want) << key;
        }
    };
    for (int round = 0; round < 6; ++round) {
        SCOPED_TRACE(round);
        for (int i = 0; i < 2500; ++i) {
            const TaskKey from = random() % 60, to = random() % 60;
            links.Add(from, to, LT_FINISH_START, 0);
            model.push_back({from, to, LT_FINISH_START, 0});
        }
        expectSame();
        // Key by key in even rounds, all at once in odd ones (a link between two of the keys, and
        // a key named twice, give one slot twice).
        std::vector<TaskKey> keys;
        for (TaskKey key = static_cast<TaskKey>(round); key < 60; key += 2) {
            if (round % 2 == 0)
                links.RemoveLinksOf(key);
            else
                keys.insert(keys.end(), {key, key});
            std::erase_if(model, [key](const DependencyLink& link) {
                return link.m_predecessor == key || link.m_successor == key;
            });
        }
        links.RemoveLinksOf(keys);
        expectSame();
        links.Truncate(static_cast<int>(model.size()) / 3);
        model.resize(model.size() / 3);
        expectSame();
        const CDependencyLinks copy(links);
        links.Clear();
        links = copy;
        expectSame();
    }
}

// Putting back the links a replacement took out gives the list as it was before it, and the
// lookups answer for the list as it is then; positions that do not fit leave the list as it is.
TEST(DependencyLinkListTest, PutBackUndoesAReplacementOrRefusesPositionsThatDoNotFit)
{
    const std::vector<DependencyLink> start = {
        {1, 3, LT_FINISH_START, 0}, {1, 5, LT_START_START, 7}, {2, 5, LT_FINISH_START, 0},
        {1, 9, LT_FINISH_START, 0}, {4, 5, LT_FINISH_FINISH, -3}, {1, 10, LT_FINISH_START, 0}};
    const auto text = [](const CDependencyLinks& links) {
        std::ostringstream out;
        for (const DependencyLink& link : links)
            out << link.m_predecessor << '>' << link.m_successor << ':' << link.m_type << ':' << link.m_lag << ' ';
        return out.str();
    };
    struct Case {
        const char* name;
        std::vector<int> positions; // taken out, then put back
        int added;                  // links appended by the replacement
        int appended;               // the count PutBack is told
        bool fits;
    };
    const Case cases[] = {
        {"middle links, two appended", {1, 2, 4}, 2, 2, true},
        {"first and last, none appended", {0, 5}, 0, 0, true},
        {"nothing taken out, one appended", {}, 1, 1, true},
        {"every link", {0, 1, 2, 3, 4, 5}, 3, 3, true},
        {"positions out of order", {2, 1}, 1, 1, false},
        {"a position past the list", {1, 7}, 1, 1, false},
        {"more appended than the list holds", {1}, 1, 9, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CDependencyLinks links;
        links.Assign(start);
        const std::string before = text(links);
        std::vector<DependencyLink> taken;
        for (int position : c.positions)
            taken.push_back(start[static_cast<std::size_t>(std::min<int>(position, 5))]);
        std::vector<int> valid;
        for (int position : c.positions)
            if (position < 6 && (valid.empty() || position > valid.back()))
                valid.push_back(position);
        CDependencyLinks added;
        for (int i = 0; i < c.added; ++i)
            added.Add(7, static_cast<TaskKey>(20 + i), LT_FINISH_START, 0);
        links.Replace(valid, added);
        const std::string replaced = text(links);
        EXPECT_EQ(links.PutBack(c.appended, c.positions, taken), c.fits);
        EXPECT_EQ(text(links), c.fits ? before : replaced);
        std::vector<TaskKey> successors;
        links.SuccessorsOf(1, successors);
        if (c.fits)
            EXPECT_EQ(successors, (std::vector<TaskKey>{3, 5, 9, 10}));
        std::vector<int> into5;
        links.LinksTo(5, into5);
        if (c.fits)
            EXPECT_EQ(into5, (std::vector<int>{1, 2, 4}));
    }
}

TEST_F(ProjectRecordsTest, RemapCopyAndDuplicateRewriteKeys)
{
    CProjectRecords& records = MakeOutline({1, 1, 1, 1});
    records.AddLink(1, 2, LT_START_START, MakePackedDuration(60, DU_HOURS));
    AddLinks(records, {{2, 3}, {3, 1}});

    records.RemapLinkKeys({1, 2}, {2, 1}); // a swap replaces each key once
    EXPECT_EQ(LinkText(records), "2>1 1>3 3>2");

    records.CopyLinksAmongTasks({11, 12}, {2, 1}); // only 2>1 lies among the old keys
    EXPECT_EQ(LinkText(records, true), "2>1:3:60 1>3:1:0 3>2:1:0 11>12:3:60");

    records.DuplicateTaskLinks(3, 13); // last to first: 3>2 then 1>3
    EXPECT_EQ(LinkText(records), "2>1 1>3 3>2 11>12 13>2 1>13");
    ExpectQueriesMatchScan(records, 14);

    CAssertionCapture capture;
    records.RemapLinkKeys({1, 2}, {5});
    records.CopyLinksAmongTasks({5}, {1, 2});
    EXPECT_EQ(capture.Count(), 2);
    EXPECT_EQ(LinkText(records), "2>1 1>3 3>2 11>12 13>2 1>13");
}

TEST_F(ProjectRecordsTest, LoopCheckListsTasksOnOrBehindALoopInOutlineOrder)
{
    struct Case {
        const char* name;
        std::vector<std::pair<TaskKey, TaskKey>> links;
        std::vector<TaskKey> left;
    };
    const Case cases[] = {
        {"chain", {{1, 2}, {2, 3}, {3, 4}}, {}},
        {"loop with a tail", {{4, 2}, {2, 3}, {3, 4}, {4, 5}, {1, 2}}, {2, 3, 4, 5}},
        {"self link", {{3, 3}}, {3}},
        {"only other plans lead in", {{kOtherPlan, 1}, {kOtherPlan, 2}}, {}},
        {"loop through another plan is none", {{1, kOtherPlan}, {kOtherPlan, 1}}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CProjectRecords& records = MakeOutline({1, 1, 1, 1, 1});
        AddLinks(records, c.links);
        std::vector<TaskKey> keys{99};
        EXPECT_EQ(records.FindLinkLoop(keys), !c.left.empty());
        EXPECT_EQ(keys, c.left);
    }
}

// Outline: 1 summary over 2 (summary over 3, 4) and 5; 6 and 7 outside.
class SummaryLinksTest : public ProjectRecordsTest
{
protected:
    CProjectRecords& MakeProject()
    {
        CProjectRecords& records = MakeOutline({1, 2, 3, 3, 2, 1, 1});
        records.RecomputeSummaryFlags();
        return records;
    }
};

TEST_F(SummaryLinksTest, SummaryLinksGoToLeafTasksUnlessChainedOrJoinedAlready)
{
    struct Case {
        const char* name;
        std::vector<std::pair<TaskKey, TaskKey>> links;
        PackedDuration innerLag;
        const char* after;
    };
    const Case cases[] = {
        {"successor only", {{1, 7}}, 0, "3>7 4>7 5>7"},
        {"predecessor and successor", {{6, 1}, {1, 7}}, 0, "6>3 6>4 6>5 3>7 4>7 5>7"},
        {"an inner predecessor holds a leaf back", {{6, 1}, {3, 4}}, 0, "3>4 6>3 6>5"},
        {"a lead does not count as inner", {{6, 1}, {3, 4}}, MakePackedDuration(-480, DU_DAYS),
         "3>4 6>3 6>4 6>5"},
        {"a link either way joins already", {{6, 1}, {4, 6}}, 0, "4>6 6>3 6>5"},
        {"a copy that would close a loop is left out", {{6, 1}, {3, 7}, {7, 6}}, 0, "3>7 7>6 6>4 6>5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CProjectRecords& records = MakeProject();
        for (const auto& [from, to] : c.links)
            records.AddLink(from, to, LT_FINISH_START, (from == 3 && to == 4) ? c.innerLag : 0);
        records.AddSummaryLinksToChildren(1);
        EXPECT_EQ(LinkText(records), c.after);
        std::vector<TaskKey> loop;
        EXPECT_FALSE(records.FindLinkLoop(loop));
    }
}

TEST_F(SummaryLinksTest, CopiesKeepTypeAndLagAndOnlySummariesCopy)
{
    CProjectRecords& records = MakeProject();
    records.AddLink(6, 2, LT_START_START, MakePackedDuration(120, DU_HOURS));
    records.AddSummaryLinksToChildren(3); // not a summary: nothing
    EXPECT_EQ(LinkText(records), "6>2");
    records.AddSummaryLinksToChildren(2);
    EXPECT_EQ(LinkText(records, true), "6>3:3:120 6>4:3:120");
}

// One loop among tasks 6 and 7 used to throw away every copy of the summary's links while the
// summary's own links were still deleted, so the summary's dependencies vanished.
TEST_F(SummaryLinksTest, AnUnrelatedLoopDoesNotDropSummaryCopies)
{
    CProjectRecords& records = MakeProject();
    AddLinks(records, {{6, 7}, {7, 6}, {0, 1}, {1, 6}});
    records.AddSummaryLinksToChildren(1);
    EXPECT_EQ(LinkText(records), "6>7 7>6 0>3 0>4 0>5 3>6 4>6 5>6");
}

// The reference: copying one summary after the other as the list did before the copier, with a
// plain search of the whole list for every question, on a plain vector.
using LinkVector = std::vector<DependencyLink>;

std::string LinkText(const LinkVector& links)
{
    std::ostringstream text;
    for (const DependencyLink& link : links) {
        if (text.tellp() > 0)
            text << ' ';
        text << link.m_predecessor << '>' << link.m_successor << ':' << link.m_type << ':' << DurationAmount(link.m_lag);
    }
    return text.str();
}

LinkVector ListOf(const CDependencyLinks& links) { return LinkVector(links.begin(), links.end()); }

bool ScanFindsPair(const LinkVector& links, TaskKey a, TaskKey b)
{
    return std::any_of(links.begin(), links.end(), [&](const DependencyLink& link) {
        return (link.m_predecessor == a && link.m_successor == b) || (link.m_predecessor == b && link.m_successor == a);
    });
}

// A link from -> to closes a loop when both are tasks of the project and `to` reaches `from`
// through tasks of the project.
bool ScanClosesLoop(const CProjectRecords& records, const LinkVector& links, TaskKey from, TaskKey to)
{
    if (records.FindTaskIndexByUid(from) < 0 || records.FindTaskIndexByUid(to) < 0)
        return false;
    std::set<TaskKey> seen{to};
    std::deque<TaskKey> pending{to};
    while (!pending.empty()) {
        const TaskKey key = pending.front();
        pending.pop_front();
        if (key == from)
            return true;
        for (const DependencyLink& link : links) {
            if (link.m_predecessor == key && records.FindTaskIndexByUid(link.m_successor) >= 0 &&
                seen.insert(link.m_successor).second)
                pending.push_back(link.m_successor);
        }
    }
    return false;
}

void ReferenceSummaryCopy(const CProjectRecords& records, int index, LinkVector& links)
{
    if (!records.IsSummaryAt(index))
        return;
    const TaskKey summary = records.GetTaskUidAt(index);
    std::vector<TaskKey> leaves;
    for (int i = index + 1; i < records.TaskList().GetTaskCount() && records.GetTaskLevelAt(i) > records.GetTaskLevelAt(index);
         ++i) {
        if (!records.IsSummaryAt(i))
            leaves.push_back(records.GetTaskUidAt(i));
    }
    for (bool predecessorSide : {true, false}) {
        LinkVector originals;
        for (const DependencyLink& link : links) {
            if ((predecessorSide ? link.m_successor : link.m_predecessor) == summary)
                originals.push_back(link);
        }
        for (TaskKey leaf : leaves) {
            bool chained = false;
            for (const DependencyLink& link : links) {
                const TaskKey own = predecessorSide ? link.m_successor : link.m_predecessor;
                const TaskKey other = predecessorSide ? link.m_predecessor : link.m_successor;
                chained |= own == leaf && std::count(leaves.begin(), leaves.end(), other) > 0 &&
                           DurationAmount(link.m_lag) >= 0;
            }
            if (chained)
                continue;
            for (const DependencyLink& original : originals) {
                const TaskKey other = predecessorSide ? original.m_predecessor : original.m_successor;
                if (ScanFindsPair(links, leaf, other))
                    continue;
                const TaskKey from = predecessorSide ? other : leaf;
                const TaskKey to = predecessorSide ? leaf : other;
                if (!ScanClosesLoop(records, links, from, to))
                    links.push_back({from, to, original.m_type, original.m_lag});
            }
        }
    }
    std::erase_if(links, [summary](const DependencyLink& link) {
        return link.m_predecessor == summary || link.m_successor == summary;
    });
}

TEST_F(ProjectRecordsTest, SummaryCopyingAgreesWithAPlainSearchOnRandomProjects)
{
    std::mt19937 random(20261216);
    for (int round = 0; round < 60; ++round) {
        SCOPED_TRACE(round);
        std::vector<int> levels;
        int level = 1;
        for (int i = 0; i < 40; ++i) {
            level = std::clamp(level + static_cast<int>(random() % 3) - 1, 1, 4);
            levels.push_back(level);
        }
        CProjectRecords& records = MakeOutline(levels);
        records.RecomputeSummaryFlags();
        LinkVector reference;
        const int linkCount = 20 + static_cast<int>(random() % 60);
        for (int i = 0; i < linkCount; ++i) {
            // Mostly forward links, some backward ones (loops) and some to other plans.
            TaskKey from = 1 + random() % 40, to = 1 + random() % 40;
            if (random() % 4 != 0 && from > to)
                std::swap(from, to);
            if (random() % 10 == 0)
                from = kOtherPlan + (random() % 3);
            const PackedDuration lag = MakePackedDuration(static_cast<int>(random() % 5) - 1, DU_DAYS);
            records.AddLink(from, to, LT_FINISH_START, lag);
            reference.push_back({from, to, LT_FINISH_START, lag});
        }
        for (int index = 0; index < records.TaskList().GetTaskCount(); ++index) {
            records.AddSummaryLinksToChildren(index);
            ReferenceSummaryCopy(records, index, reference);
            ASSERT_EQ(LinkText(ListOf(records.Links().List())), LinkText(reference)) << "after task " << index;
        }
        ExpectQueriesMatchScan(records, 41);
        // The scheduler's clean-up: truncating brings the queries back in step too.
        records.TruncateLinks(records.Links().Count() / 2);
        ExpectQueriesMatchScan(records, 41);
    }
}

// Projects built to exercise every rule of the copying: nested summaries (the project summary
// task 0 too), links between summaries, from summaries into their own detail tasks and back,
// loops through summaries and through tasks of other plans, self links, repeated pairs, all four
// link types and lags of every sign and unit (ties of the loop check's order on purpose: many
// tasks share ranks once loops fold them). The whole list at once (the scheduler's run) and one
// summary at a time both give exactly the reference's list after every summary.
TEST_F(ProjectRecordsTest, SummaryCopyingForAWholeRunMatchesTheReference)
{
    std::mt19937 random(14);
    const auto pick = [&random](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    for (int round = 0; round < 150; ++round) {
        SCOPED_TRACE(round);
        const int taskCount = 5 + pick(round < 100 ? 30 : 120);
        std::vector<int> levels;
        int level = 1;
        for (int i = 0; i < taskCount; ++i) {
            level = std::clamp(level + pick(3) - 1 + (pick(6) == 0 ? -2 : 0), 1, 5);
            levels.push_back(level);
        }
        CProjectRecords& records = MakeOutline(levels);
        records.RecomputeSummaryFlags();
        std::vector<TaskKey> summaries{0};
        for (int i = 1; i <= taskCount; ++i) {
            if (records.IsSummaryAt(i))
                summaries.push_back(records.GetTaskUidAt(i));
        }
        const auto anyTask = [&] {
            const int kind = pick(20);
            if (kind < 2)
                return kOtherPlan + static_cast<TaskKey>(pick(3));
            if (kind < 7)
                return summaries[static_cast<std::size_t>(pick(static_cast<int>(summaries.size())))];
            return static_cast<TaskKey>(1 + pick(taskCount));
        };
        const PackedDuration lags[] = {0, MakePackedDuration(2, DU_DAYS), MakePackedDuration(-1, DU_DAYS),
                                       MakePackedDuration(50, DU_PERCENT), MakePackedDuration(-30, DU_PERCENT),
                                       MakePackedDuration(3, DU_HOURS, true)};
        LinkVector links;
        const int linkCount = taskCount / 2 + pick(2 * taskCount);
        for (int i = 0; i < linkCount; ++i) {
            TaskKey from = anyTask(), to = anyTask();
            // Mostly forward in the outline, so that loops stay a minority.
            if (pick(5) != 0 && records.FindTaskIndexByUid(from) > records.FindTaskIndexByUid(to) &&
                records.FindTaskIndexByUid(to) >= 0)
                std::swap(from, to);
            if (pick(40) == 0)
                to = from;
            links.push_back({from, to, static_cast<std::int16_t>(pick(4)), lags[pick(6)]});
        }
        for (const DependencyLink& link : links)
            records.AddLink(link.m_predecessor, link.m_successor, link.m_type, link.m_lag);

        LinkVector reference = links;
        for (int index = 0; index < records.TaskList().GetTaskCount(); ++index)
            ReferenceSummaryCopy(records, index, reference);
        CDependencyLinks run(records.Links().List());
        records.Links().AddAllSummaryLinksToChildren(run);
        ASSERT_EQ(LinkText(ListOf(run)), LinkText(reference));
        ASSERT_EQ(LinkText(ListOf(records.Links().List())), LinkText(links)) << "the project's own list is only read";

        reference = links;
        for (int index = 0; index < records.TaskList().GetTaskCount(); ++index) {
            ReferenceSummaryCopy(records, index, reference);
            records.AddSummaryLinksToChildren(index);
            ASSERT_EQ(LinkText(ListOf(records.Links().List())), LinkText(reference)) << "after task " << index;
        }
        ExpectQueriesMatchScan(records, static_cast<TaskKey>(taskCount + 1));
    }
}

// Summaries chained one after the other (the shape of the link benchmark): each summary leads
// the next, the detail tasks of a group form a chain, forward links join detail tasks of nearby
// groups, and links run back into earlier groups, from the last tasks into the chain's summaries
// and to the first task (loops through summaries). Every summary's copies land on detail tasks
// that are joined with many others already, so "already joined" and the loop check decide most of
// them.
TEST_F(ProjectRecordsTest, SummaryCopyingAlongAChainOfSummariesMatchesTheReference)
{
    struct Case {
        const char* name;
        int groups, groupSize, extraLinks, backLinks;
        bool leads;
    };
    const Case cases[] = {
        {"short groups, forward links only", 12, 3, 20, 0, false},
        {"groups of ten with leads", 8, 10, 60, 0, true},
        {"links back into earlier groups", 10, 5, 40, 6, true},
        {"many links back, loops through summaries", 6, 6, 30, 15, false},
    };
    std::mt19937 random(2026);
    const auto pick = [&random](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int taskCount = c.groups * c.groupSize;
        std::vector<int> levels;
        for (int task = 1; task <= taskCount; ++task)
            levels.push_back(task % c.groupSize == 1 % c.groupSize ? 1 : 2);
        CProjectRecords& records = MakeOutline(levels);
        records.RecomputeSummaryFlags();
        const auto isSummary = [&](int task) { return task % c.groupSize == 1 % c.groupSize; };
        LinkVector links;
        const auto add = [&](int from, int to) {
            const PackedDuration lag = c.leads && pick(4) == 0 ? MakePackedDuration(-1 - pick(2), DU_DAYS) : 0;
            links.push_back({static_cast<TaskKey>(from), static_cast<TaskKey>(to), static_cast<std::int16_t>(pick(4)), lag});
        };
        for (int task = 1; task + c.groupSize <= taskCount; task += c.groupSize)
            add(task, task + c.groupSize);
        for (int task = 1; task < taskCount; ++task) {
            if (!isSummary(task) && !isSummary(task + 1))
                add(task, task + 1);
        }
        for (int i = 0; i < c.extraLinks; ++i) {
            const int from = 1 + pick(taskCount - 1);
            const int to = std::min(taskCount, from + 1 + pick(3 * c.groupSize));
            if (!isSummary(from) && !isSummary(to))
                add(from, to);
        }
        for (int i = 0; i < c.backLinks; ++i) {
            const int from = taskCount / 2 + pick(taskCount / 2);
            add(from, pick(3) == 0 ? 1 : 1 + c.groupSize * pick(c.groups));
        }
        add(taskCount, taskCount - 2);
        for (const DependencyLink& link : links)
            records.AddLink(link.m_predecessor, link.m_successor, link.m_type, link.m_lag);

        LinkVector reference = links;
        for (int index = 0; index < records.TaskList().GetTaskCount(); ++index)
            ReferenceSummaryCopy(records, index, reference);
        CDependencyLinks run(records.Links().List());
        records.Links().AddAllSummaryLinksToChildren(run);
        EXPECT_EQ(LinkText(ListOf(run)), LinkText(reference));
    }
}

// A copy that closes a loop only through a task of another plan passes the loop check (2>4 with
// 4>X>2); the copier's order then folds that loop, and a later check still finds the loop of
// project tasks 7>2>4 exactly.
TEST_F(ProjectRecordsTest, SummaryCopiesThroughAnotherPlanKeepLaterLoopChecksExact)
{
    // 1 summary over 2; 3 summary over 4; 5; 6 summary over 7 and 8.
    CProjectRecords& records = MakeOutline({1, 2, 1, 2, 1, 1, 2, 2});
    records.RecomputeSummaryFlags();
    const LinkVector links = {{4, kOtherPlan, LT_FINISH_START, 0}, {kOtherPlan, 1, LT_FINISH_START, 0},
                              {2, 3, LT_FINISH_START, 0},          {4, 6, LT_FINISH_START, 0},
                              {7, 2, LT_FINISH_START, 0}};
    for (const DependencyLink& link : links)
        records.AddLink(link.m_predecessor, link.m_successor, link.m_type, link.m_lag);
    LinkVector reference = links;
    for (int index = 0; index < records.TaskList().GetTaskCount(); ++index)
        ReferenceSummaryCopy(records, index, reference);
    CDependencyLinks run(records.Links().List());
    records.Links().AddAllSummaryLinksToChildren(run);
    const std::string other = std::to_string(kOtherPlan);
    EXPECT_EQ(LinkText(reference), "4>" + other + ":1:0 7>2:1:0 " + other + ">2:1:0 2>4:1:0 4>8:1:0");
    EXPECT_EQ(LinkText(ListOf(run)), LinkText(reference));
}

} // namespace
