/*
 * Checks the two kinds of legend a Gantt style can draw: the field legend, which shows one sample
 * bar with its text fields, and the bar legend, which lists style categories with a sample beside
 * each label. The tests build a small project through the fixture, set up a style with StartGantt,
 * and compare rectangles, pixels and category lists with values worked out in the test. Where text
 * is involved, the expected layout starts from measured label sizes, so it follows the font in
 * use. Two tests then turn m_ganttchart off on the same style to pin down the results without a
 * chart.
 */
#include "ViewsFixture.h"

#include "graphics/Bitmap.h"
#include "graphics/DeviceContext.h"
#include "records/TaskData.h"
#include "support/TestSupport.h"
#include "viewstyles/LegendChart.h"
#include "viewstyles/StyleLegend.h"
#include "viewstyles/TaskSheetViewStyle.h"

#include <gtest/gtest.h>

namespace {

class GanttLegendTest : public ViewsTest
{
protected:
    // A Gantt style of a new view.
    static void StartGantt(CTaskSheetViewStyle& style)
    {
        // The flag goes first because InitNewView fills in defaults according to the kind of view.
        style.m_ganttchart = 1;
        style.InitNewView(0, 0);
    }
    ChartBarHitRecord SampleBar() const
    {
        ChartBarHitRecord bar;
        bar.rowId = 0;
        bar.index = 0;
        // EXPECT and not ASSERT, because gtest allows ASSERT only in functions that return void.
        // After a failure the caller still receives the record.
        EXPECT_EQ(m_chart.Send(CCM_GETBARRECT, 0, &bar), 0);
        return bar;
    }
};

TEST_F(GanttLegendTest, SampleBarFillsTheBoxOfItsKind)
{
    MakeProject({1});
    CTaskSheetViewStyle style;
    StartGantt(style);
    struct SCase
    {
        int kind;
        bool zeroWidth;
    };
    for (const SCase c : {SCase{0, false}, SCase{1, false}, SCase{2, true}}) {
        SCOPED_TRACE(c.kind);
        const ChartItemHandle root = PrepareLegendChart(nullptr, style.GetFieldGrid(c.kind), m_chart, &Document());
        // Measuring and layout come before the sample is added and the rectangles are read. All
        // three rounds share m_chart, so each one prepares it again for its own kind.
        m_chart.Update(CCU_MEASUREALLDC | CCU_RELAYOUT);
        style.AddLegendSampleBar(m_chart, c.kind);
        ChartRect box;
        ASSERT_TRUE(m_chart.GetItemRect(-6, root, box));
        const ChartBarHitRecord bar = SampleBar();
        EXPECT_EQ(bar.rect.left, box.left);
        EXPECT_EQ(bar.rect.right, box.right);
        // The bar matches its box edge to edge across, but its height stays at 18 even where the
        // box is taller.
        EXPECT_EQ(bar.rect.bottom - bar.rect.top, 18);
        EXPECT_GE(box.bottom - box.top, 18);
        if (c.zeroWidth)
            EXPECT_EQ(box.right, box.left);
        else
            EXPECT_GE(box.right - box.left, 72);
    }
}

TEST_F(GanttLegendTest, FieldLegendsMeasureRenderAndDraw)
{
    MakeProject({1});
    CTaskSheetViewStyle style;
    StartGantt(style);
    // The milestone legend: a zero-width sample with a black diamond at its end.
    tvplatform::Bitmap drawn;
    ASSERT_TRUE(style.RenderFieldLegendBitmap(m_drawing, 2, drawn, 0xFFFFFF, 100, 0, &Document()));
    EXPECT_TRUE(HasColourIn(drawn, 0x000000, 0, 0, drawn.Width(), drawn.Height()));

    // The task bars' text fields: the name to the right of the bar, its title in the legend.
    style.GetFieldGrid(1).CellAt(0, 4).m_field = FID_NAME;
    SCanvas canvas;
    // The rectangle starts away from the origin, so the zeros checked below show that measuring
    // sets left and top itself.
    ChartRect measured{5, 5, 5, 5};
    ASSERT_TRUE(style.MeasureFieldLegend(m_drawing, *canvas.dc, 1, "", measured, &Document(), 96, nullptr));
    EXPECT_EQ(measured.left, 0);
    EXPECT_EQ(measured.top, 0);
    // 72 * 96 / 144 gives 48. This is a lower bound, since the titles may widen the legend.
    EXPECT_GE(measured.right, 72 * 96 / 144);
    style.DrawFieldLegend(m_drawing, 1, "", ChartRect{0, 0, 600, 300}, *canvas.dc, 0, 0, &Document(), 96, nullptr);
    EXPECT_TRUE(HasColourIn(canvas.bitmap, 0x000000, 0, 0, 600, 300)) << "the titles and the sample's frame";

    // A kind outside 0-2 is an internal error; a style without a chart draws nothing.
    {
        // The capture lives in its own block, so the count covers this one call.
        tvtest::LogCapture log;
        style.MeasureFieldLegend(m_drawing, *canvas.dc, 3, "", measured, &Document(), 96, nullptr);
        EXPECT_EQ(log.Count(), 1);
    }
    style.m_ganttchart = 0;
    // A fresh canvas is needed, because the earlier one already holds black pixels from the legend
    // drawn above.
    SCanvas empty;
    // Without a chart the rectangle keeps its size and moves to the origin: 50 - 10 = 40 wide and
    // 70 - 20 = 50 high. The call still returns true, as having nothing to draw counts as success.
    measured = ChartRect{10, 20, 50, 70};
    EXPECT_TRUE(style.MeasureFieldLegend(m_drawing, *empty.dc, 1, "", measured, &Document(), 96, nullptr));
    EXPECT_EQ(std::vector<int>({measured.left, measured.top, measured.right, measured.bottom}),
              std::vector<int>({0, 0, 40, 50}));
    EXPECT_TRUE(style.RenderFieldLegendBitmap(m_drawing, 1, drawn, 0xFFFFFF, 100, 0, &Document()));
    style.DrawFieldLegend(m_drawing, 1, "", ChartRect{0, 0, 600, 300}, *empty.dc, 0, 0, &Document(), 96, nullptr);
    EXPECT_FALSE(HasColourIn(empty.bitmap, 0x000000, 0, 0, 600, 300));
}

TEST_F(GanttLegendTest, CategoriesOfTheBarPolicyInUse)
{
    CProjectRecords& records = MakeProject({1, 1});
    records.GetTaskDataAt(2)->SetFlag(FID_MILESTONE, 1);
    // The style keys are refreshed after the milestone flag is set, so that the categories read
    // below take it into account. Rows 1 and 2 are the two tasks.
    for (int row = 0; row < 3; ++row)
        records.UpdateRowStyleKey(row);
    CTaskSheetViewStyle style;
    StartGantt(style);
    // Leaves row 0 out, so that the categories in use are those of rows 1 and 2.
    style.SetShowProjectSummary(false);
    const int task = records.Rows().GetRowTask(1)->GetStyleCategory(0);
    const int milestone = records.Rows().GetRowTask(2)->GetStyleCategory(0);
    // The two-entry list expected below makes sense only if the rows fall into different
    // categories.
    ASSERT_NE(task, milestone);
    auto extra = std::make_unique<CGanttFlexBarStyle>();
    extra->m_name = "Baseline";
    style.m_flexBars.push_back(std::move(extra));

    std::vector<std::uint16_t> entries;
    // With no document the list holds every category the style has. Extra bars follow as 1000 plus
    // their index, so the single one here is 1000.
    style.CollectLegendCategories(entries, nullptr);
    EXPECT_EQ(entries, (std::vector<std::uint16_t>{0, 1, 2, 3, 4, 5, 6, 1000})) << "every category, every extra bar";
    style.CollectLegendCategories(entries, &Document());
    // Entries come in ascending order, whichever of the two categories has the lower number.
    std::vector<std::uint16_t> inUse{static_cast<std::uint16_t>(std::min(task, milestone)),
                                     static_cast<std::uint16_t>(std::max(task, milestone))};
    EXPECT_EQ(entries, inUse) << "the extra bar was not drawn";
    // The mark is set by hand in place of drawing the chart. Without it an extra bar is left out
    // when a document is given.
    style.m_flexBars[0]->m_inUse = 1;
    style.CollectLegendCategories(entries, &Document());
    EXPECT_EQ(entries.back(), 1000);
    EXPECT_EQ(style.GetLegendLabel(1000, &Document()), "Baseline");
    // 1001 would be a second extra bar. An index past the list yields an empty label.
    EXPECT_EQ(style.GetLegendLabel(1001, &Document()), "");
    // A category marked "removefromlegend" is never listed.
    style.GetBarStyle(milestone).m_removeFromLegend = 1;
    style.m_flexBars[0]->m_bar.m_removeFromLegend = 1;
    // Passing no document would list everything, so a missing entry here is due to its mark alone.
    style.CollectLegendCategories(entries, nullptr);
    EXPECT_EQ(std::count(entries.begin(), entries.end(), milestone), 0);
    EXPECT_EQ(std::count(entries.begin(), entries.end(), 1000), 0);
}

TEST_F(GanttLegendTest, BarLegendSizeAndCells)
{
    MakeProject({1});
    CTaskSheetViewStyle style;
    StartGantt(style);
    // The width is a gap of 96 / 20 = 4, the text's 80, a sample of 48 and margins of 9 + 19,
    // together 160. A row is 4 + 16 = 20 high, and 60 equals three such rows.
    const ChartRect size = CTaskSheetViewStyle::StyleLegendSize(96, 80, 16);
    EXPECT_EQ(std::vector<int>({size.left, size.top, size.right, size.bottom}), std::vector<int>({0, 0, 160, 60}));
    // With three rows to a column, entry 5 lies in column 5 / 3 = 1 and row 5 % 3 = 2. So x is 10
    // plus the first column's 100, and y is 2 * 20.
    const ChartPoint origin = LegendEntryOrigin(5, {100, 120}, 3, 20, 10, 0);
    EXPECT_EQ(origin.x, 110);
    EXPECT_EQ(origin.y, 40);

    SCanvas canvas;
    ChartRect rect;
    ASSERT_TRUE(style.LayoutStyleLegend(m_drawing, *canvas.dc, false, "", rect, &Document(), 96, nullptr, true));
    std::vector<std::uint16_t> entries;
    style.CollectLegendCategories(entries, nullptr);
    std::vector<int> widths;
    const tvplatform::SizeI text =
        style.MeasureLegendLabels(m_drawing, widths, &Document(), *canvas.dc, entries, 96, nullptr);
    // Repeats the layout from its parts: collect the entries, measure their labels, turn the text
    // size into a legend size.
    const ChartRect expected = CTaskSheetViewStyle::StyleLegendSize(96, text.cx, text.cy);
    EXPECT_EQ(rect.right, expected.right);
    EXPECT_EQ(rect.bottom, expected.bottom);
    style.m_ganttchart = 0;
    // Here a style without a chart returns false, unlike MeasureFieldLegend, which returns true.
    EXPECT_FALSE(style.LayoutStyleLegend(m_drawing, *canvas.dc, false, "", rect, &Document(), 96, nullptr, true));
}

TEST_F(GanttLegendTest, BarLegendDrawsEachSampleInItsCell)
{
    CProjectRecords& records = MakeProject({1});
    records.UpdateRowStyleKey(1);
    CTaskSheetViewStyle style;
    StartGantt(style);
    style.SetShowProjectSummary(false);
    const int category = records.Rows().GetRowTask(1)->GetStyleCategory(0);
    CGanttBarStyle& bar = style.GetBarStyle(category);
    // The colour serves as a marker: the searches below expect it nowhere outside the sample's
    // cell.
    bar.m_color = 0x0000FF;
    bar.m_style = 0; // solid
    bar.m_width = 0;
    bar.m_align = 1;
    SCanvas canvas;
    style.RenderForPrint(m_drawing, false, "", ChartRect{0, 0, 600, 300}, *canvas.dc, 0, 0, &Document(), 96, nullptr,
                         false);
    std::vector<std::uint16_t> entries;
    style.CollectLegendCategories(entries, &Document());
    // The geometry below holds for a single entry, which means one column and one row.
    ASSERT_EQ(entries, (std::vector<std::uint16_t>{static_cast<std::uint16_t>(category)}));
    std::vector<int> widths;
    const tvplatform::SizeI text =
        style.MeasureLegendLabels(m_drawing, widths, &Document(), *canvas.dc, entries, 96, nullptr);
    const int gap = 96 / 20, rowHeight = gap + text.cy;
    const int columnWidth = gap + text.cx + 48 + (9 + 19);
    // The sample is 48 wide and ends 19 plus the gap before the column's right edge. With a text
    // width of 80 the column is 160 wide, x2 is 137, x1 is 89, and the pixel read is at 113.
    const int x2 = columnWidth - 19 - gap, x1 = x2 - 48;
    EXPECT_EQ(canvas.bitmap.PixelAt((x1 + x2) / 2, rowHeight / 2), 0x0000FFu);
    EXPECT_FALSE(HasColourIn(canvas.bitmap, 0x0000FF, columnWidth, 0, 600, 300)) << "one column";
    EXPECT_FALSE(HasColourIn(canvas.bitmap, 0x0000FF, 0, rowHeight, 600, 300)) << "one row";


    // Lower than one row: nothing at all.
    SCanvas low;
    style.RenderForPrint(m_drawing, false, "", ChartRect{0, 0, 600, rowHeight - 1}, *low.dc, 0, 0, &Document(), 96,
                         nullptr, false);
    // Reads every third pixel each way, 200 by 100 reads, and stops at the first that is not
    // white.
    for (int y = 0; y < 300; y += 3)
        for (int x = 0; x < 600; x += 3)
            ASSERT_EQ(low.bitmap.PixelAt(x, y), 0xFFFFFFu);
}

TEST_F(GanttLegendTest, SwimlaneHeaderStylesGoToTheLaneCategories)
{
    CTaskSheetViewStyle style;
    std::vector<CSheetCellStyle> styles(CTaskSheetViewStyle::kSwimlaneHeaderCount);
    // Each style's colour encodes its place in the list, so the category it lands in can be told
    // from the colour: 0x010000 is the first style and 0x150000 the twenty-first.
    for (std::size_t k = 0; k < styles.size(); ++k)
        styles[k].m_fillColor = static_cast<COLORREF>(0x010000 * (k + 1));
    // Category 39 lies between lane categories but is not one of them: the third style goes to 40.
    // Its colour is saved beforehand to show that it is skipped.
    const COLORREF untouched = style.m_cellStyles[39].m_fillColor;
    style.SetSwimlaneHeaderStyles(styles);
    EXPECT_EQ(style.m_cellStyles[37].m_fillColor, 0x010000u);
    EXPECT_EQ(style.m_cellStyles[38].m_fillColor, 0x020000u);
    EXPECT_EQ(style.m_cellStyles[40].m_fillColor, 0x030000u);
    EXPECT_EQ(style.m_cellStyles[76].m_fillColor, 0x150000u);
    EXPECT_EQ(style.m_cellStyles[39].m_fillColor, untouched);
    // Capturing starts after the valid call, so the one message belongs to the list of the wrong
    // length.
    tvtest::LogCapture log;
    styles.resize(3);
    style.SetSwimlaneHeaderStyles(styles);
    EXPECT_EQ(log.Count(), 1);
}

} // namespace
