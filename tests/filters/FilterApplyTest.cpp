/*
 * Checks which tasks of a small outline stay visible when filters are applied, combined, cleared
 * or refused. ApplyFilter records the outcome in the filter hits of the tasks, and
 * HideUnmatchedSummaries then settles the summaries from the tasks below them, so it has to run
 * second. The tests compare the indices still shown. The last one checks the summary pass against
 * a simple parent scan on generated outlines.
 */
#include "FilterFixture.h"

#include "filters/FilterApplication.h"
#include "filters/FilterOperators.h"
#include "filters/FilterSpecificationManager.h"
#include "records/FilterHits.h"
#include "records/TaskData.h"

#include <random>

namespace {

// An outline of summaries and detail tasks: M milestone, C critical, - neither.
//  1 S1        5 S2        8 S3
//  2   M       6   C       9   S4
//  3   C       7   -      10     M C
//  4   -                  11   -
class FilterApplyTest : public FilterTest
{
protected:
    FilterApplyTest()
    {
        // The levels belong to tasks 1 to 11 in order. The summary flags are derived from them, so
        // they are recomputed after the outline is made.
        MakeOutline({1, 2, 2, 2, 1, 2, 2, 1, 2, 3, 2});
        m_records->RecomputeSummaryFlags();
        for (int i : {2, 10})
            m_records->GetTaskDataAt(i)->SetFlag(FID_MILESTONE, 1);
        for (int i : {3, 6, 10})
            m_records->GetTaskDataAt(i)->SetFlag(FID_CRITICAL, 1);
        m_manager.CreateBuiltInFilters();
    }

    // The indices of the tasks shown.
    std::vector<int> Shown() const
    {
        std::vector<int> shown;
        // Outline tasks are numbered from 1, so entry 0 is left out. Zero filter hits means the
        // task is shown.
        for (int i = 1; i < m_records->TaskList().GetTaskCount(); ++i)
            if (!m_records->GetTaskDataAt(i)->FilterHits())
                shown.push_back(i);
        return shown;
    }

    bool Apply(const char* name, int mode)
    {
        // The summary pass also runs after a refused filter; the result returned is that of
        // ApplyFilter alone.
        const bool applied = ApplyFilter(*m_records, m_manager, name, mode);
        HideUnmatchedSummaries(*m_records);
        return applied;
    }

    CFilterSpecificationManager m_manager{Services()};
};

TEST_F(FilterApplyTest, SummariesStayOnlyAboveShownTasks)
{
    ASSERT_TRUE(Apply("Milestones", FAM_REPLACE));
    // Milestones are 2 and 10. Task 2 brings in its parent 1, and 10 brings in 9 and then 8;
    // summary 5 has no milestone below it and goes.
    EXPECT_EQ(Shown(), (std::vector<int> {1, 2, 8, 9, 10}));
    EXPECT_TRUE(m_records->IsFilterActive());

    ASSERT_TRUE(Apply("Critical", FAM_ADD));
    // Adding keeps what is shown and joins the critical tasks 3, 6 and 10; 6 brings in its parent
    // 5.
    EXPECT_EQ(Shown(), (std::vector<int> {1, 2, 3, 5, 6, 8, 9, 10}));

    // Narrowing works on what is shown, so the display is first set back to the milestones. Only
    // 10 is both milestone and critical, and 9 and 8 stay as its parents.
    ASSERT_TRUE(Apply("Milestones", FAM_REPLACE));
    ASSERT_TRUE(Apply("Critical", FAM_NARROW));
    EXPECT_EQ(Shown(), (std::vector<int> {8, 9, 10}));
    EXPECT_EQ(LastAppliedFilterName(), "Critical");
}

TEST_F(FilterApplyTest, AFilterEveryTaskPassesHidesNothing)
{
    CFilterSpecification& all = m_manager.AddNewFilter();
    // A new filter already holds one test, which is filled in here.
    all.m_tests[0]->m_field = FID_NAME;
    all.m_tests[0]->m_operator = FOP_HAS_NO_DATA; // every name here is empty
    ASSERT_TRUE(Apply(all.m_name.c_str(), FAM_REPLACE));
    // The filter was applied, but since it hides nothing the records do not count as filtered.
    EXPECT_FALSE(m_records->IsFilterActive());
    EXPECT_EQ(Shown().size(), 11u);
}

TEST_F(FilterApplyTest, FilterDialogAppliesClearsOrCancels)
{
    ASSERT_TRUE(Apply("Milestones", FAM_REPLACE));
    // Each dialog run takes the next scripted choice. Cancel carries a valid filter name to show
    // that the name is then ignored.
    m_ui.filterChoices.push_back({tvplatform::FilterChoice::Cancel, "Critical", 0});
    m_ui.filterChoices.push_back({tvplatform::FilterChoice::Apply, "No such filter", 0});
    m_ui.filterChoices.push_back({tvplatform::FilterChoice::ClearFilter, "", 0});
    const std::vector<int> milestones = Shown();
    EXPECT_FALSE(m_records->RunMoreFiltersDialog(m_manager));
    EXPECT_FALSE(m_records->RunMoreFiltersDialog(m_manager));
    EXPECT_EQ(Shown(), milestones);
    ASSERT_EQ(m_ui.filterChoiceRequests.size(), 2u);
    EXPECT_TRUE(m_ui.filterChoiceRequests[0].filterActive);
    EXPECT_EQ(m_ui.filterChoiceRequests[0].selectedName, "Milestones");
    EXPECT_EQ(m_ui.filterChoiceRequests[0].names.size(), 5u);

    EXPECT_TRUE(m_records->RunMoreFiltersDialog(m_manager));
    EXPECT_FALSE(m_records->IsFilterActive());
    EXPECT_EQ(Shown().size(), 11u);

    m_ui.filterChoices.push_back({tvplatform::FilterChoice::Apply, "Critical", FAM_REPLACE});
    EXPECT_TRUE(m_records->RunMoreFiltersDialog(m_manager));
    // The dialog is run directly here rather than through Apply, so the test adds the summary pass
    // itself.
    HideUnmatchedSummaries(*m_records);
    EXPECT_EQ(Shown(), (std::vector<int> {1, 3, 5, 6, 8, 9, 10}));
}

TEST_F(FilterApplyTest, CancelledPromptOrUnbalancedBracketsChangeNothing)
{
    ASSERT_TRUE(Apply("Milestones", FAM_REPLACE));
    const std::vector<int> before = Shown();
    CFilterSpecification& prompt = m_manager.AddNewFilter();
    // No prompt answer is scripted, which counts as Cancel.
    prompt.m_tests[0]->m_valueKind = FVK_PROMPT;
    EXPECT_FALSE(ApplyFilter(*m_records, m_manager, prompt.m_name, FAM_REPLACE));
    CFilterSpecification& brackets = m_manager.AddNewFilter();
    brackets.m_tests[0]->m_openBrackets = 1;
    EXPECT_FALSE(ApplyFilter(*m_records, m_manager, brackets.m_name, FAM_REPLACE));
    EXPECT_EQ(Shown(), before);
    EXPECT_TRUE(m_records->IsFilterActive());
}

// The summary rule as first written: each shown task shows the parent that FindParentTask
// finds by scanning back.
void ReferenceHideUnmatchedSummaries(CProjectRecords& records)
{
    if (!records.IsFilterActive())
        return;
    // Every summary starts hidden. Walking backwards then visits children before parents, so a
    // summary shown by its child goes on to show its own parent, as 10 shows 9 and 9 shows 8.
    for (int i = 1; i < records.TaskList().GetTaskCount(); ++i)
        if (records.GetTaskDataAt(i)->GetFlag(FID_SUMMARY))
            records.GetTaskDataAt(i)->SetFilterHits(1);
    for (int i = records.TaskList().GetTaskCount() - 1; i >= 1; --i)
        if (!records.GetTaskDataAt(i)->FilterHits()) {
            const int parent = records.FindParentTask(i);
            if (parent >= 0)
                records.GetTaskDataAt(parent)->SetFilterHits(0);
        }
}

TEST_F(FilterApplyTest, SummaryPassMatchesTheParentScanOnGeneratedOutlines)
{
    // The fixed seed gives the same outlines on every run, so a failing round can be repeated.
    std::mt19937 random(5);
    for (int round = 0; round < 30; ++round) {
        SCOPED_TRACE(round);
        std::vector<int> levels;
        int level = 1;
        for (int i = 0; i < 200; ++i) {
            // Levels may jump down several steps and, as in damaged files, up by more than one.
            level = std::max(1, level + static_cast<int>(random() % 5) - 2);
            levels.push_back(level);
        }
        MakeOutline(levels);
        m_records->RecomputeSummaryFlags();
        std::vector<std::uint32_t> hits;
        for (int i = 0; i < m_records->TaskList().GetTaskCount(); ++i)
            hits.push_back(random() % 3 == 0 ? 1 : 0);
        // The hits are set by hand, so the active flag must be too: without it the reference
        // returns at once.
        m_records->SetFilterActive(true);
        for (int i = 0; i < m_records->TaskList().GetTaskCount(); ++i)
            m_records->GetTaskDataAt(i)->SetFilterHits(hits[static_cast<std::size_t>(i)]);
        ReferenceHideUnmatchedSummaries(*m_records);
        std::vector<std::uint32_t> expected;
        for (int i = 0; i < m_records->TaskList().GetTaskCount(); ++i) {
            expected.push_back(m_records->GetTaskDataAt(i)->FilterHits());
            // Puts the original hits back, so both passes start from the same state.
            m_records->GetTaskDataAt(i)->SetFilterHits(hits[static_cast<std::size_t>(i)]);
        }
        HideUnmatchedSummaries(*m_records);
        for (int i = 0; i < m_records->TaskList().GetTaskCount(); ++i)
            ASSERT_EQ(m_records->GetTaskDataAt(i)->FilterHits(), expected[static_cast<std::size_t>(i)]) << i;
    }
}

} // namespace
