/*
 * Splits an item's text into tab parts, lines and icon numbers, and measures and draws one cell of
 * a box from its part. Fill, bar, text and side lines go on in that order, so later layers cover
 * earlier ones. A cell has a GDI path and a GDI+ path; the GDI+ path draws icons but leaves text
 * to DrawCellTextLayer, which picks the text routine by m_noReference. Margins and line widths are
 * stored in twips (1440 to the inch) and converted to units on each use. Callers select the font
 * before measuring.
 */
#include "chartctl/Cell.h"

#include "chartctl/Line.h"

#include <cstdlib>

namespace vandrel {

using tvplatform::Graphics;
using tvplatform::GraphicsPath;
using tvplatform::GraphicsPen;
using tvplatform::MulDiv;

// Parts count from 0: part 1 of "a\tb\tc" skips one tab, so start is 2, end is 3 and the result is
// "b". The view points into the caller's text and is valid no longer than that text. A negative
// part skips no tabs and yields part 0, which is why the callers test their part number first.
std::string_view TextPart(std::string_view text, int part)
{
    size_t start = 0;
    for (int i = 0; i < part; ++i) {
        size_t tab = text.find('\t', start);
        // Too few tabs means the part does not exist, and the result is the same empty view that
        // an empty part gives.
        if (tab == std::string_view::npos)
            return {};
        start = tab + 1;
    }
    size_t end = text.find('\t', start);
    return text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
}

// Gives one entry more than there are tabs, so "a\t" yields "a" and an empty part. The entries are
// views into the text, which must outlive them.
std::vector<std::string_view> TextParts(std::string_view text)
{
    std::vector<std::string_view> parts;
    size_t start = 0;
    while (true) {
        const size_t tab = text.find('\t', start);
        if (tab == std::string_view::npos) {
            parts.push_back(text.substr(start));
            return parts;
        }
        parts.push_back(text.substr(start, tab - start));
        start = tab + 1;
    }
}

std::string_view PartAt(const std::vector<std::string_view>& parts, int part)
{
    // The sign is tested before the cast, since a negative number cast to size_t would become a
    // huge index.
    return part >= 0 && static_cast<size_t>(part) < parts.size() ? parts[static_cast<size_t>(part)] : std::string_view();
}

// Yields at least one line, even for an empty part, so line count times font height never comes to
// zero lines. A trailing line feed adds a last empty line.
std::vector<std::string_view> PartLines(std::string_view part)
{
    std::vector<std::string_view> lines;
    size_t start = 0;
    while (true) {
        size_t lf = part.find('\n', start);
        std::string_view line = part.substr(start, lf == std::string_view::npos ? std::string_view::npos : lf - start);
        // A line ends at its first carriage return, so "a\r\nb" gives "a" and "b" and any text
        // between a carriage return and the line feed is dropped.
        size_t cr = line.find('\r');
        if (cr != std::string_view::npos)
            line = line.substr(0, cr);
        lines.push_back(line);
        if (lf == std::string_view::npos)
            break;
        start = lf + 1;
    }
    return lines;
}

// Reads one number per comma-separated field. A field that does not begin with a digit counts as
// 0, so "3,,7" gives 3, 0, 7; an empty part gives no icons at all.
std::vector<int> PartIcons(std::string_view part)
{
    std::vector<int> icons;
    if (part.empty())
        return icons;
    size_t start = 0;
    while (true) {
        int value = 0;
        size_t i = start;
        // Reading stops at the first non-digit; the rest of the field is skipped because the next
        // start is found from the comma, not from i.
        while (i < part.size() && part[i] >= '0' && part[i] <= '9')
            value = value * 10 + (part[i++] - '0');
        icons.push_back(value);
        size_t comma = part.find(',', start);
        if (comma == std::string_view::npos)
            break;
        start = comma + 1;
    }
    return icons;
}

void CCell::SetLine(Side side, ColorValue color, int width, int style)
{
    // Widths are indexed by Side itself, but styles and colours are stored left, right, top,
    // bottom and need StyleSlot: for Top the width goes to index 1 and the style to index 2.
    // Indexing the latter two by Side would swap top and right.
    m_lineWidths[side] = width;
    m_lineStyles[StyleSlot(side)] = style;
    m_lineColors[StyleSlot(side)] = color;
}

// Takes u as units per inch: a margin of 120 twips at 96 units is 120 * 96 / 1440 = 8 units.
// Nothing stops large margins from turning a small rectangle inside out.
RectI CCell::InsetByMargins(RectI r, int u) const
{
    r.left += MulDiv(m_margins[Left], u, 1440);
    r.top += MulDiv(m_margins[Top], u, 1440);
    r.right -= MulDiv(m_margins[Right], u, 1440);
    r.bottom -= MulDiv(m_margins[Bottom], u, 1440);
    return r;
}

// Rounds each margin exactly as InsetByMargins does, so at the same u the one undoes the other.
RectI CCell::OutsetByMargins(RectI r, int u) const
{
    r.left -= MulDiv(m_margins[Left], u, 1440);
    r.top -= MulDiv(m_margins[Top], u, 1440);
    r.right += MulDiv(m_margins[Right], u, 1440);
    r.bottom += MulDiv(m_margins[Bottom], u, 1440);
    return r;
}

// The extents come from the font already selected into dc, while the line height and average
// character width come from the cell's own font, so the caller has to select that font beforehand.
int CCell::MeasureCellWidth(DeviceContext& dc, CStyleSet& styles, std::string_view part) const
{
    if (m_partNumber < 0)
        return 0;
    int u = styles.m_unitsPerInch;
    int margins = MulDiv(m_margins[Left], u, 1440) + MulDiv(m_margins[Right], u, 1440);
    if (m_kind == 3)
        return tvplatform::kIconSize * static_cast<int>(PartIcons(part).size()) + margins;
    CFontSpec& f = styles.FontAt(m_fontIndex);
    auto lines = PartLines(part);
    int textWidth;
    // Rotated lines stand side by side, so the width is the line height times the number of lines
    // and no text is measured.
    if (f.RotationClass() != 0) {
        textWidth = f.m_height * static_cast<int>(lines.size());
    } else {
        int widest = 1;
        int limit = m_charLimit * f.m_aveCharWidth;
        for (auto line : lines) {
            std::string s(line);
            int extent = dc.GetTextExtent(s).cx;
            // A wrapped cell's line that is longer than the character limit is measured again with
            // word breaks, in a rectangle as wide as the limit or the widest line so far. Shorter
            // lines keep their plain extent.
            if (m_kind == 1 && extent > limit) {
                RectI r{0, 0, std::max(widest, limit), 0};
                dc.DrawText(s, r, tvplatform::kTextCalcRect | tvplatform::kTextWordBreak | tvplatform::kTextNoPrefix);
                widest = r.Width();
            } else {
                widest = std::max(widest, extent);
            }
        }
        // Half an average character width per unit of padding, plus 2: extent 50, padding 3 and
        // average width 6 give 50 + 9 + 2 = 61. The product is formed in long long so that it
        // cannot overflow before the clamp.
        textWidth = tvplatform::ClampToInt(widest + (static_cast<long long>(styles.m_textPadding) * f.m_aveCharWidth) / 2 + 2);
    }
    return tvplatform::ClampToInt(static_cast<long long>(textWidth) + margins);
}

// The counterpart of MeasureCellWidth with the axes exchanged for rotated text. The available
// width, margins included, matters just for unrotated wrapped text, whose height depends on where
// the lines break.
int CCell::MeasureCellHeight(DeviceContext& dc, CStyleSet& styles, std::string_view part, int availableWidth) const
{
    if (m_partNumber < 0)
        return 0;
    int u = styles.m_unitsPerInch;
    int top = MulDiv(m_margins[Top], u, 1440), bottom = MulDiv(m_margins[Bottom], u, 1440);
    if (m_kind == 3)
        return tvplatform::kIconSize + top + bottom;
    // An empty part is measured as sample text, so that an empty cell still has the height of a
    // line.
    if (part.empty())
        part = "Wg";
    CFontSpec& f = styles.FontAt(m_fontIndex);
    auto lines = PartLines(part);
    int textHeight;
    // Rotated text runs along the height, so its longest line decides, with the same padding as an
    // unrotated width.
    if (f.RotationClass() != 0) {
        int widest = 0;
        for (auto line : lines)
            widest = std::max(widest, dc.GetTextExtent(std::string(line)).cx);
        textHeight = widest + (styles.m_textPadding * f.m_aveCharWidth) / 2 + 2;
    } else if (m_kind == 1) {
        int left = MulDiv(m_margins[Left], u, 1440), right = MulDiv(m_margins[Right], u, 1440);
        RectI r{0, 0, availableWidth - left - right, 0};
        textHeight = dc.DrawText(std::string(part), r,
                                 tvplatform::kTextCalcRect | tvplatform::kTextWordBreak | tvplatform::kTextNoPrefix);
    } else {
        textHeight = f.m_height * static_cast<int>(lines.size());
    }
    // A height below 1 goes back as it is, without margins, so the caller can tell it from a real
    // height.
    if (textHeight < 1)
        return textHeight;
    return textHeight + top + bottom;
}

// The part is read as a leading whole number, so "45%" counts as 45 and text without a number as
// 0, which shows no bar.
RectI CCell::BarRect(const RectI& rect, std::string_view text) const
{
    if (m_barPartNumber < 0 || text.empty())
        return {};
    std::string part(TextPart(text, m_barPartNumber));
    int p = std::atoi(part.c_str());
    // Capped so that the bar cannot run out of the rectangle.
    if (p > 100)
        p = 100;
    if (p <= 0)
        return {};
    RectI bar = rect;
    int w = rect.Width(), h = rect.Height();
    switch (m_barEdge) {
    // The edge is the side the bar grows from, left by default: at 25 percent a rectangle 200 wide
    // gets a bar 50 wide from its left. Edge 4 also grows from the left but fills just the middle
    // third of the height. The overflow mark 5 falls to the default.
    case 0: bar.bottom = rect.top + h * p / 100; break;
    case 2: bar.top = rect.bottom - h * p / 100; break;
    case 3: bar.left = rect.right - w * p / 100; break;
    case 4:
        bar.top = rect.top + h / 3;
        bar.bottom = rect.bottom - h / 3;
        bar.right = rect.left + w * p / 100;
        break;
    default: bar.right = rect.left + w * p / 100; break;
    }
    return bar;
}

void CCell::DrawCellGdi(DeviceContext& dc, CStyleSet& styles, RectI rect, std::string_view text, int flags,
                        int itemWidth, bool clip) const
{
    // With a reference context, a cell outside the window is skipped before any colour or font
    // work. Without one there is no window to test against and everything is drawn.
    bool hasReference = dc.HasReferenceContext();
    RectI window = dc.WindowRect();
    if (hasReference && !tvplatform::RectsMeet(rect, window))
        return;
    DrawCellFillGdi(dc, styles, rect);
    // Grown after the fill call, because DrawCellFillGdi grows its own copy; doing it earlier
    // would make the fill two units larger.
    rect.right += 1;
    rect.bottom += 1;
    RectI bar = BarRect(rect, text);
    if (!bar.IsEmpty())
        dc.FillSolidRect(bar, styles.m_colors.ResolveColor(m_barColor, true));
    if (m_partNumber >= 0 && !text.empty() && (flags & kSideText)) {
        dc.SetTextColor(styles.m_colors.ResolveColor(m_textColor, true));
        DrawCellTextGdiText(dc, styles, styles.FontAt(m_fontIndex), rect, TextPart(text, m_partNumber), itemWidth,
                            clip);
    }
    DrawCellLinesGdi(dc, styles, rect, flags);
}

void CCell::DrawCellFillGdi(DeviceContext& dc, CStyleSet& styles, RectI rect) const
{
    // This value marks a cell without a background, so whatever lies beneath stays visible.
    if (m_backColor == 0xFFFFFFFFu)
        return;
    bool hasReference = dc.HasReferenceContext();
    RectI window = dc.WindowRect();
    if (hasReference && !tvplatform::RectsMeet(rect, window))
        return;
    // One unit wider and taller, so that neighbouring fills meet under the shared line.
    rect.right += 1;
    rect.bottom += 1;
    ColorValue back = styles.m_colors.ResolveColor(m_backColor, false);
    dc.SetBkColor(back);
    // Cuts the fill down to the window, so that a very large box does not send a huge rectangle to
    // the device.
    RectI fill = hasReference ? tvplatform::IntersectRects(rect, window) : rect;
    if (!fill.IsEmpty())
        dc.FillSolidRect(fill, back);
}

// Draws the text alone, for callers that paint fills and lines in a separate pass. The rectangle
// grows by one unit as in DrawCellGdi, so the text lands in the same place either way.
void CCell::DrawCellTextLayer(DeviceContext& dc, CStyleSet& styles, RectI rect, std::string_view text, int flags,
                              int itemWidth, bool clip) const
{
    if (m_partNumber < 0 || text.empty() || !(flags & kSideText))
        return;
    rect.right += 1;
    rect.bottom += 1;
    ColorValue color = styles.m_colors.ResolveColor(m_textColor, true);
    std::string_view part = TextPart(text, m_partNumber);
    if (!styles.m_noReference) {
        dc.SetTextColor(color);
        DrawCellTextGdiText(dc, styles, styles.FontAt(m_fontIndex), rect, part, itemWidth, clip);
    } else {
        Graphics g(dc);
        DrawCellTextGdiPlus(g, styles, styles.FontAt(m_fontIndex), rect, part, color);
    }
}

// Wrapped, unrotated text goes to DrawText as one block; everything else is split into lines that
// are placed one by one. Wrapped text starts at the top of the rectangle, whatever m_vertAlign
// says.
void CCell::DrawCellTextGdiText(DeviceContext& dc, CStyleSet& styles, CFontSpec& font, RectI rect,
                                std::string_view part, int itemWidth, bool clip) const
{
    if (m_kind == 3)
        return;
    int u = styles.m_unitsPerInch;
    RectI window = dc.WindowRect();
    bool screen = !dc.IsPrinting() && dc.Reference() == tvplatform::ReferenceKind::Same;
    // On the screen, a bar part number of -2 spreads the text over the window's full width, so it
    // is aligned to what is in view and not to the box. Top and bottom stay the cell's own.
    if (screen && m_barPartNumber == -2) {
        rect.left = window.left;
        rect.right = window.right;
    }
    rect = InsetByMargins(rect, u);
    dc.SetBkTransparent(true);
    // Remembered for the restore at the end; a return between here and there would leave the
    // cell's font selected in the caller's context.
    const tvplatform::Font* previous = font.GdiFont() ? dc.SelectFont(font.GdiFont()) : dc.SelectedFont();
    int rotation = font.RotationClass();
    if (m_kind == 1 && rotation == 0) {
        unsigned flags = tvplatform::kTextWordBreak | tvplatform::kTextNoPrefix;
        // An overflow cell may use the whole item width. The room is added on the side away from
        // the alignment, or half on each side when centred: item width 200 and cell width 120 add
        // 40 left and 40 right.
        if (m_barEdge == 5) {
            int extra = itemWidth - rect.Width();
            if (extra > 0) {
                if (m_horzAlign == 0)
                    rect.right += extra;
                else if (m_horzAlign == 2)
                    rect.left -= extra;
                else {
                    rect.left -= extra / 2;
                    rect.right += extra / 2;
                }
            }
            flags |= tvplatform::kTextNoClip;
        }
        if (dc.IsPrinting() && !clip)
            flags |= tvplatform::kTextNoClip;
        // Kept for the visibility test below, since the limits that follow change the rectangle.
        RectI before = rect;
        if (m_horzAlign == 0) {
            // The width is held to 8191 units, measured from the aligned edge so that the text
            // does not move, and then widened by 6 on the far side. Left 100 and right 20000 give
            // a right of 8297.
            rect.right = std::min(rect.right, rect.left + 8191) + 6;
        } else if (m_horzAlign == 2) {
            flags |= tvplatform::kTextRight;
            rect.left = std::max(rect.left, rect.right - 8191) - 6;
        } else {
            flags |= tvplatform::kTextCenter;
            // Centred text is limited around the middle: 0 to 20000 has its middle at 10000, is
            // cut to 5903 to 14094, and ends as 5900 to 14097.
            int middle = (rect.left + rect.right) / 2;
            rect.left = std::max(rect.left, middle - 4097);
            rect.right = std::min(rect.right, rect.left + 8191);
            rect.left -= 3;
            rect.right += 3;
        }
        if (tvplatform::RectsMeet(before, window) || !dc.HasReferenceContext()) {
            dc.SetTextAlign(tvplatform::kAlignLeft | tvplatform::kAlignTop);
            dc.DrawText(std::string(part), rect, flags);
        }
    } else {
        auto lines = PartLines(part);
        int step = font.m_height;
        // The height of the whole block of lines, by which the first line is moved back so that
        // the block as a whole is aligned. Two lines of 20 centred in 0 to 100 start at 30 and 50.
        int total = step * static_cast<int>(lines.size());
        int x = 0, y = 0;
        unsigned align = 0;
        int dx = 0, dy = 0;
        if (rotation == 0) {
            y = m_vertAlign == 0 ? rect.top : m_vertAlign == 2 ? rect.bottom - total : (rect.top + rect.bottom) / 2 - total / 2;
            x = m_horzAlign == 0 ? rect.left : m_horzAlign == 2 ? rect.right : (rect.left + rect.right) / 2;
            align = m_horzAlign == 0 ? tvplatform::kAlignLeft : m_horzAlign == 2 ? tvplatform::kAlignRight : tvplatform::kAlignCenter;
            dy = step;
        } else if (rotation == 1) {
            // Text turned clockwise reads downward and its lines advance to the left, so x is the
            // right side of the first line. With left alignment it starts a full block width in,
            // and the last line ends at the left edge.
            x = m_horzAlign == 0 ? rect.left + total : m_horzAlign == 2 ? rect.right : (rect.left + rect.right) / 2 + total / 2;
            y = m_vertAlign == 0 ? rect.top : m_vertAlign == 2 ? rect.bottom : (rect.top + rect.bottom) / 2;
            align = m_vertAlign == 0 ? tvplatform::kAlignLeft : m_vertAlign == 2 ? tvplatform::kAlignRight : tvplatform::kAlignCenter;
            dx = -step;
        } else {
            x = m_horzAlign == 0 ? rect.left : m_horzAlign == 2 ? rect.right - total : (rect.left + rect.right) / 2 - total / 2;
            y = m_vertAlign == 0 ? rect.top : m_vertAlign == 2 ? rect.bottom : (rect.top + rect.bottom) / 2;
            // Text turned the other way reads upward, so top alignment has to anchor the end of
            // the line; left and right are therefore exchanged against the case above.
            align = m_vertAlign == 0 ? tvplatform::kAlignRight : m_vertAlign == 2 ? tvplatform::kAlignLeft : tvplatform::kAlignCenter;
            dx = step;
        }
        // Lines starting more than 8191 units outside the window are not sent to the device. The
        // margin lets a line that begins outside still reach into view.
        RectI near = window.Inflated(8191, 8191);
        if (!dc.HasReferenceContext() || near.Contains(PointI{x, y})) {
            dc.SetTextAlign(align | tvplatform::kAlignTop);
            // Clipping is left off for overflow cells, whose text may run past the cell.
            unsigned options = m_barEdge == 5 ? 0u : static_cast<unsigned>(tvplatform::kTextOutClipped);
            for (auto line : lines) {
                dc.ExtTextOut(x, y, options, &rect, std::string(line));
                x += dx;
                y += dy;
            }
        }
    }
    dc.SelectFont(previous);
}

// Follows the placement of DrawCellTextGdiText, but takes the turn as an angle for each line and
// has no clipping or overflow handling.
void CCell::DrawCellTextGdiPlus(Graphics& g, CStyleSet& styles, CFontSpec& font, RectI rect, std::string_view part,
                                ColorValue color) const
{
    if (m_kind == 3)
        return;
    tvplatform::LogFontRecord record = font.m_logFont;
    // The stored height is a negative point size: -10 at 96 units per inch becomes -13. The
    // escapement is cleared because DrawString gets the angle itself and would otherwise turn the
    // text twice.
    record.height = -MulDiv(-font.m_logFont.height, styles.m_unitsPerInch, 72);
    record.escapement = 0;
    tvplatform::Font plusFont(record);
    int u = styles.m_unitsPerInch;
    int rotation = font.RotationClass();
    auto alignOf = [](int a) {
        return a == 0 ? tvplatform::StringAlign::Near : a == 2 ? tvplatform::StringAlign::Far : tvplatform::StringAlign::Center;
    };
    if (m_kind == 1 && rotation == 0) {
        RectI r = rect;
        r.top += MulDiv(m_margins[Top], u, 1440);
        r.bottom -= MulDiv(m_margins[Bottom], u, 1440);
        // Just the margin on the aligned side is applied; centred text uses the full width.
        if (m_horzAlign == 0)
            r.left += MulDiv(m_margins[Left], u, 1440);
        if (m_horzAlign == 2)
            r.right -= MulDiv(m_margins[Right], u, 1440);
        g.DrawStringInRect(std::string(part), plusFont, color, r.left, r.top, r.Width(), r.Height(), alignOf(m_horzAlign));
        return;
    }
    rect = InsetByMargins(rect, u);
    auto lines = PartLines(part);
    int step = font.m_height;
    int total = step * static_cast<int>(lines.size());
    for (size_t i = 0; i < lines.size(); ++i) {
        int k = static_cast<int>(i) * step;
        if (rotation == 0) {
            int y = m_vertAlign == 0 ? rect.top : m_vertAlign == 2 ? rect.bottom - total : (rect.top + rect.bottom) / 2 - total / 2;
            int x = m_horzAlign == 0 ? rect.left : m_horzAlign == 2 ? rect.right : (rect.left + rect.right) / 2;
            g.DrawString(std::string(lines[i]), plusFont, color, x, y + k, alignOf(m_horzAlign));
        } else if (rotation == 1) {
            int x = m_horzAlign == 0 ? rect.left + total : m_horzAlign == 2 ? rect.right : (rect.left + rect.right) / 2 + total / 2;
            int y = m_vertAlign == 0 ? rect.top : m_vertAlign == 2 ? rect.bottom : (rect.top + rect.bottom) / 2;
            g.DrawString(std::string(lines[i]), plusFont, color, x - k, y, alignOf(m_vertAlign), 90);
        } else {
            int x = m_horzAlign == 0 ? rect.left : m_horzAlign == 2 ? rect.right - total : (rect.left + rect.right) / 2 - total / 2;
            int y = m_vertAlign == 0 ? rect.top : m_vertAlign == 2 ? rect.bottom : (rect.top + rect.bottom) / 2;
            // Near and far change places for upward text, where the start of the line is at the
            // bottom.
            int a = m_vertAlign == 0 ? 2 : m_vertAlign == 2 ? 0 : 1;
            g.DrawString(std::string(lines[i]), plusFont, color, x + k, y, alignOf(a), -90);
        }
    }
}

// The path is what gets filled, while rect fixes where the gradient runs. A caller can thus pass a
// path cut to the visible part without shifting the colours.
void FillBackgroundGdiPlus(Graphics& g, CStyleSet& styles, const GraphicsPath& path, const RectI& rect,
                           ColorValue color, int backStyle)
{
    if (backStyle <= 0 || backStyle > 5) {
        g.FillPath(color, path);
        return;
    }
    if (styles.m_printing)
        g.FillPath(color, path);
    tvplatform::LinearGradient gradient;
    const double l = rect.left, t = rect.top, r = rect.right, b = rect.bottom;
    // The white end lies 20 units outside the rectangle, so the edge is not pure white. For top
    // 100 and bottom 200, style 1 runs from white at 80 to the colour at 200, which makes the top
    // edge one sixth of the way to the colour.
    switch (backStyle) {
    case 1: gradient = {{0, t - 20}, {0, b}, 0xFFFFFF, color}; break;
    case 2: gradient = {{0, t}, {0, b + 20}, color, 0xFFFFFF}; break;
    case 3:
        gradient = {{0, t - 20}, {0, b + 20}, 0xFFFFFF, color};
        gradient.bell = true;
        break;
    case 4: gradient = {{l - 20, 0}, {r, 0}, 0xFFFFFF, color}; break;
    default: gradient = {{l, 0}, {r + 20, 0}, color, 0xFFFFFF}; break;
    }
    g.FillPathGradient(gradient, path);
}

// Works in device units, so the visible rectangle is scaled before it is compared. An empty
// visible rectangle means no limit, not that nothing is visible.
void CCell::DrawCellGdiPlus(Graphics& g, CStyleSet& styles, RectI rect, std::string_view text, int flags) const
{
    RectI visible = styles.m_visibleRect;
    styles.ScaleToDevice(visible);
    bool hasReference = !styles.m_noReference;
    if (hasReference && !visible.IsEmpty() && !tvplatform::RectsMeet(rect, visible))
        return;
    if (m_backColor != 0xFFFFFFFFu) {
        RectI fill = hasReference && !visible.IsEmpty() ? tvplatform::IntersectRects(rect, visible) : rect;
        GraphicsPath path;
        path.AddRectangle(fill.left, fill.top, fill.Width(), fill.Height());
        FillBackgroundGdiPlus(g, styles, path, rect, styles.m_colors.ResolveColor(m_backColor, false), m_backStyle);
    }
    RectI bar = BarRect(rect, text);
    if (!bar.IsEmpty())
        g.FillRectangle(styles.m_colors.ResolveColor(m_barColor, true), bar.left, bar.top, bar.Width(), bar.Height());
    DrawCellLinesGdiPlus(g, styles, rect, flags);
    if (m_kind == 3 && m_partNumber >= 0 && !text.empty()) {
        auto icons = PartIcons(TextPart(text, m_partNumber));
        int count = static_cast<int>(icons.size());
        bool first = true;
        int x = 0, y = 0, w = 0, h = 0;
        for (int number : icons) {
            const tvplatform::Bitmap* icon = number >= 0 ? tvplatform::FindIcon(number) : nullptr;
            if (!icon)
                continue;
            // The first icon found sets the size and the start for the whole row, and later ones
            // are drawn at that size. Three icons 16 wide, centred in 100, start at 26, 42 and 58.
            if (first) {
                w = icon->Width();
                h = icon->Height();
                x = m_horzAlign == 0 ? rect.left : m_horzAlign == 2 ? rect.right - w * count : rect.left + (rect.Width() - w * count) / 2;
                y = m_vertAlign == 0 ? rect.top : m_vertAlign == 2 ? rect.bottom - h : rect.top + (rect.Height() - h) / 2;
                first = false;
            } else {
                x += w;
            }
            g.DrawImage(*icon, x, y, w, h);
        }
    }
}

namespace {

// Ties a side to its flag bit, because the two number the sides differently: Top is 1 but its flag
// is 0x4.
struct SideLine
{
    CCell::Side side;
    int flag;
};
constexpr SideLine kSides[] = {{CCell::Left, kSideLeft}, {CCell::Right, kSideRight}, {CCell::Top, kSideTop},
                               {CCell::Bottom, kSideBottom}};

// The filled strip of a solid side line between the cell rectangle and its inner rectangle.
RectI SideStrip(CCell::Side side, const RectI& rect, const RectI& inner)
{
    // Top and bottom strips span the full width and own the corners; left and right fit between
    // them. For 0, 0, 100, 50 with widths of 4 the top strip is 0, 0, 101, 5 and the left one 0,
    // 4, 5, 47.
    switch (side) {
    case CCell::Left: return {rect.left, inner.top, inner.left + 1, inner.bottom + 1};
    case CCell::Right: return {inner.right, inner.top, rect.right + 1, inner.bottom + 1};
    case CCell::Top: return {rect.left, rect.top, rect.right + 1, inner.top + 1};
    default: return {rect.left, inner.bottom, rect.right + 1, rect.bottom + 1};
    }
}

} // namespace

void CCell::DrawCellLinesGdi(DeviceContext& dc, CStyleSet& styles, const RectI& rect, int flags) const
{
    int u = styles.m_unitsPerInch;
    int w[4];
    for (int i = 0; i < 4; ++i)
        w[i] = MulDiv(m_lineWidths[i], u, 1440);
    RectI inner{rect.left + w[Left], rect.top + w[Top], rect.right - w[Right], rect.bottom - w[Bottom]};
    for (const auto& s : kSides) {
        // Style 5 means no line, even where the flag asks for one.
        if (!(flags & s.flag) || LineStyle(s.side) == 5)
            continue;
        ColorValue color = styles.m_colors.ResolveColor(LineColor(s.side), true);
        // Solid lines with some width are filled strips. Dashed ones, and solid ones whose width
        // rounds to 0 (7 twips at 96 units), fall through to a thin pen on the outer edge.
        if (w[s.side] > 0 && LineStyle(s.side) == 0) {
            RectI strip = SideStrip(s.side, rect, inner);
            dc.FillSolidRect(strip, color);
            continue;
        }
        PointI a, b;
        switch (s.side) {
        case Left: a = {rect.left, inner.top}; b = {rect.left, inner.bottom}; break;
        case Right: a = {rect.right, inner.top}; b = {rect.right, inner.bottom}; break;
        case Top: a = {rect.left, rect.top}; b = {rect.right, rect.top}; break;
        default: a = {rect.left, rect.bottom}; b = {rect.right, rect.bottom}; break;
        }
        if (dc.HasReferenceContext() && !ClipAxisLine(a, b, dc.WindowRect()))
            continue;
        // A GDI pen of width 0 is one pixel wide at any scale, and dashed GDI pens of this kind
        // need that thinness.
        dc.SelectPen(tvplatform::PenSpec{GdiPenStyle(LineStyle(s.side)), 0, color});
        dc.MoveTo(a.x, a.y);
        dc.LineTo(b.x, b.y);
    }
}

void CCell::DrawCellLinesGdiPlus(Graphics& g, CStyleSet& styles, const RectI& rect, int flags) const
{
    int u = styles.m_unitsPerInch;
    int w[4];
    // The rectangle is already in device units, so the widths need this second conversion after
    // the one from twips.
    for (int i = 0; i < 4; ++i)
        w[i] = styles.ScaleLengthToDevice(MulDiv(m_lineWidths[i], u, 1440));
    RectI inner{rect.left + w[Left], rect.top + w[Top], rect.right - w[Right], rect.bottom - w[Bottom]};
    for (const auto& s : kSides) {
        if (!(flags & s.flag) || LineStyle(s.side) == 5)
            continue;
        ColorValue color = styles.m_colors.ResolveColor(LineColor(s.side), true);
        if (w[s.side] > 0 && LineStyle(s.side) == 0) {
            RectI strip = SideStrip(s.side, rect, inner);
            g.FillRectangle(color, strip.left, strip.top, strip.Width(), strip.Height());
            continue;
        }
        // One device unit wide whatever the side's stored width, which still moves the inner ends
        // of the left and right lines.
        GraphicsPen pen{color, 1, DashStyleOf(LineStyle(s.side))};
        switch (s.side) {
        case Left: g.DrawLine(pen, rect.left + 0.5, inner.top, rect.left + 0.5, inner.bottom); break;
        case Right: g.DrawLine(pen, rect.right + 0.5, inner.top, rect.right + 0.5, inner.bottom); break;
        case Top: g.DrawLine(pen, rect.left, rect.top + 0.5, rect.right, rect.top + 0.5); break;
        default: g.DrawLine(pen, rect.left, rect.bottom + 0.5, rect.right, rect.bottom + 0.5); break;
        }
    }
}

} // namespace vandrel
