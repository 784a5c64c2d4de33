#pragma once

#include "chartctl/PaintIndexMark.h"
#include "chartctl/StyleSet.h"

#include "graphics/Graphics.h"

#include <vector>

namespace vandrel {

class CTreeItem;

// A grid or date line across the whole drawing area (flags bit 0: vertical at x = position,
// else horizontal at y = position; bit 1: drawn above the boxes).
class CBackgroundLine
{
public:
    enum : int { kVertical = 0x1, kAboveBoxes = 0x2 };

    void DrawGdi(DeviceContext& dc, int dx, int dy, CStyleSet& styles, const RectI& area) const;

    ColorValue m_color = 0;
    int m_lineStyle = 0;
    int m_width = 0;  // twips
    int m_position = 0;
    int m_flags = 0;
};

// A vertical band from start to end, repeated every period when the period is above 0.
class CBackgroundRegion
{
public:
    // The copies of the band (shifted by dx) that meet the area, each cut to it, left to right.
    // Copies whose gaps are narrower than pixelUnits (one device pixel in chart units) come back
    // as one band from the first to the last; there are never more bands than pixels.
    std::vector<RectI> Bands(int dx, const RectI& area, int pixelUnits = 1) const;
    void DrawGdi(DeviceContext& dc, int dx, CStyleSet& styles, RectI area) const;

    ColorValue m_color = 0;
    int m_start = 0;
    int m_end = 0;
    int m_period = 0;
};

// A bar of a Gantt pane with its fill and its start and end markers.
class CSimpleBar
{
public:
    void DrawGdi(DeviceContext& dc, int dx, int dy, CStyleSet& styles, const RectI& area) const;
    void DrawGdiPlus(tvplatform::Graphics& g, int dx, int dy, CStyleSet& styles, const RectI& area) const;

    int m_rowId = -1;
    int m_index = -1;
    RectI m_rect;
    ColorValue m_color = 0;
    ColorValue m_startMarkerColor = 0;  // kColorDefault2: the bar's colour
    ColorValue m_endMarkerColor = 0;
    int m_startMarker = 0;
    int m_endMarker = 0;
    int m_fillStyle = 0;
    int m_startMarkerStyle = 0;
    int m_endMarkerStyle = 0;
    CTreeItem* m_item = nullptr;  // the item the bar belongs to, or null
    SPaintIndexMark m_paintMark;
};

// The outline of a bar marker of a kind at the bar's left (start) or right (end) edge, in chart
// units; f = MulDiv(60, u, 1440), g the diamond's half size. Empty for kind 0; two figures for
// the kinds drawn above and below the bar.
std::vector<std::vector<PointI>> BarMarkerFigures(int kind, const RectI& bar, bool atEnd, int f, int g);

} // namespace vandrel
