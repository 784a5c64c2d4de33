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
        if (failed) {
            std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
            for (char& c : name)
                if (c == '/')
                    c = '-';
            std::string path = ::testing::TempDir() + "chart-" + name + ".png";
            if (m_picture.SavePng(path))
                ADD_FAILURE() << "picture kept in " << path;
        }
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
        Draw([&](DeviceContext& dc) { c.DrawConnectorGdi(dc, 0, 0, m_styles, 0, 1, bar, parent, children); },
             [&](tvplatform::Graphics& g) { c.DrawConnectorGdiPlus(g, 0, 0, m_styles, 0, 1, bar, parent, children); });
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
    Draw([&](DeviceContext& dc) { parent.m_connector.DrawConnectorGdi(dc, 0, 0, m_styles, 0, 1, 50, parent, children); },
         [&](tvplatform::Graphics& g) {
             parent.m_connector.DrawConnectorGdiPlus(g, 0, 0, m_styles, 0, 1, 50, parent, children);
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
    Draw([&](DeviceContext& dc) { parent.m_connector.DrawConnectorGdi(dc, dx, dy, m_styles, 2, 4, 60, parent, children); },
         [&](tvplatform::Graphics& g) {
             parent.m_connector.DrawConnectorGdiPlus(g, dx, dy, m_styles, 2, 4, 60, parent, children);
         });
    Expect({{60 + dx, 70 + dy, kRed}, {60 + dx, 50 + dy, kWhite}, {60, 70, kWhite}}, "independent");
    Reset();
    // Diagonal: from the parent's out point to the child's in point.
    Draw([&](DeviceContext& dc) { parent.m_connector.DrawConnectorGdi(dc, dx, dy, m_styles, 2, 2, 60, parent, children); },
         [&](tvplatform::Graphics& g) {
             parent.m_connector.DrawConnectorGdiPlus(g, dx, dy, m_styles, 2, 2, 60, parent, children);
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
