/*
 * Exercises what a WBS view lays over the chart control's own picture: tips for boxes and
 * indicator squares, the icons, and the frame of the current box. A test switches the indicators
 * on in the style, changes a task's text and rebuilds the chart, then asks the view for the
 * squares of the new layout. Those squares give the points at which tips are requested and pixels
 * are read. Painting goes into a bitmap in memory, so colours can be compared exactly.
 */
#include "ChartViewFixture.h"

#include "graphics/Bitmap.h"
#include "graphics/DeviceContext.h"
#include "values/FieldIds.h"
#include "chartviews/IndicatorIcons.h"
#include "vandrel/ChartProtocol.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A WBS view whose boxes can show their indicators: the style's switches on, the chart rebuilt
// after a task's fields changed.
class ChartViewOverlayTest : public ChartViewTest
{
protected:
    // Only the style changes here. The tests call SetTaskText afterwards, and its rebuild is what
    // lays the chart out with these switches.
    void ShowIndicators()
    {
        Style().m_hyperlinkSymbols = true;
        Style().m_indicateNotes = true;
        Style().m_indicateConstraint = true;
        Style().m_indicateCompleted = true;
    }
    // The key must belong to an existing task, as the record found is used at once. Fetch squares,
    // rectangles and item handles after this call, because it rebuilds the chart.
    void SetTaskText(TaskKey key, int field, const std::string& text)
    {
        Records().FindTaskDataByUid(key)->SetText(field, text);
        View().PopulateChart(nullptr);
    }
    // The view's indicator squares of a task's box.
    std::vector<CZEZadoView::SIndicator> Squares(TaskKey key)
    {
        std::vector<CZEZadoView::SIndicator> squares;
        View().GetItemIndicators(ItemOfKey(key), squares);
        return squares;
    }
    // The tip handler takes no point, so the pointer has to be placed before it is called. The
    // result tells whether there is a tip to show.
    bool TipAt(ChartPoint point)
    {
        tvplatform::SetPointerPosition(m_chartWindow, point.x, point.y);
        return View().OnToolTipNeedText(View().ToolTip());
    }
    // For a 16-pixel square from 10 to 26 this gives (10 + 26) / 2 = 18, which is pixel 8 of the
    // icon. The painting test relies on that when it compares with the icon's pixel (8, 8).
    static ChartPoint Centre(const ChartRect& r) { return {(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }
    // The view's marks over a white client area.
    tvplatform::Bitmap Paint()
    {
        tvplatform::Bitmap picture(800, 600);
        picture.Fill(0xFFFFFF);
        tvplatform::DeviceContext dc(picture);
        View().PaintOverChart(dc, {0, 0, 800, 600});
        return picture;
    }
};

TEST_F(ChartViewOverlayTest, BoxTipsNameTheTaskKindAndItsFields)
{
    MakeView({1, 2, 2});
    struct SCase { TaskKey key; const char* title; const char* start; };
    const SCase cases[] = {
        {1, "Summary Task", "ID: 1    WBS: 1\nName: T1\n\nDuration: "},
        {2, "Task", "ID: 2    WBS: 1.1\nName: T2\n\nDuration: "},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.title);
        ASSERT_TRUE(TipAt(CentreOf(ItemOfKey(c.key))));
        EXPECT_EQ(View().ToolTip().GetTitle(), c.title);
        // rfind with position 0 can match only at the start, so this is a prefix test; the
        // duration's value is left open.
        EXPECT_EQ(View().ToolTip().GetText().rfind(c.start, 0), 0u) << View().ToolTip().GetText();
        // For a box the tip carries the task's row; for an indicator it carries the negated kind,
        // so the sign tells the two apart.
        EXPECT_EQ(View().ToolTip().GetTaskIndex(), Records().FindRowOfTaskKey(c.key));
    }
    // Off the boxes: no tip.
    EXPECT_FALSE(TipAt({1, 1}));
}

TEST_F(ChartViewOverlayTest, IndicatorTipsCutLongNotesAndDescribeLinks)
{
    MakeView({1, 2, 2});
    ShowIndicators();
    struct SCase { const char* name; int field; std::string value; const char* title; std::string text; };
    // Sixty characters is the longest note shown whole. In the third case 59 letters and two
    // two-byte characters make 61 characters in 63 bytes: the cut keeps the first two-byte
    // character entire and drops the second.
    const std::string sixty(60, 'n');
    const SCase cases[] = {
        {"notes of 60 whole", FID_NOTES, sixty, "Notes", sixty},
        {"notes of 61 cut", FID_NOTES, sixty + "X", "Notes", sixty + "..."},
        {"characters, not bytes", FID_NOTES, std::string(59, 'n') + "\xC3\xA9\xC3\xA9", "Notes",
         std::string(59, 'n') + "\xC3\xA9..."},
        {"hyperlink", FID_HYPERLINK_HREF, "https://example.org/x", "Hyperlink", "Links to "},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Both fields are emptied first, otherwise the square of an earlier case would remain and
        // the count of one would fail.
        SetTaskText(3, FID_NOTES, "");
        SetTaskText(3, FID_HYPERLINK_HREF, "");
        SetTaskText(3, c.field, c.value);
        const auto squares = Squares(3);
        ASSERT_EQ(squares.size(), 1u);
        ASSERT_TRUE(TipAt(Centre(squares[0].rect)));
        EXPECT_EQ(View().ToolTip().GetTitle(), c.title);
        EXPECT_EQ(View().ToolTip().GetText().rfind(c.text, 0), 0u) << View().ToolTip().GetText();
        EXPECT_EQ(View().ToolTip().GetTaskIndex(), -squares[0].kind);
    }
}

TEST_F(ChartViewOverlayTest, PaintDrawsIconsAndTheCurrentBoxFrame)
{
    MakeView({1, 2, 2});
    ShowIndicators();
    SetTaskText(2, FID_NOTES, "Remember");
    const auto squares = Squares(2);
    ASSERT_EQ(squares.size(), 1u);
    EXPECT_EQ(squares[0].icon, 407);
    // The current box's frame is drawn over the icons: another box is current.
    Chart().SelectItem(ItemOfKey(3));
    ChartRect box;
    ASSERT_TRUE(Chart().GetItemRect(-1, ItemOfKey(3), box));

    tvplatform::Bitmap picture = Paint();
    const ChartPoint iconCentre = Centre(squares[0].rect);
    const tvplatform::Bitmap* icon = IndicatorIcon(407);
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(picture.PixelAt(iconCentre.x, iconCentre.y), icon->PixelAt(8, 8));
    // The red frame 4 pixels outside the current box, its right line one further.
    const int middleY = (box.top + box.bottom) / 2;
    // Red sits in the low byte of a colour, so 0x0000FF is red and not blue. Six pixels out the
    // white background must show again, which keeps the frame thin.
    EXPECT_EQ(picture.PixelAt(box.left - 4, middleY), 0x0000FFu);
    EXPECT_EQ(picture.PixelAt(box.right + 4, middleY), 0x0000FFu);
    EXPECT_EQ(picture.PixelAt(box.left - 6, middleY), 0xFFFFFFu);

    // Below 40 % no icon is drawn or hit.
    View().ApplyZoom(0, 39);
    // 39 is the first percentage under the limit. The old icon centre is then hit-tested as well,
    // so drawing and hitting must stop together.
    const auto small = Squares(2);
    EXPECT_TRUE(small.empty());
    int kind = 0;
    EXPECT_EQ(View().HitTestIndicator(iconCentre, kind), -1);
}

TEST_F(ChartViewOverlayTest, TheIconsAreDistinctSixteenPixelSquares)
{
    for (int number = 403; number <= 407; ++number) {
        SCOPED_TRACE(number);
        const tvplatform::Bitmap* icon = IndicatorIcon(number);
        ASSERT_NE(icon, nullptr);
        EXPECT_EQ(icon->Width(), 16);
        EXPECT_EQ(icon->Height(), 16);
        // Counts the fully opaque pixels among the 256, so that a blank or nearly transparent
        // picture fails.
        int opaque = 0;
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x)
                opaque += icon->AlphaAt(x, y) == 255 ? 1 : 0;
        EXPECT_GT(opaque, 40);
    }
    EXPECT_NE(IndicatorIcon(405)->PixelAt(8, 3), IndicatorIcon(406)->PixelAt(8, 3));
    // The numbers just outside 403 to 407 have no icon and give null, which callers must expect.
    EXPECT_EQ(IndicatorIcon(402), nullptr);
    EXPECT_EQ(IndicatorIcon(408), nullptr);
}

} // namespace
