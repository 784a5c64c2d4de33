#pragma once

#include "platform/GdiTypes.h"
#include "viewstyles/LegendSettings.h"

#include "vandrel/ChartProtocol.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class CChartDocument;
namespace tvplatform {
class DeviceContext;
class Font;
class IDrawingServices;
} // namespace tvplatform

// Measuring and placing the entries and titles of legends, shared by the view styles. U is
// the units per inch of the target context, whose logical units all lengths here are in; fonts
// are made, and texts measured and written, by the drawing layer given.

// A font of the style at U (its size in points turned into logical units); null from a
// drawing layer that makes none.
std::shared_ptr<const tvplatform::Font> CreateLegendFont(tvplatform::IDrawingServices& drawing, const CFontStyle& style,
                                                         int unitsPerInch);
// The title of a style category: the document's (with the user's alias) or the program's.
std::string LegendCategoryTitle(const CChartDocument* document, int category);
// The width of each of `count` texts (text(i) the i-th) in the legend font (the settings'
// title font, or the default font without settings); size: the widest width and the font's
// text height.
void MeasureLegendTexts(tvplatform::IDrawingServices& drawing, std::vector<int>& widths, tvplatform::SizeI& size,
                        tvplatform::DeviceContext& dc, std::size_t count,
                        const std::function<std::string(std::size_t)>& text, int unitsPerInch,
                        const SLegendSettings* settings);
// The width of each category's title in the legend font (the settings' title font, or the
// default font without settings); size: the widest width and the font's text height.
void MeasureStyleLegendTitles(tvplatform::IDrawingServices& drawing, std::vector<int>& widths,
                              const CChartDocument* document, tvplatform::SizeI& size, tvplatform::DeviceContext& dc,
                              const std::vector<std::uint16_t>& categories, int unitsPerInch,
                              const SLegendSettings* settings);
// K: the space around a legend's sample box, U/72 + U/32 + U/16 + U/14.
int LegendBoxInset(int unitsPerInch);
// One entry with a title of the size: beside the sample box, or the title inside the box.
tvplatform::SizeI LegendEntrySize(int unitsPerInch, int titleWidth, int titleHeight, bool beside);
// The top-left corner of entry i of columns of rowsPerColumn entries; an entry beyond the
// columns writes the assertion line (and lies after the last column).
ChartPoint LegendEntryOrigin(int index, const std::vector<int>& columnWidths, int rowsPerColumn, int entryHeight,
                             int x0, int y0);
// Where a legend's entries go in a rectangle: columns of `rows` entries (as many rows as its
// height holds), as many whole columns as its width holds, the block aligned by the settings.
struct SLegendBlock
{
    int rows = 0;
    int entryHeight = 0;
    std::vector<int> columnWidths; // entry width of each used column
    std::vector<int> columnTitles; // widest title of each used column
    int drawn = 0;                 // the entries in the used columns
    int x0 = 0;
    int y0 = 0;
};
// The block for entries with titles of the widths; columnWidth gives a column's entry width
// from its widest title.
SLegendBlock PlaceLegendBlock(const ChartRect& rect, const std::vector<int>& widths, int entryHeight,
                              const std::function<int(int widestTitle)>& columnWidth,
                              const SLegendSettings* settings);
// The rectangle grown by a legend title: down (title below) or up by the gap and the text
// height, and widened to the title's width. Nothing for an empty text.
void MeasureBorderTitle(tvplatform::IDrawingServices& drawing, int unitsPerInch, const SLegendSettings& settings,
                        tvplatform::DeviceContext& dc, ChartRect& rect, const std::string& text);
// Writes the title at the rectangle's bottom (below) or top edge, aligned by the settings,
// and shrinks the rectangle by what MeasureBorderTitle added. Nothing for an empty text.
void DrawBorderTitle(tvplatform::IDrawingServices& drawing, ChartRect& rect, const SLegendSettings& settings,
                     tvplatform::DeviceContext& dc, const std::string& text, int unitsPerInch);
