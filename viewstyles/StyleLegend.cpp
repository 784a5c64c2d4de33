/*
 * Measures, places and titles legends in the logical units of a device context. Text widths come
 * first, then PlaceLegendBlock splits them into columns and yields the origin, row count and
 * column widths that LegendEntryOrigin takes to locate an entry. The border title works as a pair:
 * MeasureBorderTitle grows a rectangle to make room, and DrawBorderTitle writes into that strip
 * and takes its height off again. Both need the same settings, text and units per inch to agree.
 */
#include "viewstyles/StyleLegend.h"

#include "platform/DrawingServices.h"
#include "platform/LogTarget.h"
#include "records/ProjectRecords.h"
#include "viewstyles/ChartDocument.h"

#include <algorithm>
#include <cstring>

namespace {

// Selects a font into the context for the lifetime of the object.
class CSelectedFont
{
public:
    // Members are initialised in the order of their declaration, so m_font must stay declared
    // before m_previous, whose initialiser selects it.
    CSelectedFont(tvplatform::IDrawingServices& drawing, tvplatform::DeviceContext& dc, const CFontStyle& style,
                  int unitsPerInch)
        : m_drawing(drawing), m_dc(dc), m_font(CreateLegendFont(drawing, style, unitsPerInch)),
          m_previous(drawing.SelectFont(dc, m_font.get()))
    {
    }
    // The destructor body runs before the members go, so the context gets its previous font back
    // while this object still holds its own.
    ~CSelectedFont() { m_drawing.SelectFont(m_dc, m_previous); }
    CSelectedFont(const CSelectedFont&) = delete;
    CSelectedFont& operator=(const CSelectedFont&) = delete;

private:
    tvplatform::IDrawingServices& m_drawing;
    tvplatform::DeviceContext& m_dc;
    std::shared_ptr<const tvplatform::Font> m_font;
    const tvplatform::Font* m_previous;
};

// The gap between a legend and its title: the larger distance, in U.
int TitleGap(const SLegendSettings& settings, int unitsPerInch)
{
    // The distances count 1440 to the inch: at U = 96 a larger distance of 150 gives a gap of 10.
    return tvplatform::MulDivClamped(unitsPerInch, std::max(settings.distance1, settings.distance2), 1440);
}

} // namespace

std::shared_ptr<const tvplatform::Font> CreateLegendFont(tvplatform::IDrawingServices& drawing, const CFontStyle& style,
                                                         int unitsPerInch)
{
    ChartLogFont chartFont;
    CreateStyleFont(style, chartFont, unitsPerInch);
    tvplatform::LogFontRecord record;
    record.height = chartFont.height;
    record.width = chartFont.width;
    record.escapement = chartFont.escapement;
    record.orientation = chartFont.orientation;
    record.weight = chartFont.weight;
    record.italic = chartFont.italic;
    record.underline = chartFont.underline;
    record.strikeOut = chartFont.strikeOut;
    record.charSet = chartFont.charSet;
    record.outPrecision = chartFont.outPrecision;
    record.clipPrecision = chartFont.clipPrecision;
    record.quality = chartFont.quality;
    record.pitchAndFamily = chartFont.pitchAndFamily;
    // The length is bounded by the array, so a face name that fills it without a terminating zero
    // is not read past its end.
    record.SetFaceName(std::string(chartFont.faceName, strnlen(chartFont.faceName, sizeof(chartFont.faceName))));
    return drawing.CreateFont(record);
}

std::string LegendCategoryTitle(const CChartDocument* document, int category)
{
    return document ? document->GetRecords().GetStyleCategoryTitle(category) : GetGlobalStyleCategoryTitle(category);
}

void MeasureLegendTexts(tvplatform::IDrawingServices& drawing, std::vector<int>& widths, tvplatform::SizeI& size,
                        tvplatform::DeviceContext& dc, std::size_t count,
                        const std::function<std::string(std::size_t)>& text, int unitsPerInch,
                        const SLegendSettings* settings)
{
    const CFontStyle font = settings ? settings->titleFont : CFontStyle();
    // Has to stay in scope for the whole function, since the text height and the widths below are
    // those of the selected font.
    CSelectedFont selected(drawing, dc, font, unitsPerInch);
    widths.clear();
    // Without any texts the size is still the font's height, with a width of 0.
    size = tvplatform::SizeI{0, drawing.GetTextMetrics(dc).height};
    for (std::size_t i = 0; i < count; ++i) {
        const int width = drawing.GetTextExtent(dc, text(i)).cx;
        // The widths keep the order of the texts, which PlaceLegendBlock relies on when it cuts
        // them into columns.
        widths.push_back(width);
        size.cx = std::max(size.cx, width);
    }
}

void MeasureStyleLegendTitles(tvplatform::IDrawingServices& drawing, std::vector<int>& widths,
                              const CChartDocument* document, tvplatform::SizeI& size, tvplatform::DeviceContext& dc,
                              const std::vector<std::uint16_t>& categories, int unitsPerInch,
                              const SLegendSettings* settings)
{
    // Capturing by reference is enough, because the titles are asked for only during this call.
    MeasureLegendTexts(
        drawing, widths, size, dc, categories.size(),
        [&](std::size_t i) { return LegendCategoryTitle(document, categories[i]); }, unitsPerInch, settings);
}

int LegendBoxInset(int unitsPerInch)
{
    const int u = unitsPerInch;
    // Each term is rounded down by itself: at U = 96 they are 1 + 3 + 6 + 6 = 16, where a single
    // division of the sum would give 17.
    return u / 72 + u / 32 + u / 16 + u / 14;
}

tvplatform::SizeI LegendEntrySize(int unitsPerInch, int titleWidth, int titleHeight, bool beside)
{
    const int u = unitsPerInch;
    const int k = LegendBoxInset(u);
    // At U = 96 with a title of 50 by 13 the entry is 32 + 4 + 50 + 24 = 110 wide and max(32 + 14,
    // 13 + 4) = 46 high, so the box and not the title sets the height.
    if (beside)
        return {2 * k + u / 20 + titleWidth + 5 * u / 20, std::max(2 * k + 3 * u / 20, titleHeight + u / 20)};
    // The same title inside the box gives 32 + 4 + 50 = 86 by 13 + 32 + 4 = 49.
    return {2 * k + u / 20 + titleWidth, titleHeight + 2 * k + u / 20};
}

ChartPoint LegendEntryOrigin(int index, const std::vector<int>& columnWidths, int rowsPerColumn, int entryHeight,
                             int x0, int y0)
{
    // Entries run down a column before the next one starts: with three rows, entry 7 is in column
    // 2, row 1. With widths 100, 80 and 90 it lies 180 right of x0 and one entry height below y0.
    // A row count of 0 or less puts every entry at the origin.
    const int column = rowsPerColumn > 0 ? index / rowsPerColumn : 0;
    TV_CHECK_IN("WBSViewStyle", column < static_cast<int>(columnWidths.size()));
    long long x = x0;
    // The second bound keeps the sum inside the list when the assertion above has failed.
    for (int c = 0; c < column && c < static_cast<int>(columnWidths.size()); ++c)
        x += columnWidths[static_cast<std::size_t>(c)];
    const long long y = y0 + static_cast<long long>(entryHeight) * (rowsPerColumn > 0 ? index % rowsPerColumn : 0);
    return ChartPoint{tvplatform::ClampToInt(x), tvplatform::ClampToInt(y)};
}

SLegendBlock PlaceLegendBlock(const ChartRect& rect, const std::vector<int>& widths, int entryHeight,
                              const std::function<int(int widestTitle)>& columnWidth,
                              const SLegendSettings* settings)
{
    SLegendBlock block;
    block.entryHeight = entryHeight;
    const long long height = static_cast<long long>(rect.bottom) - rect.top;
    const long long width = static_cast<long long>(rect.right) - rect.left;
    // A rectangle too low for one entry gives a block without rows or columns. Past this point
    // there is at least one row, which the loop below needs in order to advance.
    if (block.entryHeight <= 0 || height < block.entryHeight)
        return block;
    block.rows = static_cast<int>(height / block.entryHeight);
    long long used = 0;
    for (std::size_t start = 0; start < widths.size(); start += static_cast<std::size_t>(block.rows)) {
        const std::size_t end = std::min(widths.size(), start + static_cast<std::size_t>(block.rows));
        const int widest = *std::max_element(widths.begin() + static_cast<std::ptrdiff_t>(start),
                                             widths.begin() + static_cast<std::ptrdiff_t>(end));
        const int entryWidth = columnWidth(widest);
        // The first column that does not fit ends the block, even if a later one is narrower, so
        // the drawn entries are always the leading ones. Seven entries in three rows with columns
        // 60 wide use two columns of a width of 130.
        if (used + entryWidth > width)
            break;
        used += entryWidth;
        block.columnWidths.push_back(entryWidth);
        block.columnTitles.push_back(widest);
    }
    // The last used column may be partly filled, so the product is capped by the number of
    // entries: two columns of three rows draw 6 of 7 entries, but 5 of 5.
    block.drawn = static_cast<int>(std::min<long long>(static_cast<long long>(widths.size()),
                                                       static_cast<long long>(block.rows) * block.columnWidths.size()));
    // Counts all the rows that fit, even when fewer entries exist, so vertical alignment only
    // shifts the block within a remainder smaller than one entry.
    const long long blockHeight = static_cast<long long>(block.rows) * block.entryHeight;
    const int horz = settings ? settings->horzAlign : 0;
    const int vert = settings ? settings->vertAlign : 0;
    block.x0 = tvplatform::ClampToInt(horz == 1 ? rect.left + (width - used) / 2 : horz == 2 ? rect.right - used : rect.left);
    block.y0 = tvplatform::ClampToInt(vert == 1   ? rect.top + (height - blockHeight) / 2
                                      : vert == 2 ? rect.bottom - blockHeight
                                                  : rect.top);
    return block;
}

void MeasureBorderTitle(tvplatform::IDrawingServices& drawing, int unitsPerInch, const SLegendSettings& settings,
                        tvplatform::DeviceContext& dc, ChartRect& rect, const std::string& text)
{
    if (text.empty())
        return;
    CSelectedFont selected(drawing, dc, settings.titleFont, unitsPerInch);
    const tvplatform::SizeI extent = drawing.GetTextExtent(dc, text);
    // The height comes from the font and not from the text's extent, so DrawBorderTitle can arrive
    // at the same amount.
    const int grow = TitleGap(settings, unitsPerInch) + drawing.GetTextMetrics(dc).height;
    if (settings.titleBelow)
        rect.bottom = tvplatform::AddClamped(rect.bottom, grow);
    else
        rect.top = tvplatform::AddClamped(rect.top, -static_cast<long long>(grow));
    // A wide title extends the rectangle to the right only; the left edge stays.
    if (extent.cx > static_cast<long long>(rect.right) - rect.left)
        rect.right = tvplatform::AddClamped(rect.left, extent.cx);
}

void DrawBorderTitle(tvplatform::IDrawingServices& drawing, ChartRect& rect, const SLegendSettings& settings,
                     tvplatform::DeviceContext& dc, const std::string& text, int unitsPerInch)
{
    if (text.empty())
        return;
    CSelectedFont selected(drawing, dc, settings.titleFont, unitsPerInch);
    drawing.SetBkTransparent(dc, true);
    const unsigned savedAlign = drawing.TextAlign(dc);
    // Text aligned to the bottom rises from the bottom edge and text aligned to the top hangs from
    // the top edge, so either way it falls into the strip that was added for it.
    unsigned align = settings.titleBelow ? tvplatform::kAlignBottom : tvplatform::kAlignTop;
    int x = rect.left;
    if (settings.horzAlign == 1) {
        align |= tvplatform::kAlignCenter;
        // The sum is formed in the wider type because two large int coordinates could overflow.
        x = static_cast<int>((static_cast<long long>(rect.left) + rect.right) / 2);
    } else if (settings.horzAlign != 0) {
        align |= tvplatform::kAlignRight;
        x = rect.right;
    }
    const int y = settings.titleBelow ? rect.bottom : rect.top;
    const tvplatform::RectI visible = drawing.WindowRect(dc).Inflated(8191, 8191);
    // A title anchored far outside the window is not written, yet the rectangle below still
    // shrinks, so the layout does not depend on what is visible.
    if (x >= visible.left && x < visible.right && y >= visible.top && y < visible.bottom) {
        drawing.SetTextAlign(dc, align);
        const tvplatform::RectI clip{rect.left, rect.top, rect.right, rect.bottom};
        drawing.ExtTextOut(dc, x, y, tvplatform::kTextOutClipped, &clip, text);
        drawing.SetTextAlign(dc, savedAlign);
    }
    // Read while the title font is still selected, so the height matches the measured one. The
    // width is left as it is.
    const int shrink = TitleGap(settings, unitsPerInch) + drawing.GetTextMetrics(dc).height;
    if (settings.titleBelow)
        rect.bottom = tvplatform::AddClamped(rect.bottom, -static_cast<long long>(shrink));
    else
        rect.top = tvplatform::AddClamped(rect.top, shrink);
}
