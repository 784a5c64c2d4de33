// Chart primitives drawn into pictures in both output forms (crisp and anti-aliased), checked by
// sampling pixels.
#include "chartctl/Border.h"
#include "chartctl/Cell.h"
#include "chartctl/Connector.h"
#include "chartctl/Line.h"
#include "chartctl/TreeItem.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace vandrel;

namespace {

constexpr ColorValue kWhite = 0xFFFFFF;
constexpr ColorValue kBlack = 0x000000;
constexpr ColorValue kRed = 0x0000FF;
constexpr ColorValue kGreen = 0x00FF00;
constexpr ColorValue kBlue = 0xFF0000;
constexpr ColorValue kYellow = 0x00FFFF;
constexpr ColorValue kAnyInk = 0xFFFFFFFFu;  // any colour but white

enum class Form { Gdi, GdiPlus };

// One sampled pixel and what it must show.
struct Sample
{
    int x;
    int y;
    ColorValue expected;  // kAnyInk: anything but white
};

class DrawingTest : public ::testing::TestWithParam<Form>
{
protected:
    void SetUp() override { Reset(); }

    // A fresh white picture with a context whose logical units are its pixels.
    void Reset()
    {
        m_dc.reset();
        m_picture = tvplatform::Bitmap(160, 120);
        m_picture.Fill(kWhite);
        m_dc = std::make_unique<DeviceContext>(m_picture);
        m_styles.BeginOutput(*m_dc);
    }

    // Runs the drawing in the form under test: with the context, or with graphics over it.
    void Draw(const std::function<void(DeviceContext&)>& gdi, const std::function<void(tvplatform::Graphics&)>& plus)
    {
        if (GetParam() == Form::Gdi) {
            gdi(*m_dc);
        } else {
            tvplatform::Graphics g(*m_dc);
            plus(g);
        }
    }

    void Expect(const std::vector<Sample>& samples, const std::string& what)
    {
        bool failed = false;
        for (const Sample& s : samples) {
            ColorValue got = m_picture.PixelAt(s.x, s.y);
            bool ok = s.expected == kAnyInk ? got != kWhite : got == s.expected;
            EXPECT_TRUE(ok) << what << " at " << s.x << "," << s.y << ": 0x" << std::hex << got << " instead of 0x"
                            << s.expected << std::dec;
            failed = failed || !ok;
        }
        if (failed)
            Keep();
    }

    // Keeps the picture of a failed check for a look.
    void Keep()
    {
        std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        for (char& c : name)
            if (c == '/')
                c = '-';
        std::string path = ::testing::TempDir() + "chart-" + name + ".png";
        if (m_picture.SavePng(path))
            ADD_FAILURE() << "picture kept in " << path;
    }

    CStyleSet m_styles;
    tvplatform::Bitmap m_picture;
    std::unique_ptr<DeviceContext> m_dc;
};

// A tree item standing at a box, with its connector points at the box centre.
void Stand(CTreeItem& item, RectI box)
{
    item.m_boxRect = item.m_innerRect = item.m_boundsRect = item.m_branchRect = item.m_bandRect = box;
    item.m_inPoint = item.m_outPoint = PointI{(box.left + box.right) / 2, (box.top + box.bottom) / 2};
}

} // namespace

INSTANTIATE_TEST_SUITE_P(BothForms, DrawingTest, ::testing::Values(Form::Gdi, Form::GdiPlus),
                         [](const auto& info) { return std::string(info.param == Form::Gdi ? "Gdi" : "GdiPlus"); });

// A parent over two children: the stem from the parent to the bar, the bar to each child's
// column, the drop into the child ending in the arrow head, and nothing elsewhere.
TEST_P(DrawingTest, DropStemConnectorWithCornersAndHeads)
{
    CTreeItem parent, left, right;
    Stand(parent, RectI{50, 10, 90, 30});  // out point (70, 20)
    Stand(left, RectI{10, 80, 50, 100});   // in point (30, 90)
    Stand(right, RectI{90, 80, 130, 100}); // in point (110, 90)
    left.m_connector.m_inLine.m_color = right.m_connector.m_inLine.m_color = kRed;
    CConnector& c = parent.m_connector;
    c.m_outLine.m_color = kBlue;
    c.m_inLine.m_endArrow.m_kind = 11;  // thin: stops 14 units before the box, tip on the box
    c.m_inLine.m_endArrow.m_color = c.m_inLine.m_endArrow.m_fillColor = kGreen;
    std::vector<const CTreeItem*> children{&left, &right};
    const int bar = 50;

    struct Case
    {
        int crossingStyle;
        ColorValue corner;  // at the bar's outer corner (30, 50)
        Sample cut;         // on the cut, 6 units from the corner on either side
    };
    const Case kCases[] = {{0, kRed, {33, 53, kWhite}}, {1, kWhite, {33, 53, kAnyInk}}, {2, kWhite, {32, 52, kAnyInk}}};
    for (const Case& k : kCases) {
        SCOPED_TRACE(k.crossingStyle);
        Reset();
        c.m_crossingStyle = k.crossingStyle;
        Draw([&](DeviceContext& dc) { c.DrawConnectorGdi(dc, 0, 0, m_styles, ChartOrientation::TopDown, 1, bar, parent, children); },
             [&](tvplatform::Graphics& g) { c.DrawConnectorGdiPlus(g, 0, 0, m_styles, ChartOrientation::TopDown, 1, bar, parent, children); });
        Expect({{70, 40, kBlue},       // the stem from the parent's box to the bar
                {50, bar, kRed},       // the bar towards the left child
                {90, bar, kRed},       // and towards the right one
                {30, 60, kRed},        // the drop into the left child
                {110, 60, kRed},
                {30, 72, kGreen},      // the head just before the child's box
                {110, 72, kGreen},
                {30, bar, k.corner},
                {70, 65, kWhite},      // below the bar between the children
                {20, bar, kWhite},     // beyond the bar's ends
                {140, bar, kWhite},
                k.cut},
               "drop stem");
    }
}

// The anti-aliased form draws no connector at all when one of its three lines is hidden, even
// the common line that it never draws; the crisp form draws the visible lines.
TEST_P(DrawingTest, HiddenCommonLineHidesOnlyTheAntiAliasedConnector)
{
    CTreeItem parent, child;
    Stand(parent, RectI{50, 10, 90, 30});
    Stand(child, RectI{50, 80, 90, 100});
    parent.m_connector.m_outLine.m_color = kBlue;
    parent.m_connector.m_commonLine.m_style = 5;
    std::vector<const CTreeItem*> children{&child};
    Draw([&](DeviceContext& dc) { parent.m_connector.DrawConnectorGdi(dc, 0, 0, m_styles, ChartOrientation::TopDown, 1, 50, parent, children); },
         [&](tvplatform::Graphics& g) {
             parent.m_connector.DrawConnectorGdiPlus(g, 0, 0, m_styles, ChartOrientation::TopDown, 1, 50, parent, children);
         });
    Expect({{70, 40, GetParam() == Form::Gdi ? kBlue : kWhite}}, "stem");
}

// Diagonal and independent paths in a horizontal tree, shifted by the output offset.
TEST_P(DrawingTest, DiagonalAndIndependentPathsFollowTheOffset)
{
    CTreeItem parent, child;
    Stand(parent, RectI{0, 20, 20, 80});    // out point (10, 50)
    Stand(child, RectI{100, 60, 120, 80});  // in point (110, 70)
    child.m_connector.m_inLine.m_color = kRed;
    std::vector<const CTreeItem*> children{&child};
    const int dx = 10, dy = 5;
    // Independent: a straight line at the child's in-point y, from inside the parent's box.
    Draw([&](DeviceContext& dc) { parent.m_connector.DrawConnectorGdi(dc, dx, dy, m_styles, ChartOrientation::LeftToRight, 4, 60, parent, children); },
         [&](tvplatform::Graphics& g) {
             parent.m_connector.DrawConnectorGdiPlus(g, dx, dy, m_styles, ChartOrientation::LeftToRight, 4, 60, parent, children);
         });
    Expect({{60 + dx, 70 + dy, kRed}, {60 + dx, 50 + dy, kWhite}, {60, 70, kWhite}}, "independent");
    Reset();
    // Diagonal: from the parent's out point to the child's in point.
    Draw([&](DeviceContext& dc) { parent.m_connector.DrawConnectorGdi(dc, dx, dy, m_styles, ChartOrientation::LeftToRight, 2, 60, parent, children); },
         [&](tvplatform::Graphics& g) {
             parent.m_connector.DrawConnectorGdiPlus(g, dx, dy, m_styles, ChartOrientation::LeftToRight, 2, 60, parent, children);
         });
    Expect({{60 + dx, 60 + dy, kAnyInk}, {60 + dx, 70 + dy, kWhite}}, "diagonal");
}

// Heads at both ends of a horizontal line from (20, 60) to (120, 60), the start head mirrored,
// in colour and in black and white (a head filled in its own colour stays black, any other fill
// turns white).
TEST_P(DrawingTest, ArrowHeadsInColourAndBlackAndWhite)
{
    struct Case
    {
        const char* name;
        int colorMode;
        int kind;
        ColorValue fill;
        std::vector<Sample> samples;
    };
    const std::vector<Case> kCases = {
        {"thin in colour", 0, 11, kGreen, {{124, 60, kGreen}, {136, 60, kWhite}, {124, 50, kWhite},
                                           {15, 60, kGreen}, {3, 60, kWhite}}},
        {"thin, black and white, own fill", 1, 11, kRed, {{124, 60, kBlack}, {15, 60, kBlack}}},
        {"thin, black and white, other fill", 1, 11, kGreen, {{126, 60, kWhite}, {120, 60, kAnyInk},
                                                              {13, 60, kWhite}, {20, 60, kAnyInk}}},
        {"circle", 0, 1, kGreen, {{120, 60, kGreen}, {120, 52, kWhite}}},
        {"square", 0, 3, kYellow, {{117, 57, kYellow}, {113, 53, kWhite}, {22, 57, kYellow}}},
        {"outline strokes", 0, 9, kGreen, {{119, 60, kAnyInk}, {120, 65, kWhite}, {21, 60, kAnyInk}}},
    };
    for (const Case& k : kCases) {
        SCOPED_TRACE(k.name);
        Reset();
        m_styles.m_colors.m_colorMode = k.colorMode;
        CArrow head;
        head.m_kind = k.kind;
        head.m_color = kRed;
        head.m_fillColor = k.fill;
        Draw([&](DeviceContext& dc) { DrawArrowsGdi(dc, m_styles, {20, 60}, {120, 60}, head, head); },
             [&](tvplatform::Graphics& g) { DrawArrowsGdiPlus(g, m_styles, {20, 60}, {120, 60}, head, head); });
        Expect(k.samples, k.name);
    }
    m_styles.m_colors.m_colorMode = 0;
}

// The start head is mirrored, which swaps the corners of a circle or square head; the
// anti-aliased form drew no circle from swapped corners.
TEST_P(DrawingTest, MirroredCircleAndSquareHeadsAtTheLineStartAreDrawn)
{
    for (int kind : {1, 3}) {
        SCOPED_TRACE(kind);
        Reset();
        CArrow head;
        head.m_kind = kind;
        head.m_color = kRed;
        head.m_fillColor = kGreen;
        Draw([&](DeviceContext& dc) { DrawArrowsGdi(dc, m_styles, {20, 60}, {120, 60}, head, CArrow()); },
             [&](tvplatform::Graphics& g) { DrawArrowsGdiPlus(g, m_styles, {20, 60}, {120, 60}, head, CArrow()); });
        Expect({{20, 60, kGreen}, {20, 52, kWhite}}, "start head");
    }
}

// A line between two boxes ends at the boxes; a head's tip touches the end box, the "off" twin
// keeps a gap; a width in twips draws a thick line.
TEST_P(DrawingTest, LineBetweenBoxesStopsForItsHead)
{
    const RectI startBox{0, 40, 30, 80}, endBox{110, 40, 140, 80};
    struct Case
    {
        const char* name;
        int kind;
        int width;
        std::vector<Sample> samples;
    };
    const std::vector<Case> kCases = {
        {"thin head", 11, 0, {{60, 60, kRed}, {100, 60, kGreen}, {104, 60, kGreen}, {112, 60, kWhite}, {60, 63, kWhite}}},
        {"off thin head", 12, 0, {{95, 60, kGreen}, {105, 60, kWhite}}},
        {"thick line", 0, 60, {{60, 62, kRed}, {60, 58, kRed}, {60, 66, kWhite}}},
    };
    for (const Case& k : kCases) {
        SCOPED_TRACE(k.name);
        Reset();
        CLine line;
        line.m_color = kRed;
        line.m_width = k.width;
        line.m_endArrow.m_kind = k.kind;
        line.m_endArrow.m_color = line.m_endArrow.m_fillColor = kGreen;
        Draw([&](DeviceContext& dc) { DrawLineBetweenGdi(dc, m_styles, line, true, {15, 60}, {125, 60}, startBox, endBox); },
             [&](tvplatform::Graphics& g) {
                 DrawLineBetweenGdiPlus(g, m_styles, line, true, {15, 60}, {125, 60}, startBox, endBox);
             });
        Expect(k.samples, k.name);
    }
}

// A route right then down with a thick line, its corner drawn by each crossing style, ending
// with a head at the end box.
TEST_P(DrawingTest, RoutesTurnTheirCornersAndEndAtTheBox)
{
    struct Case
    {
        const char* name;
        int crossingStyle;
        int width;
        std::vector<Sample> samples;
    };
    const std::vector<Case> kCases = {
        {"right angle", 0, 0, {{60, 20, kRed}, {100, 50, kRed}, {100, 20, kRed}, {60, 24, kWhite}, {100, 85, kGreen}}},
        {"diagonal cut", 1, 0, {{100, 20, kWhite}, {95, 25, kAnyInk}, {60, 20, kRed}, {100, 50, kRed}}},
        {"curve", 2, 0, {{100, 20, kWhite}, {97, 23, kAnyInk}, {100, 50, kRed}}},
        {"thick", 0, 60, {{60, 22, kRed}, {60, 18, kRed}, {60, 26, kWhite}, {102, 50, kRed}, {106, 50, kWhite}}},
    };
    const RectI startBox{0, 0, 40, 40}, endBox{80, 90, 120, 120};
    for (const Case& k : kCases) {
        SCOPED_TRACE(k.name);
        Reset();
        CLine line;
        line.m_color = kRed;
        line.m_width = k.width;
        CArrow end;
        end.m_kind = 11;
        end.m_color = end.m_fillColor = kGreen;
        std::vector<PointI> points{{20, 20}, {100, 20}, {100, 100}};
        Draw([&](DeviceContext& dc) { DrawRouteGdi(line, dc, m_styles, startBox, endBox, points, k.crossingStyle, 10, CArrow(), end); },
             [&](tvplatform::Graphics& g) {
                 DrawRouteGdiPlus(line, g, m_styles, startBox, endBox, points, k.crossingStyle, 10, CArrow(), end);
             });
        Expect(k.samples, k.name);
    }
}

// Pixels along a row (or column) of the picture where the row or a neighbouring one is inked,
// so that a line half a pixel off its row still counts.
int InkAlong(const tvplatform::Bitmap& picture, PointI from, PointI to)
{
    bool row = from.y == to.y;
    int ink = 0;
    for (int x = from.x, y = from.y; x <= to.x && y <= to.y; x += row, y += !row) {
        bool inked = false;
        for (int n = -1; n <= 1; ++n)
            inked = inked || picture.PixelAt(x + (row ? 0 : n), y + (row ? n : 0)) != kWhite;
        ink += inked;
    }
    return ink;
}

// Dotted and dashed lines of routes, box outlines, edge decorations and cell sides leave gaps
// in both forms: line caps at every dash drew them solid.
TEST_P(DrawingTest, BrokenLinesAreNotDrawnSolid)
{
    struct Case
    {
        const char* name;
        int style;
        std::function<void(DeviceContext&)> gdi;
        std::function<void(tvplatform::Graphics&)> plus;
        PointI from, to;  // a run of the line, 100 pixels long
    };
    CLine line;
    line.m_color = kRed;
    const std::vector<PointI> route{{10, 20}, {150, 20}};
    CBorder border;
    border.m_color = kRed;
    border.m_backColor = kYellow;
    const RectI box{20, 40, 140, 100};
    CBorder decorated;
    decorated.m_backColor = kYellow;
    CBorderEdge& top = decorated.m_edges[CBorder::EdgeTop];
    top.m_kind = 1;
    top.m_depth = 100;
    top.m_color = kRed;
    top.m_backColor = kWhite;
    CCell cell;
    const RectI cellRect{20, 40, 140, 100};
    const std::vector<Case> kCases = {
        {"dotted route", 2,
         [&](DeviceContext& dc) { DrawRouteGdi(line, dc, m_styles, {}, {}, route, 0, 0, CArrow(), CArrow()); },
         [&](tvplatform::Graphics& g) { DrawRouteGdiPlus(line, g, m_styles, {}, {}, route, 0, 0, CArrow(), CArrow()); },
         {30, 20}, {129, 20}},
        {"dashed route", 1,
         [&](DeviceContext& dc) { DrawRouteGdi(line, dc, m_styles, {}, {}, route, 0, 0, CArrow(), CArrow()); },
         [&](tvplatform::Graphics& g) { DrawRouteGdiPlus(line, g, m_styles, {}, {}, route, 0, 0, CArrow(), CArrow()); },
         {30, 20}, {129, 20}},
        {"dotted line between boxes", 2,
         [&](DeviceContext& dc) { DrawLineBetweenGdi(dc, m_styles, line, false, {10, 20}, {150, 20}, {}, {}); },
         [&](tvplatform::Graphics& g) { DrawLineBetweenGdiPlus(g, m_styles, line, false, {10, 20}, {150, 20}, {}, {}); },
         {30, 20}, {129, 20}},
        {"dotted box outline", 2, [&](DeviceContext& dc) { border.DrawOutlineGdi(dc, m_styles, box); },
         [&](tvplatform::Graphics& g) { border.DrawOutlineGdiPlus(g, m_styles, box); }, {30, 40}, {129, 40}},
        {"dotted edge decoration", 2, [&](DeviceContext& dc) { decorated.DrawEdgeGdi(dc, m_styles, 0, box, false, 0); },
         [&](tvplatform::Graphics& g) { decorated.DrawEdgeGdiPlus(g, m_styles, 0, box, false, 0); },
         {30, 29}, {129, 29}},
        {"dotted cell side", 2, [&](DeviceContext& dc) { cell.DrawCellLinesGdi(dc, m_styles, cellRect, kSideAll); },
         [&](tvplatform::Graphics& g) { cell.DrawCellLinesGdiPlus(g, m_styles, cellRect, kSideAll); }, {30, 40},
         {129, 40}},
    };
    for (const Case& k : kCases) {
        SCOPED_TRACE(k.name);
        Reset();
        line.m_style = border.m_lineStyle = top.m_lineStyle = k.style;
        cell.SetLine(CCell::Top, kRed, 0, k.style);
        Draw(k.gdi, k.plus);
        int ink = InkAlong(m_picture, k.from, k.to);
        EXPECT_GT(ink, 20);
        EXPECT_LT(ink, 90);
        if (ink <= 20 || ink >= 90)
            Keep();
    }
}

// A hidden route draws no line but keeps its head.
TEST_P(DrawingTest, HiddenRouteKeepsItsHead)
{
    CLine line;
    line.m_color = kRed;
    line.m_style = 5;
    CArrow end;
    end.m_kind = 3;
    end.m_color = end.m_fillColor = kGreen;
    std::vector<PointI> points{{10, 20}, {150, 20}};
    Draw([&](DeviceContext& dc) { DrawRouteGdi(line, dc, m_styles, {}, {}, points, 0, 0, CArrow(), end); },
         [&](tvplatform::Graphics& g) { DrawRouteGdiPlus(line, g, m_styles, {}, {}, points, 0, 0, CArrow(), end); });
    Expect({{80, 20, kWhite}, {150, 20, kGreen}}, "hidden route");
}

// The shadow is the box's silhouette moved by the shadow offset: 10 units for a depth of 100
// twips, in the direction given; direction 6 or depth 0 draws none.
TEST_P(DrawingTest, ShadowsFollowDirectionAndShape)
{
    const RectI box{40, 30, 100, 70};
    struct Case
    {
        int shape;
        int direction;
        int depth;
        std::vector<Sample> samples;
    };
    const std::vector<Case> kCases = {
        {0, 2, 100, {{105, 75, kBlue}, {70, 50, kBlue}, {45, 35, kWhite}, {112, 50, kWhite}}},
        {0, 1, 100, {{35, 75, kBlue}, {95, 75, kWhite}}},
        {0, 3, 100, {{35, 25, kBlue}, {95, 65, kWhite}}},
        {0, 4, 100, {{105, 25, kBlue}, {45, 65, kWhite}}},
        {0, 5, 100, {{70, 75, kBlue}, {105, 50, kWhite}, {70, 35, kWhite}}},
        {0, 6, 100, {{70, 50, kWhite}}},
        {0, 2, 0, {{70, 50, kWhite}}},
        {2, 2, 100, {{52, 42, kWhite}, {80, 60, kBlue}, {80, 41, kAnyInk}}},
    };
    for (const Case& k : kCases) {
        SCOPED_TRACE(::testing::Message() << "shape " << k.shape << " direction " << k.direction << " depth " << k.depth);
        Reset();
        CBorder border;
        border.m_shape = k.shape;
        border.m_shadowDirection = k.direction;
        border.m_shadowDepth = k.depth;
        border.m_shadowColor = kBlue;
        Draw([&](DeviceContext& dc) { border.DrawShadowGdi(dc, m_styles, box); },
             [&](tvplatform::Graphics& g) { border.DrawShadowGdiPlus(g, m_styles, box); });
        Expect(k.samples, "shadow");
    }
}

// The box shapes filled and outlined: corners of rounded shapes and ellipses stay clear, the
// double shapes draw a second outline 7 units out (edge depth 60 twips plus the edge line)
// with the top edge's colour between the two, and edge decorations of a plain box stick out of
// its sides.
TEST_P(DrawingTest, BoxShapesFillAndOutline)
{
    const RectI box{40, 30, 120, 80};
    struct Case
    {
        const char* name;
        int shape;
        int topEdgeKind;
        int leftEdgeKind;
        int edgeDepth;
        std::vector<Sample> samples;
    };
    const std::vector<Case> kCases = {
        {"rect", 0, 0, 0, 0, {{40, 30, kRed}, {80, 30, kRed}, {40, 55, kRed}, {80, 55, kYellow}, {37, 55, kWhite}}},
        {"curved rect", 1, 0, 0, 0, {{40, 30, kWhite}, {80, 30, kRed}, {80, 55, kYellow}}},
        {"ellipse", 2, 0, 0, 0, {{42, 32, kWhite}, {80, 30, kAnyInk}, {80, 55, kYellow}, {40, 55, kAnyInk}}},
        {"double rect", 3, 0, 0, 60, {{33, 55, kRed}, {36, 55, kGreen}, {80, 26, kGreen}, {80, 55, kYellow}, {30, 55, kWhite}}},
        {"double curved rect", 4, 0, 0, 60, {{33, 23, kWhite}, {80, 23, kRed}, {80, 26, kGreen}, {80, 55, kYellow}}},
        {"rect with decorations", 0, 1, 5, 100,
         {{80, 24, kGreen}, {80, 19, kAnyInk}, {30, 24, kWhite}, {34, 55, kGreen}, {34, 34, kWhite}}},
    };
    for (const Case& k : kCases) {
        SCOPED_TRACE(k.name);
        Reset();
        CBorder border;
        border.m_shape = k.shape;
        border.m_color = kRed;
        border.m_backColor = kYellow;
        for (CBorderEdge& edge : border.m_edges) {
            edge.m_depth = k.edgeDepth;
            edge.m_color = kBlue;
            edge.m_backColor = kGreen;
        }
        border.m_edges[CBorder::EdgeTop].m_kind = k.topEdgeKind;
        border.m_edges[CBorder::EdgeLeft].m_kind = k.leftEdgeKind;
        Draw(
            [&](DeviceContext& dc) {
                border.FillBoxGdi(dc, m_styles, box);
                border.DrawOutlineGdi(dc, m_styles, box);
            },
            [&](tvplatform::Graphics& g) {
                border.FillBoxGdiPlus(g, m_styles, box);
                border.DrawOutlineGdiPlus(g, m_styles, box);
            });
        Expect(k.samples, k.name);
    }
}

// A hidden outline leaves the box filled and shadowed.
TEST_P(DrawingTest, HiddenOutlineStillFillsAndShadows)
{
    CTreeItem item;
    Stand(item, RectI{40, 30, 100, 70});
    item.m_border.m_lineStyle = 5;
    item.m_border.m_color = kRed;
    item.m_border.m_backColor = kYellow;
    item.m_border.m_shadowDirection = 2;
    item.m_border.m_shadowDepth = 100;
    item.m_border.m_shadowColor = kBlue;
    Draw(
        [&](DeviceContext& dc) {
            item.DrawShadowGdi(dc, m_styles, 0, 0);
            item.DrawFillGdi(dc, m_styles, 0, 0);
            item.DrawOutlineGdi(dc, m_styles, 0, 0);
        },
        [&](tvplatform::Graphics& g) {
            item.DrawShadowGdiPlus(g, m_styles, 0, 0);
            item.DrawFillGdiPlus(g, m_styles, 0, 0);
            item.DrawOutlineGdiPlus(g, m_styles, 0, 0);
        });
    Expect({{40, 50, kYellow}, {70, 30, kYellow}, {105, 75, kBlue}, {70, 50, kYellow}}, "hidden outline");
}

// A cell fills its background, writes its part of the text on the side its alignment names and
// draws its side lines.
TEST_P(DrawingTest, CellsWithTextAlignmentAndLines)
{
    m_styles.CreateFonts(false);
    m_styles.MeasureFonts(*m_dc);
    const RectI rect{10, 10, 150, 50};
    auto inkIn = [this](int left, int right) {
        int ink = 0;
        for (int x = left; x < right; ++x)
            for (int y = 14; y < 46; ++y) {
                ColorValue c = m_picture.PixelAt(x, y);
                ink += tvplatform::RedOf(c) < 128 && tvplatform::GreenOf(c) < 128;
            }
        return ink;
    };
    for (int align : {0, 2}) {
        SCOPED_TRACE(align);
        Reset();
        CCell cell;
        cell.m_partNumber = 1;
        cell.m_horzAlign = align;
        cell.m_backColor = kYellow;
        cell.m_margins[0] = cell.m_margins[2] = 60;
        cell.SetLine(CCell::Left, kRed, 40, 0);
        const char* text = "skipped\tMWM";
        Draw([&](DeviceContext& dc) { cell.DrawCellGdi(dc, m_styles, rect, text, kSideAll, rect.Width(), true); },
             [&](tvplatform::Graphics& g) {
                 cell.DrawCellGdiPlus(g, m_styles, rect, text, kSideAll);
                 cell.DrawCellTextLayer(*m_dc, m_styles, rect, text, kSideAll, rect.Width(), true);
             });
        Expect({{140, 15, kYellow}, {11, 30, kRed}}, "cell");
        int left = inkIn(12, 80), right = inkIn(80, 150);
        if (align == 0) {
            EXPECT_GT(left, 20);
            EXPECT_EQ(right, 0);
        } else {
            EXPECT_EQ(left, 0);
            EXPECT_GT(right, 20);
        }
    }
    m_styles.ReleaseFonts();
}
