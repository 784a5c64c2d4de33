/*
 * Creates the windows, chart and records that view-style tests share, drives a style into the
 * chart and reads its items back. A test calls MakeProject first, because StartStyle and Build
 * pass on the document created there; StartStyle gives the style its new-view state, and Build
 * then fills the chart from the records.
 */
#include "ViewsFixture.h"

#include <algorithm>

namespace {
tvplatform::LResult PlainProcedure(tvplatform::WindowHandle, unsigned, tvplatform::WParam, tvplatform::LParam)
{
    return 0;
}
} // namespace

tvplatform::WindowHandle CreatePlainWindow()
{
    tvplatform::RegisterWindowClass({"ViewsTestMain", 0, PlainProcedure});
    return tvplatform::CreateWindowOfClass("ViewsTestMain", 0, 0);
}

void ViewsTest::SetUp()
{
    // Comes before the chart window is created, which needs the library's window class.
    VandrelEntry();
    m_main = CreatePlainWindow();
    m_ui.mainWindow = m_main;
    m_chart.Attach(tvplatform::CreateWindowOfClass(kChartWindowClass, m_main, 59648, 800, 600));
    ASSERT_NE(m_chart.GetSafeHwnd(), 0u);
}

void ViewsTest::TearDown()
{
    // The chart goes before its parent window.
    tvplatform::DestroyWindowHandle(m_chart.GetSafeHwnd());
    tvplatform::DestroyWindowHandle(m_main);
}

CProjectRecords& ViewsTest::MakeProject(const std::vector<int>& levels)
{
    CProjectRecords& records = MakeOutline(levels);
    // Index 0 is the project summary task, named separately below, so names match indexes: index 3
    // is "T3".
    for (int i = 1; i < records.TaskList().GetTaskCount(); ++i)
        records.GetTaskDataAt(i)->SetText(FID_NAME, "T" + std::to_string(i));
    records.GetTaskDataAt(0)->SetText(FID_NAME, "Project");
    records.RecomputeSummaryFlags();
    m_document = std::make_unique<CChartDocument>(records);
    return records;
}

void ViewsTest::StartStyle(CWBSViewStyle& style)
{
    style.InitNewView(0, 0);
    style.ApplyToChart(m_chart, m_document.get(), false);
}

void ViewsTest::Build(CWBSViewStyle& style)
{
    style.ApplyToChart(m_chart, m_document.get(), false);
    style.BuildChartItems(*m_document, m_chart);
    m_chart.Update(CCU_MEASUREALL | CCU_RELAYOUT);
}

std::string ViewsTest::ItemText(ChartItemHandle item) const
{
    const ChartItemRecord record = ItemRecord(item, CCIF_TEXT);
    return record.text ? std::string(record.text) : std::string();
}

ChartItemRecord ViewsTest::ItemRecord(ChartItemHandle item, std::uint32_t mask) const
{
    ChartItemRecord record;
    record.mask = mask;
    record.item = item;
    m_chart.Send(CCM_GETITEM, 0, &record);
    return record;
}

bool HasColourIn(const tvplatform::Bitmap& picture, tvplatform::ColorValue colour, int left, int top, int right,
                 int bottom)
{
    // The right and bottom edges are exclusive, and a rectangle wholly outside the picture visits
    // no pixel and gives false.
    for (int y = std::max(0, top); y < std::min(bottom, picture.Height()); ++y)
        for (int x = std::max(0, left); x < std::min(right, picture.Width()); ++x)
            if (picture.PixelAt(x, y) == colour)
                return true;
    return false;
}
