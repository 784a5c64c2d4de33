#pragma once

#include "chartctl/StyleSet.h"

#include "graphics/Graphics.h"

#include <string>
#include <string_view>
#include <vector>

namespace vandrel {

struct ChartCellValues;

// Side flags of a cell drawing: which side lines are drawn, and the text.
enum : int {
    kSideLeft = 0x1,
    kSideRight = 0x2,
    kSideTop = 0x4,
    kSideBottom = 0x8,
    kSideText = 0x10,
    kSideAll = 0x1F,
};

// Parts of an item text: tab-separated parts, line-feed-separated lines, comma-separated icons.
std::string_view TextPart(std::string_view text, int part);
// Every tab-separated part of a text, in order (one empty part for an empty text): a caller that
// asks for many parts of one long text (a background grid's lane headers) splits it once.
std::vector<std::string_view> TextParts(std::string_view text);
// The part of that number, empty when the text has no such part.
std::string_view PartAt(const std::vector<std::string_view>& parts, int part);
std::vector<std::string_view> PartLines(std::string_view part);
std::vector<int> PartIcons(std::string_view part);

// The format of one cell of a box style and how it measures and draws its part of an item text.
class CCell
{
public:
    enum Side { Left = 0, Top = 1, Right = 2, Bottom = 3 };

    void Reset() { *this = CCell(); }

    int LineWidth(Side side) const { return m_lineWidths[side]; }
    int LineStyle(Side side) const { return m_lineStyles[StyleSlot(side)]; }
    ColorValue LineColor(Side side) const { return m_lineColors[StyleSlot(side)]; }
    void SetLine(Side side, ColorValue color, int width, int style);

    // The cell's own part of the item text measured (0 for a cell without a part number).
    int MeasureCellWidth(DeviceContext& dc, CStyleSet& styles, std::string_view part) const;
    int MeasureCellHeight(DeviceContext& dc, CStyleSet& styles, std::string_view part, int availableWidth) const;

    void DrawCellGdi(DeviceContext& dc, CStyleSet& styles, RectI rect, std::string_view text, int flags,
                     int itemWidth, bool clip) const;
    // The cell's fill alone, in the rectangle DrawCellGdi would fill; nothing when it has none.
    void DrawCellFillGdi(DeviceContext& dc, CStyleSet& styles, RectI rect) const;
    void DrawCellTextLayer(DeviceContext& dc, CStyleSet& styles, RectI rect, std::string_view text, int flags,
                           int itemWidth, bool clip) const;
    void DrawCellGdiPlus(tvplatform::Graphics& g, CStyleSet& styles, RectI rect, std::string_view text,
                         int flags) const;
    void DrawCellLinesGdi(DeviceContext& dc, CStyleSet& styles, const RectI& rect, int flags) const;
    void DrawCellLinesGdiPlus(tvplatform::Graphics& g, CStyleSet& styles, const RectI& rect, int flags) const;

    RectI InsetByMargins(RectI rect, int unitsPerInch) const;
    RectI OutsetByMargins(RectI rect, int unitsPerInch) const;
    // The bar rectangle for a percentage part, empty when no bar shows.
    RectI BarRect(const RectI& rect, std::string_view text) const;

    int m_partNumber = -1;
    int m_kind = 0;  // 0 text, 1 wrapped text, 2 multi-cell text, 3 icons
    int m_horzAlign = 1;
    int m_vertAlign = 1;
    int m_fontIndex = 0;
    ColorValue m_backColor = 0xFFFFFFFFu;
    ColorValue m_textColor = 0;
    int m_margins[4] = {0, 0, 0, 0};        // left, top, right, bottom (twips)
    int m_lineWidths[4] = {0, 0, 0, 0};     // left, top, right, bottom (twips)
    int m_lineStyles[4] = {5, 5, 5, 5};     // left, right, top, bottom
    ColorValue m_lineColors[4] = {0, 0, 0, 0};  // left, right, top, bottom
    ColorValue m_barColor = 0;
    int m_barEdge = 1;  // 5 marks an overflow cell
    int m_barPartNumber = -1;
    int m_charLimit = 0;
    int m_backStyle = 0;

private:
    static int StyleSlot(Side side) { return side == Left ? 0 : side == Right ? 1 : side == Top ? 2 : 3; }
    void DrawCellTextGdiText(DeviceContext& dc, CStyleSet& styles, CFontSpec& font, RectI rect,
                             std::string_view part, int itemWidth, bool clip) const;
    void DrawCellTextGdiPlus(tvplatform::Graphics& g, CStyleSet& styles, CFontSpec& font, RectI rect,
                             std::string_view part, ColorValue color) const;
};

// Fills a rectangle in the given background style (flat or one of the gradients), device units.
void FillBackgroundGdiPlus(tvplatform::Graphics& g, CStyleSet& styles, const tvplatform::GraphicsPath& path,
                           const RectI& rect, ColorValue color, int backStyle);

} // namespace vandrel
