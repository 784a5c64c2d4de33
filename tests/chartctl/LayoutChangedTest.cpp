// A tree laid out again after edits lays out only the branches the edits touched (their rows and
// their ancestors' rows) and keeps the rest; every displayed item must then stand exactly where
// the whole layout of the same tree, freshly measured, puts it. Generated trees of every kind go through random
// edits of each kind, one kind at a time and all mixed.
#include "ChartFixture.h"
#include "TreeGenerator.h"

#include <random>
#include <string>
#include <vector>

using namespace vandrel;

namespace {

struct Place
{
    std::uint32_t handle = 0;
    RectI box, bounds, branch, band;
    PointI in, out;
    bool operator==(const Place&) const = default;
};

std::string Text(const RectI& r)
{
    return "{" + std::to_string(r.left) + ", " + std::to_string(r.top) + ", " + std::to_string(r.right) + ", " +
           std::to_string(r.bottom) + "}";
}

enum class Edit { Insert, Delete, Measure, Collapse, Expand, Hide, LayoutValues, AskedToMeasure };

struct EditCase
{
    const char* name;
    std::vector<Edit> kinds;  // each edit takes one of these
};

struct TreeCase
{
    const char* name;
    TreeOptions options;
    int count;
};

// Trees with values out of range are left out: two fresh layouts of one such tree do not always
// agree (the layout rewrites some of those values as it goes).
const TreeCase kTrees[] = {
    {"plain rows", TreeOptions{}, 60},
    {"lists of every mode", TreeOptions{4, false}, 60},
    {"varied boxes, categories and attach values", TreeOptions{4, true}, 80},
    {"equal boxes and spacings", TreeOptions{0, false, true}, 60},
    {"long rows under the root", TreeOptions{0, false, false, false, 2}, 120},
};

class LayoutChangedTest : public ChartFixture
{
protected:
    // Every displayed item, in display order, where it stands.
    std::vector<Place> Places()
    {
        std::vector<Place> places;
        CVandrelWnd& wnd = Window();
        for (CTreeItem* item = wnd.FirstDisplayed(); item; item = wnd.NextDisplayed(item))
            places.push_back(Place{item->m_handle, item->m_boxRect, item->m_boundsRect, item->m_branchRect,
                                   item->m_bandRect, item->m_inPoint, item->m_outPoint});
        return places;
    }

    // A generated tree in the orientation, measured and laid out whole.
    void BuildTree(const TreeCase& tree, int orientation, std::mt19937& rng)
    {
        Send(CCM_DELETEITEM, 0, static_cast<tvplatform::LParam>(CCI_ROOT));
        Send(CCM_SETORIENTATION, static_cast<tvplatform::WParam>(orientation));
        TreeGenerator(m_chart).Build(rng, tree.count, tree.options);
        Send(CCM_UPDATE, CCU_MEASUREALL | CCU_RELAYOUT, 0);
    }

    // Every displayed item stands where a fresh whole layout of the tree puts it.
    void ExpectAsWholeLayout(int round)
    {
        const std::vector<Place> changed = Places();
        Send(CCM_UPDATE, CCU_MEASUREALL | CCU_RELAYOUT, 0);
        const std::vector<Place> whole = Places();
        ASSERT_EQ(changed.size(), whole.size());
        for (std::size_t i = 0; i < whole.size(); ++i)
            EXPECT_EQ(changed[i], whole[i])
                << "round " << round << ", item " << i << ": box " << Text(changed[i].box) << " instead of "
                << Text(whole[i].box) << ", band " << Text(changed[i].band) << " instead of " << Text(whole[i].band)
                << ", branch " << Text(changed[i].branch) << " instead of " << Text(whole[i].branch) << ", bounds "
                << Text(changed[i].bounds) << " instead of " << Text(whole[i].bounds) << ", in " << changed[i].in.x
                << "," << changed[i].in.y << " instead of " << whole[i].in.x << "," << whole[i].in.y << ", out "
                << changed[i].out.x << "," << changed[i].out.y << " instead of " << whole[i].out.x << ","
                << whole[i].out.y;
    }

    std::vector<CTreeItem*> Items()
    {
        std::vector<CTreeItem*> items;
        for (CTreeItem* item = Window().m_root; item; item = item->NextPreOrder())
            items.push_back(item);
        return items;
    }

    // One edit through the chart's messages, as a caller that then lays out again sends it.
    void Apply(Edit kind, std::mt19937& rng)
    {
        const std::vector<CTreeItem*> items = Items();
        CTreeItem* item = items[rng() % items.size()];
        CTreeItem* nonRoot = items.size() > 1 ? items[1 + rng() % (items.size() - 1)] : nullptr;
        switch (kind) {
        case Edit::Insert: {
            const std::string text = "New " + std::string(rng() % 10, 'n') + "\tlabel";
            const ChartItemHandle after = item->m_firstChild && rng() % 2 ? item->m_firstChild->m_handle : CCI_FIRST;
            const ChartItemHandle made = Insert(item->m_handle, text.c_str(), after);
            ChartItemRecord r;
            r.item = made;
            r.mask = CCIF_BEFORE | CCIF_DROP | CCIF_STEM | CCIF_PALIGN;
            r.before = static_cast<int>(rng() % 300);
            r.drop = 200 + static_cast<int>(rng() % 300);
            r.stem = static_cast<int>(rng() % 150);
            r.palign = static_cast<int>(rng() % 3);
            Send(CCM_SETITEM, 0, &r);
            Send(CCM_MEASUREITEMS, 1, &made);
            break;
        }
        case Edit::Delete:
            if (nonRoot)
                Send(CCM_DELETEITEM, 0, static_cast<tvplatform::LParam>(nonRoot->m_handle));
            break;
        case Edit::Measure: {
            const std::string text = "Changed " + std::string(rng() % 20, 'c') + "\n" + std::string(rng() % 3, 'd');
            ChartItemRecord r;
            r.item = item->m_handle;
            r.mask = CCIF_TEXT;
            r.text = text.c_str();
            Send(CCM_SETITEM, 0, &r);
            const ChartItemHandle handle = item->m_handle;
            Send(CCM_MEASUREITEMS, 1, &handle);
            break;
        }
        case Edit::Collapse:
            Send(CCM_EXPAND, 1, static_cast<tvplatform::LParam>(item->m_handle));
            break;
        case Edit::Expand:
            Send(CCM_EXPAND, 2, static_cast<tvplatform::LParam>(item->m_handle));
            break;
        case Edit::Hide:
            if (nonRoot)
                Send(CCM_EXPAND, nonRoot->IsHidden() ? 6 : 5, static_cast<tvplatform::LParam>(nonRoot->m_handle));
            break;
        case Edit::AskedToMeasure: {
            // A caller that refreshed texts asks whether some boxes would measure otherwise; the
            // question changes nothing, so with the answer 0 it measures nothing again.
            std::vector<ChartItemHandle> handles;
            for (int n = 0; n < 3; ++n)
                handles.push_back(items[rng() % items.size()]->m_handle);
            if (Send(CCM_COUNTREMEASURED, handles.size(), handles.data()) != 0)
                Send(CCM_MEASUREITEMS, handles.size(), handles.data());
            break;
        }
        case Edit::LayoutValues: {
            ChartItemRecord r;
            r.item = item->m_handle;
            r.mask = CCIF_BEFORE | CCIF_PALIGN | CCIF_LISTMODE;
            r.before = static_cast<int>(rng() % 400);
            r.palign = static_cast<int>(rng() % 3);
            r.listmode = static_cast<int>(rng() % 4);
            Send(CCM_SETITEM, 0, &r);
            break;
        }
        }
    }
};

} // namespace

TEST_F(LayoutChangedTest, ChangedBranchesLaidOutAgainStandAsAFreshWholeLayoutPutsThem)
{
    TreeGenerator(m_chart).DefineBoxStyles();
    const EditCase kEdits[] = {
        {"inserts", {Edit::Insert}},
        {"deletions", {Edit::Delete}},
        {"texts measured again", {Edit::Measure}},
        {"collapses and expansions", {Edit::Collapse, Edit::Expand}},
        {"hidden and shown", {Edit::Hide}},
        {"layout values", {Edit::LayoutValues}},
        {"boxes asked whether they measure as before, between inserts",
         {Edit::AskedToMeasure, Edit::AskedToMeasure, Edit::Insert}},
        {"all mixed", {Edit::Insert, Edit::Delete, Edit::Measure, Edit::Collapse, Edit::Expand, Edit::Hide,
                       Edit::LayoutValues, Edit::AskedToMeasure}},
    };
    for (const TreeCase& tree : kTrees)
        for (const EditCase& edits : kEdits)
            for (int orientation = 0; orientation < 4; ++orientation)
                for (unsigned seed = 1; seed <= 3; ++seed) {
                    SCOPED_TRACE(std::string(tree.name) + ", " + edits.name + ", orientation " +
                                 std::to_string(orientation) + ", seed " + std::to_string(seed));
                    std::mt19937 rng(seed * 104729u + static_cast<unsigned>(orientation));
                    BuildTree(tree, orientation, rng);
                    for (int round = 0; round < 4; ++round) {
                        const int count = 1 + static_cast<int>(rng() % 3);
                        for (int n = 0; n < count; ++n)
                            Apply(edits.kinds[rng() % edits.kinds.size()], rng);
                        ASSERT_EQ(Send(CCM_RELAYOUTCHANGED, 1), 1) << "the whole tree was laid out";
                        ExpectAsWholeLayout(round);
                    }
                }
}

// Layouts of the changed branches one after another, with no whole layout between them: each
// keeps what the ones before took of the branches it keeps (their descendants' outlines), and
// the last must still stand as a fresh whole layout puts the tree.
TEST_F(LayoutChangedTest, ChangedBranchesLaidOutAgainSeveralTimesInARowStandAsAWholeLayoutPutsThem)
{
    TreeGenerator(m_chart).DefineBoxStyles();
    const std::vector<Edit> kinds = {Edit::Insert,   Edit::Delete, Edit::Measure,      Edit::Collapse,
                                     Edit::Expand,   Edit::Hide,   Edit::LayoutValues, Edit::AskedToMeasure};
    for (const TreeCase& tree : kTrees)
        for (int orientation = 0; orientation < 4; ++orientation)
            for (unsigned seed = 1; seed <= 3; ++seed) {
                SCOPED_TRACE(std::string(tree.name) + ", orientation " + std::to_string(orientation) + ", seed " +
                             std::to_string(seed));
                std::mt19937 rng(seed * 7919u + static_cast<unsigned>(orientation));
                BuildTree(tree, orientation, rng);
                for (int round = 0; round < 3; ++round) {
                    for (int layout = 0; layout < 4; ++layout) {
                        Apply(kinds[rng() % kinds.size()], rng);
                        ASSERT_EQ(Send(CCM_RELAYOUTCHANGED, 1), 1) << "the whole tree was laid out";
                    }
                    ExpectAsWholeLayout(round);
                }
            }
}

// The question whether boxes measure as before (a caller's after a text edit) leaves every box
// where it stands with its connector's attach points, which a fresh measure would put on the box
// measured at the chart's origin: the connectors are drawn from them until the next layout.
TEST_F(LayoutChangedTest, AskingWhetherBoxesMeasureAsBeforeMovesNothing)
{
    TreeGenerator(m_chart).DefineBoxStyles();
    for (int orientation = 0; orientation < 4; ++orientation) {
        SCOPED_TRACE("orientation " + std::to_string(orientation));
        std::mt19937 rng(31u + static_cast<unsigned>(orientation));
        BuildTree(kTrees[2], orientation, rng);
        const std::vector<Place> before = Places();
        std::vector<ChartItemHandle> handles;
        for (const CTreeItem* item : Items())
            handles.push_back(item->m_handle);
        Send(CCM_COUNTREMEASURED, handles.size(), handles.data());
        EXPECT_EQ(Places(), before);
    }
}

// Changes the items do not carry lay the whole tree out; so does a parent whose box the layout
// grows over its children (it keeps that size until measured again).
TEST_F(LayoutChangedTest, AChangeOutsideTheItemsLaysOutTheWholeTree)
{
    const ChartItemHandle root = Insert(CCI_ROOT, "Root");
    const ChartItemHandle child = Insert(root, "Child");
    Insert(child, "Grandchild");
    Send(CCM_UPDATE, CCU_MEASUREALL | CCU_RELAYOUT, 0);
    EXPECT_EQ(Send(CCM_RELAYOUTCHANGED), 1) << "nothing changed";

    ChartCellRecord cell;
    cell.marginLeft = 300;
    ChartItemRecord stretched;
    stretched.item = child;
    stretched.mask = CCIF_PALIGN;
    stretched.palign = 3;

    const struct
    {
        const char* name;
        unsigned message;
        tvplatform::WParam w;
        tvplatform::LParam l;
    } kCases[] = {
        {"every box measured", CCM_UPDATE, CCU_MEASUREALL, 0},
        {"another orientation", CCM_SETORIENTATION, 2, 0},
        {"a focused branch", CCM_EXPAND, 4, static_cast<tvplatform::LParam>(child)},
        {"a box style's cell format", CCM_SETCELLFORMAT, 0, reinterpret_cast<tvplatform::LParam>(&cell)},
        {"a parent stretched over its children", CCM_SETITEM, 0, reinterpret_cast<tvplatform::LParam>(&stretched)},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        Send(c.message, c.w, c.l);
        EXPECT_EQ(Send(CCM_RELAYOUTCHANGED), 2);
        Send(CCM_EXPAND, 4, 0);  // no focus
        Send(CCM_UPDATE, CCU_RELAYOUT, 0);
    }
    EXPECT_EQ(Send(CCM_RELAYOUTCHANGED), 2) << "the stretched parent is still laid out";
}
