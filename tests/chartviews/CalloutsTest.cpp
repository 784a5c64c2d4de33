/*
 * Checks how callouts are placed, changed, undone and announced, using a chart view, a style and
 * the document's action manager together. Two tests cover the row interpolation alone; the others
 * share a fixture that builds a view over a five-task outline. A change normally enters through a
 * view command or a helper function, which puts an action in the history; the action alters the
 * style's callout list and tells the views, and the view gives the callouts their chart items.
 * Items can be made again on such a change, so a handle is asked from the style anew instead of
 * being kept. The default callout style and the style clipboard outlive a single test, so the
 * fixture resets both.
 */
#include "ChartViewFixture.h"

#include "chartviews/CalloutCommands.h"
#include "chartviews/CalloutFixedRelativeAction.h"
#include "document/ActionManager.h"
#include "document/CommandUpdate.h"
#include "platform/CommandIds.h"
#include "platform/MemoryStream.h"
#include "platform/ModalInputLoop.h"
#include "styles/Annotation.h"
#include "styles/AnnotationDefaultStyle.h"
#include "styles/CalloutStyleClipboard.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// Project summary, T1 (summary) over T2 and T3, T4 (summary) over T5.
const std::vector<int> kOutline = {1, 2, 2, 1, 2};

// Records the callout broadcasts: code, value and result of every record.
class HintRecorder : public CView
{
public:
    struct SHint
    {
        int code, value, result;
        bool operator==(const SHint&) const = default;
    };
    // Updates without a hint, or with a value outside -6 to -2, are dropped, so the list holds
    // callout changes only and other broadcasts do not disturb the expected order.
    void OnUpdate(CView*, int code, CProjectUpdateHint* hint) override
    {
        if (hint && hint->m_value <= -2 && hint->m_value >= -6)
            hints.push_back(SHint{code, hint->m_value, hint->m_result});
    }
    // In order of arrival, which the announcement test relies on when it compares by index.
    std::vector<SHint> hints;
};

class CalloutsTest : public ChartViewTest
{
protected:
    // The default style is saved before its size is zeroed, because TearDown puts the saved one
    // back. With width and height 0 a new callout falls back to 250 x 150, the size the position
    // checks count on. The view is made last, over the reset state.
    void SetUp() override
    {
        m_savedDefault = DefaultCalloutStyle();
        DefaultCalloutStyle().m_width = 0;
        DefaultCalloutStyle().m_height = 0;
        CalloutStyleClipboard() = CCalloutStyleClipboard();
        MakeView(kOutline);
    }
    void TearDown() override
    {
        // The document must let go of the recorder before the fixture that owns it is destroyed.
        // This runs after tests that never called Record too.
        Doc().RemoveView(&m_recorder);
        DefaultCalloutStyle() = m_savedDefault;
        CalloutStyleClipboard() = CCalloutStyleClipboard();
        // Input left over from a test that stopped early would otherwise feed the next test's
        // drag.
        tvplatform::ClearScriptedModalInput();
    }
    std::vector<std::unique_ptr<CAnnotation>>& Callouts() { return Style().GetCallouts(); }
    CActionManager& History() { return Doc().GetActionManager(); }
    bool Run(int id) { return View().OnCommand(id); }
    // Also expects that the view handles the command at all, so a disabled result means handled
    // and disabled, not unknown.
    CCommandUpdate Query(int id)
    {
        CCommandUpdate update(id);
        EXPECT_TRUE(View().OnUpdateCommand(update));
        return update;
    }
    // A fixed callout at the chart point, its item made by the view; the callout's item.
    ChartItemHandle AddAt(int x, int y, std::vector<TaskKey> links = {}, bool fixed = true)
    {
        // Zero offsets and the final false put the callout's top left corner on the point. The new
        // callout is appended, so its index is the list size less one.
        AddCallout(Style(), Doc(), x, y, 0, 0, 50, 50, links, fixed, false);
        return Style().GetCalloutItem(static_cast<int>(Callouts().size()) - 1);
    }
    std::string UndoText()
    {
        std::string text;
        History().GetUndoText(text);
        return text;
    }
    // Called after a test has added its callouts, so that the adds themselves are not recorded.
    void Record() { Doc().AddView(&m_recorder); }

    // Registered with the document by address, so it has to live in the fixture and be removed in
    // TearDown.
    HintRecorder m_recorder;
    CAnnotationDefaultStyle m_savedDefault;
};

TEST(CalloutPositions, InterpolateKeepsThePlaceAmongRows)
{
    // Each old interval maps onto the new interval of the same index. 50 is 50 percent of [0,
    // 100), so it lands at 0 + 50 * 300 / 100 = 150; 150 is 50 percent of [100, 200), so it lands
    // at 300 + 50 * 100 / 100 = 350.
    const std::vector<int> before = {0, 100, 200};
    const std::vector<int> after = {0, 300, 400};
    const struct {
        int value, expected;
    } cases[] = {
        {50, 150},   // half way in the first interval
        {150, 350},  // half way in the second
        {0, 0},      // on the first position
        {200, 200},  // at the last position: no interval holds it, kept
        {250, 250},  // below the last row: kept
        {-10, -10},  // above the first: kept
    };
    for (const auto& c : cases)
        EXPECT_EQ(InterpolatePosition(c.value, before, after), c.expected) << c.value;
    // Empty tables have no interval, so the value comes back as it was.
    EXPECT_EQ(InterpolatePosition(70, {}, {}), 70);
}

// The interval walk that the binary search replaces: the first interval [old i-1, old i) that
// holds the value.
int InterpolateByWalk(int value, const std::vector<int>& oldPositions, const std::vector<int>& newPositions)
{
    // Tables of different length are used only as far as both reach.
    const std::size_t count = std::min(oldPositions.size(), newPositions.size());
    for (std::size_t i = 1; i < count; ++i) {
        // The wider type keeps the differences and the products below from overflowing int.
        const long long low = oldPositions[i - 1];
        const long long high = oldPositions[i];
        // The interval is half open, so a shared border belongs to the later row. A row of no
        // height has low equal to high and can never match, which also keeps the division below
        // from dividing by zero.
        if (low <= value && value < high) {
            // The share is cut to a whole percent before it is applied, and the tested function
            // must round the same way. Value 1 in [0, 3) is 33 percent; of a new height of 90 that
            // gives 33 * 90 / 100 = 29, not 30.
            const long long percent = (value - low) * 100 / (high - low);
            return static_cast<int>(newPositions[i - 1] + percent * (newPositions[i] - newPositions[i - 1]) / 100);
        }
    }
    return value;
}

// Compares the tested function with the walk above over 200 generated pairs of tables, which
// reaches combinations the hand-written cases do not.
TEST(CalloutPositions, InterpolateAnswersAsTheIntervalWalk)
{
    // Generated row tables: ascending, with rows of no height (equal neighbours), tables of
    // other lengths, and values before, on, between and past the positions.
    std::uint32_t seed = 12345;
    // Gives 0 to bound - 1, so the bound must be positive. The fixed seed and the defined wrap of
    // unsigned arithmetic repeat the same tables on each run. The lowest 8 bits are dropped
    // because they repeat quickly in this kind of generator.
    auto next = [&seed](int bound) {
        seed = seed * 1103515245u + 12345u;
        return static_cast<int>((seed >> 8) % static_cast<std::uint32_t>(bound));
    };
    for (int round = 0; round < 200; ++round) {
        std::vector<int> before, after;
        // The old positions may start below zero, from -25 to 24, so negative values are covered
        // as well.
        int top = next(50) - 25, printedTop = next(50);
        // Anything from 0 to 39 rows, so empty tables and tables with a single position, which
        // hold no interval, occur too.
        const int rows = next(40);
        for (int r = 0; r < rows; ++r) {
            before.push_back(top);
            after.push_back(printedTop);
            // About one row in four gets no height and repeats its position in the old table; the
            // others are 1 to 60 high.
            top += next(4) == 0 ? 0 : 1 + next(60);
            printedTop += next(90);
        }
        // In about one round of five the new table loses at least one entry and possibly all: 10
        // entries become 0 to 9.
        if (next(5) == 0 && !after.empty())
            after.resize(after.size() - 1 - static_cast<std::size_t>(next(static_cast<int>(after.size()))));
        // Runs from 30 before the first position to 30 past the end of the last row, in uneven
        // steps of 1 to 7, so that values fall on borders as well as between them.
        for (int value = (before.empty() ? 0 : before.front()) - 30; value <= top + 30; value += 1 + next(7))
            ASSERT_EQ(InterpolatePosition(value, before, after), InterpolateByWalk(value, before, after))
                << "round " << round << ", value " << value;
    }
}

// A relative callout is placed from the one task it is linked to. With no link or with several
// there is no single task to follow, so the request for a relative one is overruled.
TEST_F(CalloutsTest, AddGivesTheDefaultSizeAndFixesAnythingButOneLink)
{
    const struct {
        const char* name;
        std::vector<TaskKey> links;
        bool fixed;
        bool expectFixed;
    } cases[] = {
        {"no links, asked relative", {}, false, true},
        {"two links, asked relative", {2, 3}, false, true},
        {"one link, relative", {2}, false, false},
        {"one link, fixed", {2}, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AddAt(1000, 1000, c.links, c.fixed);
        EXPECT_EQ(Callouts().back()->m_fixed, c.expectFixed);
        EXPECT_EQ(Callouts().back()->m_links.size(), c.links.size());
    }
    // Centred on (1000, 1000) without a default size: 250 x 150.
    AddCallout(Style(), Doc(), 1000, 1000, 0, 0, 50, 50, {}, true, true);
    // The last argument true centres the callout: 1000 - 125 = 875 and 1000 - 75 = 925 for the
    // corner, then 250 and 150 further for right and bottom.
    const ChartRect& rect = Callouts().back()->m_rect;
    EXPECT_EQ((std::vector<int>{rect.left, rect.top, rect.right, rect.bottom}),
              (std::vector<int>{875, 925, 1125, 1075}));
    EXPECT_EQ(UndoText(), "Undo Add Callout");
    // A default size holds; the corner sits on the point moved by the offset.
    DefaultCalloutStyle().m_width = 400;
    DefaultCalloutStyle().m_height = 100;
    AddCallout(Style(), Doc(), 1000, 1000, 10, -20, 50, 50, {}, true, false);
    // 1000 + 10 = 1010 and 1000 - 20 = 980 for the corner, then the default 400 x 100 gives 1410
    // and 1080.
    const ChartRect& sized = Callouts().back()->m_rect;
    EXPECT_EQ((std::vector<int>{sized.left, sized.top, sized.right, sized.bottom}),
              (std::vector<int>{1010, 980, 1410, 1080}));
}

TEST_F(CalloutsTest, AddCommandMakesAnItemAndUndoSelectsTheNearestBox)
{
    EXPECT_TRUE(Query(ID_ADD_ANNOTATION2).m_enabled);
    ASSERT_TRUE(Run(ID_ADD_ANNOTATION2));
    ASSERT_EQ(Callouts().size(), 1u);
    const ChartItemHandle item = Callouts()[0]->m_item;
    // A handle of 0 means that the callout has no item in the chart.
    ASSERT_NE(item, 0u);
    EXPECT_TRUE(Chart().IsCalloutItem(item));
    EXPECT_EQ(View().GetCurrentItem(), item) << "the new callout is selected";
    // The box count covers tasks only, so the callout does not raise it above the five of the
    // outline.
    EXPECT_EQ(Chart().GetBoxCount(), 5) << "the boxes stay";

    // Add Linked with only a callout current: no task is selected, so nothing.
    EXPECT_FALSE(Query(ID_ADD_LINKED_ANNOTATION).m_enabled);
    // Run although disabled: the command itself must check for a task too, not rely on its menu
    // state.
    Run(ID_ADD_LINKED_ANNOTATION);
    EXPECT_EQ(Callouts().size(), 1u);

    History().Undo();
    EXPECT_TRUE(Callouts().empty());
    // Removing the callout takes the current item away, so the view has to choose another one. A
    // row of 0 or more shows that it is a task's box.
    const ChartItemHandle current = View().GetCurrentItem();
    EXPECT_NE(current, 0u);
    EXPECT_FALSE(Chart().IsCalloutItem(current)) << "a box nearest to the removed callout";
    EXPECT_GE(View().RowOfItem(current), 0);

    History().Redo();
    ASSERT_EQ(Callouts().size(), 1u);
    // Read from the list again, since the redone callout need not have its earlier handle.
    EXPECT_NE(Callouts()[0]->m_item, 0u);
    EXPECT_EQ(View().GetCurrentItem(), Callouts()[0]->m_item);
}

TEST_F(CalloutsTest, AddLinkedCalloutIsRelativeToTheCurrentBox)
{
    Chart().SelectItem(ItemOfKey(3));
    ASSERT_TRUE(Query(ID_ADD_LINKED_ANNOTATION).m_enabled);
    Run(ID_ADD_LINKED_ANNOTATION);
    ASSERT_EQ(Callouts().size(), 1u);
    const CAnnotation& callout = *Callouts()[0];
    EXPECT_FALSE(callout.m_fixed);
    ASSERT_EQ(callout.m_links.size(), 1u);
    EXPECT_EQ(callout.m_links[0]->m_key, 3u);
    ChartRect box;
    // Asks for the box in the units in which the callout's offset is kept; the drag tests below
    // pass -5 to get client pixels.
    ASSERT_TRUE(Chart().GetItemRect(-6, ItemOfKey(3), box));
    // A quarter of the box width across, and up by half the box height, the callout's own 150 and
    // another 50. A box of 100 x 60 gives 25 and -30 - 150 - 50 = -230.
    EXPECT_EQ(callout.m_offsetX, (box.right - box.left) / 4);
    EXPECT_EQ(callout.m_offsetY, -(box.bottom - box.top) / 2 - 150 - 50);
}

// Takes each kind of change through Do, Undo, Redo and Undo again, on the same callout and one
// after another.
TEST_F(CalloutsTest, EveryActionUndoesAndRedoes)
{
    // Starts relative with one link, so that making it fixed, adding a link and deleting the links
    // each have something to change.
    ASSERT_NE(AddAt(500, 500, {2}, false), 0u);
    // The callout items are made again by some changes: always ask for the current one.
    const auto item = [this] { return Style().GetCalloutItem(0); };
    CAnnotation& callout = *Callouts()[0];
    // Set directly and not through an action, so the history holds nothing that could undo it and
    // the last check can expect it.
    callout.m_text = "old";
    struct Case {
        const char* name;
        std::function<bool()> run;
        std::string label;
        std::function<bool()> done;  // true after Do, false after Undo
    };
    // The order is free as long as each case ends undone, since each expects the starting state.
    // Adding a second link and deleting all links must also turn the callout fixed, because only
    // one link allows a relative one.
    const Case cases[] = {
        {"fixed", [&] { return SetCalloutFixed(Style(), item(), Doc(), true); }, "Change Callout Fixed/Relative",
         [&] { return Callouts()[0]->m_fixed; }},
        {"foreground", [&] { return SetCalloutForeground(Style(), item(), Doc(), false); },
         "Change Callout Foreground/Background", [&] { return !Callouts()[0]->m_foreground; }},
        {"text", [&] { return OnCalloutTextEdited(Style(), item(), Doc(), "new"); }, "Change Callout Text",
         [&] { return Callouts()[0]->m_text == "new"; }},
        {"add link", [&] { return AddCalloutLink(Style(), item(), Doc(), 3); }, "Add Callout Link",
         [&] { return Callouts()[0]->m_links.size() == 2 && Callouts()[0]->m_fixed; }},
        {"delete all links", [&] { return DeleteAllCalloutLinks(Style(), item(), Doc()); }, "Delete Callout Link",
         [&] { return Callouts()[0]->m_links.empty() && Callouts()[0]->m_fixed; }},
        {"move", [&] { return MoveResizeCallout(Style(), item(), Doc(), ChartRect{10, 20, 400, 300}); },
         "Move or Resize Callout", [&] { return Callouts()[0]->m_rect.right == 400; }},
        {"delete", [&] { return DeleteCallout(Style(), item(), Doc()); }, "Delete Callout",
         [&] { return Callouts().empty(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Read before the change, because after the delete case the list is empty and has no first
        // callout.
        const bool fixedBefore = Callouts()[0]->m_fixed;
        const std::size_t linksBefore = Callouts()[0]->m_links.size();
        ASSERT_TRUE(c.run());
        EXPECT_EQ(UndoText(), "Undo " + c.label);
        EXPECT_TRUE(c.done());
        History().Undo();
        EXPECT_FALSE(c.done());
        // Stops here if Undo did not bring the callout back, since the lines below index the list.
        ASSERT_EQ(Callouts().size(), 1u);
        EXPECT_EQ(Callouts()[0]->m_fixed, fixedBefore);
        EXPECT_EQ(Callouts()[0]->m_links.size(), linksBefore);
        History().Redo();
        EXPECT_TRUE(c.done());
        // Leaves the callout as the next case expects it.
        History().Undo();
    }
    EXPECT_EQ(Callouts()[0]->m_text, "old");
    EXPECT_FALSE(Callouts()[0]->m_fixed);
}

TEST_F(CalloutsTest, ActionsAnnounceWhatChanged)
{
    const ChartItemHandle item = AddAt(500, 500, {2}, false);
    // One property set is enough to make the style clipboard count as filled; otherwise the paste
    // would do nothing and send no hint.
    CalloutStyleClipboard().m_filled = true;
    // Recording starts after the callout was added, so no hint for that add comes first in the
    // list.
    Record();
    using H = HintRecorder::SHint;
    // Only this first call may use the handle from the add; the rebuild it causes can make the
    // item anew, so the later calls ask for it again.
    SetCalloutFixed(Style(), item, Doc(), true);
    PasteCalloutStyle(Style(), Style().GetCalloutItem(0), Doc());
    AddCalloutLink(Style(), Style().GetCalloutItem(0), Doc(), 3);
    History().Undo();
    DeleteAllCalloutLinks(Style(), Style().GetCalloutItem(0), Doc());
    History().Undo();
    MoveResizeCallout(Style(), Style().GetCalloutItem(0), Doc(), ChartRect{0, 0, 500, 500});
    DeleteCallout(Style(), Style().GetCalloutItem(0), Doc());
    History().Undo();
    // In call order: fixed -2, pasted style -3, added link -2 and its undo -6, deleted links -6
    // and their undo -2, move -2, delete -5 and its undo -4. Only the move asks for a
    // recalculation instead of a rebuild. The result is the callout's index, here 0.
    const std::vector<H> expected = {
        {HINT_REBUILD_VIEW, -2, 0}, {HINT_REBUILD_VIEW, -3, 0}, {HINT_REBUILD_VIEW, -2, 0},
        {HINT_REBUILD_VIEW, -6, 0}, {HINT_REBUILD_VIEW, -6, 0}, {HINT_REBUILD_VIEW, -2, 0},
        {HINT_RECALCULATE, -2, 0},  {HINT_REBUILD_VIEW, -5, 0}, {HINT_REBUILD_VIEW, -4, 0},
    };
    // Must hold before the loop, which indexes both lists.
    ASSERT_EQ(m_recorder.hints.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(m_recorder.hints[i].code, expected[i].code) << i;
        EXPECT_EQ(m_recorder.hints[i].value, expected[i].value) << i;
        EXPECT_EQ(m_recorder.hints[i].result, expected[i].result) << i;
    }
    // Every hint left the callout with an item of the chart.
    EXPECT_NE(Style().GetCalloutItem(0), 0u);
    EXPECT_TRUE(Chart().IsCalloutItem(Style().GetCalloutItem(0)));
}

TEST_F(CalloutsTest, CommandsThatChangeNothingAddNoAction)
{
    const ChartItemHandle item = AddAt(500, 500);
    // Taken after the add, so an equal count at the end shows that no call below put an action in
    // the history.
    const int count = History().GetCount();
    EXPECT_FALSE(DeleteAllCalloutLinks(Style(), item, Doc())) << "no links";
    EXPECT_FALSE(SetCalloutFixed(Style(), item, Doc(), true)) << "already fixed";
    EXPECT_FALSE(SetCalloutForeground(Style(), item, Doc(), true)) << "already in front";
    EXPECT_FALSE(OnCalloutTextEdited(Style(), item, Doc(), Callouts()[0]->m_text)) << "same text";
    EXPECT_FALSE(PasteCalloutStyle(Style(), item, Doc())) << "empty style clipboard";
    EXPECT_FALSE(DeleteCallout(Style(), ItemOfKey(2), Doc())) << "a box is no callout";
    EXPECT_EQ(History().GetCount(), count);
}

TEST_F(CalloutsTest, PasteStyleFromAPictureCalloutTakesOnlyTheBorder)
{
    const ChartItemHandle picture = AddAt(500, 500);
    // Having an image is what makes this a picture callout for the copy below.
    Callouts()[0]->SetImage(std::make_unique<tvplatform::MemoryStream>(std::string("png")));
    Callouts()[0]->m_border.m_bkcolor = 0x112233;
    Callouts()[0]->m_cell.m_color = 0x445566;
    // The copy remembers that it came from a picture, and the paste uses that to leave the cell
    // style of the target alone.
    Style().CopyCalloutStyle(picture);
    EXPECT_TRUE(CalloutStyleClipboard().m_fromImage);

    const ChartItemHandle text = AddAt(2000, 500);
    // Kept from before the paste, to show that 0x445566 did not come over with the border colour.
    const std::uint32_t cellColor = Callouts()[1]->m_cell.m_color;
    ASSERT_TRUE(PasteCalloutStyle(Style(), text, Doc()));
    EXPECT_EQ(Callouts()[1]->m_border.m_bkcolor, 0x112233u);
    EXPECT_EQ(Callouts()[1]->m_cell.m_color, cellColor);
    EXPECT_EQ(UndoText(), "Undo Paste Callout Styles");
}

TEST_F(CalloutsTest, CommandUpdatesFollowTheCurrentCallout)
{
    // Fixed but with exactly one link: the only mix in which Fixed is checked while Relative is
    // still on offer.
    const ChartItemHandle item = AddAt(500, 500, {2}, true);
    Chart().SelectItem(item);
    ASSERT_EQ(View().GetCurrentItem(), item);
    const CCommandUpdate fixed = Query(ID_ANNOTATION_FIXED);
    EXPECT_TRUE(fixed.m_enabled);
    EXPECT_TRUE(fixed.m_checked);
    EXPECT_TRUE(Query(ID_ANNOTATION_RELATIVE).m_enabled) << "exactly one link";
    EXPECT_TRUE(Query(ID_ANNOTATION_DELETE_ALL_LINKS).m_enabled);
    EXPECT_FALSE(Query(ID_ANNOTATION_PASTE_STYLE).m_enabled);
    Run(ID_ANNOTATION_COPY_STYLE);
    EXPECT_TRUE(Query(ID_ANNOTATION_PASTE_STYLE).m_enabled);
    EXPECT_TRUE(Query(ID_ANNOTATION_FRONT).m_checked);

    Run(ID_ANNOTATION_RELATIVE);
    EXPECT_FALSE(Callouts()[0]->m_fixed);
    // Compared with a freshly asked handle, as the change may have given the callout a new item
    // and the selection has to follow it.
    EXPECT_EQ(View().GetCurrentItem(), Style().GetCalloutItem(0)) << "the changed callout stays selected";

    // On a box the callout-only commands stay disabled.
    Chart().SelectItem(ItemOfKey(2));
    EXPECT_FALSE(Query(ID_ANNOTATION_FIXED).m_enabled);
    EXPECT_FALSE(Query(ID_ANNOTATION_DELETE_ALL_LINKS).m_enabled);
}

TEST_F(CalloutsTest, DeleteLinkNeedsTheLinkARightClickHit)
{
    const ChartItemHandle item = AddAt(500, 500, {2, 3});
    // A right click on the callout's box, not on a link line: nothing remembered.
    View().RememberContextCalloutLink(CentreOf(item));
    EXPECT_FALSE(Query(ID_ANNOTATION_DELETE_LINK).m_enabled);
    const int count = History().GetCount();
    // Without a remembered link the command must leave the history alone even when it is run while
    // disabled.
    Run(ID_ANNOTATION_DELETE_LINK);
    EXPECT_EQ(History().GetCount(), count);

    // The link remembered: one link removed, the other stays.
    Style().SetContextCalloutLink(ItemOfKey(3), item, Records(), m_chartWindow);
    EXPECT_TRUE(Query(ID_ANNOTATION_DELETE_LINK).m_enabled);
    Run(ID_ANNOTATION_DELETE_LINK);
    ASSERT_EQ(Callouts()[0]->m_links.size(), 1u);
    EXPECT_EQ(Callouts()[0]->m_links[0]->m_key, 2u);
    // Either item missing forgets the target.
    Style().SetContextCalloutLink(0, Style().GetCalloutItem(0), Records(), m_chartWindow);
    // The target is kept on the style as a callout index and a task key, with -1 and kNoTaskKey
    // for none. Both must be cleared together.
    EXPECT_EQ(Style().m_contextCallout, -1);
    EXPECT_EQ(Style().m_contextLinkKey, kNoTaskKey);
}

TEST_F(CalloutsTest, TextEditEndsOnTheCalloutItWasOpenedOn)
{
    const ChartItemHandle item = AddAt(500, 500);
    Chart().SelectItem(item);
    // The typed character opens the editor and replaces the text; with 0, as below, no character
    // was typed.
    ASSERT_TRUE(View().EditCallout(item, 'x'));
    ASSERT_EQ(m_editors.edits.size(), 1u);
    EXPECT_EQ(m_editors.edits[0].text, "x");
    // The second argument is the key that ended the edit: 13, Enter, stores the text, and 27,
    // Escape, drops it.
    View().OnEndLabelEdit("Hello", 13);
    EXPECT_EQ(Callouts()[0]->m_text, "Hello");
    EXPECT_EQ(UndoText(), "Undo Change Callout Text");

    // Escape writes nothing.
    ASSERT_TRUE(View().EditCallout(Style().GetCalloutItem(0), 0));
    View().OnEndLabelEdit("Other", 27);
    EXPECT_EQ(Callouts()[0]->m_text, "Hello");

    // The callout deleted while its editor is open: the text is dropped, no other callout or
    // task gets it.
    AddAt(3000, 500);
    ASSERT_TRUE(View().EditCallout(Style().GetCalloutItem(0), 0));
    DeleteCallout(Style(), Style().GetCalloutItem(0), Doc());
    const int count = History().GetCount();
    View().OnEndLabelEdit("Lost", 13);
    EXPECT_EQ(History().GetCount(), count);
    ASSERT_EQ(Callouts().size(), 1u);
    EXPECT_NE(Callouts()[0]->m_text, "Lost");
}

TEST_F(CalloutsTest, DraggingTheUpperHalfMovesTheCallout)
{
    // A callout with its corner at client point (200, 150).
    ChartPoint corner{200, 150};
    // Converts the point in place, from client pixels to the chart coordinates that AddAt takes.
    Chart().Send(CCM_CLIENTTOCHART, 0, &corner);
    const ChartItemHandle item = AddAt(corner.x, corner.y);
    ChartRect client;
    ASSERT_TRUE(Chart().GetItemRect(-5, item, client));
    const ChartRect before = Callouts()[0]->m_rect;
    // Halfway across and a quarter down: inside the upper half, which moves, and away from the
    // edges, which resize.
    const ChartPoint press{(client.left + client.right) / 2, client.top + (client.bottom - client.top) / 4};
    Chart().SelectItem(item);
    View().OnLeftButtonDown(press, 0);
    ASSERT_EQ(View().GetCurrentItem(), item);
    using namespace tvplatform;
    // Queued before the mouse move below, because the drag reads its input in a loop of its own
    // and is finished when that call returns.
    QueueScriptedModalInput({kMsgMouseMove, 0, MakePointParam(press.x + 30, press.y + 20)});
    QueueScriptedModalInput({kMsgLButtonUp, 0, MakePointParam(press.x + 30, press.y + 20)});
    View().OnMouseMove(ChartPoint{press.x + 1, press.y});
    EXPECT_EQ(UndoText(), "Undo Move or Resize Callout");
    const ChartRect& after = Callouts()[0]->m_rect;
    EXPECT_GT(after.left, before.left);
    EXPECT_GT(after.top, before.top);
    // Allows 30 units of difference, while the undo below must restore the corner exactly.
    EXPECT_NEAR(after.right - after.left, before.right - before.left, 30) << "a move keeps the size";
    History().Undo();
    EXPECT_EQ(Callouts()[0]->m_rect.left, before.left);
    EXPECT_EQ(Callouts()[0]->m_rect.top, before.top);
}

TEST_F(CalloutsTest, DraggingFromTheLowerHalfLinksAndAnEdgeResizes)
{
    using namespace tvplatform;
    const ChartPoint target = CentreOf(ItemOfKey(5));
    // The callout away from the target box: its corner 250 pixels to the side.
    ChartPoint corner{target.x > 400 ? target.x - 400 : target.x + 100, 150};
    Chart().Send(CCM_CLIENTTOCHART, 0, &corner);
    const ChartItemHandle item = AddAt(corner.x, corner.y);
    ChartRect client;
    ASSERT_TRUE(Chart().GetItemRect(-5, item, client));
    // The release has to happen over the box alone; if the callout covered that point, the drop
    // would not test linking to the box.
    ASSERT_FALSE(target.x >= client.left && target.x < client.right && target.y >= client.top &&
                 target.y < client.bottom);

    // The lower half: a line to the box links the callout to its task.
    const ChartPoint lower{(client.left + client.right) / 2, client.bottom - (client.bottom - client.top) / 4};
    QueueScriptedModalInput({kMsgMouseMove, 0, MakePointParam(target.x, target.y)});
    QueueScriptedModalInput({kMsgLButtonUp, 0, MakePointParam(target.x, target.y)});
    // Starts the drag directly, without a button press and a first move, so the queued input must
    // already be there.
    View().TrackCallout(item, lower);
    ASSERT_EQ(Callouts()[0]->m_links.size(), 1u);
    EXPECT_EQ(Callouts()[0]->m_links[0]->m_key, 5u);
    EXPECT_EQ(UndoText(), "Undo Add Callout Link");

    // A picture callout dragged by its right edge keeps its proportions about its middle.
    const ChartItemHandle picture = Style().GetCalloutItem(0);
    Callouts()[0]->SetImage(std::make_unique<MemoryStream>(std::string("png")));
    // Asked again, because adding the link may have changed the callout's item and its place.
    ASSERT_TRUE(Chart().GetItemRect(-5, picture, client));
    const ChartRect before = Callouts()[0]->m_rect;
    // The right side of a rectangle lies just outside it, so one pixel less is the last one on the
    // callout's edge. Halfway down keeps clear of the corners.
    const ChartPoint edge{client.right - 1, (client.top + client.bottom) / 2};
    QueueScriptedModalInput({kMsgMouseMove, 0, MakePointParam(edge.x + 60, edge.y)});
    QueueScriptedModalInput({kMsgLButtonUp, 0, MakePointParam(edge.x + 60, edge.y)});
    View().TrackCallout(picture, edge);
    EXPECT_EQ(UndoText(), "Undo Move or Resize Callout");
    const ChartRect& after = Callouts()[0]->m_rect;
    const double ratioBefore = double(before.right - before.left) / (before.bottom - before.top);
    const double ratioAfter = double(after.right - after.left) / (after.bottom - after.top);
    // Width must grow, and the height with it: from 250 x 150, a ratio of about 1.67, a width of
    // 300 needs a height near 180.
    EXPECT_GT(after.right - after.left, before.right - before.left);
    EXPECT_NEAR(ratioAfter, ratioBefore, 0.05);
    // The extra height is shared between top and bottom, so the middle stays where it was, within
    // 30 units.
    EXPECT_NEAR((after.top + after.bottom) / 2, (before.top + before.bottom) / 2, 30);
}

TEST_F(CalloutsTest, AnActionOnAMissingCalloutChangesNothing)
{
    AddAt(500, 500);
    // An index the list does not hold (a broken caller): logged, nothing changes, no crash.
    CCalloutFixedRelativeAction action(&Style(), 7);
    action.m_old = 1;
    // Applied to the existing callout, this would make it relative, so its staying fixed shows
    // that Do did not fall back to another index.
    action.m_new = 0;
    action.Do(&Doc());
    // Undo gets the same missing index and has to pass over it in the same way.
    action.Undo(&Doc());
    EXPECT_TRUE(Callouts()[0]->m_fixed);
    EXPECT_EQ(m_ui.statusTexts.back(), "Ready");
}

} // namespace
