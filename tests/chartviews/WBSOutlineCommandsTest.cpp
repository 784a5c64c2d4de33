// The WBS view's outline commands: summaries collapsed and expanded (the current one or the
// marked ones), the whole tree expanded, and a branch shown alone and the whole tree again.
#include "ChartViewFixture.h"

#include "document/CommandUpdate.h"
#include "fielddefs/GroupSpec.h"
#include "platform/CommandIds.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Project summary, T1 (summary) over T2 and T3, T4 (summary) over T5.
const std::vector<int> kOutline = {1, 2, 2, 1, 2};

class WBSOutlineCommandsTest : public ChartViewTest
{
protected:
    void SetUp() override { MakeView(kOutline); }
    void Select(TaskKey current, const std::vector<std::uint64_t>& marked)
    {
        Chart().SelectItem(ItemOfKey(current));
        View().ClearMarkedItems();
        View().MarkTasks(marked);
    }
    // The summary states of T1 and T4 (1 expanded, 2 collapsed).
    std::vector<int> States()
    {
        return {View().GetSummaryItemState(ItemOfKey(1)), View().GetSummaryItemState(ItemOfKey(4))};
    }
    void Run(int id) { EXPECT_TRUE(View().OnCommand(id)); }
    CCommandUpdate Query(int id)
    {
        CCommandUpdate update(id);
        EXPECT_TRUE(View().OnUpdateCommand(update));
        return update;
    }
};

TEST_F(WBSOutlineCommandsTest, CollapseAndExpandTheCurrentOrTheMarkedSummaries)
{
    struct Case {
        const char* name;
        TaskKey current;
        std::vector<std::uint64_t> marked;
        std::vector<int> collapsed;
    };
    const Case cases[] = {
        {"the current summary", 4, {}, {1, 2}},
        {"the marked summaries", 2, {1, 2, 4}, {2, 2}},
        {"a task box: nothing", 5, {}, {1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Select(c.current, c.marked);
        Run(ID_OUTLINE_COLLAPSE);
        EXPECT_EQ(States(), c.collapsed);
        ExpectOutlineStateAsWalked();
        Select(c.current, c.marked);
        Run(ID_OUTLINE_EXPAND);
        EXPECT_EQ(States(), (std::vector<int>{1, 1}));
    }
}

TEST_F(WBSOutlineCommandsTest, ExpandAllOpensEveryBranch)
{
    Select(2, {1, 4});
    Run(ID_OUTLINE_COLLAPSE);
    ASSERT_EQ(States(), (std::vector<int>{2, 2}));
    Run(ID_OUTLINE_EXPANDALL);
    EXPECT_EQ(States(), (std::vector<int>{1, 1}));
    ExpectOutlineStateAsWalked();
}

// Focus shows the current summary's branch alone; pressed again, the whole tree.
TEST_F(WBSOutlineCommandsTest, FocusTwiceReturnsToTheWholeTree)
{
    Select(2, {});
    EXPECT_FALSE(Query(ID_OUTLINE_FOCUS).m_enabled) << "a task box has no branch";
    Select(4, {});
    EXPECT_TRUE(Query(ID_OUTLINE_FOCUS).m_enabled);
    EXPECT_FALSE(Query(ID_OUTLINE_FOCUS).m_checked);

    Run(ID_OUTLINE_FOCUS);
    EXPECT_EQ(Chart().GetNextItem(10, 0), ItemOfKey(4));
    EXPECT_FALSE(Chart().IsItemDisplayed(ItemOfKey(1)));
    EXPECT_TRUE(Chart().IsItemDisplayed(ItemOfKey(5)));
    EXPECT_EQ(Style().GetEffectiveGroupSpec(&Doc()).GetFocusKey(), 4u);
    EXPECT_TRUE(Query(ID_OUTLINE_FOCUS).m_checked);

    Run(ID_OUTLINE_FOCUS);
    EXPECT_EQ(Chart().GetNextItem(10, 0), 0u);
    EXPECT_TRUE(Chart().IsItemDisplayed(ItemOfKey(1)));
    EXPECT_EQ(Style().GetEffectiveGroupSpec(&Doc()).GetFocusKey(), CGroupSpec::kNoKey);
    EXPECT_FALSE(Query(ID_OUTLINE_FOCUS).m_checked);
}

} // namespace
