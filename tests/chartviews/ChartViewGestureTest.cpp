// The WBS view's gestures beyond a click: the cursors over box and callout edges, the context
// menu of a callout's link line, the drag of tasks from a press inside the current box, the
// line that inserts a task, and what a copy does to the copied formats of open documents.
#include "ChartViewFixture.h"

#include "document/CommandUpdate.h"
#include "document/OpenProjectDocuments.h"
#include "platform/ClipboardWriter.h"
#include "platform/CommandIds.h"
#include "platform/CursorNumbers.h"
#include "platform/ModalInputLoop.h"
#include "values/FieldIds.h"
#include "support/TestSupport.h"
#include "styles/Annotation.h"
#include "styles/AnnotationDefaultStyle.h"
#include "styles/ChartStyleTransfer.h"
#include "styles/ItemStyle.h"
#include "viewstyles/ViewManager.h"
#include "chartviews/CalloutCommands.h"
#include "chartviews/ChartMenus.h"
#include "vandrel/ChartProtocol.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

using namespace tvplatform;

// Project summary, T1 (summary) over T2 and T3, T4 (summary) over T5.
const std::vector<int> kOutline = {1, 2, 2, 1, 2};

// The default callout style is reached through a reference shared beyond one test, so it is saved
// before each test and put back after it.
class ChartViewGestureTest : public ChartViewTest
{
protected:
    void SetUp() override
    {
        m_savedDefault = DefaultCalloutStyle();
        DefaultCalloutStyle().m_width = 0;
        DefaultCalloutStyle().m_height = 0;
    }
    void TearDown() override
    {
        DefaultCalloutStyle() = m_savedDefault;
        // Input that a failed test left in the queue would otherwise be consumed by the next
        // test's modal loop.
        ClearScriptedModalInput();
    }
    // Boxes are measured with part -1, while the tests ask for a callout's rectangle with part -5.
    ChartRect Bounds(ChartItemHandle item)
    {
        ChartRect rect;
        EXPECT_TRUE(Chart().GetItemRect(-1, item, rect));
        return rect;
    }
    // A fixed callout with its corner at a client point.
    ChartItemHandle CalloutAt(ChartPoint client, std::vector<TaskKey> links = {})
    {
        // The message overwrites the point with chart coordinates. The parameter is taken by
        // value, so the caller's client point stays as it was.
        Chart().Send(CCM_CLIENTTOCHART, 0, &client);
        AddCallout(Style(), Doc(), client.x, client.y, 0, 0, 50, 50, links, true, false);
        // The new callout is the last in the style's list, so its index is the size less one.
        return Style().GetCalloutItem(static_cast<int>(Style().GetCallouts().size()) - 1);
    }

    CAnnotationDefaultStyle m_savedDefault;
};

TEST_F(ChartViewGestureTest, CursorsShowWhatAPressOnABoxOrCalloutWouldDo)
{
    MakeView(kOutline);
    const ChartRect box = Bounds(ItemOfKey(2));
    const int midX = (box.left + box.right) / 2, midY = (box.top + box.bottom) / 2;
    // The edge points mirror each other if right and bottom are counted as exclusive: for a box
    // from 100 to 200, left + 1 is 101 and right - 2 is 198, each one pixel in from the outermost
    // pixel.
    const struct {
        const char* where;
        ChartPoint point;
        int cursor;
    } boxCases[] = {
        {"inside", {midX, midY}, 310},
        {"top edge", {midX, box.top + 1}, kCursorSizeNS},
        {"bottom edge", {midX, box.bottom - 2}, kCursorSizeNS},
        {"left edge", {box.left + 1, midY}, kCursorSizeWE},
        {"right edge", {box.right - 2, midY}, kCursorSizeWE},
        {"top-left corner", {box.left + 1, box.top + 1}, kCursorSizeNWSE},
        {"bottom-right corner", {box.right - 2, box.bottom - 2}, kCursorSizeNWSE},
        {"top-right corner", {box.right - 2, box.top + 1}, kCursorSizeNESW},
        {"bottom-left corner", {box.left + 1, box.bottom - 2}, kCursorSizeNESW},
        {"background", {1, 1}, 0},
    };
    for (const auto& c : boxCases)
        EXPECT_EQ(View().CursorAt(c.point), c.cursor) << c.where;

    // A callout: its upper half moves it, its lower half draws a link, its edges resize it.
    const ChartItemHandle callout = CalloutAt({box.right + 150, 40});
    ChartRect rect;
    ASSERT_TRUE(Chart().GetItemRect(-5, callout, rect));
    // A quarter of the height from the top or bottom falls in the middle of each half, clear of
    // both the dividing line and the edges. A height of 60 puts the points 15 pixels in.
    const int cx = (rect.left + rect.right) / 2, height = rect.bottom - rect.top;
    const struct {
        const char* where;
        ChartPoint point;
        // The kind is the answer of GetBoxResizeKind: 7 moves the callout, 9 draws a link, 1 and 2
        // resize at the right and top edges. It is checked beside the cursor, so a failure shows
        // whether the hit or the choice of cursor is wrong.
        int kind, cursor;
    } calloutCases[] = {
        {"upper half", {cx, rect.top + height / 4}, 7, kCursorSizeAll},
        {"lower half", {cx, rect.bottom - height / 4}, 9, 315},
        {"right edge", {rect.right - 1, (rect.top + rect.bottom) / 2}, 1, kCursorSizeWE},
        {"top edge", {cx, rect.top}, 2, kCursorSizeNS},
    };
    for (const auto& c : calloutCases) {
        SCOPED_TRACE(c.where);
        EXPECT_EQ(View().GetBoxResizeKind(callout, c.point), c.kind);
        EXPECT_EQ(View().CursorAt(c.point), c.cursor);
    }
}

TEST_F(ChartViewGestureTest, NetworkLayoutEdgesShowTheMoveCursor)
{
    MakeView(kOutline);
    const ChartRect box = Bounds(ItemOfKey(2));
    const int midX = (box.left + box.right) / 2, midY = (box.top + box.bottom) / 2;
    // In the tree layout the index tells the edges apart, with 1 for the left edge, 0 for the
    // inside and -1 for a point off the box.
    EXPECT_EQ(View().GetEdgeCursorIndex(box, {box.left + 1, midY}), 1);
    EXPECT_EQ(View().GetEdgeCursorIndex(box, {midX, midY}), 0);
    EXPECT_EQ(View().GetEdgeCursorIndex(box, {box.left - 20, midY}), -1);
    ChartOptionsRecord options;
    options.mask = 0x10;
    options.layoutMode = 1;
    Chart().Send(CCM_SETOPTIONS, 0, &options);
    // The mode is read back because the chart may not take it over. The tree layout checks above
    // have already run by then.
    if (Chart().GetLayoutMode() != 1)
        GTEST_SKIP() << "the chart keeps its tree layout";
    // In this layout a side and a corner give the same index 7, where the left edge gave 1 before.
    for (ChartPoint p : {ChartPoint{box.left + 1, midY}, ChartPoint{midX, box.top + 1}, ChartPoint{box.left + 1, box.top + 1}})
        EXPECT_EQ(View().GetEdgeCursorIndex(box, p), 7);
    EXPECT_EQ(View().GetEdgeCursorIndex(box, {midX, midY}), 0);
}

TEST_F(ChartViewGestureTest, ARightClickOnACalloutsLinkLineOffersDeleteCalloutLink)
{
    MakeView(kOutline);
    const ChartRect target = Bounds(ItemOfKey(2));
    // The callout stands well to the right of and below its box, which leaves a stretch of link
    // line outside both rectangles for the search to find.
    const ChartItemHandle callout = CalloutAt({target.right + 200, target.bottom + 120}, {2});
    ChartRect rect;
    ASSERT_TRUE(Chart().GetItemRect(-5, callout, rect));
    // A point of the pointer between the callout and its box.
    const int left = std::min(rect.left, target.left), right = std::max(rect.right, target.right);
    // The search covers the smallest rectangle around both the callout and the box, since the line
    // runs between them.
    const int top = std::min(rect.top, target.top), bottom = std::max(rect.bottom, target.bottom);
    ChartPoint onLine{-1, -1};
    // The inner break leaves only the row, so the outer condition ends the search once onLine.x is
    // no longer -1.
    for (int y = top; y < bottom && onLine.x < 0; y += 2) {
        for (int x = left; x < right; x += 2) {
            ChartItemHandle link = 0;
            int cell = -1;
            // Both conditions are needed: the callout is also returned for a point on its own box,
            // and there the link stays 0.
            if (View().HitTest({x, y}, cell, &link) == callout && link != 0) {
                onLine = {x, y};
                break;
            }
        }
    }
    ASSERT_GE(onLine.x, 0) << "no point of the link line found";

    ChartPoint at{};
    // The press comes before the menu is chosen because it makes the callout the current item.
    View().OnRightButtonDown(onLine);
    ASSERT_EQ(View().GetCurrentItem(), callout);
    EXPECT_EQ(View().ChooseContextMenu(false, onLine, at), kMenuCalloutLink);
    const auto* entries = ChartMenuEntries(kMenuCalloutLink);
    ASSERT_NE(entries, nullptr);
    ASSERT_EQ(entries->size(), 1u);
    EXPECT_EQ((*entries)[0].id, ID_ANNOTATION_DELETE_LINK);
    EXPECT_STREQ((*entries)[0].text, "Delete Callout Link");
    CCommandUpdate update(ID_ANNOTATION_DELETE_LINK);
    ASSERT_TRUE(View().OnUpdateCommand(update));
    EXPECT_TRUE(update.m_enabled);
    View().OnCommand(ID_ANNOTATION_DELETE_LINK);
    // The callout was made with the single link to task 2, so deleting that link leaves an empty
    // list while the callout itself remains.
    EXPECT_TRUE(Style().GetCallouts()[0]->m_links.empty());

    // On the callout's box itself the callout menu, and nothing remembered.
    const ChartPoint inside{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
    EXPECT_EQ(View().ChooseContextMenu(false, inside, at), kMenuCallout);
    // The value -1 stands for no callout, so the one remembered for the link menu must not outlast
    // a choice made on the callout's box.
    EXPECT_EQ(Style().m_contextCallout, -1);
}

TEST_F(ChartViewGestureTest, APressInsideTheCurrentBoxDragsTheSelectedTasks)
{
    MakeView(kOutline);
    ScriptedClipboardWriter clipboard;
    m_window.clipboard = &clipboard;
    const ChartPoint centre = CentreOf(ItemOfKey(1));
    const struct {
        const char* name;
        bool right;
    } buttons[] = {{"right button", true}, {"left button", false}};
    for (const auto& b : buttons) {
        SCOPED_TRACE(b.name);
        // The clipboard writer counts across both buttons, so each round compares with the count
        // at its own start.
        const int drags = clipboard.dragCount;
        if (b.right)
            View().OnRightButtonDown(centre);
        else
            View().OnLeftButtonDown(centre, 0);
        ASSERT_EQ(View().GetCurrentItem(), ItemOfKey(1));
        // Within the 5 x 5 square around the press nothing starts.
        View().OnMouseMove({centre.x + 2, centre.y - 2});
        EXPECT_EQ(clipboard.dragCount, drags);
        // Offsets from -2 to 2 make up the square, so the move of 2 above is the last that does
        // nothing and 3 is the first that starts a drag.
        View().OnMouseMove({centre.x + 3, centre.y});
        ASSERT_EQ(clipboard.dragCount, drags + 1);
        EXPECT_EQ(clipboard.lastAllowedEffects, kDropMove | kDropCopy);
        const std::vector<unsigned> offered = clipboard.OfferedFormats();
        for (const char* name : {"Task Reference", "Task Data"})
            EXPECT_NE(std::find(offered.begin(), offered.end(), RegisterClipboardFormat(name)), offered.end()) << name;
        // The drag runs to its end inside OnMouseMove, so the drag source and the mouse capture
        // must already be released although the button has not been let go.
        EXPECT_EQ(Doc().m_dragSource, 0) << "the drag is over";
        EXPECT_EQ(CaptureWindow(), 0u);
        // One drag per press.
        View().OnMouseMove({centre.x + 30, centre.y});
        // This move is far outside the square, so an unchanged count shows that the press was used
        // up by the first drag.
        EXPECT_EQ(clipboard.dragCount, drags + 1);
        if (b.right)
            View().OnRightButtonUp();
        else
            View().OnLeftButtonUp({centre.x + 30, centre.y});
    }
    // A press on the background or a right press on a callout starts none.
    const int drags = clipboard.dragCount;
    View().OnRightButtonDown({1, 1});
    View().OnMouseMove({40, 40});
    const ChartItemHandle callout = CalloutAt({400, 40});
    ChartRect rect;
    ASSERT_TRUE(Chart().GetItemRect(-5, callout, rect));
    // The point is in the callout's upper half, where the move cursor shows, so it is a place
    // where a drag might be expected.
    const ChartPoint inCallout{(rect.left + rect.right) / 2, rect.top + (rect.bottom - rect.top) / 4};
    View().OnRightButtonDown(inCallout);
    ASSERT_EQ(View().GetCurrentItem(), callout);
    // A move of 20 pixels leaves the 5 x 5 square, so the distance cannot be what holds the drag
    // back.
    View().OnMouseMove({inCallout.x + 20, inCallout.y + 20});
    View().OnRightButtonUp();
    EXPECT_EQ(clipboard.dragCount, drags);
}

TEST(WBSInsertGesture, OutlineRelationsFollowTheOrientationAndListMode)
{
    // Direction 1 left, 2 right, 3 up, 4 down; orient 0 top-down ... 3 right-left.
    const struct {
        int direction, orient;
        bool list;
        // Relation 1 is before, 2 after, 3 a summary above and 4 a subtask, and 0 means none.
        // Upwards (3) in a bottom-up chart (1) points to the subtasks and gives 4. In a top-down
        // list, left (1) gives 3 instead of 1, because the list swaps the axes. Direction 0 and
        // orientation 4 lie outside the known values and give 0.
        int relation;
    } cases[] = {
        {3, 0, false, 3}, {4, 0, false, 4}, {1, 0, false, 1}, {2, 0, false, 2},
        {1, 0, true, 3},  {2, 0, true, 4},  {3, 1, false, 4}, {4, 1, false, 3},
        {1, 3, false, 4}, {2, 3, false, 3}, {1, 2, false, 3}, {4, 2, true, 4},
        {3, 3, true, 3},  {0, 0, false, 0}, {1, 4, false, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CProjectWBSView::OutlineRelation(c.orient, c.list, c.direction), c.relation)
            << "direction " << c.direction << " orient " << c.orient << " list " << c.list;
}

TEST_F(ChartViewGestureTest, ALineOutOfABoxGivesTheInsertPositionOfItsDirection)
{
    MakeView(kOutline);
    ASSERT_EQ(Style().m_orient, 0);
    const ChartPoint centre = CentreOf(ItemOfKey(2));
    Chart().SelectItem(ItemOfKey(2));
    ASSERT_EQ(View().GetCurrentItem(), ItemOfKey(2));
    CItemStyle layout;
    // The expected positions depend on whether the box is laid out in a list, so this is read from
    // the item's style rather than assumed.
    ASSERT_TRUE(ReadItemStyleFromItem(ItemOfKey(2), m_chartWindow, layout));
    const bool list = layout.m_listmode != 0;
    // A top-down chart: up gives a summary above and down a subtask, left and right before and
    // after; a box in a list turns the two axes round.
    const struct {
        // The larger offset decides the direction: 3 across and 40 down counts as down, -40 across
        // and 10 down as left. The case 40, 40 is a tie, which goes to the horizontal direction
        // and so gives right.
        const char* name;
        int dx, dy, position;
    } cases[] = {
        {"4 pixels: nothing", -4, -4, 0},
        {"up", 0, -40, list ? 1 : 3},
        {"down", 3, 40, list ? 2 : 4},
        {"left", -40, 10, list ? 3 : 1},
        {"right", 40, 40, list ? 4 : 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // TrackInsertGesture reads its input from the queue until the gesture ends, so the move
        // and the release must be queued before the call.
        QueueScriptedModalInput({kMsgMouseMove, 0, MakePointParam(centre.x + c.dx, centre.y + c.dy)});
        QueueScriptedModalInput({kMsgLButtonUp, 0, MakePointParam(centre.x + c.dx, centre.y + c.dy)});
        EXPECT_EQ(View().TrackInsertGesture(centre), c.position);
    }
    // Escape draws nothing.
    QueueScriptedModalInput({kMsgMouseMove, 0, MakePointParam(centre.x, centre.y - 40)});
    // No button release is queued here, so the key alone has to end the gesture, although the move
    // before it was long enough to count as up.
    QueueScriptedModalInput({kMsgKeyDown, kVkEscape, 0});
    EXPECT_EQ(View().TrackInsertGesture(centre), 0);
    // Neither a line that is too short nor one given up with Escape counts as an error worth a
    // beep.
    EXPECT_EQ(m_window.beeps, 0);
}

TEST_F(ChartViewGestureTest, WithoutACurrentBoxOnlyASubtaskCanBeDrawn)
{
    MakeView({});
    // An empty outline leaves no current item, so there is no box to insert before, after or
    // above.
    ASSERT_EQ(View().GetCurrentItem(), 0u);
    EXPECT_EQ(View().InsertTaskInDirection(1), 0);
    EXPECT_EQ(View().InsertTaskInDirection(3), 0);
    // Each refused direction beeps once. The count must still be 2 after the subtask, which shows
    // that direction 4 was accepted silently.
    EXPECT_EQ(m_window.beeps, 2);
    EXPECT_EQ(View().InsertTaskInDirection(4), 4);
    EXPECT_EQ(m_window.beeps, 2);
}

TEST_F(ChartViewGestureTest, ShiftPressInsideATreeBoxDrawsTheLineInsteadOfADrag)
{
    MakeView(kOutline);
    ScriptedClipboardWriter clipboard;
    m_window.clipboard = &clipboard;
    const ChartPoint centre = CentreOf(ItemOfKey(5));
    // The press selects the box and takes the line; the line's input is used up by it.
    QueueScriptedModalInput({kMsgMouseMove, 0, MakePointParam(centre.x, centre.y + 50)});
    // The press runs the line's modal loop before it returns, so its whole input is queued
    // beforehand. Task 5 is not selected first, because the press itself must make it current.
    QueueScriptedModalInput({kMsgLButtonUp, 0, MakePointParam(centre.x, centre.y + 50)});
    View().OnLeftButtonDown(centre, kMouseShift);
    EXPECT_EQ(View().GetCurrentItem(), ItemOfKey(5));
    // Without Shift this move of 20 pixels would start a drag, since it leaves the square around
    // the press.
    View().OnMouseMove({centre.x + 20, centre.y});
    EXPECT_EQ(clipboard.dragCount, 0) << "no drag after the line";
    EXPECT_EQ(m_window.beeps, 0);
}

TEST_F(ChartViewGestureTest, ACopyEmptiesTheCopiedFormatsOfEveryOpenDocument)
{
    MakeView(kOutline);
    ScriptedClipboardWriter clipboard;
    m_window.clipboard = &clipboard;
    // Another open document whose styles hold formats of an earlier copy.
    CProjectDocument other(Services());
    other.OnNewDocument();
    CViewManager& otherViews = other.GetViewManager();
    otherViews.EnsureViewOfEachKind(0);
    // Fills one style's copy buffer by giving it a minimal override text with a single entry for
    // id 1 and copying that entry. The names come from the style itself, so the same helper works
    // for each kind of view. It returns false if nothing reached the buffer.
    auto copyInOther = [&](int i) {
        CBaseViewStyle* style = otherViews.GetViewAt(i);
        const std::string container(style->GetOverrideContainerName());
        const std::string entry(style->GetOverrideItemName());
        style->SetOverrides("<" + container + "><" + entry + " id=\"1\"/></" + container + ">\n");
        style->CopyOverridesToBuffer({1}, {0});
        return !style->GetCopiedOverrides().empty();
    };
    // Each buffer must hold something first, or finding it empty after the copy would prove
    // nothing.
    for (int i = 0; i < otherViews.GetViewCount(); ++i)
        ASSERT_TRUE(copyInOther(i)) << i;
    std::vector<CProjectDocument*> open = {&Doc(), &other};
    // The list is captured by reference, so clearing it later changes what the window reports
    // without setting a new provider.
    m_window.openDocuments = [&] { return open; };

    Chart().SelectItem(ItemOfKey(2));
    ASSERT_TRUE(View().OnEditCopy());
    for (int i = 0; i < otherViews.GetViewCount(); ++i)
        EXPECT_TRUE(otherViews.GetViewAt(i)->GetCopiedOverrides().empty()) << i;

    // An empty list of open documents is a broken frame: the assertion line, nothing freed.
    ASSERT_TRUE(copyInOther(0));
    // A provider that returns an empty list differs from having no provider, in which case the
    // view's own document counts as open.
    open.clear();
    tvtest::LogCapture log;
    FreeCopiedOverridesOfOpenDocuments(m_window.OpenProjectDocuments(Doc()));
    EXPECT_NE(log.Text().find("FATAL: Assertion failure in ProjectDocument"), std::string::npos) << log.Text();
    // The buffer filled again just above must survive, which shows that the failed assertion
    // stopped the call before it freed anything here.
    EXPECT_FALSE(otherViews.GetViewAt(0)->GetCopiedOverrides().empty());
}

TEST_F(ChartViewGestureTest, ALinkedProjectWithoutALivePlanCopiesItsCurrentTaskItself)
{
    MakeView(kOutline);
    ScriptedClipboardWriter clipboard;
    m_window.clipboard = &clipboard;
    Records().Settings().SetDataSourcePath("/nowhere/plan.mpp");
    Records().TaskList().ClearEdited();
    ASSERT_TRUE(Doc().IsLinked());
    // The result 0 shows that the linked copy handles nothing here, so the text checked below must
    // come from the view's own copy.
    EXPECT_EQ(Doc().CutCopyLinkedTasks(1, true), 0);
    // Copy is not offered while boxes are marked; the copy itself clears the marks first.
    Chart().SelectItem(ItemOfKey(2));
    Chart().Send(CCM_SETMARK, 1, static_cast<LParam>(ItemOfKey(2)));
    // Tasks 2 and 3 are both marked while only 2 is current, so the copied text shows whether the
    // marks or the current item decided.
    Chart().Send(CCM_SETMARK, 1, static_cast<LParam>(ItemOfKey(3)));
    CCommandUpdate update(ID_EDIT_COPY);
    ASSERT_TRUE(View().OnUpdateCommand(update));
    EXPECT_FALSE(update.m_enabled);
    // OnEditCopy is called directly, so the disabled state of the command does not stop it.
    ASSERT_TRUE(View().OnEditCopy());
    EXPECT_EQ(Chart().GetFirstMarkedItem(), 0u);
    std::string text;
    ASSERT_TRUE(clipboard.Request(kClipboardText, text));
    EXPECT_EQ(text.find("T3"), std::string::npos) << "only the current task: " << text;
    // Finding T2 rules out that T3 is absent merely because the text is empty.
    EXPECT_NE(text.find("T2"), std::string::npos) << text;
}

TEST_F(ChartViewGestureTest, RepaintsAndHoversAskOnlyTheBoxesNearTheArea)
{
    // Forty summaries of three tasks each: a chart far wider than the window.
    std::vector<int> outline;
    // Each round adds one summary and three subtasks, 160 tasks in all.
    for (int i = 0; i < 40; ++i)
        outline.insert(outline.end(), {1, 2, 2, 2});
    MakeView(outline);
    // Compares DisplayedItemsNear with a plain walk over the displayed boxes. A box that meets the
    // area must be in the answer. Extra boxes are allowed as long as the answer stays smaller than
    // the whole chart.
    auto expectCovers = [&](const ChartRect& clip, int reach, bool someMeet = true) {
        std::vector<ChartItemHandle> near;
        View().DisplayedItemsNear(clip, reach, near);
        int meeting = 0;
        for (ChartItemHandle item = Chart().GetNextItem(5, 0); item; item = Chart().GetNextItem(16, item)) {
            ChartRect b;
            if (!Chart().GetItemRect(-1, item, b))
                continue;  // the hidden project summary
            // The box is widened by the reach on all sides and touching sides do not count. With a
            // reach of 80 and a clip ending at 800, a box starting at 850 meets it because 770 is
            // less than 800, but one starting at 880 does not.
            const bool meets = b.left - reach < clip.right && clip.left < b.right + reach &&
                               b.top - reach < clip.bottom && clip.top < b.bottom + reach;
            if (!meets)
                continue;
            ++meeting;
            EXPECT_NE(std::find(near.begin(), near.end(), item), near.end()) << "item " << item;
        }
        // A clip of one pixel may fall in a gap between boxes, so the caller can drop the demand
        // that something meets it.
        if (someMeet) {
            EXPECT_GT(meeting, 0);
        }
        // Without this bound an answer that simply listed every box would pass the check above.
        EXPECT_LT(near.size(), static_cast<std::size_t>(Chart().GetBoxCount())) << "not every box";
        // Display order is kept.
        std::vector<ChartItemHandle> order;
        for (ChartItemHandle item = Chart().GetNextItem(5, 0); item; item = Chart().GetNextItem(16, item))
            if (std::find(near.begin(), near.end(), item) != near.end())
                order.push_back(item);
        // The walk visits each box once, so equality also rules out duplicates and items that are
        // not displayed.
        EXPECT_EQ(order, near);
    };
    expectCovers({0, 0, 800, 600}, 80);
    expectCovers({100, 100, 101, 101}, 80, false);
    // Zoomed in and out, scrolled, and after a collapse that moves every later box: the index
    // follows.
    View().ZoomIn();
    expectCovers({0, 0, 800, 600}, 80);
    // At 25 percent more boxes fit in the same client area, yet the answer must still be smaller
    // than the whole chart.
    View().ApplyZoom(0, 25);
    expectCovers({0, 0, 800, 600}, 80);
    // The zoom goes back to 100 so that the next checks test scrolling and collapsing alone.
    View().ApplyZoom(0, 100);
    Chart().Send(CCM_ENSUREVISIBLE, 0, static_cast<LParam>(ItemOfKey(100)));
    expectCovers({0, 0, 800, 600}, 80);
    View().SetTaskExpanded(Records().GetRowTaskKey(1), 1);
    // The area is asked for directly after the collapse, with no scrolling between, so boxes still
    // looked up at their old places would fail here. A reach of 0 counts only boxes that overlap
    // the clip itself.
    expectCovers({0, 0, 800, 600}, 0);
    Chart().Send(CCM_ENSUREVISIBLE, 0, static_cast<LParam>(ItemOfKey(5)));
    expectCovers({0, 0, 800, 600}, 80);
}

} // namespace
