/*
 * Drives a chart window through its messages and checks what it paints, what it answers and where
 * its items stand. The first test prints to a bitmap and reads pixels, the second sends options
 * and grid sizes and reads them back, and the third moves one item repeatedly. Layout and extent
 * are recalculated by CCM_UPDATE, so a test sends it before it reads positions or the extent.
 */
#include "ChartFixture.h"

#include "graphics/Bitmap.h"

#include <optional>

using namespace vandrel;
using tvplatform::RectI;

TEST_F(ChartFixture, PrintingAChartOfOnlyCalloutsUsesThePlainOutput)
{
    ChartItemHandle root = Insert(CCI_ROOT, "Root");
    ChartInsertRecord insert;
    insert.parent = root;
    insert.item.mask = CCIF_TEXT | CCIF_POSCATEGORY;
    insert.item.text = "Note";
    insert.item.poscategory = 2;
    auto callout = static_cast<ChartItemHandle>(Send(CCM_INSERTITEM, 0, &insert));
    Send(CCM_UPDATE, CCU_MEASUREALL | CCU_RELAYOUT, 0);
    ChartRect rect{0, 200, 200, 260};
    // This message takes the rectangle in wParam and the item in lParam. The callout is placed
    // after the relayout, and the CCU_EXTENT update below then brings the new place into the
    // extent that sizes the page.
    Send(CCM_SETITEMRECT, reinterpret_cast<tvplatform::WParam>(&rect), callout);
    ChartBorderRecord fill;
    fill.mask = CCBF_BKCOLOR;
    fill.backColor = 0x40C0C0;
    Send(CCM_SETITEMBORDER, callout, &fill);
    Send(CCM_SETITEMBORDER, root, &fill);
    Send(CCM_UPDATE, CCU_EXTENT, 0);
    ChartRect e;
    Send(CCM_GETEXTENT, 0, &e);
    tvplatform::Bitmap page(e.right - e.left, e.bottom - e.top);
    page.Fill(0xFFFFFF);
    {
        tvplatform::DeviceContext dc(page);
        dc.SetPrinting(true);
        // Chart point (e.left, e.top) becomes pixel (0, 0), so the pixel checks below subtract
        // e.left and e.top from chart coordinates.
        dc.SetWindowOrg(e.left, e.top);
        ChartDrawRecord draw;
        draw.dc = &dc;
        draw.rect = e;
        Send(CCM_DRAWCHART, 0, &draw);
    }
    // Three units in from the corner is past a thin outline and well away from a centred text.
    RectI box = Window().ItemFromHandle(root)->m_boxRect;
    EXPECT_EQ(page.PixelAt(box.left + 3 - e.left, box.top + 3 - e.top), 0x40C0C0u);  // the root's fill
    EXPECT_EQ(page.PixelAt(100 - e.left, 230 - e.top + 10), 0x40C0C0u);             // the callout
}

TEST_F(ChartFixture, OptionsAndGridSizesRoundTrip)
{
    ChartOptionsRecord set;
    set.mask = CCOF_BKCOLOR | CCOF_MARGINS | CCOF_CENTER;
    set.backColor = 0xEEDDCC;
    set.marginX = 10;
    set.marginY = 20;
    set.centre = 1;
    Send(CCM_SETOPTIONS, 0, &set);
    ChartOptionsRecord get;
    Send(CCM_GETOPTIONS, 0, &get);
    EXPECT_EQ(get.backColor, 0xEEDDCCu);
    EXPECT_EQ(get.marginX, 10);
    EXPECT_EQ(get.marginY, 20);
    EXPECT_EQ(get.centre, 1);
    // The background colour option also becomes the colour that kColorDefault1 stands for, so both
    // have to change together.
    EXPECT_EQ(Window().m_styles.m_colors.m_defaultColor1, 0xEEDDCCu);
    // The grid item has no natural sizes yet: any other count is refused.
    std::int32_t rows[2] = {5, 6};
    ChartGridSizesRecord sizes{2, 0, rows, nullptr};
    EXPECT_EQ(Send(CCM_GETGRIDSIZES, 0, &sizes), 0);
    EXPECT_EQ(Send(CCM_SETGRIDSIZES, 0, &sizes), 0);
    // Zero rows and zero columns match the missing natural sizes, so this call succeeds where two
    // rows were refused.
    ChartGridSizesRecord empty{0, 0, nullptr, nullptr};
    EXPECT_EQ(Send(CCM_GETGRIDSIZES, 0, &empty), 1);
    ChartGridCellRecord cell{10, 10, -1, -1};
    EXPECT_EQ(Send(CCM_GRIDCELLFROMPOINT, 0, &cell), 0);  // tree mode
}

TEST_F(ChartFixture, PlacingAnItemAgainKeepsItsBranchOnIt)
{
    ChartItemHandle root = Insert(CCI_ROOT, "Root");
    ChartItemHandle item = Insert(root, "A box placed by its caller");
    Send(CCM_UPDATE, CCU_MEASUREALL | CCU_RELAYOUT, 0);
    // A reference, so each pass of the loop reads the item's current rectangles. The item is
    // neither deleted nor inserted again while it is in use.
    const CTreeItem& placed = *Window().ItemFromHandle(item);
    auto extent = [&] {
        // The extent is recalculated before it is read, since it would otherwise still describe
        // the previous place.
        Send(CCM_UPDATE, CCU_EXTENT, 0);
        ChartRect e;
        Send(CCM_GETEXTENT, 0, &e);
        return RectI{e.left, e.top, e.right, e.bottom};
    };
    // Each place is where the box's corner goes; the branch and band keep their offset from the
    // box, and a place taken again gives the extent it gave the first time.
    struct Case
    {
        const char* name;
        ChartRect rect;
    };
    const Case cases[] = {
        {"first place", {3000, 2000, 3400, 2060}},
        {"the same place again", {3000, 2000, 3400, 2060}},
        {"further right and down", {5000, 4000, 5400, 4060}},
        {"narrower, back left", {1000, 2000, 1200, 2060}},
        {"the first place once more", {3000, 2000, 3400, 2060}},
    };
    RectI firstExtent;
    std::optional<tvplatform::PointI> branchOffset, bandOffset;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ChartRect rect = c.rect;
        ASSERT_EQ(Send(CCM_SETITEMRECT, reinterpret_cast<tvplatform::WParam>(&rect), item), 1);
        EXPECT_EQ(placed.m_boxRect.left, rect.left);
        EXPECT_EQ(placed.m_boxRect.top, rect.top);
        const tvplatform::PointI branch{placed.m_branchRect.left - placed.m_boxRect.left,
                                        placed.m_branchRect.top - placed.m_boxRect.top};
        const tvplatform::PointI band{placed.m_bandRect.left - placed.m_boxRect.left,
                                      placed.m_bandRect.top - placed.m_boxRect.top};
        // The first place supplies the reference offsets and extent, so its own comparisons hold
        // trivially and the later places do the real checking.
        if (!branchOffset) {
            branchOffset = branch;
            bandOffset = band;
            firstExtent = extent();
        }
        EXPECT_EQ(branch.x, branchOffset->x);
        EXPECT_EQ(branch.y, branchOffset->y);
        EXPECT_EQ(band.x, bandOffset->x);
        EXPECT_EQ(band.y, bandOffset->y);
        // The extent can only be compared where the corner is back at (3000, 2000): the first,
        // second and last cases.
        if (rect.left == cases[0].rect.left && rect.top == cases[0].rect.top) {
            EXPECT_EQ(extent(), firstExtent);
        }
    }
}
