/*
 * Builds a chart of 50 boxes through messages, draws it whole into a bitmap or a vector surface,
 * and samples pixels to see that each thing lies where the chart's rectangles say. Build must run
 * first, since it fills the handles and the extent that Draw and CheckPicture share. Draw maps
 * that extent onto the target, and CheckPicture turns chart units into pixels from the same
 * origin. The two tests differ only in the target: a PNG read back from disk, or a recording that
 * is replayed to PDF and rendered.
 */
#include "ChartFixture.h"

#include "graphics/VectorSurface.h"
#include "support/TestSupport.h"

#include <fstream>

using namespace vandrel;
using tvplatform::Bitmap;
using tvplatform::PointI;
using tvplatform::RectI;

namespace {

// The colours differ from each other and from white, so one sampled pixel tells what was drawn
// there.
constexpr ColorValue kBoxFill = 0xF0D8B0;
constexpr ColorValue kCalloutFill = 0x80FFFF;
constexpr ColorValue kLinkColour = 0x0000C0;
constexpr ColorValue kRegionColour = 0xD0F0D0;
constexpr ColorValue kBarColour = 0xC00000;
constexpr ColorValue kLineAbove = 0x00A000;

// A WBS-like chart of 50 boxes with links, background lines and regions, bars and two
// callouts, built through messages alone.
class ChartPictureFixture : public ChartFixture
{
protected:
    // Works in stages, because each needs the result of the one before: the tree is laid out to
    // learn its extent, bars and background are placed from that, callouts are added and laid out,
    // and only then do they get their rectangles.
    void Build()
    {
        m_root = Insert(CCI_ROOT, "Project");
        m_boxes.push_back(m_root);
        // Each phase is followed by its six tasks, so phase p sits at index 1 + 7p and its first
        // task at 2 + 7p. The total is 1 + 7 * 7 = 50, and the links below join indices 1, 8, 15
        // and 22, the first four phases.
        for (int p = 0; p < 7; ++p) {
            std::string name = "Phase " + std::to_string(p + 1);
            ChartItemHandle phase = Insert(m_root, name.c_str());
            m_boxes.push_back(phase);
            for (int t = 0; t < 6; ++t) {
                std::string task = "Task " + std::to_string(p + 1) + "." + std::to_string(t + 1);
                m_boxes.push_back(Insert(phase, task.c_str()));
            }
        }
        ASSERT_EQ(m_boxes.size(), 50u);
        for (ChartItemHandle box : m_boxes)
            SetFill(box, kBoxFill);
        // Links between neighbouring phases and from a task to a task of another phase.
        m_linked = {{m_boxes[1], m_boxes[8]}, {m_boxes[8], m_boxes[15]}, {m_boxes[15], m_boxes[22]}};
        for (auto [from, to] : m_linked) {
            ChartLinkRecord link;
            link.first = from;
            link.second = to;
            link.line.color = kLinkColour;
            link.line.width = 30;
            ASSERT_EQ(Send(CCM_ADDLINK, 0, &link), 1);
        }
        Send(CCM_UPDATE, CCU_MEASUREALL | CCU_RELAYOUT, 0);
        RectI tree = Window().m_extent;
        // Regions every 400 units, a line below the boxes and one above them.
        ChartBackgroundRegionRecord region{kRegionColour, tree.left + 10, tree.left + 60, 400};
        // The band runs from 10 to 60 units and repeats every 400, so its middle is at 35, where
        // CheckPicture samples.
        Send(CCM_ADDBKREGION, 0, &region);
        ChartBackgroundLineRecord below{0x808080, 0, 0, 0, (tree.top + tree.bottom) / 2};
        Send(CCM_ADDBKLINE, 0, &below);
        // Kept because checks near this line must avoid its colour.
        m_lineAboveX = tree.left + 205;
        ChartBackgroundLineRecord above{kLineAbove, 0, 40, 0x3, m_lineAboveX};
        Send(CCM_ADDBKLINE, 0, &above);
        // Two bars under the tree.
        for (int i = 0; i < 2; ++i) {
            ChartBarRecord bar;
            bar.rowId = i;
            bar.index = 0;
            bar.color = kBarColour;
            // The bars span 100 to 300 and 400 to 600 units from the left edge and are 30 high.
            // The check samples the first one 15 below its top.
            bar.rect = {tree.left + 100 + 300 * i, tree.bottom + 40, tree.left + 300 + 300 * i, tree.bottom + 70};
            Send(CCM_ADDBAR, 0, &bar);
        }
        // Two callouts pointing at tasks, one under and one above the boxes.
        for (int i = 0; i < 2; ++i) {
            ChartInsertRecord insert;
            insert.parent = m_root;
            insert.item.mask = CCIF_TEXT | CCIF_POSCATEGORY | CCIF_PARAM | CCIF_LISTMODE;
            insert.item.text = i == 0 ? "Note below" : "Note above";
            insert.item.poscategory = 2;
            insert.item.lParam = -1;
            insert.item.listmode = i;
            ChartItemHandle callout = static_cast<ChartItemHandle>(Send(CCM_INSERTITEM, 0, &insert));
            SetFill(callout, kCalloutFill);
            m_callouts.push_back(callout);
        }
        Send(CCM_UPDATE, CCU_MEASUREALL | CCU_RELAYOUT, 0);
        for (int i = 0; i < 2; ++i) {
            // The program gives its callouts their rectangles; the layout does not move them.
            ChartRect rect{tree.left + 150 + 500 * i, tree.bottom + 150, tree.left + 450 + 500 * i, tree.bottom + 250};
            // The rectangle goes as a pointer in the first parameter and the handle in the second.
            // It must come after the last relayout.
            Send(CCM_SETITEMRECT, reinterpret_cast<tvplatform::WParam>(&rect), m_callouts[static_cast<size_t>(i)]);
            ChartLinkRecord pointer;
            pointer.first = m_callouts[static_cast<size_t>(i)];
            // Picks index 2 and index 9, the first tasks of the first and second phase.
            pointer.second = m_boxes[static_cast<size_t>(2 + 7 * i)];
            Send(CCM_ADDLINK, 0, &pointer);
        }
        // Recomputes the extent alone, so that it takes in the callouts' new rectangles without a
        // layout.
        Send(CCM_UPDATE, CCU_EXTENT, 0);
        ChartRect e;
        Send(CCM_GETEXTENT, 0, &e);
        m_extent = RectI{e.left, e.top, e.right, e.bottom};
    }

    void SetFill(ChartItemHandle item, ColorValue colour)
    {
        ChartBorderRecord border;
        border.mask = CCBF_BKCOLOR | CCBF_COLOR;
        border.backColor = colour;
        border.color = 0;
        Send(CCM_SETITEMBORDER, item, &border);
    }

    RectI BoxRect(ChartItemHandle item)
    {
        ChartRect r;
        r.left = static_cast<std::int32_t>(item);
        // Left carries the handle in and the box's edge out; the result is in chart units.
        EXPECT_EQ(Send(CCM_GETITEMRECT, static_cast<tvplatform::WParam>(-6), &r), 1);
        return RectI{r.left, r.top, r.right, r.bottom};
    }

    // Draws the whole extent into the context, one chart unit to `scale` device pixels.
    void Draw(tvplatform::DeviceContext& dc, int width, int height)
    {
        // The mapping mode comes first, since GDI ignores window and viewport extents in its fixed
        // modes. The extent's corner then lands on device point 0, 0, and an extent 1000 wide
        // drawn to a width of 500 gets half a pixel per unit.
        dc.SetMapMode(tvplatform::MapMode::Anisotropic);
        dc.SetWindowOrg(m_extent.left, m_extent.top);
        dc.SetWindowExt(m_extent.right - m_extent.left, m_extent.bottom - m_extent.top);
        dc.SetViewportExt(width, height);
        ChartDrawRecord draw;
        draw.dc = &dc;
        draw.rect = ChartRect{m_extent.left, m_extent.top, m_extent.right, m_extent.bottom};
        ASSERT_EQ(Send(CCM_DRAWCHART, 0, &draw), 1);
    }

    // Checks the picture: boxes, links, regions, lines, bars and callouts where the chart says.
    void CheckPicture(const Bitmap& picture, double scale)
    {
        auto at = [&](int x, int y) {
            return picture.PixelAt(static_cast<int>((x - m_extent.left) * scale), static_cast<int>((y - m_extent.top) * scale));
        };
        std::vector<RectI> boxes;
        for (ChartItemHandle box : m_boxes)
            boxes.push_back(BoxRect(box));
        // Boxes get a margin of 4 and callouts one of 30, so that samples meant for links or
        // background stay clear of their edges.
        auto inAnyBox = [&](int x, int y) {
            for (const RectI& b : boxes)
                if (b.Inflated(4, 4).Contains(PointI{x, y}))
                    return true;
            for (ChartItemHandle c : m_callouts)
                if (BoxRect(c).Inflated(30, 30).Contains(PointI{x, y}))
                    return true;
            return false;
        };
        for (size_t i = 0; i < boxes.size(); ++i) {
            SCOPED_TRACE("box " + std::to_string(i));
            const RectI& b = boxes[i];
            // The line drawn above the boxes may cross this one and hit a sample, so the box is
            // left out.
            if (b.left <= m_lineAboveX + 4 && b.right >= m_lineAboveX - 4)
                continue;
            // Three units inside two opposite corners must be fill, and six units outside the left
            // edge must not, which pins the edges down.
            EXPECT_EQ(at(b.left + 3, b.top + 3), kBoxFill);
            EXPECT_EQ(at(b.right - 3, b.bottom - 3), kBoxFill);
            EXPECT_NE(at(b.left - 6, b.top + 3), kBoxFill);
        }
        // Each link runs between its two boxes: sample the segment between the boxes.
        for (auto [from, to] : m_linked) {
            RectI a = BoxRect(from), b = BoxRect(to);
            PointI ca{(a.left + a.right) / 2, (a.top + a.bottom) / 2}, cb{(b.left + b.right) / 2, (b.top + b.bottom) / 2};
            int checked = 0;
            // Takes 39 points between the centres, without the ends. For centres 400 units apart
            // that is one every 10 units.
            for (int step = 1; step < 40; ++step) {
                int x = ca.x + (cb.x - ca.x) * step / 40, y = ca.y + (cb.y - ca.y) * step / 40;
                if (inAnyBox(x, y) || std::abs(x - m_lineAboveX) < 6)
                    continue;
                EXPECT_EQ(at(x, y), kLinkColour) << x << "," << y;
                ++checked;
            }
            // Without a minimum, a link whose points were all skipped would pass unchecked.
            EXPECT_GT(checked, 3);
        }
        // Regions repeat every 400 units; between them the background shows.
        int y = m_extent.bottom - 4;
        int bands = 0;
        for (int x = m_extent.left + 35; x < m_extent.right - 10; x += 400) {
            if (inAnyBox(x, y))
                continue;
            EXPECT_EQ(at(x, y), kRegionColour) << x;
            // Halfway to the next band, at 235 units for the first, lies between its end at 60 and
            // the next start at 410, so white must show.
            if (x + 200 < m_extent.right && !inAnyBox(x + 200, y)) {
                EXPECT_EQ(at(x + 200, y), 0xFFFFFFu) << x + 200;
            }
            ++bands;
        }
        EXPECT_GE(bands, 3);
        // The line above the boxes crosses a box; bars; the upper callout lies above everything.
        RectI root = BoxRect(m_root);
        // Whether the line crosses the root depends on the layout, so it is sampled only if it
        // does.
        if (root.left < m_lineAboveX && m_lineAboveX < root.right) {
            EXPECT_EQ(at(m_lineAboveX, root.top + 3), kLineAbove);
        }
        EXPECT_EQ(at(m_extent.left + 120, Window().m_bars[0]->m_rect.top + 15), kBarColour);
        for (ChartItemHandle c : m_callouts) {
            RectI r = BoxRect(c);
            EXPECT_EQ(at(r.left + 3, r.top + 3), kCalloutFill);
        }
    }

    ChartItemHandle m_root = 0;
    std::vector<ChartItemHandle> m_boxes;
    std::vector<ChartItemHandle> m_callouts;
    std::vector<std::pair<ChartItemHandle, ChartItemHandle>> m_linked;
    int m_lineAboveX = 0;
    RectI m_extent;
};

} // namespace

TEST_F(ChartPictureFixture, WholeChartDrawsIntoAPngWhereTheItemRectanglesSay)
{
    Build();
    ASSERT_FALSE(m_extent.IsEmpty());
    Bitmap picture(m_extent.Width(), m_extent.Height());
    // The gaps between the bands are compared with white, so the bitmap has to start white.
    picture.Fill(0xFFFFFF);
    {
        tvplatform::DeviceContext dc(picture);
        Draw(dc, picture.Width(), picture.Height());
    }
    tvtest::TempDir dir;
    std::string path = (dir / "chart.png").string();
    ASSERT_TRUE(picture.SavePng(path));
    // Sampling the reloaded file checks the saving as well as the drawing.
    Bitmap reread = Bitmap::LoadPng(path);
    ASSERT_TRUE(reread.IsValid());
    CheckPicture(reread, 1.0);
}

TEST_F(ChartPictureFixture, WholeChartDrawsIntoAPdf)
{
    Build();
    // 144 units per inch onto 72 points per inch: half a point per unit. The drawing is
    // recorded once and written as PDF; the same recording is rendered for sampling.
    double w = m_extent.Width() / 2.0, h = m_extent.Height() / 2.0;
    auto recording = tvplatform::VectorSurface::Create(tvplatform::VectorSurface::Kind::Recording, w, h);
    ASSERT_TRUE(recording);
    // Width and height are cut to whole numbers, so an extent 1001 wide gives 500.5 and is drawn
    // to 500.
    Draw(recording->Context(), static_cast<int>(w), static_cast<int>(h));
    ASSERT_TRUE(recording->Finish());
    tvtest::TempDir dir;
    std::string path = (dir / "chart.pdf").string();
    ASSERT_TRUE(recording->ReplayToFile(tvplatform::VectorSurface::Kind::Pdf, path));
    std::ifstream in(path, std::ios::binary);
    // Starts as five zero bytes, so a file too short to fill them cannot match the PDF signature.
    std::string head(5, '\0');
    in.read(head.data(), 5);
    EXPECT_EQ(head, "%PDF-");
    // Rendering at 2.0 undoes the halving: 1000 units become 500 points and then 1000 pixels, so
    // the check uses a scale of 1.0.
    Bitmap rendered = recording->Render(2.0);
    CheckPicture(rendered, 1.0);

    // Drawn straight onto a PDF surface as well.
    auto pdf = tvplatform::VectorSurface::Create(tvplatform::VectorSurface::Kind::Pdf, w, h, (dir / "direct.pdf").string());
    ASSERT_TRUE(pdf);
    Draw(pdf->Context(), static_cast<int>(w), static_cast<int>(h));
    // Finish comes before the size is read, so that the file is complete by then.
    EXPECT_TRUE(pdf->Finish());
    EXPECT_GT(std::filesystem::file_size(dir / "direct.pdf"), 1000u);
}
