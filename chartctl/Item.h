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
    // `generation` names the measure for MeasuresAsBefore (0: none).
    static void MeasureItems(const std::vector<CItem*>& items, DeviceContext* dc, CStyleSet& styles,
                             unsigned generation = 0);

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
    // With a band only the cells of the rows near it (see CGrid::DrawnRows).
    void DrawFillGdi(DeviceContext& dc, CStyleSet& styles, int dx, int dy, const CGrid::DrawnRows* band = nullptr) const;
    void DrawFillGdiPlus(tvplatform::Graphics& g, CStyleSet& styles, int dx, int dy) const;
    void DrawOutlineGdi(DeviceContext& dc, CStyleSet& styles, int dx, int dy) const;
    void DrawOutlineGdiPlus(tvplatform::Graphics& g, CStyleSet& styles, int dx, int dy) const;
    void DrawCellsGdi(DeviceContext& dc, CStyleSet& styles, int fontIndex, int dx, int dy) const;
    void DrawCellTextGdi(DeviceContext& dc, CStyleSet& styles, int fontIndex, int dx, int dy,
                         const CGrid::DrawnRows* band = nullptr) const;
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
    // The caller's value (CCIF_PARAM) as stored: a tree chart's rows renumbered since
    // m_valueEpoch apply to it; read it through CTreeChartWnd::ItemValue.
    int m_userValue = 0;
    unsigned m_valueEpoch = 0;
    int m_progress1 = 0;
    int m_progress2 = 0;
    int m_keepOutOfHeightGroup = 0;
    int m_keepOutOfWidthGroup = 0;
    int m_prevInnerWidth = 0;
    int m_overflowLeft = 0;
    int m_overflowRight = 0;
    int m_overflowCentre = 0;
    int m_pictureIndex = -1;

    // What the last measure of the item found before any group or layout grew it: the cells of
    // its text and the rectangles at the origin. `generation` names the chart's measure it
    // belongs to; 0 never measured alone (a grouped item takes its size from others).
    struct SMeasured {
        std::vector<int> columns;
        std::vector<int> rows;
        int overflowLeft = 0, overflowRight = 0, overflowCentre = 0;
        RectI box, inner, bounds;
        unsigned generation = 0;
        bool operator==(const SMeasured& other) const = default;
    };
    SMeasured m_measured;
    bool InSizeGroup() const
    {
        return (m_htgrp >= 0 && !m_keepOutOfHeightGroup) || (m_wdgrp >= 0 && !m_keepOutOfWidthGroup);
    }
    // Notes what the measure just done found, for the chart's measure `generation`.
    void KeepMeasured(unsigned generation);
    // Measures the item's present text again and answers whether it gives what the last measure
    // of `generation` gave (then its size and everything placed by it stand); the item is left as
    // it was either way. False for a grouped item or one measured in another generation.
    virtual bool MeasuresAsBefore(DeviceContext* dc, CStyleSet& styles, unsigned generation);

private:
    RectI ScaledBox(CStyleSet& styles, int dx, int dy) const;
    // Outline margins that label columns and rows absorbed at the last rectangle update, taken
    // back before the next one so that repeated updates do not grow them again.
    OutlineMargins m_absorbed;
};

} // namespace vandrel
