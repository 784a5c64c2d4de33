/*
 * Builds the built-in cell arrangements and carries texts between grids of different shapes. The
 * bar-text form has 3 rows and 5 columns with the bar in the middle row, and the compact form has
 * 3 by 3. The conversions test the source's size first, and a source of another size is either
 * copied as it is or leaves the target with the bare layout. SetPredefinedLayout lays the ground
 * that CopyIntoLayout5 and SetPredefinedLayoutKeepingCells then fill. CopyAdjusted instead keeps
 * the 3 by 5 shape and lets texts spread over blank neighbours.
 */
#include "styles/GridStyle.h"

#include "values/ProjectLocale.h"

namespace {

// Built-in layout numbers.
constexpr int kLayoutName = 0;
constexpr int kLayoutPageFrame = 2;
// Layouts 3 to 8 share one grid: 5 and 8 add padding beside the bar, 6 and 7 put the name in the
// bar, and 8 puts it above.
constexpr int kFirstBarTextLayout = 3;
constexpr int kLastBarTextLayout = 8;

enum Align : int { kAlignLeft = 0, kAlignCentre = 1, kAlignRight = 2 };

// The name shown in "Arial" 10 point bold.
void ShowBoldName(CCellStyle& cell)
{
    cell.m_field = FID_NAME;
    cell.m_font.m_faceName = "Arial";
    cell.m_font.m_size = -10;
    cell.m_font.m_flags = FSF_BOLD;
}

// Only the field counts: a cell with fonts or borders set but a blank field may still be
// overwritten or merged away.
bool IsBlank(const CCellStyle& cell) { return cell.m_field == FID_BLANK; }

} // namespace

// Returns the index of one cell of the new layout: 0 for the single-cell forms, 1 for the page
// frame, and the bar's cell for the bar texts, which is 1 * 5 + 1 = 6. Type 1, negative types and
// types above 8 fall back to a single cell with the id.
int CGridStyle::SetPredefinedLayout(int type)
{
    Reset();
    if (type == kLayoutName) {
        Resize(1, 1);
        CellAt(0).m_field = FID_NAME;
        return 0;
    }
    if (type == kLayoutPageFrame) {
        Resize(3, 1);
        for (int cell = 0; cell < 3; ++cell) {
            CCellStyle& c = CellAt(cell);
            c.m_leftPadding = c.m_topPadding = c.m_rightPadding = c.m_bottomPadding = 360;
        }
        CellAt(0).m_field = FID_CHART;
        CellAt(1).m_field = FID_LEGEND_FIELDS;
        CellAt(1).m_font.m_size = 16;
        CCellStyle& footer = CellAt(2);
        footer.m_font.m_size = 24;
        footer.m_font.m_flags = FSF_BOLD | FSF_ITALIC;
        footer.m_topBorder = SCellBorder{0, 0, 0};
        return 1;
    }
    if (type < kFirstBarTextLayout || type > kLastBarTextLayout) {
        Resize(1, 1);
        CellAt(0).m_field = FID_ID;
        return 0;
    }
    // The bar-text layouts: texts around a Gantt bar, the bar in the middle row.
    Resize(3, 5);
    SetColumnStretched(2, true);
    SetRowStretched(0, true);
    SetRowStretched(2, true);
    // The bar's cell (1, 1) owns row 1 from column 1 to column 3.
    SetSpan(1, 1, 1, 1, 1, 3);
    m_interior = SSpanRect{1, 1, 3, 1};
    // The texts left and right of the bar each own a whole outer column, so (1, 0), (2, 0), (1, 4)
    // and (2, 4) are covered.
    SetSpan(0, 0, 0, 0, 2, 0);
    SetSpan(0, 4, 0, 4, 2, 4);
    // The side texts are aligned towards the bar. Above and below it, column 1 starts at the left
    // end and column 3 finishes at the right end.
    CellAt(0, 0).m_halign = kAlignRight;
    CellAt(0, 4).m_halign = kAlignLeft;
    CellAt(0, 1).m_halign = kAlignLeft;
    CellAt(2, 1).m_halign = kAlignLeft;
    CellAt(0, 3).m_halign = kAlignRight;
    CellAt(2, 3).m_halign = kAlignRight;
    m_cliptext = 0;
    if (type == 5 || type == 8) {
        CellAt(0, 0).m_rightPadding = 144;
        CellAt(0, 4).m_leftPadding = 144;
    }
    if (type == 6 || type == 7)
        ShowBoldName(CellAt(1, 1));
    if (type == 8)
        ShowBoldName(CellAt(0, 2));
    return CellIndex(1, 1);
}

// Works on columns 1 to 3 of one row, so at least four columns are needed. Alignment decides the
// direction in which a text may grow: left-aligned to the right, right-aligned to the left,
// centred to both sides. A text that grows leftwards is first copied into the first cell of its
// new range.
void CGridStyle::MergeBlankNeighboursInRow(int row)
{
    if (m_cols < 4 || row < 0 || row >= m_rows)
        return;
    CCellStyle& a = CellAt(row, 1);
    CCellStyle& b = CellAt(row, 2);
    const CCellStyle& c = CellAt(row, 3);
    const int overflowEdge = m_cliptext ? 1 : CCellStyle::kOverflowBarEdge;
    auto merge = [&](int first, int last) { MergeRange(CellIndex(row, first), CellIndex(row, last), true); };

    if (IsBlank(a)) {
        if (IsBlank(b)) {
            if (IsBlank(c))
                return;
            // A right-aligned text with two blanks before it takes all three columns; with another
            // alignment it takes columns 2 and 3 only.
            if (c.m_halign == kAlignRight) {
                a = c;
                a.m_baredge = overflowEdge;
                merge(1, 3);
            } else {
                b = c;
                merge(2, 3);
            }
        } else if (b.m_halign == kAlignCentre && IsBlank(c)) {
            a = b;
            a.m_baredge = overflowEdge;
            merge(1, 3);
        }
        return;
    }
    // With the middle blank, a left-aligned first text runs up to the next filled cell: to column
    // 3 if that is blank, otherwise to column 2. If the first text is aligned otherwise, the
    // middle goes to the third text.
    if (IsBlank(b)) {
        if (a.m_halign == kAlignLeft) {
            if (IsBlank(c)) {
                merge(1, 3);
                CellAt(row, 1).m_baredge = overflowEdge;
            } else {
                merge(1, 2);
            }
        } else if (!IsBlank(c)) {
            b = c;
            merge(2, 3);
        }
        return;
    }
    if (b.m_halign == kAlignCentre && IsBlank(c))
        merge(2, 3);
}

void CGridStyle::CopyAdjusted(const CGridStyle& source, CGridStyle& target)
{
    target = source;
    if (source.m_rows != 3 || source.m_cols != 5)
        return;
    // Row 1 needs no merging, because the bar's text already spans columns 1 to 3; it only
    // receives the matching bar edge below.
    target.MergeBlankNeighboursInRow(0);
    target.MergeBlankNeighboursInRow(2);
    target.CellAt(1, 1).m_baredge = target.m_cliptext ? 1 : CCellStyle::kOverflowBarEdge;
}

// Source columns 0, 2 and 4 become columns 0, 1 and 2. Texts in columns 1 and 3 and the bar's own
// text are not carried over. The target is reset before the source is read, so the two must be
// different objects.
void CGridStyle::CopyAsThreeByThree(CGridStyle& target, const CGridStyle& source)
{
    if (source.m_rows != 3 || source.m_cols != 5) {
        target = source;
        return;
    }
    target.Reset();
    target.Resize(3, 3);
    target.SetColumnStretched(1, true);
    target.SetRowStretched(0, true);
    target.SetRowStretched(2, true);
    target.m_interior = SSpanRect{1, 1, 1, 1};
    target.SetSpan(0, 0, 0, 0, 2, 0);
    target.SetSpan(0, 2, 0, 2, 2, 2);
    target.CellAt(1, 1).m_field = -2;
    const CGridStyle& s = source;
    target.CellAt(0, 0) = s.CellAt(0, 0);
    target.CellAt(0, 1) = s.CellAt(0, 2);
    target.CellAt(0, 2) = s.CellAt(0, 4);
    target.CellAt(2, 1) = s.CellAt(2, 2);
}

// Reverses the column mapping of CopyAsThreeByThree: 0, 1 and 2 go back to 0, 2 and 4. The bar's
// cell stays as layout 5 leaves it. The target is rebuilt first, so it must not be the source.
void CGridStyle::CopyIntoLayout5(CGridStyle& target, const CGridStyle& source)
{
    target.SetPredefinedLayout(5);
    if (source.m_rows != 3 || source.m_cols != 3)
        return;
    const CGridStyle& s = source;
    target.CellAt(0, 0) = s.CellAt(0, 0);
    target.CellAt(0, 4) = s.CellAt(0, 2);
    target.CellAt(0, 2) = s.CellAt(0, 1);
    target.CellAt(2, 2) = s.CellAt(2, 1);
}

// Expects another 3 by 3 arrangement than CopyIntoLayout5 does: the side texts stand in row 1, and
// the texts above and below in column 0. With such a source the type must be from 3 to 8, since
// the copies reach column 4 of the target.
void CGridStyle::SetPredefinedLayoutKeepingCells(int type, CGridStyle& target, const CGridStyle& source)
{
    target.SetPredefinedLayout(type);
    if (source.m_rows != 3 || source.m_cols != 3)
        return;
    const CGridStyle& s = source;
    if (type == 5) {
        target.CellAt(0, 2).CopyContentFrom(s.CellAt(0, 0));
        target.CellAt(2, 2).CopyContentFrom(s.CellAt(2, 0));
    } else {
        for (int row : {0, 2}) {
            const CCellStyle& cell = s.CellAt(row, 0);
            // The alignment of the source text selects its column, so a right-aligned text below
            // the bar moves from (2, 0) to (2, 3).
            const int column = cell.m_halign == kAlignLeft ? 1 : cell.m_halign == kAlignRight ? 3 : 2;
            target.CellAt(row, column).CopyContentFrom(cell);
        }
        target.CellAt(1, 1).CopyContentFrom(s.CellAt(1, 1));
        target.CellAt(1, 1).m_halign = s.CellAt(1, 1).m_halign;
    }
    target.CellAt(0, 0).CopyContentFrom(s.CellAt(1, 0));
    target.CellAt(0, 4).CopyContentFrom(s.CellAt(1, 2));
}
