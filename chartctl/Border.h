#pragma once

#include "chartctl/StyleSet.h"

#include "graphics/Graphics.h"

namespace vandrel {

// One decoration sticking out of a side of a box.
class CBorderEdge
{
public:
    int m_kind = 0;
    int m_width = 0;  // twips
    int m_lineStyle = 0;
    int m_depth = 0;  // twips, or -p for p per cent of the side
    ColorValue m_color = 0;
    ColorValue m_backColor = 0xFFFFFF;
};

// Distances an outline reaches beyond the box on each side.
struct OutlineMargins
{
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

// The outline of a box: shape, line, fill, shadow and four edge decorations (top, left, bottom,
// right).
class CBorder
{
public:
    enum EdgeIndex { EdgeTop = 0, EdgeLeft = 1, EdgeBottom = 2, EdgeRight = 3 };

    static int EdgeWidth(int width) { return width == 40 ? 60 : width == 0 ? 5 : width; }
    int GetEdgeExtent(int side, const RectI& box, int unitsPerInch) const;
    OutlineMargins GetOutlineMargins(const RectI& rect, int unitsPerInch) const;
    OutlineMargins GetOutlineMarginsGdiPlus(const RectI& rect, const CStyleSet& styles) const;
    // The box adjusted by the outline (the inner rectangle).
    RectI InnerRect(const RectI& box, int unitsPerInch) const;
    // Everything the outline draws around the box, shadow included.
    RectI ExtentRect(const RectI& box, int unitsPerInch) const;
    // Whether ExtentRect reaches as far around any box for both borders (the fields it reads
    // are equal).
    bool SameExtentAs(const CBorder& other) const;
    // How far ExtentRect reaches beyond any box that is not empty, on each side, when that does
    // not depend on the box's size and holds the box; false when it does not.
    bool ExtentGrowth(int unitsPerInch, OutlineMargins& grow) const;
    PointI GetShadowOffset(int unitsPerInch) const;
    static int CornerRadius(int x, int y, int w, int h);
    static void AddRoundedRectPath(tvplatform::GraphicsPath& path, double x, double y, double w, double h, double r);
    // The box's shape as a path in device units.
    tvplatform::GraphicsPath ShapePath(const RectI& rect) const;

    void DrawShadowGdi(DeviceContext& dc, CStyleSet& styles, const RectI& box) const;
    void DrawShadowGdiPlus(tvplatform::Graphics& g, CStyleSet& styles, const RectI& box) const;
    void FillBoxGdi(DeviceContext& dc, CStyleSet& styles, const RectI& box) const;
    void FillBoxGdiPlus(tvplatform::Graphics& g, CStyleSet& styles, const RectI& box) const;
    void DrawOutlineGdi(DeviceContext& dc, CStyleSet& styles, const RectI& box) const;
    void DrawOutlineGdiPlus(tvplatform::Graphics& g, CStyleSet& styles, const RectI& box) const;
    void DrawProgressMarksGdi(DeviceContext& dc, CStyleSet& styles, const RectI& box, bool first, bool second) const;
    void DrawProgressMarksGdiPlus(tvplatform::Graphics& g, CStyleSet& styles, const RectI& box, bool first,
                                  bool second) const;
    // The picture scaled into the box keeping its aspect ratio, at the box's top-left corner.
    static RectI PictureRect(int pictureWidth, int pictureHeight, const RectI& box);
    void DrawPictureInBox(tvplatform::Graphics& g, const tvplatform::Bitmap& picture, const RectI& box) const;
    void InvertBoxGdi(DeviceContext& dc, const RectI& box) const;
    void DrawEdgeGdi(DeviceContext& dc, CStyleSet& styles, int side, const RectI& box, bool shadow,
                     ColorValue shadowColor) const;
    void DrawEdgeGdiPlus(tvplatform::Graphics& g, CStyleSet& styles, int side, const RectI& box, bool shadow,
                         ColorValue shadowColor) const;

    int m_shape = 0;
    int m_width = 0;
    int m_lineStyle = 0;
    int m_shadowDirection = 0;
    int m_shadowDepth = 0;
    int m_backStyle = 0;
    ColorValue m_color = 0;
    ColorValue m_shadowColor = 0;
    ColorValue m_backColor = 0xFFFFFF;
    CBorderEdge m_edges[4];
};

} // namespace vandrel
