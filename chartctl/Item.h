#pragma once

#include "chartctl/Border.h"
#include "chartctl/Grid.h"
#include "chartctl/StyleSet.h"

#include <string>
#include <vector>

namespace vandrel {

// One box of a chart: its text, box style, outline and the rectangles measuring gives it.
class CItem
{
public:
    virtual ~CItem() = default;

    CGrid& BoxStyle(CStyleSet& styles) const { return styles.GetBoxStyle(m_styleIndex); }

    // Measuring (a null dc keeps the measured cell sizes and only recomputes).
    int MeasureWidth(DeviceContext* dc, CStyleSet& styles);
    int MeasureHeight(DeviceContext* dc, CStyleSet& styles);
    void SetBoxWidth(int width, CStyleSet& styles);
    void SetBoxHeight(int height, CStyleSet& styles);
    void Measure(DeviceContext* dc, CStyleSet& styles);
    virtual void UpdateRectangles(CStyleSet& styles);
    static void MeasureItems(const std::vector<CItem*>& items, DeviceContext* dc, CStyleSet& styles);

    // Resizing.
    void GrowWidth(int width, CStyleSet& styles);
    void GrowHeight(int height, CStyleSet& styles);
    void SetWidth(int width, CStyleSet& styles);
    void SetHeight(int height, CStyleSet& styles);
    void SetCellSizeAt(int row, int column, const RectI& rect, CStyleSet& styles);
    void SurroundRect(const RectI& rect, CStyleSet& styles);

    // Rectangles for callers.
    RectI BoundsWithOutline(CStyleSet& styles) const;
    RectI TextRect() const;
    RectI IndicatorRect(CStyleSet& styles) const;
    PointI GetCellOrigin(CStyleSet& styles) const;
    RectI GetItemCellRect(int cell, CStyleSet& styles) const;
    RectI GetCellTextRect(int row, int column, CStyleSet& styles) const;
    // The cell under a point (-1 when none) and where in it the point lies (0 inside, 1 above,
    // 2 left, 3 below, 4 right).
    int CellFromPoint(PointI point, int& part, CStyleSet& styles) const;

    // Moves the box, inner and bounds rectangles together.
    virtual void Offset(int dx, int dy);

    // Drawing layers; dx, dy shift every coordinate.
    void DrawShadowGdi(DeviceContext& dc, CStyleSet& styles, int dx, int dy) const;
    void DrawShadowGdiPlus(tvplatform::Graphics& g, CStyleSet& styles, int dx, int dy) const;
    void DrawFillGdi(DeviceContext& dc, CStyleSet& styles, int dx, int dy) const;
    void DrawFillGdiPlus(tvplatform::Graphics& g, CStyleSet& styles, int dx, int dy) const;
    void DrawOutlineGdi(DeviceContext& dc, CStyleSet& styles, int dx, int dy) const;
    void DrawOutlineGdiPlus(tvplatform::Graphics& g, CStyleSet& styles, int dx, int dy) const;
    void DrawCellsGdi(DeviceContext& dc, CStyleSet& styles, int fontIndex, int dx, int dy) const;
    void DrawCellTextGdi(DeviceContext& dc, CStyleSet& styles, int fontIndex, int dx, int dy) const;
    void DrawCellsGdiPlus(tvplatform::Graphics& g, CStyleSet& styles, int dx, int dy) const;
    void DrawMarkGdi(DeviceContext& dc, CStyleSet& styles, int dx, int dy) const;

    std::string m_text;
    RectI m_boxRect;
    RectI m_innerRect;
    RectI m_boundsRect;
    int m_htgrp = -1;
    int m_wdgrp = -1;
    int m_styleIndex = 0;
    std::vector<int> m_columnWidths;
    std::vector<int> m_rowHeights;
    CBorder m_border;
    int m_userValue = 0;
    int m_progress1 = 0;
    int m_progress2 = 0;
    int m_keepOutOfHeightGroup = 0;
    int m_keepOutOfWidthGroup = 0;
    int m_prevInnerWidth = 0;
    int m_overflowLeft = 0;
    int m_overflowRight = 0;
    int m_overflowCentre = 0;
    int m_pictureIndex = -1;

private:
    RectI ScaledBox(CStyleSet& styles, int dx, int dy) const;
    // Outline margins that label columns and rows absorbed at the last rectangle update, taken
    // back before the next one so that repeated updates do not grow them again.
    OutlineMargins m_absorbed;
};

} // namespace vandrel
