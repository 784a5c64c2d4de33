/*
 * Draws, prints and measures a grid cell through the virtual getters, so derived cells supply the
 * values and the default cell fills in unset colours. Draw settles colours and background, then
 * edges, image and sort arrow, and hands the remaining rectangle to DrawText. PrintCell follows a
 * similar path with its own colour rules and no selection or focus. The measuring methods share
 * MeasureWithMargins, which selects the font and adds the margins. Drawing state is saved on entry
 * and restored on the exits that follow.
 */
#include "grid/GridCellBase.h"

#include "graphics/ImageList.h"
#include "grid/GridCheck.h"
#include "grid/GridCtrl.h"
#include "grid/GridDefaultCell.h"
#include "platform/SystemMetrics.h"

#include <algorithm>
#include <memory>

using tvplatform::DeviceContext;
using tvplatform::PointI;
using tvplatform::RectI;
using tvplatform::SizeI;

namespace {

GridColor SysColor(int index)
{
    return tvplatform::GetSystemColor(index);
}

// Escapement is in tenths of a degree, so these are the two quarter turns. Other angles take the
// ordinary text path.
bool IsVerticalFont(const tvplatform::LogFontRecord* font)
{
    return font && (font->escapement == 900 || font->escapement == -900);
}

// A polyline in a solid one-pixel pen, stroked as one path: the same pixels as a stroke per
// segment (round ends and round joins cover alike), and a printer is asked for one line instead
// of one per segment.
void Line(DeviceContext& dc, GridColor color, std::initializer_list<PointI> points)
{
    tvplatform::PenSpec pen;
    pen.color = color;
    dc.SelectPen(pen);
    dc.BeginPath();
    auto it = points.begin();
    // The first point is read unconditionally, so the list must hold at least one.
    dc.MoveTo(it->x, it->y);
    for (++it; it != points.end(); ++it)
        dc.LineTo(it->x, it->y);
    dc.EndPath();
    dc.StrokePath();
}

} // namespace

CGridCellBase& CGridCellBase::operator=(const CGridCellBase& other)
{
    // The grid comes first. Copying goes through getters and setters, so a format or margin that
    // the source inherits arrives as a concrete value and is stored as the copy's own.
    SetGrid(other.GetGrid());
    SetText(other.GetText());
    SetImage(other.GetImage());
    SetData(other.GetData());
    SetState(other.GetState());
    SetFormat(other.GetFormat());
    SetTextClr(other.GetTextClr());
    SetBackClr(other.GetBackClr());
    // GetFont would return the default cell's font for a cell without one; passing null keeps the
    // copy inheriting.
    SetFont(other.IsDefaultFont() ? nullptr : other.GetFont());
    SetMargin(other.GetMargin());
    return *this;
}

// Fixed rows, fixed columns and ordinary cells can have different defaults, so the choice depends
// on the cell's state. Callers must handle null, which is what a cell without a grid gets.
CGridDefaultCell* CGridCellBase::GetDefaultCell() const
{
    CGridCtrl* grid = GetGrid();
    return grid ? grid->GetDefaultCell(IsFixedRow(), IsFixedCol()) : nullptr;
}

void CGridCellBase::OnEndEdit()
{
    GridCheck(false, "GridCellBase", 527);
}

bool CGridCellBase::OnSetCursor()
{
    tvplatform::SetCursorNumber(tvplatform::kCursorArrow);
    return true;
}

bool CGridCellBase::ImageSize(SizeI& size) const
{
    CGridCtrl* grid = GetGrid();
    RectI image;
    // On failure the size is left untouched, so callers that go on to use it set it to zero
    // themselves.
    if (!grid || GetImage() < 0 || !grid->GetImageList() || !grid->GetImageList()->GetImageRect(GetImage(), image))
        return false;
    size = SizeI{image.Width() + 1, image.Height() + 1};
    return true;
}

bool CGridCellBase::Draw(DeviceContext& dc, int row, int col, RectI rect, bool eraseBkgnd)
{
    // A spanned cell draws nothing, because the span start paints over its area.
    if (GetState() & GRS_SPANNED)
        return false;
    CGridCtrl* grid = GetGrid();
    if (!GridCheck(grid != nullptr, "GridCellBase", 122))
        return false;
    if (rect.Width() <= 0 || rect.Height() <= 0)
        return false;

    // A span start covers the rows below it.
    auto span = static_cast<std::intptr_t>(GetData());
    // The data word counts the additional rows: a start in row 4 with 2 takes its bottom from row
    // 6. If that rectangle is not available, the cell keeps its own height.
    if ((GetState() & GRS_SPANSTART) && span > 0) {
        RectI last;
        if (grid->GetCellRect(row + static_cast<int>(span), col, last))
            rect.bottom = last.bottom;
    }

    int saved = dc.Save();
    dc.SetBkTransparent(true);
    CGridDefaultCell* defaultCell = GetDefaultCell();
    if (!defaultCell) {
        dc.Restore(saved);
        return false;
    }
    GridColor textColor = GetTextClr() == kGridDefaultColor ? defaultCell->GetTextClr() : GetTextClr();
    GridColor backColor = GetBackClr();
    // An own background has to be painted even when the caller asked for no erasing; an inherited
    // one follows the caller's flag.
    if (backColor == kGridDefaultColor)
        backColor = defaultCell->GetBackClr();
    else
        eraseBkgnd = true;

    bool lines = grid->GetGridLines() != GRL_NONE;
    if (IsFocused() || IsDropHighlighted()) {
        // Without a focus frame, a selected focus cell is shown by the highlight colours like the
        // rest of the selection. With a frame it keeps its own colours.
        if (!grid->GetFrameFocusCell() && IsSelected()) {
            backColor = SysColor(tvplatform::kColorHighlight);
            textColor = SysColor(tvplatform::kColorHighlightText);
            eraseBkgnd = true;
        }
        if (eraseBkgnd)
            dc.FillSolidRect(rect, backColor);
        // The rectangle loses one pixel at the right and bottom in either case. With grid lines
        // this happens before the frame is drawn, to keep the frame off the line; without them it
        // happens afterwards, so the frame uses the full cell.
        if (lines) {
            rect.right--;
            rect.bottom--;
        }
        if (grid->GetFrameFocusCell())
            dc.FrameRect(rect, textColor);
        dc.SetTextColor(textColor);
        if (!lines) {
            rect.right--;
            rect.bottom--;
        }
    } else if (IsSelected()) {
        dc.FillSolidRect(RectI{rect.left, rect.top, rect.right + 1, rect.bottom + 1}, SysColor(tvplatform::kColorHighlight));
        dc.SetTextColor(SysColor(tvplatform::kColorHighlightText));
    } else {
        if (eraseBkgnd)
            dc.FillSolidRect(RectI{rect.left, rect.top, rect.right + 1, rect.bottom + 1}, backColor);
        dc.SetTextColor(textColor);
    }

    if (IsFixed() && lines) {
        GridCellId focus = grid->GetFocusCell();
        // A fixed cell in the focus cell's row or column looks pressed in; the others get a light
        // top and left edge and a dark bottom and right one.
        if (grid->GetTrackFocusCell() && focus.IsValid() && (focus.row == row || focus.col == col)) {
            dc.DrawEdge(RectI{rect.left, rect.top, rect.right + 1, rect.bottom + 1}, tvplatform::kEdgeSunkenInner,
                        tvplatform::kEdgeSidesAll);
        } else {
            Line(dc, SysColor(tvplatform::kColorBtnHighlight),
                 {{rect.right, rect.top}, {rect.left, rect.top}, {rect.left, rect.bottom}});
            Line(dc, SysColor(tvplatform::kColor3DDkShadow),
                 {{rect.right, rect.top}, {rect.right, rect.bottom}, {rect.left, rect.bottom}});
        }
        rect.Inflate(-1, -1);
    }

    // When printing through Draw, the context keeps the font already selected in it.
    if (!dc.IsPrinting())
        if (const tvplatform::Font* font = GetFontObject())
            dc.SelectFont(font);

    int margin = GetMargin();
    rect.left += margin;
    rect.right -= margin;

    SizeI image;
    // The right side has already lost a margin, hence the allowance. For a cell from 0 to 100 with
    // margin 3, left is 3 and right 97, so an image up to 100 wide is drawn.
    if (ImageSize(image) && image.cx + rect.left <= rect.right + 2 * margin &&
        image.cy + rect.top <= rect.bottom + 2 * margin)
        grid->GetImageList()->Draw(dc, GetImage(), rect.left, rect.top);

    // The arrow comes before the text because it takes its width off the rectangle, which is
    // passed by reference.
    if (col == grid->GetSortColumn() && row == 0)
        DrawSortArrow(dc, rect, margin);

    DrawText(dc, rect, margin);
    dc.Restore(saved);
    return true;
}

void CGridCellBase::DrawSortArrow(DeviceContext& dc, RectI& rect, int margin)
{
    // The arrow's size follows the selected font. With an M 16 high, h is 12; in a rectangle from
    // 0 to 20 with its right at 97, base is 6 and x is 85. Ascending then puts the tip at (91, 6)
    // and the lower corners at (85, 18) and (97, 18).
    int h = dc.GetTextExtent("M").cy - 4;
    if (h >= rect.Height())
        h = rect.Height() - 4;
    if (h + rect.left >= rect.right + 2 * margin)
        return;
    bool vertical = GetFont() && GetFont()->escapement == 900;
    int base = rect.bottom - h - 2;
    int x = vertical ? (rect.right + rect.left - h) / 2 : rect.right - h;
    GridColor shadow = SysColor(tvplatform::kColorBtnShadow);
    GridColor light = SysColor(tvplatform::kColorBtnHighlight);
    if (GetGrid()->GetSortAscending()) {
        // The light outline lies one pixel right and down and is drawn first, so the shadow
        // outline covers it where they cross.
        Line(dc, light, {{x + 1, base + h + 1}, {x + h / 2 + 1, base + 1}, {x + h + 1, base + h + 1}, {x + 1, base + h + 1}});
        Line(dc, shadow, {{x, base + h}, {x + h / 2, base}, {x + h, base + h}, {x, base + h}});
    } else {
        Line(dc, light, {{x + 1, base + 1}, {x + h / 2 + 1, base + h + 1}, {x + h + 1, base + 1}, {x + 1, base + 1}});
        Line(dc, shadow, {{x, base}, {x + h / 2, base + h}, {x + h, base}, {x, base}});
    }
    // Upright text ends where the arrow begins. With turned text the arrow is centred at the
    // bottom and the width stays.
    if (!vertical)
        rect.right -= h;
}

void CGridCellBase::DrawText(DeviceContext& dc, RectI rect, int margin)
{
    const tvplatform::LogFontRecord* font = GetFont();
    if (IsVerticalFont(font)) {
        // Turned text is centred across the whole cell, so the side margins are given back.
        rect.left -= margin;
        rect.right += margin;
        int half = dc.GetTextExtent("M").cy / 2;
        dc.SetTextAlign(tvplatform::kAlignCenter);
        // Once turned, the line's height runs sideways, so the anchor moves half of it away from
        // the middle. For a rectangle from 10 to 50 and an M 16 high, x is 22 at 900 and 38 at
        // -900.
        int x = (rect.left + rect.right) / 2 + (font->escapement == 900 ? -half : half);
        dc.ExtTextOut(x, (rect.top + rect.bottom) / 2, tvplatform::kTextOutClipped, &rect, GetText());
        return;
    }
    GetTextRect(rect);
    unsigned format = GetFormat();
    if ((GetState() & GRS_SPANSTART) && (format & DT_WORDBREAK) && !(format & DT_SINGLELINE)) {
        // Wrapped text in a span is centred vertically.
        int textHeight;
        // No room is left beside the image or arrow, so wrapping cannot be measured and the height
        // of the unwrapped text is used.
        if (rect.Width() < 0) {
            textHeight = dc.GetTextExtent(GetText()).cy;
        } else {
            RectI calc{0, 0, rect.Width() + 1, 0};
            dc.DrawText(GetText(), calc, format | DT_CALCRECT | DT_NOPREFIX);
            textHeight = calc.Height();
        }
        // Text of height 32 in a rectangle of 60 moves down by 14. Text that is too tall starts at
        // the top, so its first lines stay visible.
        if (textHeight < rect.Height())
            rect.top += (rect.Height() - textHeight) / 2;
    }
    // DT_NOPREFIX draws an ampersand as it is instead of underlining the next character.
    dc.DrawText(GetText(), rect, format | DT_NOPREFIX);
}

bool CGridCellBase::GetTextRect(RectI& rect)
{
    SizeI image;
    if (ImageSize(image))
        rect.left += image.cx + GetMargin();
    return true;
}

SizeI CGridCellBase::GetTextExtent(const std::string* text, DeviceContext* dc)
{
    if (!GridCheck(GetGrid() != nullptr, "GridCellBase", 564))
        return SizeI{};
    // A null text asks for the default cell's size; an empty text is still measured.
    if (!text) {
        CGridDefaultCell* defaultCell = GetDefaultCell();
        if (!GridCheck(defaultCell != nullptr, "GridCellBase", 574))
            return SizeI{};
        return SizeI{defaultCell->GetWidth(), defaultCell->GetHeight()};
    }
    unsigned format = GetFormat();
    return MeasureWithMargins(dc, [&](DeviceContext& context) {
        if (!(format & DT_WORDBREAK) || (format & DT_SINGLELINE))
            return context.GetTextExtent(*text);
        // The wrap width is that of the widest line between line breaks, so only the breaks in the
        // text itself count. An empty text passes through the loop once with width 0.
        int widest = 0;
        size_t start = 0;
        for (;;) {
            size_t end = text->find('\n', start);
            widest = std::max(widest, context.GetTextExtent(text->substr(start, end == std::string::npos ? end : end - start)).cx);
            if (end == std::string::npos)
                break;
            start = end + 1;
        }
        // One spare pixel keeps the widest line from wrapping.
        RectI calc{0, 0, widest + 1, 0};
        context.DrawText(*text, calc, format | DT_CALCRECT);
        return SizeI{calc.Width(), calc.Height()};
    });
}

SizeI CGridCellBase::MeasureWrapped(DeviceContext* dc, const std::function<int(int room)>& wrapWidth)
{
    const std::string& text = GetText();
    unsigned format = GetFormat();
    int margin = GetMargin();
    return MeasureWithMargins(dc, [&](DeviceContext& context) {
        if (!(format & DT_WORDBREAK) || (format & DT_SINGLELINE))
            return context.GetTextExtent(text);
        SizeI image;
        if (!ImageSize(image))
            image = SizeI{};
        // The callback receives what margins and image take away, as a negative number: margin 3
        // and an image 17 wide give -29. A result below 1 leaves no width to wrap in, and the text
        // is measured unwrapped.
        int width = wrapWidth(-4 * margin - image.cx);
        if (width < 1)
            return context.GetTextExtent(text);
        RectI calc{0, 0, width, 0};
        context.DrawText(text, calc, format | DT_CALCRECT);
        return SizeI{calc.Width(), calc.Height()};
    });
}

SizeI CGridCellBase::MeasureWithMargins(DeviceContext* dc, const std::function<SizeI(DeviceContext&)>& measure)
{
    std::unique_ptr<DeviceContext> own;
    if (!dc) {
        own = DeviceContext::CreateMemory();
        dc = own.get();
    }
    const tvplatform::Font* font = GetFontObject();
    // A cell without a font selects the current one again, so there is a previous font to put back
    // in either case.
    const tvplatform::Font* previous = dc->SelectFont(font ? font : dc->SelectedFont());
    SizeI size = measure(*dc);
    int margin = GetMargin();
    // The overhang is that of the font just selected, so it is read before the old font returns.
    size.cx += dc->GetTextMetrics().overhang + 4 * margin;
    size.cy += 2 * margin;
    // Width and height swap for turned text, and the length gains four more margins. Text of 50 by
    // 16 with margin 3 and no overhang grows to 62 by 22, then becomes 22 wide and 74 high.
    if (IsVerticalFont(GetFont()))
        size = SizeI{size.cy, size.cx + 4 * margin};
    dc->SelectFont(previous);
    return size;
}

SizeI CGridCellBase::GetCellExtent(DeviceContext* dc)
{
    const std::string& text = GetText();
    SizeI textSize = GetTextExtent(&text, dc);
    SizeI image;
    if (GetImage() >= 0 && !GridCheck(GetGrid() != nullptr, "GridCellBase", 649))
        return textSize;
    if (!ImageSize(image))
        image = SizeI{};
    // Image and text stand side by side, so widths add up while the taller one sets the height: 62
    // by 22 with an image of 17 by 17 gives 79 by 22.
    return SizeI{textSize.cx + image.cx, std::max(textSize.cy, image.cy)};
}

bool CGridCellBase::PrintCell(DeviceContext& dc, int row, int col, RectI rect)
{
    if (GetState() & GRS_SPANNED)
        return false;
    CGridCtrl* grid = GetGrid();
    if (!grid || rect.Width() <= 0 || rect.Height() <= 0)
        return false;
    int saved = dc.Save();
    dc.SetBkTransparent(true);

    // Zero is black, the text colour when the printout is not shaded.
    GridColor textColor = 0;
    if (grid->GetShadedPrintOut()) {
        CGridDefaultCell* defaultCell = GetDefaultCell();
        if (!defaultCell) {
            dc.Restore(saved);
            return false;
        }
        GridColor ownBack = GetBackClr();
        GridColor ownText = GetTextClr();
        GridColor backColor;
        if (IsFixed()) {
            backColor = ownBack == kGridDefaultColor ? defaultCell->GetBackClr() : ownBack;
            // A fixed cell with its own background also uses its own text colour, so the pair
            // stays together; otherwise the text takes the default cell's colour.
            textColor = ownBack != kGridDefaultColor ? ownText : defaultCell->GetTextClr();
        } else {
            // An ordinary cell whose background equals the default is left as bare paper; the
            // marker here means no fill.
            backColor = ownBack != kGridDefaultColor && ownBack != defaultCell->GetBackClr() ? ownBack : kGridDefaultColor;
            bool plain = ownBack == kGridDefaultColor && (ownText == kGridDefaultColor || ownText == defaultCell->GetTextClr());
            textColor = plain ? 0 : ownText;
        }
        // The marker itself is no colour: a cell that inherits its text colour prints in the
        // default cell's.
        if (textColor == kGridDefaultColor)
            textColor = defaultCell->GetTextClr();
        bool hasBack = backColor != kGridDefaultColor;
        // On a two-colour printer, text on bare paper is darkened channel by channel, so white
        // (255, 255, 255) becomes (76, 150, 28). Text on a filled background keeps its colour.
        if (dc.NumColors() == 2 && !hasBack)
            textColor = tvplatform::MakeColor(static_cast<int>(tvplatform::RedOf(textColor) * 0.30),
                                              static_cast<int>(tvplatform::GreenOf(textColor) * 0.59),
                                              static_cast<int>(tvplatform::BlueOf(textColor) * 0.11));
        if (hasBack)
            dc.FillSolidRect(RectI{rect.left, rect.top, rect.right + 1, rect.bottom + 1}, backColor);
    }
    dc.SetTextColor(textColor);
    // Unlike Draw, printing here selects the cell's font itself.
    if (const tvplatform::Font* font = GetFontObject())
        dc.SelectFont(font);

    if (grid->GetGridLines() != GRL_NONE && IsFixed()) {
        Line(dc, SysColor(tvplatform::kColorBtnHighlight), {{rect.right, rect.top}, {rect.left, rect.top}, {rect.left, rect.bottom}});
        Line(dc, SysColor(tvplatform::kColor3DDkShadow), {{rect.right, rect.top}, {rect.right, rect.bottom}, {rect.left, rect.bottom}});
        rect.Inflate(-1, -1);
    }
    int margin = GetMargin();
    rect.left += margin;
    rect.right -= margin;
    RectI image;
    if (GetImage() >= 0 && grid->GetImageList() && grid->GetImageList()->GetImageRect(GetImage(), image)) {
        grid->GetImageList()->Draw(dc, GetImage(), rect.left, rect.top);
        rect.left += image.Width() + margin;
    }
    DrawText(dc, rect, margin);
    dc.Restore(saved);
    return true;
}
