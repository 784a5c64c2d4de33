#pragma once

#include "chartctl/StyleSet.h"

#include "graphics/Graphics.h"

#include <vector>

namespace vandrel {

// Drawing primitive shapes of arrow heads.
enum class ArrowShapeType { None = 0, Ellipse = 1, Rectangle = 2, Polygon = 3, Strokes = 4 };

struct ArrowShapeInfo
{
    ArrowShapeType type = ArrowShapeType::None;
    std::vector<PointI> points;  // line end at the origin, x pointing back along the line
};

// The head at one end of a line.
class CArrow
{
public:
    ArrowShapeInfo ArrowShape(int unitsPerInch) const;
    bool IsTurnedArrow() const { return m_kind >= 5 && m_kind <= 18; }
    int ArrowGap(int unitsPerInch) const;
    int ArrowPullBack(int unitsPerInch) const;
    // Moves end q towards the other end p by the pull-back.
    PointI PullBack(PointI p, PointI q, int unitsPerInch) const;
    // Where a line from p towards q ends at box r.
    PointI ArrowEndAtBox(RectI r, PointI p, PointI q, int unitsPerInch) const;

    int m_kind = 0;
    int m_size = 144;  // twips
    ColorValue m_color = 0;
    ColorValue m_fillColor = 0;
};

// The format of a line between boxes.
class CLine
{
public:
    ColorValue m_color = 0;
    int m_style = 0;
    int m_width = 0;  // twips
    CArrow m_startArrow;
    CArrow m_endArrow;
};

PointI RotatePoint(PointI p, double c, double d);
bool ClipAxisLine(PointI& a, PointI& b, const RectI& r);
int GdiPenStyle(int style);
// Dash style of the anti-aliased form: 1 dash, 2 dot, 3 dash-dot, 4 dash-dot-dot, else solid.
int DashStyleOf(int style);
// Corner kind 0-7 at an inner route point from the segments before and after it.
int CornerType(PointI before, PointI at, PointI after);

void DrawArrowsGdi(DeviceContext& dc, CStyleSet& styles, PointI start, PointI end, const CArrow& startArrow,
                   const CArrow& endArrow);
void DrawArrowsGdiPlus(tvplatform::Graphics& g, CStyleSet& styles, PointI start, PointI end,
                       const CArrow& startArrow, const CArrow& endArrow);

void DrawLineBetweenGdi(DeviceContext& dc, CStyleSet& styles, const CLine& line, bool heads, PointI start,
                        PointI end, const RectI& startBox, const RectI& endBox);
void DrawLineBetweenGdiPlus(tvplatform::Graphics& g, CStyleSet& styles, const CLine& line, bool heads,
                            PointI start, PointI end, const RectI& startBox, const RectI& endBox);

void DrawRouteGdi(const CLine& line, DeviceContext& dc, CStyleSet& styles, const RectI& startBox,
                  const RectI& endBox, std::vector<PointI> points, int crossingStyle, int crossingSize,
                  const CArrow& startArrow, const CArrow& endArrow);
void DrawRouteGdiPlus(const CLine& line, tvplatform::Graphics& g, CStyleSet& styles, const RectI& startBox,
                      const RectI& endBox, std::vector<PointI> points, int crossingStyle, int crossingSize,
                      const CArrow& startArrow, const CArrow& endArrow);

} // namespace vandrel
