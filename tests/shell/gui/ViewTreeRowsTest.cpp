#include "shell/ui/ViewTreeRows.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The shown rows as node numbers, e.g. "0 1 3".
std::string Rows(const CViewTreeRows& rows)
{
    std::string text;
    for (int row = 0; row < rows.GetRowCount(); ++row)
        text += (row ? " " : "") + std::to_string(rows.NodeAtRow(row));
    return text;
}

// 0 [1 [2, 3], 4 [5]], 6
std::vector<ViewTreeNode> Outline()
{
    return {{-1}, {0}, {1}, {1}, {0}, {4}, {-1}};
}

TEST(ViewTreeRows, ExpandingAndCollapsingChangeOnlyTheRowsBelow)
{
    struct Step {
        int node;
        bool expanded;
        bool changed;
        const char* rows;
    };
    const Step steps[] = {
        {1, false, true, "0 1 4 5 6"},
        {1, false, false, "0 1 4 5 6"}, // already collapsed
        {6, false, false, "0 1 4 5 6"}, // no children
        {0, false, true, "0 6"},
        {1, true, true, "0 6"},         // inside a collapsed parent: remembered, not shown
        {0, true, true, "0 1 2 3 4 5 6"},
        {4, false, true, "0 1 2 3 4 6"},
        {-1, true, false, "0 1 2 3 4 6"},
    };
    CViewTreeRows rows;
    rows.Assign(Outline());
    EXPECT_EQ(Rows(rows), "0 1 2 3 4 5 6");
    for (const Step& step : steps) {
        SCOPED_TRACE(std::to_string(step.node) + (step.expanded ? " expand" : " collapse"));
        EXPECT_EQ(rows.SetExpanded(step.node, step.expanded), step.changed);
        EXPECT_EQ(Rows(rows), step.rows);
        for (int row = 0; row < rows.GetRowCount(); ++row)
            EXPECT_EQ(rows.RowOfNode(rows.NodeAtRow(row)), row);
    }
    EXPECT_EQ(rows.RowOfNode(5), -1);
    EXPECT_FALSE(rows.IsShown(5));
}

TEST(ViewTreeRows, ShapeAndBadParents)
{
    // Node 2 names a later node as its parent and node 3 names itself: both become top nodes.
    CViewTreeRows rows;
    rows.Assign({{-1, true, false}, {0}, {3}, {3}});
    EXPECT_EQ(Rows(rows), "0 2 3");
    EXPECT_TRUE(rows.IsBold(0));
    EXPECT_EQ(rows.GetParent(2), -1);
    EXPECT_EQ(rows.GetDepth(1), 1);
    EXPECT_TRUE(rows.IsFirstChild(0));
    EXPECT_FALSE(rows.IsFirstChild(2));
    EXPECT_EQ(rows.GetNextSibling(0), 2);
    EXPECT_EQ(rows.NodeAtRow(3), -1);
    rows.Clear();
    EXPECT_EQ(rows.GetRowCount(), 0);
    EXPECT_EQ(rows.GetNodeCount(), 0);
}

TEST(ViewTreeRows, ADeepOutlineNeedsNoDeepCalls)
{
    std::vector<ViewTreeNode> chain(200000);
    for (int i = 0; i < static_cast<int>(chain.size()); ++i)
        chain[i].parent = i - 1;
    CViewTreeRows rows;
    rows.Assign(chain);
    EXPECT_EQ(rows.GetRowCount(), 200000);
    EXPECT_TRUE(rows.SetExpanded(0, false));
    EXPECT_EQ(rows.GetRowCount(), 1);
    EXPECT_TRUE(rows.SetExpanded(0, true));
    EXPECT_EQ(rows.GetRowCount(), 200000);
    EXPECT_EQ(rows.NodeAtRow(199999), 199999);
}

} // namespace
