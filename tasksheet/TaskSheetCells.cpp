/*
 * Answers the grid's requests for cell contents, one item at a time. The callback passes the item
 * to FillCellInfo, which sorts it by position: heading row, outline or span header columns, then
 * field columns. A cell is copied into the style's own item type, filled there and copied back.
 * Rows are resolved through m_RowID, where an entry of 0 or more is a record row, -1 an empty row,
 * and -2 or less a blank row holding an unused ID. These entries, the span vectors and the header
 * column count must agree with the grid before it asks.
 */
#include "tasksheet/ProjectTaskSheetView.h"

#include "document/ProjectDocument.h"
#include "grid/MyGridCtrl.h"
#include "platform/LogTarget.h"
#include "records/ProjectRecords.h"
#include "values/TextHelpers.h"
#include "viewstyles/SheetCellItem.h"
#include "viewstyles/TaskSheetViewStyle.h"

#include <cstring>

namespace {

constexpr const char* kSource = "TaskSheetCells.cpp";

// The font is not carried over, so cell.font holds only what the style puts there; that is why
// copying back takes a withFont flag.
SSheetCellItem ToSheetItem(const GridItem& item)
{
    SSheetCellItem cell;
    cell.row = item.row;
    cell.column = item.col;
    cell.state = item.state;
    cell.format = item.format;
    cell.image = item.image;
    cell.backColor = item.backColor;
    cell.textColor = item.textColor;
    cell.data = item.data;
    cell.text = item.text;
    return cell;
}

void CopyFont(const ChartLogFont& from, tvplatform::LogFontRecord& to)
{
    to.height = from.height;
    to.width = from.width;
    to.escapement = from.escapement;
    to.orientation = from.orientation;
    to.weight = from.weight;
    to.italic = from.italic;
    to.underline = from.underline;
    to.strikeOut = from.strikeOut;
    to.charSet = from.charSet;
    to.outPrecision = from.outPrecision;
    to.clipPrecision = from.clipPrecision;
    to.quality = from.quality;
    to.pitchAndFamily = from.pitchAndFamily;
    // Copies as many bytes as the target array holds, so the source array must be at least that
    // large. The last byte is then forced to zero to end a name that fills the array.
    std::memcpy(to.faceName, from.faceName, sizeof(to.faceName));
    to.faceName[sizeof(to.faceName) - 1] = '\0';
}

// Copies the style's cell back into the grid item; the font only when the style set one.
void FromSheetItem(const SSheetCellItem& cell, GridItem& item, bool withFont)
{
    // Row and column are left alone on purpose: callers replace cell.column with a style column,
    // which must not reach the grid's item.
    item.state = cell.state;
    item.format = cell.format;
    item.image = cell.image;
    item.backColor = cell.backColor;
    item.textColor = cell.textColor;
    item.data = cell.data;
    item.text = cell.text;
    if (withFont)
        CopyFont(cell.font, item.font);
}

} // namespace

// The view parameter must be the address of a CProjectTaskSheetView. The result is true only when
// the item was filled.
bool CProjectTaskSheetView::CellCallback(GridDispInfo* info, tvplatform::LParam view)
{
    auto* self = reinterpret_cast<CProjectTaskSheetView*>(view);
    return info && self && self->FillCellInfo(info->item) != 0;
}

// Returns 1 when the item was filled and 0 when this view has nothing to supply for it.
int CProjectTaskSheetView::FillCellInfo(GridItem& item)
{
    CTaskSheetViewStyle* style = GetTaskSheetViewStyle();
    if (!style || !m_pGrid)
        return 0;
    // Clears what an earlier use of the item may have left, since data later carries a span length
    // or a view pointer.
    item.data = 0;
    const bool locked = IsFirstColumnLocked();
    const int gridColumn = item.col;
    if (item.row == 0) {
        const int column = GridColumnToStyleColumn(gridColumn);
        SSheetCellItem cell = ToSheetItem(item);
        cell.column = column;
        // A locked first column pushes the header columns one to the right: with two of them they
        // are grid columns 1 and 2 when locked, 0 and 1 otherwise.
        const bool headerColumn = gridColumn >= (locked ? 1 : 0) && gridColumn < (locked ? 1 : 0) + m_nHeaderColumns;
        if (style->m_swimlanechart && style->m_horiztext && headerColumn) {
            const int level = HeaderColumnToLevel(gridColumn);
            const int field = style->GetEffectiveGroupSpec(&m_document).GetGroupFieldOfLevel(level, m_bLaneLevelOffset);
            cell.text = field == FID_BLANK ? std::string() : style->GetColumnTitleForField(column, field, m_document);
        }
        if (column >= 0 && column < style->GetColumnCount())
            cell.format = style->GetColumnTitleFormat(column);
        if (locked && gridColumn == 0) {
            // The corner above the locked column stays empty and keeps the grid's font.
            cell.text.clear();
        } else if (column >= 0) {
            if (column < style->GetColumnCount() && !headerColumn)
                cell.text = style->GetColumnTitle(column, m_document);
            if (m_pGrid->IsColumnFullySelected(gridColumn))
                cell.state |= 2;
            style->ApplyHeadingFont(cell);
        }
        bool withFont = !(locked && gridColumn == 0) && column >= 0;
        // Runs after ApplyHeadingFont, so what it sets for a lane heading wins.
        if (style->m_swimlanechart && style->m_horiztext && headerColumn) {
            style->ApplyLaneHeadingFont(cell);
            withFont = true;
        }
        FromSheetItem(cell, item, withFont);
        // The Gantt column's header draws the timescale through this view.
        if (m_pGanttPane && style->m_ganttchart && gridColumn == m_pGrid->GetColumnCount() - 1) {
            // Must follow FromSheetItem, which overwrites both state and data.
            item.state |= GRS_TIMESCALE;
            item.data = AsData();
        }
        return 1;
    }
    // A swim-lane sheet counts as having no field columns, so the range test below turns away
    // whatever lies beyond its header columns.
    const int styleColumns = style->m_swimlanechart ? 0 : style->GetColumnCount();
    const int firstHeader = locked ? 1 : 0;
    if (gridColumn >= firstHeader && gridColumn < firstHeader + m_nHeaderColumns)
        return m_SpanRows.empty() ? FillOutlineHeaderCell(item) : FillSpanHeaderCell(item);
    const int column = GridColumnToStyleColumn(gridColumn);
    if (column < 0 || column >= styleColumns)
        return 0; // the chart column, or any column of a swim-lane sheet
    // Grid row 0 is the heading, so grid row 1 shows entry 0. Rows past the end of m_RowID count
    // as empty.
    const int index = item.row - 1;
    const int entry = index < static_cast<int>(m_RowID.size()) ? m_RowID[static_cast<std::size_t>(index)] : -1;
    const int field = style->GetColumnField(column);
    SSheetCellItem cell = ToSheetItem(item);
    cell.column = column;
    bool withFont = false;
    CProjectRecords& records = m_document.GetRecords();
    if (entry >= 0) {
        style->FillCellItem(entry, cell, m_document, m_bEditing, false);
        withFont = true;
    } else if (entry <= -2) {
        cell.format = style->GetColumnDataFormat(column);
        if (field == FID_ID) {
            // The complement turns the entry back into its ID: -2 gives 1, -6 gives 5.
            cell.text = FormatNumberStyle(~entry, style->GetColumnFormat(column));
        } else {
            // The plain-task category's font and colours.
            const CSheetCellStyle& plain = style->m_cellStyles[static_cast<std::size_t>(style->GetPlainTaskCategory())];
            plain.m_font.ToLogFont(cell.font);
            // Replaces the height ToLogFont wrote, so it has to come after it.
            cell.font.height = style->CellFontHeightOf(plain);
            cell.backColor = plain.m_fillColor;
            cell.textColor = plain.m_fontColor;
            withFont = true;
        }
    }
    // With no record to ask, row -1 stands in. Fields that are read-only there, take discrete
    // values or are entered as dates cannot be typed into on a row without a task.
    if (entry < 0) {
        if (records.IsRowFieldReadOnly(-1, field, 0) || records.HasDiscreteValues(field) ||
            records.GetFieldInputType(field, false) == IT_DATE)
            cell.state |= SSheetCellItem::kReadOnly;
    }
    if (field != FID_NOTES)
        cell.format |= celltext::kEditControl;
    // The first style column is drawn like a heading, so its font is applied last, over the one
    // the row gave.
    if (column == 0) {
        if (locked && m_pGrid->IsRowFullySelected(item.row))
            cell.state |= 2;
        style->ApplyHeadingFont(cell);
        withFont = true;
    }
    FromSheetItem(cell, item, withFont);
    return 1;
}

// Works out the outline bracket from m_RowID and record levels alone. A cell is the head of a
// summary's span, covered by one, or a plain cell with the task's look but no text.
int CProjectTaskSheetView::FillOutlineHeaderCell(GridItem& item)
{
    CTaskSheetViewStyle* style = GetTaskSheetViewStyle();
    if (!style)
        return 0;
    CProjectRecords& records = m_document.GetRecords();
    // Column to level: grid column 2 with a minimum level of 1 and a locked column gives level 2.
    const int level = item.col + m_nMinLevel - (IsFirstColumnLocked() ? 1 : 0);
    const int used = static_cast<int>(m_RowID.size());
    int index = item.row - 1;
    int entry = index < used ? m_RowID[static_cast<std::size_t>(index)] : -1;
    bool onBlank = false;
    if (entry <= -2) {
        onBlank = true;
        // A blank row takes its place in the outline from the nearest task row above. Below a
        // summary it counts as inside it, so the summary's first child is used instead.
        int above = index - 1;
        while (above >= 0 && m_RowID[static_cast<std::size_t>(above)] < 0)
            --above;
        entry = above >= 0 ? m_RowID[static_cast<std::size_t>(above)] : -1;
        if (entry >= 0) {
            if (records.IsRowSummary(entry))
                entry = records.GetFirstChildRow(entry);
        }
    }
    if (entry < 0) {
        item.state |= SSheetCellItem::kCovered;
        return 1;
    }
    SSheetCellItem cell = ToSheetItem(item);
    // A swim lane fills from its lane column; extended headers from no field column at all.
    cell.column = style->m_swimlanechart ? level : style->GetColumnTableSize();
    const int rowLevel = records.GetRowLevel(entry);
    if (!onBlank && records.IsRowSummary(entry) && rowLevel == level) {
        int spanned = 0;
        // Counts the rows under the head up to the next task at this level or higher. Blank and
        // empty entries count too: levels 1, 2, blank, 2, 1 give the first summary a span of 3,
        // the head not included.
        for (int i = index + 1; i < used; ++i) {
            const int next = m_RowID[static_cast<std::size_t>(i)];
            if (next >= 0 && records.GetRowLevel(next) <= level)
                break;
            ++spanned;
        }
        cell.state |= SSheetCellItem::kSpanHead;
        style->FillCellItem(entry, cell, m_document, false, false);
        cell.text = style->m_swimlanechart ? records.GetRowFieldText(entry, FID_NAME, 0) : std::string();
        cell.format |= 0x25;
        cell.data = static_cast<std::uintptr_t>(spanned);
        cell.image = -1;
        FromSheetItem(cell, item, true);
        return 1;
    }
    // A deeper task lies under a span that started further up in this column.
    if (rowLevel > level) {
        item.state |= SSheetCellItem::kCovered;
        return 1;
    }
    style->FillCellItem(entry, cell, m_document, false, false);
    cell.text.clear();
    cell.image = -1;
    cell.data = 0;
    // The borrowed task's colour must not show on a row that holds no task.
    if (onBlank)
        cell.backColor = 0xFFFFFF;
    FromSheetItem(cell, item, true);
    return 1;
}

// Same three kinds of cell as the outline version, but read from the four parallel span vectors,
// which must be of equal length.
int CProjectTaskSheetView::FillSpanHeaderCell(GridItem& item)
{
    CTaskSheetViewStyle* style = GetTaskSheetViewStyle();
    if (!style)
        return 0;
    const std::size_t spans = m_SpanRows.size();
    if (!TV_CHECK_IN(kSource, m_SpanLevels.size() == spans && m_SpanFirstRows.size() == spans && m_SpanLengths.size() == spans))
        return 0;
    CProjectRecords& records = m_document.GetRecords();
    const int level = item.col + m_nMinLevel - (IsFirstColumnLocked() ? 1 : 0);
    const int index = item.row - 1;
    if (index >= static_cast<int>(m_RowID.size())) {
        item.state |= SSheetCellItem::kCovered;
        return 1;
    }
    int found = -1;
    // Picks the latest-starting span that begins at or above this row and is no deeper than this
    // column. On equal starts the later entry wins: with starts 0, 0 and levels 1, 2, column level
    // 2 gets the second and level 1 the first.
    for (std::size_t s = 0; s < spans; ++s)
        if (m_SpanLevels[s] <= level && m_SpanFirstRows[s] <= index && (found < 0 || m_SpanFirstRows[s] >= m_SpanFirstRows[static_cast<std::size_t>(found)]))
            found = static_cast<int>(s);
    SSheetCellItem cell = ToSheetItem(item);
    cell.column = style->m_swimlanechart ? level : style->GetColumnTableSize();
    if (found < 0) {
        cell.backColor = style->m_cellStyles[CTaskSheetViewStyle::kLaneHeadingCategory].m_fillColor;
        cell.text.clear();
        cell.image = -1;
        FromSheetItem(cell, item, false);
        return 1;
    }
    const std::size_t span = static_cast<std::size_t>(found);
    // Shading alternates among spans of one level: the first is plain, the second shaded, the
    // third plain.
    int sameLevel = 0;
    for (std::size_t s = 0; s < span; ++s)
        if (m_SpanLevels[s] == m_SpanLevels[span])
            ++sameLevel;
    const bool shaded = (sameLevel % 2) == 1;
    const int summaryRow = m_SpanRows[span];
    if (index == m_SpanFirstRows[span] && m_SpanLevels[span] == level) {
        cell.state |= SSheetCellItem::kSpanHead;
        style->FillCellItem(summaryRow, cell, m_document, false, shaded);
        cell.text = style->m_swimlanechart ? records.GetRowFieldText(summaryRow, FID_NAME, 0) : std::string();
        cell.data = static_cast<std::uintptr_t>(m_SpanLengths[span]);
        FromSheetItem(cell, item, true);
        return 1;
    }
    // The length leaves out the head row, so the end is inclusive: a span starting at 4 with
    // length 3 covers 5, 6 and 7.
    if (m_SpanLevels[span] == level && m_SpanFirstRows[span] + m_SpanLengths[span] >= index) {
        item.state |= SSheetCellItem::kCovered;
        return 1;
    }
    // Left are columns deeper than the span and rows past its end; they take the summary's look
    // without its text.
    style->FillCellItem(summaryRow, cell, m_document, false, shaded);
    cell.text.clear();
    cell.image = -1;
    cell.data = 0;
    FromSheetItem(cell, item, true);
    return 1;
}
