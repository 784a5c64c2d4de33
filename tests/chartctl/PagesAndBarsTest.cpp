#include "ChartFixture.h"

#include "graphics/Bitmap.h"
#include "platform/MemoryStream.h"
#include "support/TestSupport.h"

using namespace vandrel;
using tvplatform::PointI;
using tvplatform::RectI;

namespace {

void SetPages(ChartFixture& f, tvplatform::WindowHandle chart, int twips, int align, int pageFlag)
{
    ChartPageGridRecord pages;
    pages.mask = CCPF_SIZES | CCPF_ALIGN;
    pages.firstWidth = pages.middleWidth = pages.lastWidth = twips;
    pages.firstHeight = pages.middleHeight = pages.lastHeight = twips;
    pages.horzAlign = pages.vertAlign = align;
    pages.pageFlag = pageFlag;
    pages.breakPenStyle = 0;
    pages.breakColor = 0x0000FF;
    tvplatform::SendWindowMessage(chart, CCM_SETPAGEGRID, 0, reinterpret_cast<tvplatform::LParam>(&pages));
    (void)f;
}

} // namespace

TEST_F(ChartFixture, ChartIsWidenedToWholePagesAndCentred)
{
    SetPages(*this, m_chart, 1440, 1, 0);  // one inch: 144 units
    ChartPageGridRecord read;
    read.mask = CCPF_SIZES | CCPF_ALIGN;
    Send(CCM_GETPAGEGRID, 0, &read);
    EXPECT_EQ(read.middleWidth, 1440);
    EXPECT_EQ(read.horzAlign, 1);
    CTreeChartWnd& wnd = Window();
    wnd.SetExtent(RectI{0, 0, 360, 100});  // two and a half pages wide
    wnd.FitWholePages();
    EXPECT_EQ(wnd.m_extent, (RectI{-36, -22, 396, 122}));
}

TEST_F(ChartFixture, BoxesMoveOffVerticalPageBreaks)
{
    SetPages(*this, m_chart, 1440 * 3, 0, 1);  // pages three inches wide
    ChartItemHandle root = Insert(CCI_ROOT, "Root");
    for (int i = 0; i < 12; ++i) {
        std::string text = "Task number " + std::to_string(i);
        Insert(root, text.c_str());
    }
    Send(CCM_UPDATE, CCU_MEASUREALL | CCU_RELAYOUT, 0);
    CTreeChartWnd& wnd = Window();
    int page = 432, g = 14;
    RectI extent = wnd.m_extent;
    int breaks = 0;
    for (CTreeItem* item = wnd.FirstDisplayed(); item; item = wnd.NextDisplayed(item)) {
        RectI b = item->BoundsWithOutline(wnd.m_styles);
        if (b.Width() >= page - g)
            continue;
        for (int x = extent.left + page; x < extent.right; x += page) {
            EXPECT_FALSE(b.left < x && x < b.right) << item->m_text << " crosses " << x;
            if (b.left >= x && b.left < x + g + 1)
                ++breaks;
        }
    }
    EXPECT_GT(breaks, 0);  // some box was moved to just past a break
    EXPECT_EQ(extent.Width() % page, 0);  // fitted to whole pages as well
}

TEST_F(ChartFixture, BarHitTestingAndRectangles)
{
    Send(CCM_SETZOOM, 0, 100);
    Window().SetExtent(RectI{0, 0, 1000, 1000});
    ChartBarRecord bar;
    bar.rowId = 7;
    bar.index = 0;
    bar.rect = {100, 100, 150, 120};
    Send(CCM_ADDBAR, 0, &bar);
    bar.index = 1;
    bar.rect = {200, 100, 260, 120};
    Send(CCM_ADDBAR, 0, &bar);
    struct Case
    {
        const char* name;
        PointI chart;
        int result;
        int part;
    };
    const Case cases[] = {
        {"3 units left of the bar", {97, 110}, 7, 1},
        {"inside", {120, 110}, 7, 0},
        {"right of the bar", {153, 110}, 7, 2},
        {"nothing", {175, 300}, -1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ChartPoint p{c.chart.x, c.chart.y};
        Send(CCM_CHARTTOCLIENT, 0, &p);
        ChartBarHitRecord hit;
        hit.x = p.x;
        hit.y = p.y;
        EXPECT_EQ(Send(CCM_HITTESTBAR, 0, &hit), c.result);
        EXPECT_EQ(hit.part, c.part);
        EXPECT_EQ(hit.rowId, c.result);
    }
    ChartBarHitRecord all;
    all.rowId = 7;
    all.index = -2;
    EXPECT_EQ(Send(CCM_GETBARRECT, 0, &all), 7);
    EXPECT_EQ(all.rect.left, 100);
    EXPECT_EQ(all.rect.right, 260);
    ChartBarHitRecord none;
    none.rowId = 8;
    none.index = -2;
    EXPECT_EQ(Send(CCM_GETBARRECT, 0, &none), -1);
    EXPECT_EQ(none.rect.right - none.rect.left, 0);
    ChartBarHitRecord missing;
    missing.rowId = 7;
    missing.index = 5;
    EXPECT_EQ(Send(CCM_GETBARRECT, 0, &missing), -1);
    EXPECT_EQ(missing.part, -1);
}

TEST_F(ChartFixture, DrawChartInBlackAndWhiteLeavesTheScreenInColour)
{
    ChartItemHandle root = Insert(CCI_ROOT, "Root");
    ChartBorderRecord border;
    border.mask = CCBF_BKCOLOR;
    border.backColor = 0x20C0F0;
    Send(CCM_SETITEMBORDER, root, &border);
    Send(CCM_UPDATE, CCU_MEASUREALL | CCU_RELAYOUT, 0);
    RectI box = Window().ItemFromHandle(root)->m_boxRect;
    auto draw = [&](int mode) {
        tvplatform::Bitmap picture(box.Width() + 40, box.Height() + 40);
        picture.Fill(0x123456);
        tvplatform::DeviceContext dc(picture);
        dc.SetWindowOrg(box.left - 20, box.top - 20);
        ChartDrawRecord record;
        record.dc = &dc;
        record.rect = {box.left - 20, box.top - 20, box.right + 20, box.bottom + 20};
        record.colorMode = mode;
        Send(CCM_DRAWCHART, 0, &record);
        return picture.PixelAt(23, 23);
    };
    EXPECT_EQ(draw(1), 0xFFFFFFu);  // a background colour in black and white
    EXPECT_EQ(draw(0), 0x20C0F0u);
    EXPECT_EQ(Window().m_styles.m_colors.m_colorMode, 0);
}

TEST_F(ChartFixture, PicturesAreStoredAsPngAndAppended)
{
    tvtest::TempDir dir;
    tvplatform::Bitmap source(60, 30);
    source.Fill(0x00FF00);
    std::string file = (dir / "p.png").string();
    ASSERT_TRUE(source.SavePng(file));
    tvplatform::MemoryStream stream;
    ChartPictureRecord record;
    record.fileName = file.c_str();
    record.stream = &stream;
    ASSERT_EQ(Send(CCM_PICTURE, 0, &record), 1);
    EXPECT_EQ(record.width, 90);  // 60 pixels at 96 dpi in 144 units per inch
    EXPECT_EQ(record.height, 45);
    EXPECT_EQ(stream.Bytes().compare(0, 4, "\x89PNG"), 0);
    EXPECT_TRUE(Window().m_pictures.empty());
    ChartPictureRecord read;
    read.stream = &stream;
    ASSERT_EQ(Send(CCM_PICTURE, 1, &read), 1);
    ASSERT_EQ(Window().m_pictures.size(), 1u);
    EXPECT_EQ(Window().m_pictures[0]->PixelAt(5, 5), 0x00FF00u);
    ChartPictureRecord fromBitmap;
    fromBitmap.bitmap = &source;
    tvplatform::MemoryStream second;
    fromBitmap.stream = &second;
    EXPECT_EQ(Send(CCM_PICTURE, 0, &fromBitmap), 1);
    ChartPictureRecord missing;
    std::string none = (dir / "none.png").string();
    missing.fileName = none.c_str();
    missing.stream = &second;
    EXPECT_EQ(Send(CCM_PICTURE, 0, &missing), 0);
    Send(CCM_PICTURE, 4, 0);
    EXPECT_TRUE(Window().m_pictures.empty());
}
