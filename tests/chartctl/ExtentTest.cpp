// The chart's extent holds every displayed box with everything its outline draws: boxes that
// share a border take its reach around a box once, which must give what each box's own outline
// gives, whatever the border (wide edges, shadows each way, an edge as deep as a share of its
// side, outlines that draw nothing) and whatever the boxes' sizes.
#include "ChartFixture.h"

#include <functional>

using tvplatform::RectI;
using vandrel::CBorder;
using vandrel::CTreeItem;

namespace {

class ChartExtentTest : public ChartFixture
{
};

TEST_F(ChartExtentTest, HoldsEveryBoxOutlineAsTheBoxMeasuresIt)
{
    struct Case
    {
        const char* name;
        std::function<void(CBorder&)> set;
    };
    const Case cases[] = {
        {"the default outline", [](CBorder&) {}},
        {"wide edges, a shadow down and right",
         [](CBorder& b) {
             b.m_width = 60;
             b.m_shadowDirection = 2;
             b.m_shadowDepth = 120;
         }},
        {"a shadow up and left, deep edges",
         [](CBorder& b) {
             b.m_shadowDirection = 3;
             b.m_shadowDepth = 90;
             for (auto& edge : b.m_edges)
                 edge.m_depth = 200;
         }},
        {"an edge as deep as a share of its side",
         [](CBorder& b) {
             b.m_edges[CBorder::EdgeRight].m_depth = -30;
             b.m_edges[CBorder::EdgeRight].m_kind = 2;
         }},
        {"an outline that draws no edges, with a shadow",
         [](CBorder& b) {
             b.m_shape = 1;
             b.m_shadowDirection = 5;
             b.m_shadowDepth = 80;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Send(CCM_DELETEITEM, 0, static_cast<tvplatform::LParam>(CCI_ROOT));
        const ChartItemHandle root = Insert(CCI_ROOT, "Root");
        for (int i = 0; i < 4; ++i)
            Insert(root, i % 3 == 0 ? "A box with a longer text" : "Box");
        Send(CCM_UPDATE, CCU_MEASUREALL | CCU_RELAYOUT, 0);
        // The boxes take the case's border but the second, so that a run of equal borders is
        // broken once; the last box is emptied to nothing.
        std::vector<CTreeItem*> shown = Window().DisplayedItems();
        ASSERT_GT(shown.size(), 3u);
        for (std::size_t i = 0; i < shown.size(); ++i)
            if (i != 2)
                c.set(shown[i]->m_border);
        shown.back()->m_boxRect = RectI{shown.back()->m_boxRect.left, shown.back()->m_boxRect.top,
                                        shown.back()->m_boxRect.left, shown.back()->m_boxRect.top};
        // The borders and the box were changed behind the chart's messages.
        Window().LayoutMayHaveChanged();
        Window().ComputeExtent(false);
        RectI expected;
        for (CTreeItem* item : shown) {
            expected = tvplatform::UnionRects(expected, item->BoundsWithOutline(Window().m_styles));
            expected = tvplatform::UnionRects(expected, item->m_branchRect);
        }
        EXPECT_EQ(Window().m_extent, expected);
    }
}

} // namespace
