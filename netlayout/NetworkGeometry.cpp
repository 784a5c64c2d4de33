/*
 * Works out where the rows, columns, boxes and link lines of a network diagram stand, and sends
 * them to the chart along with a background grid of lanes and bands. The grid comes first:
 * building it leaves in the style's geometry how many network rows and columns a grid row or
 * column covers. CGeometryPass reads those spans, measures the boxes, adds room for line channels
 * and labels, positions rows and columns, places the boxes and then routes the lines on them. A
 * memo of the last pass lets a pass after an edit ask for and place fewer boxes, and an optional
 * check compares that result with a whole pass. Style lengths in twips become chart units at 1440
 * to the inch.
 */
#include "netlayout/NetworkGeometry.h"

#include "netlayout/NetworkGeometryMemo.h"
#include "netlayout/NetworkLayout.h"
#include "netlayout/NetworkRouting.h"
#include "netlayout/PageBreakWalk.h"
#include "platform/GdiTypes.h"
#include "platform/LogTarget.h"
#include "records/ProjectRecords.h"
#include "styles/GridStyle.h"
#include "values/ProjectLocale.h"
#include "viewstyles/ChartDocument.h"
#include "viewstyles/NetworkViewStyle.h"
#include "viewstyles/ZEZadoCtrl.h"

#include <algorithm>
#include <span>

namespace {

constexpr const char* kSource = "NetworkViewStyle";
// Start value of the running minima in MeasureCellSizes. It is larger than a real box, so a
// minimum that still equals it afterwards means that no box was measured.
constexpr int kNoBox = 0x3FFFFFFF;
// Room above and below a lane header's text (twips, 4 pixels at 100 %): a header row is only as
// tall as its padded text, so without it the current lane's frame crosses the text and the
// headers of closed lanes, stacked without lanes between them, touch each other's text.
constexpr int kLaneHeaderPadding = 60;
using tvplatform::MulDiv;

// Takes an int index and does no range check. A negative index would turn into a huge size_t, so
// callers test with Inside or loop within the counts before they come here.
template <typename T>
T& Entry(std::vector<T>& list, int index)
{
    return list[static_cast<std::size_t>(index)];
}

// The three members are width, style and colour, in the order in which the band separator in
// MakeBackgroundGrid fills them. SolidBlack and NoLine differ in the style alone, 0 against 5.
SCellBorder SolidBlack() { return SCellBorder{0, 0, 0}; }
SCellBorder NoLine() { return SCellBorder{0, 5, 0}; }

} // namespace

// CountGridRowsColumns and MakeBackgroundGrid both select groups with this test. They must agree,
// or the lane spans would cover a different number of rows than the geometry has.
bool GroupShown(const CGroup& group) { return !group.hide && !group.empty; }

// A band without columns gets a grid column only when the style asks for empty bands. Such a band
// adds 0 to the column sum in CountGridRowsColumns, so that sum needs no filter of its own.
bool BandCounted(const CBand& band, const CTimebandStyle& bandStyle) { return band.columnCount > 0 || bandStyle.m_empty; }

// The distance between neighbouring tracks in a channel, as a fraction of an inch rounded down. At
// 144 units per inch the styles 2, 1 and any other give 16, 10 and 5 units.
int ChannelPitch(int channelStyle, int unitsPerInch)
{
    switch (channelStyle) {
    case 2: return unitsPerInch / 9;
    case 1: return unitsPerInch / 14;
    default: return unitsPerInch / 28;
    }
}

// Counts the rows and columns from the records' cells first, then lets the shown groups and the
// bands replace those counts where there are any. Replaced counts can be smaller than a record's
// own row or column, for instance when its group is hidden, so a cell must be checked against them
// before it indexes a list.
void CountGridRowsColumns(const CNetworkViewStyle& style, int& rows, int& columns)
{
    rows = 0;
    columns = 0;
    for (const auto& record : style.m_positions) {
        rows = std::max(rows, record->row + 1);
        columns = std::max(columns, record->column + 1);
    }
    // The group sum replaces the count, it is not the larger of the two. A group without its
    // content adds nothing here, just as it gets no lane row in the background grid. With groups
    // of 2 and 3 rows and the second hidden, the result is 2.
    if (style.m_groupStyle.m_show && !style.m_groups.empty()) {
        rows = 0;
        for (const auto& group : style.m_groups)
            if (GroupShown(*group) && group->cont)
                rows += group->rowCount;
    }
    // The bands do for the columns what the groups do for the rows: the total of their column
    // counts stands, whatever columns the records name.
    if (!style.m_bands.empty()) {
        columns = 0;
        for (const auto& band : style.m_bands)
            columns += band->columnCount;
    }
}

// The square of side 9 for a symbol at a numbered position around or inside a box. Negative
// positions count inward from the left edge in steps of 10, centred vertically: with the box's
// left at 100, position -1 starts at 102 and -2 at 112. The other positions lie outside the box,
// clear of its edge.
ChartRect SymbolRect(int position, const ChartRect& rect)
{
    int left = 0, top = 0;
    const int centreY = (rect.top + rect.bottom - 8) / 2;
    const int centreX = (rect.left + rect.right - 8) / 2;
    if (position < 0) {
        left = rect.left + 10 * -position - 8;
        top = centreY;
    } else {
        // Three positions to a side: 0 to 2 left, 3 to 5 right, 6 to 8 above, and from 9 below.
        // With the box's left at 100, position 0 spans 90 to 99. Numbers above 10 all end up below
        // the right corner.
        switch (position) {
        case 0: left = rect.left - 10; top = rect.top; break;
        case 1: left = rect.left - 10; top = centreY; break;
        case 2: left = rect.left - 10; top = rect.bottom - 8; break;
        case 3: left = rect.right + 2; top = rect.top; break;
        case 4: left = rect.right + 2; top = centreY; break;
        case 5: left = rect.right + 2; top = rect.bottom - 8; break;
        case 6: left = rect.left; top = rect.top - 10; break;
        case 7: left = centreX; top = rect.top - 10; break;
        case 8: left = rect.right - 8; top = rect.top - 10; break;
        case 9: left = rect.left; top = rect.bottom + 2; break;
        case 10: left = centreX; top = rect.bottom + 2; break;
        default: left = rect.right - 8; top = rect.bottom + 2; break;
        }
    }
    return {left, top, left + 9, top + 9};
}

// ---- Background grid ----------------------------------------------------------------------------

bool MakeBackgroundGrid(const CChartDocument& document, CNetworkViewStyle& style, int unitsPerInch, CGridStyle& grid,
                        std::string& text, int& lastGroupRow)
{
    // Returns false, and leaves the grid as it came, when there are neither lanes nor bands.
    // Otherwise the rows are an optional band header, a header row and a lane row for the shown
    // groups that have them, and an optional second band header. Two groups with header and lane
    // between two band headers give row 0 for the bands, 1 and 2 for the first group, 3 and 4 for
    // the second, and 5 for the bands again.
    SNetworkGeometry& g = style.m_geometry;
    const bool grouping = style.m_groupStyle.m_show && !style.m_groups.empty();
    const bool bands = !style.m_bands.empty();
    CTimebandStyle& bandStyle = style.m_bandStyle;
    std::vector<const CBand*> counted;
    for (const auto& band : style.m_bands)
        if (BandCounted(*band, bandStyle))
            counted.push_back(band.get());
    // At least one column is kept, even when bands exist but none of them is counted, because the
    // cell loops below address column 0 and the last column.
    const int bandColumns = std::max<int>(1, static_cast<int>(counted.size()));
    // All outputs are reset before the early return, so that a style without lanes and bands does
    // not keep the spans and header rows of a grid it had earlier.
    g.gridRowCount = g.gridColumnCount = 1;
    g.topHeaderRows = 0;
    g.laneRowSpans.assign(1, 0);
    g.bandColumnSpans.assign(1, 0);
    lastGroupRow = -1;
    g.gridItemCategory = style.m_locked ? 1 : 0;
    text.clear();
    (void)unitsPerInch;
    if (!grouping && !bands)
        return false;
    {
        // With a grid the category runs from 2 to 5: a locked style adds 1 and lanes that do not
        // obscure add 2, so a locked, non-obscuring style gives 5. Without a grid it stays at the
        // 0 or 1 set above.
        g.gridItemCategory = 2 + (style.m_locked ? 1 : 0) + (style.m_groupStyle.m_obscure ? 0 : 2);
        // Band position 0 puts the header above the lanes, 1 below them and 2 on both sides. The
        // check after this reports any other value, for which the bands would have no header row.
        const bool topHeader = bands && (bandStyle.m_position == 0 || bandStyle.m_position == 2);
        const bool bottomHeader = bands && (bandStyle.m_position == 1 || bandStyle.m_position == 2);
        TV_CHECK_IN(kSource, !bands || topHeader || bottomHeader);

        // Rows: a header and a lane per shown group, the band headers above and below.
        struct SGroupRows
        {
            const CGroup* group;
            int header = -1, lane = -1;
        };
        std::vector<SGroupRows> groupRows;
        // From here on rows is both the count so far and the number of the next free row, which is
        // why the group loop takes its indices with a post-increment.
        int rows = topHeader ? 1 : 0;
        g.topHeaderRows = topHeader ? 1 : 0;
        if (grouping) {
            for (const auto& group : style.m_groups) {
                if (!GroupShown(*group))
                    continue;
                SGroupRows entry{group.get()};
                if (group->hdr)
                    entry.header = rows++;
                if (group->cont)
                    entry.lane = rows++;
                // A group that shows neither header nor lane has no row to style and is left out
                // of the list.
                if (entry.header >= 0 || entry.lane >= 0)
                    groupRows.push_back(entry);
            }
        }
        const int firstGroupRow = g.topHeaderRows;
        // No group took a row, or there are no lanes at all. With bands alone this single row is
        // the lane that later covers all network rows.
        if (rows == firstGroupRow)
            ++rows; // at least one lane row
        // Has to be taken before the bottom header is counted, since the border and separator
        // loops below run up to this row and must leave the band header alone.
        const int lastLaneRow = rows - 1;
        if (bottomHeader)
            ++rows;
        const int columns = bands ? bandColumns : 1;
        grid.Resize(rows, columns);
        // Header cells later exchange this value for the number of their piece of the text. Cells
        // that never get a text keep -2.
        for (int cell = 0; cell < grid.GetCellCount(); ++cell)
            grid.CellAt(cell).m_fieldColumn = -2;
        // A span of 0 is the normal state of a header row: MapNetworkToGrid then lets it take up
        // room without covering a network row. Lane rows get their group's row count further down.
        g.laneRowSpans.assign(static_cast<std::size_t>(rows), 0);
        g.bandColumnSpans.assign(static_cast<std::size_t>(columns), 0);
        if (bands) {
            for (int c = 0; c < static_cast<int>(counted.size()); ++c)
                Entry(g.bandColumnSpans, c) = counted[static_cast<std::size_t>(c)]->columnCount;
        } else {
            // Without bands the single grid column covers all columns that the records use.
            int largest = 0;
            for (const auto& record : style.m_positions)
                largest = std::max(largest, record->column + 1);
            TV_CHECK_IN(kSource, columns == 1);
            Entry(g.bandColumnSpans, 0) = largest;
        }

        // The header texts travel to the chart as one string with tabs between the pieces, and a
        // cell refers to its piece by number. After "A" and "B" the string is "A", tab, "B", and
        // the calls have returned 0 and 1. The number handed out must match the order of
        // appending, so texts may only be added through addPart.
        int part = 0;
        const auto addPart = [&](const std::string& piece) {
            if (part > 0)
                text += '\t';
            text += piece;
            return part++;
        };
        // Marks the rows whose cells were joined into one range, so that the band separators
        // further down are not drawn across a lane header.
        std::vector<bool> mergedHeader(static_cast<std::size_t>(rows), false);
        if (grouping) {
            // The horizontal lines of all rows between the band headers, lane headers included,
            // come from the level 0 cell. The header loop below therefore carries these borders
            // over its own style copy.
            const CCellStyle& level0 = style.m_groupStyle.m_levelCells[0];
            for (int row = firstGroupRow; row <= lastLaneRow; ++row) {
                for (int column = 0; column < columns; ++column) {
                    CCellStyle& cell = grid.CellAt(row, column);
                    cell.m_topBorder = level0.m_bottomBorder;
                    cell.m_bottomBorder = level0.m_topBorder;
                }
                // Lane rows stretch only when there are no bands. Header rows are set here too and
                // turned off in the loop below, so that loop has to come second.
                grid.SetRowStretched(row, !bands);
            }
            for (const SGroupRows& entry : groupRows) {
                const CGroup& group = *entry.group;
                if (entry.header >= 0) {
                    const int row = entry.header;
                    // The level is clamped for the style table alone. The indent further down uses
                    // the unclamped level, so a group deeper than the table still moves further to
                    // the right.
                    const int level = std::clamp(group.level, 0, CGroupStyle::kLevelCount - 1);
                    const CCellStyle& levelCell = style.m_groupStyle.m_levelCells[static_cast<std::size_t>(level)];
                    const bool filled = levelCell.m_bkcolor != kColorNone;
                    for (int column = 0; column < columns; ++column) {
                        CCellStyle& cell = grid.CellAt(row, column);
                        // CopyFrom overwrites the borders, so the two set from level 0 are kept
                        // aside and put back after the copy.
                        const SCellBorder top = cell.m_topBorder, bottom = cell.m_bottomBorder;
                        cell.CopyFrom(&levelCell);
                        cell.m_topBorder = top;
                        cell.m_bottomBorder = bottom;
                        // With a fill colour the first cell alone takes the level's style. Without
                        // one the loop goes on through the row and clears the paddings between
                        // neighbouring cells, which leaves padding at the two ends of the row.
                        if (filled)
                            break;
                        if (column == 0)
                            cell.m_type = 2;
                        else
                            cell.m_leftPadding = 0;
                        if (column < columns - 1)
                            cell.m_rightPadding = 0;
                    }
                    if (columns > 1) {
                        // The grid is plain since its Resize and each header row is merged
                        // once, so no range meets the row: its cells become one range as they
                        // stand (a general merge looks at every cell of the grid for ranges it
                        // cuts, which for every header took the square of the lanes).
                        grid.SetSpan(row, 0, row, 0, row, columns - 1);
                        mergedHeader[static_cast<std::size_t>(row)] = true;
                    }
                    grid.SetRowStretched(row, false);
                    // The first cell carries the text of the whole row. Its indent is 216 plus 144
                    // for a level, added to the style's own padding: level 0 gives 216 and level 2
                    // gives 504. A negative level indents like level 0.
                    CCellStyle& first = grid.CellAt(row, 0);
                    first.m_leftPadding += 216 + 144 * std::max(group.level, 0);
                    first.m_topPadding += kLaneHeaderPadding;
                    first.m_bottomPadding += kLaneHeaderPadding;
                    first.m_halign = 0;
                    first.m_fieldColumn =
                        addPart(style.m_groupStyle.GetGroupHeaderText(group, document, style.m_codedNames));
                }
                // Lane rows alone cover network rows. The sum of these spans equals the row count
                // that CountGridRowsColumns finds for the same groups.
                if (entry.lane >= 0)
                    Entry(g.laneRowSpans, entry.lane) = group.rowCount;
            }
            // The outer edges are set last, because the level 0 borders and the header styles
            // above have already written to the same cells. An edge that meets a band header gets
            // a solid line, an edge at the rim of the grid none.
            for (int column = 0; column < columns; ++column) {
                grid.CellAt(firstGroupRow, column).m_topBorder = topHeader ? SolidBlack() : NoLine();
                grid.CellAt(lastLaneRow, column).m_bottomBorder = bottomHeader ? SolidBlack() : NoLine();
            }
            for (int row = firstGroupRow; row <= lastLaneRow; ++row) {
                grid.CellAt(row, 0).m_leftBorder = NoLine();
                grid.CellAt(row, columns - 1).m_rightBorder = NoLine();
            }
        } else {
            // Without lanes the one row between the band headers covers all rows that the records
            // use.
            int largest = 0;
            for (const auto& record : style.m_positions)
                largest = std::max(largest, record->row + 1);
            Entry(g.laneRowSpans, firstGroupRow) = largest;
        }

        if (bands) {
            const SCellBorder separator{bandStyle.m_lineWidth, bandStyle.m_lineStyle, bandStyle.m_lineColor};
            // The kind picks which colour GetWipColor is asked for: 1 for a percent field, 2 for a
            // text field. Kind 0, any other field type, never colours a header.
            const FieldTypeCode type = FieldValueType(bandStyle.m_field);
            const int wipKind = type == FT_PERCENT ? 1 : type == FT_TEXT ? 2 : 0;
            for (int c = 0; c < static_cast<int>(counted.size()); ++c) {
                const CBand& band = *counted[static_cast<std::size_t>(c)];
                // The text is added once for a band. With headers above and below, both cells
                // point to the same piece.
                const int bandPart = addPart(bandStyle.GetBandHeaderText(band, document));
                // Styles one header cell of this band. The flag topEdge names the edge that faces
                // the lanes: the header above them passes false and gets its solid line at the
                // bottom, the one below passes true and gets it at the top.
                const auto header = [&](int row, bool topEdge) {
                    CCellStyle& cell = grid.CellAt(row, c);
                    // The copy comes before the assignments that follow, so that they stand over
                    // whatever the style's header cell holds.
                    cell.CopyFrom(&bandStyle.m_headerCell);
                    cell.m_fieldColumn = bandPart;
                    cell.m_leftBorder = c > 0 ? separator : NoLine();
                    cell.m_rightBorder = c < columns - 1 ? separator : NoLine();
                    (topEdge ? cell.m_topBorder : cell.m_bottomBorder) = SolidBlack();
                    if (style.m_kanban && wipKind != 0) {
                        const std::int32_t colour = bandStyle.GetWipColor(wipKind, band);
                        // A result of -1 means no colour of its own: the cell then keeps the
                        // background copied from the header style.
                        if (colour != -1)
                            cell.m_bkcolor = static_cast<COLORREF>(colour);
                    }
                };
                if (topHeader)
                    header(0, false);
                if (bottomHeader)
                    header(rows - 1, true);
                // A separator is written to both cells that share an edge, the right side of one
                // and the left side of the next. The outer edges are skipped, so with lanes they
                // keep the empty lines set above.
                for (int row = firstGroupRow; row <= lastLaneRow; ++row) {
                    if (mergedHeader[static_cast<std::size_t>(row)])
                        continue;
                    CCellStyle& cell = grid.CellAt(row, c);
                    if (c > 0)
                        cell.m_leftBorder = separator;
                    if (c < columns - 1)
                        cell.m_rightBorder = separator;
                }
            }
        }
        // The last row of the lanes, without the bottom band header. BuildBackgroundGrid hands it
        // on when it sets up the grid item.
        lastGroupRow = lastLaneRow;
        g.gridRowCount = grid.GetRows();
        g.gridColumnCount = grid.GetCols();
    }
    return true;
}

void BuildBackgroundGrid(CChartDocument& document, CNetworkViewStyle& style, const CZEZadoCtrl& chart)
{
    int unitsPerInch = chart.GetUnitsPerInch();
    // The same fallback as in CGeometryPass, so that both work in the same units when the chart
    // reports none.
    if (unitsPerInch <= 0)
        unitsPerInch = 144;
    const bool grouping = style.m_groupStyle.m_show && !style.m_groups.empty();
    // This is the condition under which MakeBackgroundGrid returns true, so the style is applied
    // exactly when a grid is about to be sent.
    if (grouping || !style.m_bands.empty())
        style.ApplyToChart(chart, &document, false);
    CGridStyle grid;
    std::string text;
    int lastGroupRow = -1;
    // A quarter of an inch around a diagram without a grid. With a grid the margin drops to 0, so
    // that the lanes reach the edge.
    int margin = unitsPerInch / 4;
    if (MakeBackgroundGrid(document, style, unitsPerInch, grid, text, lastGroupRow)) {
        const SNetworkGeometry& g = style.m_geometry;
        grid.SendToChart(2, chart.GetSafeHwnd(), false);
        chart.SetGridStretch(g.bandColumnSpans, g.laneRowSpans);
        margin = 0;
    }
    ChartOptionsRecord margins;
    // The mask names the margins as the part of the options record that is filled in. The record's
    // other fields are left as constructed.
    margins.mask = CCOF_MARGINS;
    margins.marginX = margins.marginY = margin;
    chart.Send(CCM_SETOPTIONS, 0, &margins);
    // Also sent without a grid. The text is then empty, the last lane row is -1 and the category
    // is 0 or 1.
    chart.SetupGridItem(text.c_str(), style.m_geometry.gridItemCategory, lastGroupRow, style.m_bkcolor);
}

// ---- Page breaks --------------------------------------------------------------------------------

bool GetPageSteps(const CZEZadoCtrl& chart, int unitsPerInch, int steps[6])
{
    // Turns the chart's page lengths from twips into chart units. Entries 0, 2 and 4 are the first
    // page, the page and the following length across, entries 1, 3 and 5 the same downwards. At
    // 144 units per inch a length of 12240 becomes 1224. When the result is false the contents of
    // steps must not be used.
    SChartPageGrid grid;
    if (!chart.GetPageGrid(grid) || !grid.pageFlag)
        return false;
    // A value of 0 or below would never move the boundary on.
    for (const int value : grid.pages)
        if (value <= 0)
            return false;
    for (int i = 0; i < 6; ++i)
        steps[i] = MulDiv(grid.pages[i], unitsPerInch, 1440);
    // A positive length can still round to 0, for example 4 twips at 144 units per inch, and would
    // then leave the boundary where it is. Hence the second test after the conversion.
    return std::all_of(steps, steps + 6, [](int value) { return value > 0; });
}

// Moves an entry that the walk reports at a page boundary onto the next page by growing the entry
// before it. If entry 2 starts at 200, the boundary is 250 and its leading space is 10, entry 1
// grows by 60 and the walk goes on from 260. The growth is also noted in extras, so that
// PlaceBoxes can leave it out when it centres a box.
void AvoidPageBreaks(int first, int page, int following, std::vector<int>& sizes, const std::vector<int>& leading,
                     std::vector<int>& extras)
{
    WalkPageBreaks(
        first, page, following, sizes.size(), [&sizes](std::size_t i) { return sizes[i]; },
        [](std::size_t) { return true; },
        [&](std::size_t found, long long start, long long boundary) {
            // The first entry has none before it that could grow, so its start is returned
            // unchanged.
            if (!TV_CHECK_IN(kSource, found > 0))
                return start;
            const int grow = static_cast<int>(boundary - start) + (found < leading.size() ? leading[found] : 0);
            sizes[found - 1] += grow;
            if (found - 1 < extras.size())
                extras[found - 1] += grow;
            return start + grow;
        });
}

// ---- Geometry -----------------------------------------------------------------------------------

namespace {

using SBoxRects = SNetworkGeometryMemo::SBoxRects;

// Asks for the box under -6 and for the bounds, which can reach past the box, under -9.
// ReadBoxRects uses the same two numbers in its combined request. The answer is the return value:
// this function does not set rects.found.
bool ItemRects(const CZEZadoCtrl& chart, ChartItemHandle item, SBoxRects& rects)
{
    return item && chart.GetItemRect(-6, item, rects.box) && chart.GetItemRect(-9, item, rects.bounds);
}

// With a memo the pass notes what it read and sent; an armed memo it follows where it stands
// (NetworkGeometryMemo.h). A dry pass, the whole pass the check compares a followed one with,
// changes nothing of the chart and keeps what it would send.
class CGeometryPass
{
public:
    // Dereferences context.chart, so the caller must have checked it, as ComputeChartGeometry
    // does. The spacings are converted once here; at 144 units per inch, 720 twips become 72.
    CGeometryPass(CNetworkViewStyle& style, const SNetworkLayoutContext& context, SNetworkGeometryMemo* memo, bool dry)
        : m_style(style), m_document(context.document), m_records(context.document.GetRecords()),
          m_chart(*context.chart), m_g(style.m_geometry), m_lookup(style), m_memo(memo), m_dry(dry)
    {
        m_units = m_chart.GetUnitsPerInch();
        if (m_units <= 0)
            m_units = 144;
        m_hSpace = MulDiv(m_style.m_hspacing, m_units, 1440);
        m_vSpace = MulDiv(m_style.m_vspacing, m_units, 1440);
    }

    // What the pass sent (or, dry, would send) last: the places and the lines.
    std::vector<ChartItemPlaceRecord> m_places;
    std::vector<ChartLinkRecord> m_lines;
    std::vector<ChartPoint> m_routes;
    CItemBoxTable m_ownBoxes; // the end boxes without a memo

    // Whether the pass followed the memo.
    bool Run(tvplatform::DeviceContext& dc)
    {
        // The order of the steps matters. Links get their cells, segments and tracks before the
        // channels can be sized, the channels must be part of the row and column sizes before
        // anything is positioned, and the lines are routed on boxes that already have their
        // places. The results go straight into the style's geometry and link lines.
        int rows = 0, columns = 0;
        CountGridRowsColumns(m_style, rows, columns);
        m_rows = rows;
        m_columns = columns;
        // The lists must start at 0, because the steps below build them up by taking the larger
        // value or by adding. The sizes of the last pass would otherwise stay in as a lower limit.
        const auto zero = [](auto& list, int count) { list.assign(static_cast<std::size_t>(count), 0); };
        zero(m_g.rowHeights, rows);
        zero(m_g.rowPageExtra, rows);
        zero(m_g.rowLabelAbove, rows);
        zero(m_g.rowLabelBelow, rows);
        zero(m_g.rowTops, rows);
        zero(m_g.columnWidths, columns);
        zero(m_g.columnPageExtra, columns);
        zero(m_g.columnLabelLeft, columns);
        zero(m_g.columnLabelRight, columns);
        zero(m_g.columnLefts, columns);

        // Each record's task row and item, found once for the cells, items and places below (a
        // record holds its own row when the row's key is its key).
        const int taskRowCount = m_records.Rows().GetRowCount();
        m_taskRows.resize(m_style.m_positions.size());
        m_items.resize(m_taskRows.size());
        // Without working-set rows a row is its task, asked some records ahead so that the walk
        // does not wait on each task in turn.
        const std::vector<CTaskData*>* tasks =
            m_records.Rows().HasWorkingSetRows() ? nullptr : &m_records.TaskList().Tasks();
        constexpr std::size_t kAhead = 8;
        for (std::size_t i = 0; i < m_taskRows.size(); ++i) {
            // Fetches the task that the loop reaches eight records later. This is a hint to the
            // processor alone and changes no result; the index is still checked, because it reads
            // an entry of the task list.
            if (tasks && i + kAhead < m_taskRows.size()) {
                const int ahead = m_style.m_positions[i + kAhead]->rowIndex;
                if (ahead >= 0 && static_cast<std::size_t>(ahead) < tasks->size())
                    __builtin_prefetch((*tasks)[static_cast<std::size_t>(ahead)]);
            }
            const CTaskPosition& record = *m_style.m_positions[i];
            m_taskRows[i] = record.rowIndex >= 0 && record.rowIndex < taskRowCount &&
                                    m_records.GetRowTaskKey(record.rowIndex) == record.uid
                                ? record.rowIndex
                                : m_records.FindRowOfTaskKey(record.uid);
            m_items[i] = ItemOfRow(m_taskRows[i]);
        }
        // Decided once for the pass and before any step that depends on it. Note clears the armed
        // flag at the end, so asking again later could give another answer.
        m_follow = Follows();
        FindCells();

        // The link lines are rebuilt from nothing in a pass. A board builds none, and the link
        // steps below then run over an empty list.
        LinkLineList& links = m_style.m_linkLines;
        links.clear();
        if (!m_style.m_kanban)
            BuildLinkRecords(m_style, links, m_document);
        MeasureLinkTexts(m_records.Services().Drawing(), m_style, links, dc, m_units);
        // Room for the largest arrowhead, in chart units. It is stored in the style and also
        // passed to the two steps that reserve space for connectors and labels.
        const int allowance = m_style.m_kanban ? 0 : MulDiv(m_style.m_dependencyStyle.GetMaxArrowSize(), m_units, 1440);
        m_style.m_arrowAllowance = allowance;
        const int pitch = ChannelPitch(m_style.m_dependencyStyle.m_chstyle, m_units);
        m_style.m_channelPitch = pitch;
        // The cells that records occupy, as row and column, for ClassifyLinks. Records without a
        // cell are left out.
        std::vector<std::pair<int, int>> placed;
        placed.reserve(m_recordCells.size());
        for (const SCell& cell : m_recordCells)
            if (cell.found)
                placed.emplace_back(cell.row, cell.column);
        if (!links.empty()) // with none, nothing to classify (the board has none)
            ClassifyLinks(m_style, links, placed);
        FixLinkKinds(links);
        PlanLinkSegments(links);
        std::vector<CLinkLine*> sortList;
        ReserveConnectorSpace(m_style, links, allowance, pitch, m_chart, sortList);
        // After an edit the channels that hold the same segments as before keep their tracks.
        if (m_memo && !m_dry)
            AssignTracks(links, m_memo->channels, m_follow);
        else
            AssignTracks(links);
        ReserveLabelSpace(m_style, links, allowance, m_chart, sortList);

        MeasureCellSizes();

        zero(m_g.rowChannelAbove, rows);
        zero(m_g.rowChannelBelow, rows);
        zero(m_g.columnChannelLeft, columns);
        zero(m_g.columnChannelRight, columns);
        // Path style 0 gets no channels, so its rows and columns grow by label space alone. For
        // the others a segment names its channel: 1 above a row, 2 below it, 3 left of a column, 4
        // right of it, and 0 none.
        if (m_style.m_dependencyStyle.m_path != 0) {
            for (const CLinkLine& link : links) {
                for (const SLinkSegment& segment : link.segments) {
                    if (segment.channel == 0)
                        continue;
                    std::vector<int>* list = segment.channel == 1   ? &m_g.rowChannelAbove
                                             : segment.channel == 2 ? &m_g.rowChannelBelow
                                             : segment.channel == 3 ? &m_g.columnChannelLeft
                                                                    : &m_g.columnChannelRight;
                    if (!TV_CHECK_IN(kSource, segment.channel >= 1 && segment.channel <= 4))
                        continue;
                    // A channel is as wide as its highest track demands. Tracks count from 0, so
                    // tracks 0 and 2 at a pitch of 16 need 48 units, whether or not track 1 is in
                    // use.
                    if (segment.index >= 0 && segment.index < static_cast<int>(list->size()))
                        Entry(*list, segment.index) = std::max(Entry(*list, segment.index), pitch * (segment.track + 1));
                }
            }
        }
        // From here on a channel's size includes the label space on its side, and PlaceBoxes
        // relies on that when it looks for the area of the box. With 48 for lines and 20 for a
        // label above, 16 below and a height of 300, the channel above becomes 68 and the row 384.
        for (int row = 0; row < rows; ++row) {
            Entry(m_g.rowChannelAbove, row) += Entry(m_g.rowLabelAbove, row);
            Entry(m_g.rowChannelBelow, row) += Entry(m_g.rowLabelBelow, row);
            Entry(m_g.rowHeights, row) += Entry(m_g.rowChannelAbove, row) + Entry(m_g.rowChannelBelow, row);
        }
        for (int column = 0; column < columns; ++column) {
            Entry(m_g.columnChannelLeft, column) += Entry(m_g.columnLabelLeft, column);
            Entry(m_g.columnChannelRight, column) += Entry(m_g.columnLabelRight, column);
            Entry(m_g.columnWidths, column) += Entry(m_g.columnChannelLeft, column) + Entry(m_g.columnChannelRight, column);
        }
        // With a background grid the network rows must start inside their lanes, and header rows
        // push them down. Without one the rows and columns simply follow each other from 0.
        if (m_g.HasBackgroundGrid())
            FitGridToLanes();
        else
            PositionRowsAndColumns();

        PlaceBoxes();
        // The lines are routed on the boxes where the places left them: those placed anew or
        // measured since are asked again, the others stand where the last pass found them.
        CItemBoxTable& boxes = m_memo && !m_dry ? m_memo->boxes : m_ownBoxes;
        // The list moved holds the boxes to be asked again. Shift needs it before Refresh, which
        // takes the list over, so the two calls cannot be exchanged.
        if (m_follow) {
            std::vector<ChartItemHandle> moved = m_memo->measured;
            moved.insert(moved.end(), m_placedAnew.begin(), m_placedAnew.end());
            // Boxes of items made or measured since are asked; those of items gone are dropped.
            if (!m_itemsAligned)
                boxes.Retain(m_items);
            boxes.Shift(m_shifted, moved);
            boxes.Refresh(std::move(moved), m_chart);
        } else {
            boxes.Assign(m_items, m_chart);
        }
        MakeChartLinks(links, m_style, m_chart, pitch, boxes, m_lines, m_routes);
        if (!m_dry)
            m_chart.Send(CCM_SETLINKS, static_cast<tvplatform::WParam>(m_lines.size()), m_lines.data());
        // Comes last, since Note moves the rectangles out of this pass and clears the list of
        // measured boxes that the steps above still read.
        if (m_memo && !m_dry)
            Note();
        // The caller uses this to decide whether there is a followed pass to check.
        return m_follow;
    }

private:
    // Whether the armed memo stands for this pass: the same units and spacing. A board's cards
    // and stacks read only their rectangles' sizes, which the memo holds as well.
    bool Follows() const
    {
        // The memo must be both valid, filled by an earlier pass, and armed. Note disarms it, so a
        // single arming serves one pass. Stored lengths depend on the units and the spacings, and
        // a change in one of them leads to a whole pass.
        return m_memo && !m_dry && m_memo->armed && m_memo->valid && m_memo->units == m_units &&
               m_memo->hSpace == m_hSpace && m_memo->vSpace == m_vSpace;
    }

    // The first index of each item of a list, by item number (the chart numbers its items from
    // 1 up); empty, so that nothing is found, when the numbers lie too far apart for a table.
    template <class ItemAt>
    static std::vector<int> SlotsByItem(std::size_t count, ItemAt itemAt)
    {
        // The table may have up to 8 times the count plus 4096 entries: for 100 items an item
        // number of 5000 exceeds 4896 and gives an empty table. The callers compare the item with
        // the table's size first, so an empty table just means that all boxes are treated as new.
        ChartItemHandle largest = 0;
        for (std::size_t i = 0; i < count; ++i)
            largest = std::max(largest, itemAt(i));
        std::vector<int> slots;
        if (largest > 8 * count + 4096)
            return slots;
        slots.assign(static_cast<std::size_t>(largest) + 1, -1);
        for (std::size_t i = 0; i < count; ++i) {
            int& slot = slots[itemAt(i)];
            // The first index wins when an item occurs twice, and item 0, which stands for no
            // item, never gets a slot.
            if (slot < 0 && itemAt(i) != 0)
                slot = static_cast<int>(i);
        }
        return slots;
    }

    // What the next pass may follow.
    void Note()
    {
        // The measured list is cleared because this pass has read those boxes, and their
        // rectangles are now in rects. The places are copied, not moved: the check after the pass
        // still compares them. The entries of rects belong to the items at the same index, so both
        // must be replaced together.
        SNetworkGeometryMemo& memo = *m_memo;
        memo.armed = false;
        memo.measured.clear();
        memo.valid = true;
        memo.units = m_units;
        memo.hSpace = m_hSpace;
        memo.vSpace = m_vSpace;
        memo.items = m_items;
        memo.rects = std::move(m_rects);
        memo.places = m_places;
    }

    // Every box's two rectangles: asked of the chart in one message, or after an edit only those
    // of the boxes measured since (the others measure as the memo holds them).
    void ReadBoxRects()
    {
        // Indices of the records whose rectangles the chart is asked for. The answers go back to
        // the same indices of m_rects.
        std::vector<std::size_t> asking;
        if (m_follow) {
            // The boxes measured since, and those the memo does not hold (made since), are asked.
            std::vector<ChartItemHandle> measured = m_memo->measured;
            // Sorted for the binary search below.
            std::sort(measured.begin(), measured.end());
            // Holds when the records have the same items in the same order as in the last pass.
            // Run reads the result later, to decide whether the box table has to drop items.
            const bool aligned = m_memo->items == m_items;
            m_itemsAligned = aligned;
            std::vector<int> noted;
            if (aligned) {
                // With the same items the rectangles carry over by index. Otherwise they are found
                // by item number, and an item that the memo does not know counts as unknown and is
                // asked.
                m_rects = m_memo->rects;
            } else {
                m_rects.assign(m_items.size(), SBoxRects{});
                noted = SlotsByItem(m_memo->items.size(), [&](std::size_t i) { return m_memo->items[i]; });
            }
            for (std::size_t i = 0; i < m_items.size(); ++i) {
                const ChartItemHandle item = m_items[i];
                bool known = aligned;
                if (!aligned) {
                    const int slot = item < noted.size() ? noted[item] : -1;
                    known = slot >= 0;
                    if (known)
                        m_rects[i] = m_memo->rects[static_cast<std::size_t>(slot)];
                }
                // Records without an item are put on the list too. Their answer is never used, as
                // MeasureCellSizes and CardRects turn away an item 0.
                if (!item || !known || std::binary_search(measured.begin(), measured.end(), item))
                    asking.push_back(i);
            }
        } else {
            m_rects.assign(m_items.size(), SBoxRects{});
            asking.resize(m_items.size());
            for (std::size_t i = 0; i < asking.size(); ++i)
                asking[i] = i;
        }
        // Two entries for a box: entry 2k asks for the box and 2k + 1 for its bounds. A rectangle
        // pair counts as found when both were found.
        std::vector<ChartItemRectRecord> asked(2 * asking.size());
        for (std::size_t k = 0; k < asking.size(); ++k) {
            asked[2 * k] = {m_items[asking[k]], -6, 0, {}};
            asked[2 * k + 1] = {m_items[asking[k]], -9, 0, {}};
        }
        m_chart.GetItemRects(asked);
        for (std::size_t k = 0; k < asking.size(); ++k)
            m_rects[asking[k]] = {asked[2 * k].rect, asked[2 * k + 1].rect,
                                  asked[2 * k].found != 0 && asked[2 * k + 1].found != 0};
    }

    // The item and the cell of the record at the index of the style's list.
    ChartItemHandle ItemOf(std::size_t index) const { return m_items[index]; }
    // A row's data is the chart item of that row. A negative row, which means a record without a
    // task row, gives item 0.
    ChartItemHandle ItemOfRow(int row) const
    {
        return row >= 0 ? static_cast<ChartItemHandle>(m_records.GetRowData(row)) : 0;
    }
    // A Kanban card's item.
    ChartItemHandle ItemOf(const CTaskPosition& record) const { return ItemOfRow(m_records.FindRowOfTaskKey(record.uid)); }
    // Whether every key has one row, so that the item of a record's row is the item of its
    // key's first row: the boxes' rectangles read for the cell sizes are then the cards' own
    // (no place is sent between, so no size changes).
    bool CardsAreRecordItems() const { return !m_records.Rows().HasWorkingSetRows(); }
    // The card of the record at the index: its item and rectangles.
    bool CardRects(std::size_t index, ChartItemHandle& item, SBoxRects& rects) const
    {
        // The rectangles read by ReadBoxRects serve here without another message to the chart.
        // With working-set rows the record's own row may not be the first row of its key, so the
        // item is looked up by key and asked.
        if (CardsAreRecordItems() && index < m_rects.size()) {
            item = m_items[index];
            rects = m_rects[index];
            return item && rects.found;
        }
        item = ItemOf(*m_style.m_positions[index]);
        return ItemRects(m_chart, item, rects);
    }

    // The row and column are meant for use only when the result is true; without a cell they can
    // still be -1.
    bool Cell(std::size_t index, int& row, int& column) const
    {
        const SCell& cell = m_recordCells[index];
        row = cell.row;
        column = cell.column;
        return cell.found;
    }

    // Each record's cell, found once for the pass (the records keep their cells through it).
    void FindCells()
    {
        m_recordCells.resize(m_style.m_positions.size());
        for (std::size_t i = 0; i < m_recordCells.size(); ++i) {
            const CTaskPosition& record = *m_style.m_positions[i];
            SCell& cell = m_recordCells[i];
            // A record with a negative row or column has no cell, and GetRecordCellOfRow is not
            // called for it.
            cell.found = record.row >= 0 && record.column >= 0 &&
                         GetRecordCellOfRow(record, m_taskRows[i], m_style, cell.row, cell.column, m_lookup);
        }
    }

    // Must hold before a cell is used as an index: the counts come from shown groups and bands,
    // and a record can name a cell beyond them.
    bool Inside(int row, int column) const { return row >= 0 && row < m_rows && column >= 0 && column < m_columns; }

    // Indices of the records of each cell in list order (the Kanban stacks): sorted by cell,
    // each record's cell a range of them.
    void IndexCells()
    {
        // Builds one sorted list of record indices and gives the records their range in it, begin
        // included and end not. With cell keys 9, 3 and 9 for records 0, 1 and 2 the list is 1, 0,
        // 2; record 1 has the range 0 to 1, and records 0 and 2 share 1 to 3. A record without a
        // usable cell keeps an empty range.
        m_stackOrder.clear();
        m_stackRanges.assign(m_style.m_positions.size(), {0, 0});
        std::vector<std::pair<long long, std::size_t>> keyed;
        keyed.reserve(m_style.m_positions.size());
        for (std::size_t i = 0; i < m_style.m_positions.size(); ++i) {
            int row = -1, column = -1;
            // Row and column make one number, for instance row 2 and column 1 of 4 columns give 9.
            // It is computed as long long so that large counts do not overflow.
            if (Cell(i, row, column) && Inside(row, column))
                keyed.emplace_back(static_cast<long long>(row) * m_columns + column, i);
        }
        // Stable, because cards of one cell have to stay in the order of the list: that is the
        // order in which they are stacked.
        std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        m_stackOrder.reserve(keyed.size());
        for (std::size_t first = 0; first < keyed.size();) {
            std::size_t end = first;
            while (end < keyed.size() && keyed[end].first == keyed[first].first)
                ++end;
            for (std::size_t k = first; k < end; ++k) {
                m_stackOrder.push_back(keyed[k].second);
                m_stackRanges[keyed[k].second] = {first, end};
            }
            first = end;
        }
    }

    // The indices of the records of the record's cell, in list order.
    std::span<const std::size_t> StackOf(std::size_t index) const
    {
        const auto [begin, end] = m_stackRanges[index];
        return std::span<const std::size_t>(m_stackOrder).subspan(begin, end - begin);
    }

    // Finds the largest box of a row and column and how far bounds reach past the boxes, then adds
    // the spacing. The channels are not part of these sizes yet; Run adds them afterwards. Empty
    // rows and columns are filled in at the end.
    void MeasureCellSizes()
    {
        const bool kanban = m_style.m_kanban;
        const bool stack = kanban && m_style.m_bandStyle.m_range;
        // The flag marks a card already taken into the stack of an earlier card. A flag left from
        // an earlier pass would make the loop below pass over cards that nobody has counted.
        if (kanban)
            for (auto& record : m_style.m_positions)
                record->stacked = false;
        if (stack)
            IndexCells();
        const int hSpace = m_hSpace;
        const int vSpace = m_vSpace;
        m_g.minColumnWidth = m_g.minRowHeight = kNoBox;
        std::vector<int> top(m_g.rowHeights.size(), 0), bottom(top), left(m_g.columnWidths.size(), 0), right(left);
        ReadBoxRects();
        for (std::size_t i = 0; i < m_style.m_positions.size(); ++i) {
            CTaskPosition* record = m_style.m_positions[i].get();
            if (kanban && record->stacked)
                continue;
            int row = -1, column = -1;
            if (!Cell(i, row, column) || !Inside(row, column))
                continue;
            // An item 0 has no rectangles (0 would name the grid item).
            if (!m_items[i] || !m_rects[i].found)
                continue;
            SBoxRects rects = m_rects[i];
            // The first measurable card of a cell stands for the whole stack: its rectangles grow
            // by the other cards, which are marked and then skipped by this loop.
            if (stack)
                MeasureCardStack(i, rects);
            const int width = rects.box.right - rects.box.left, height = rects.box.bottom - rects.box.top;
            Entry(m_g.rowHeights, row) = std::max(Entry(m_g.rowHeights, row), height);
            Entry(m_g.columnWidths, column) = std::max(Entry(m_g.columnWidths, column), width);
            // The overhang is what the bounds have beyond the box on one side. The lists start at
            // 0, so bounds that stay inside the box count as no overhang.
            Entry(left, column) = std::max(Entry(left, column), rects.box.left - rects.bounds.left);
            Entry(right, column) = std::max(Entry(right, column), rects.bounds.right - rects.box.right);
            Entry(top, row) = std::max(Entry(top, row), rects.box.top - rects.bounds.top);
            Entry(bottom, row) = std::max(Entry(bottom, row), rects.bounds.bottom - rects.box.bottom);
            m_g.minColumnWidth = std::min(m_g.minColumnWidth, width);
            m_g.minRowHeight = std::min(m_g.minRowHeight, height);
        }
        int lastRow = -1, lastColumn = -1;
        for (int row = 0; row < m_rows; ++row) {
            int& height = Entry(m_g.rowHeights, row);
            if (height != 0) {
                // The larger overhang is added on both sides, so that the box can stand in the
                // middle and still have room. A box of 300 with 20 above, 10 below and a spacing
                // of 50 gives 40 + 300 + 100 = 440.
                height = 2 * std::max(Entry(top, row), Entry(bottom, row)) + height + 2 * vSpace;
                lastRow = row;
            }
        }
        for (int column = 0; column < m_columns; ++column) {
            int& width = Entry(m_g.columnWidths, column);
            if (width != 0) {
                width = 2 * std::max(Entry(left, column), Entry(right, column)) + width + 2 * hSpace;
                lastColumn = column;
            }
        }
        // The smallest box plus its spacing is the size given to empty columns. If no box was
        // measured at all, one inch is used.
        m_g.minColumnWidth = m_g.minColumnWidth == kNoBox ? m_units : m_g.minColumnWidth + 2 * hSpace;
        m_g.minRowHeight = m_g.minRowHeight == kNoBox ? m_units : m_g.minRowHeight + 2 * vSpace;
        // Empty rows before the last filled one get the smallest height, so that gaps in the
        // layout stay visible. Empty rows after it keep 0, and with no filled row the loop does
        // not run.
        for (int row = 0; row < lastRow; ++row)
            if (Entry(m_g.rowHeights, row) == 0)
                Entry(m_g.rowHeights, row) = m_g.minRowHeight;
        for (int column = 0; column < lastColumn; ++column)
            if (Entry(m_g.columnWidths, column) == 0)
                Entry(m_g.columnWidths, column) = m_g.minColumnWidth;
    }

    void MeasureCardStack(std::size_t first, SBoxRects& rects)
    {
        // Adds the other cards of the cell to the first card's rectangles. A card whose box of 100
        // has bounds of 120, 10 beyond it above and below, adds 140 to the bounds at a spacing of
        // 20 and 130 to the box. The widest box sets the width.
        const int vSpace = MulDiv(m_style.m_vspacing, m_units, 1440);
        for (const std::size_t index : StackOf(first)) {
            CTaskPosition* card = m_style.m_positions[index].get();
            if (index == first || card->stacked)
                continue;
            SBoxRects other;
            ChartItemHandle item = 0;
            // Marked before its rectangles are known, so that a card the chart cannot measure does
            // not start a second stack for the same cell.
            card->stacked = true;
            if (!CardRects(index, item, other))
                continue;
            const int boundsHeight = other.bounds.bottom - other.bounds.top;
            rects.box.bottom += boundsHeight + vSpace;
            rects.bounds.bottom += boundsHeight + vSpace;
            rects.box.bottom += other.box.bottom - other.bounds.bottom;
            if (other.box.right - other.box.left > rects.box.right - rects.box.left)
                rects.box.right = rects.box.left + (other.box.right - other.box.left);
        }
    }

    void PositionRowsAndColumns()
    {
        // The page step comes before the sums, since it enlarges sizes and the start positions
        // have to include that. Sizes 100, 150 and 50 give the starts 0, 100 and 250.
        int steps[6];
        if (GetPageSteps(m_chart, m_units, steps)) {
            AvoidPageBreaks(steps[0], steps[2], steps[4], m_g.columnWidths, m_g.columnChannelLeft, m_g.columnPageExtra);
            AvoidPageBreaks(steps[1], steps[3], steps[5], m_g.rowHeights, m_g.rowChannelAbove, m_g.rowPageExtra);
        }
        int sum = 0;
        for (int row = 0; row < m_rows; ++row) {
            Entry(m_g.rowTops, row) = sum;
            sum += Entry(m_g.rowHeights, row);
        }
        sum = 0;
        for (int column = 0; column < m_columns; ++column) {
            Entry(m_g.columnLefts, column) = sum;
            sum += Entry(m_g.columnWidths, column);
        }
    }

    // Grid entry i covers the next spans[i] network entries: each grid size is at least the
    // sum of the sizes it covers; the network entries start at their grid entry's start.
    static void MapNetworkToGrid(std::vector<std::int32_t>& gridSizes, const std::vector<std::int32_t>& spans,
                                 const std::vector<int>& sizes, std::vector<int>& starts)
    {
        // With lists that do not match nothing is written, and the starts stay at the 0 that Run
        // gave them. Example for the rest: grid sizes 50 and 200 with spans 0 and 2 over network
        // sizes 120 and 130 become 50 and 250, and the network entries start at 50 and 170.
        if (!TV_CHECK_IN(kSource, !gridSizes.empty() && gridSizes.size() == spans.size()))
            return;
        std::size_t network = 0;
        for (std::size_t i = 0; i < gridSizes.size(); ++i) {
            long long sum = 0;
            for (int k = 0; k < spans[i] && network + static_cast<std::size_t>(k) < sizes.size(); ++k)
                sum += sizes[network + static_cast<std::size_t>(k)];
            // Sizes only grow here, so a grid entry that is already larger stays as it is. The sum
            // is capped before it is narrowed to 32 bits.
            gridSizes[i] = std::max<std::int32_t>(gridSizes[i], static_cast<std::int32_t>(std::min<long long>(sum, 0x3FFFFFFF)));
            network += static_cast<std::size_t>(std::max(spans[i], 0));
        }
        network = 0;
        long long gridStart = 0;
        for (std::size_t i = 0; i < gridSizes.size(); ++i) {
            // A second walk, because the starts need the final grid sizes. Room that a grid entry
            // has to spare stays behind the last network entry it covers, as the next one begins
            // at the next grid start.
            long long start = gridStart;
            for (int k = 0; k < spans[i] && network < sizes.size(); ++k, ++network) {
                starts[network] = static_cast<int>(start);
                start += sizes[network];
            }
            gridStart += gridSizes[i];
        }
        // Network entries that no span covers are appended behind the grid, so that they too have
        // a start.
        for (; network < sizes.size(); ++network) {
            starts[network] = static_cast<int>(gridStart);
            gridStart += sizes[network];
        }
    }

    void FitGridToLanes()
    {
        // The grid's present sizes are read from the chart as lower limits and enlarged until the
        // lanes and bands hold their network rows and columns. The lists must have the grid's row
        // and column counts, the same length as the span lists.
        std::vector<std::int32_t> widths(static_cast<std::size_t>(m_g.gridColumnCount), 0);
        std::vector<std::int32_t> heights(static_cast<std::size_t>(m_g.gridRowCount), 0);
        m_chart.GetGridSizes(widths, heights);
        MapNetworkToGrid(widths, m_g.bandColumnSpans, m_g.columnWidths, m_g.columnLefts);
        MapNetworkToGrid(heights, m_g.laneRowSpans, m_g.rowHeights, m_g.rowTops);
        int steps[6];
        if (GetPageSteps(m_chart, m_units, steps)) {
            AvoidPageBreaksInGrid(steps[0], steps[2], steps[4], widths, m_g.bandColumnSpans, m_g.columnWidths,
                                  m_g.columnPageExtra, true);
            AvoidPageBreaksInGrid(steps[1], steps[3], steps[5], heights, m_g.laneRowSpans, m_g.rowHeights,
                                  m_g.rowPageExtra, false);
            // The page step works on the grid's and the network's sizes, so the starts found
            // before it no longer fit and are worked out again.
            MapNetworkToGrid(widths, m_g.bandColumnSpans, m_g.columnWidths, m_g.columnLefts);
            MapNetworkToGrid(heights, m_g.laneRowSpans, m_g.rowHeights, m_g.rowTops);
        }
        // A dry pass keeps the enlarged sizes to itself; the starts in the geometry are all that
        // the comparison needs.
        if (!m_dry)
            m_chart.SetGridSizes(widths, heights);
    }

    void PlaceBoxes()
    {
        // Turns cells into places. A place is the centre of the box, taken from the cell's area
        // without its channels and page extra. All places are collected first, then a whole pass
        // sends them all and a followed pass just those that changed.
        m_style.m_placedBoxCount = 0;
        const bool kanban = m_style.m_kanban;
        const bool stack = kanban && m_style.m_bandStyle.m_range;
        const int vSpace = MulDiv(m_style.m_vspacing, m_units, 1440);
        if (kanban)
            for (auto& record : m_style.m_positions)
                record->stacked = false;
        // The places go to the chart in one message after the walk, in the walk's order (a card's
        // rectangles, asked below, are read for their sizes, which no place changes).
        std::vector<ChartItemPlaceRecord>& places = m_places;
        places.clear();
        places.reserve(m_style.m_positions.size());
        const auto place = [&places](ChartItemHandle item, int x, int y, bool placed) {
            places.push_back({item, x, y, placed ? 1 : 0});
        };
        for (std::size_t i = 0; i < m_style.m_positions.size(); ++i) {
            CTaskPosition* record = m_style.m_positions[i].get();
            // A record whose task has no row gets no place at all. One that has a row but no cell
            // is sent as not placed, so that the chart hears of it. Neither counts as a placed
            // box.
            if (m_taskRows[i] < 0)
                continue;
            const ChartItemHandle item = ItemOf(i);
            int row = -1, column = -1;
            if (!Cell(i, row, column)) {
                place(item, 0, 0, false);
                continue;
            }
            if (!Inside(row, column)) {
                place(item, 0, 0, true);
                continue;
            }
            // The area left for the box. For a column that starts at 1000 with a width of 500,
            // channels of 68 and 16 and a page extra of 60, it runs from 1068 to 1424 and the
            // centre is 1246.
            const int left = Entry(m_g.columnLefts, column) + Entry(m_g.columnChannelLeft, column);
            int top = Entry(m_g.rowTops, row) + Entry(m_g.rowChannelAbove, row);
            const int right = Entry(m_g.columnLefts, column) + Entry(m_g.columnWidths, column) -
                              Entry(m_g.columnPageExtra, column) - Entry(m_g.columnChannelRight, column);
            const int bottom = Entry(m_g.rowTops, row) + Entry(m_g.rowHeights, row) - Entry(m_g.rowPageExtra, row) -
                               Entry(m_g.rowChannelBelow, row);
            if (!kanban) {
                ++m_style.m_placedBoxCount;
                place(item, (left + right) / 2, (top + bottom) / 2, true);
                continue;
            }
            // This card was placed along with an earlier card of its cell.
            if (record->stacked)
                continue;
            std::vector<std::size_t> cards;
            // The stack contains the record itself, so the list has at least one card. Without
            // stacking a card is placed alone in its cell.
            if (stack) {
                for (const std::size_t index : StackOf(i)) {
                    CTaskPosition* card = m_style.m_positions[index].get();
                    if (!card->stacked) {
                        card->stacked = true;
                        cards.push_back(index);
                    }
                }
            } else {
                cards.push_back(i);
            }
            bool first = true;
            for (const std::size_t card : cards) {
                ++m_style.m_placedBoxCount;
                // The spacing stands above a card. It is added, and the card counted, before the
                // rectangles are asked, so a card that cannot be measured still takes up a spacing
                // but gets no place.
                top += vSpace;
                SBoxRects rects;
                ChartItemHandle cardItem = 0;
                if (!CardRects(card, cardItem, rects))
                    continue;
                const int boxHeight = rects.box.bottom - rects.box.top;
                const int boundsHeight = rects.bounds.bottom - rects.bounds.top;
                // Leaves room for what the first card has above its box. From a top of 0 with
                // spacing 20, box 100 and bounds 120, the top moves to 30 and the centre is at 80.
                // The next centre is at 220: 140 further, which is the bounds plus the spacing.
                if (first && boxHeight < boundsHeight)
                    top += (boundsHeight - boxHeight) / 2;
                first = false;
                place(cardItem, (left + right) / 2, top + boxHeight / 2, true);
                top += boundsHeight;
            }
        }
        // Both lists are emptied before the early returns, so they hold entries only after a
        // followed pass.
        m_placedAnew.clear();
        m_shifted.clear();
        if (m_dry)
            return;
        if (!m_follow) {
            m_chart.PlaceItems(places);
            return;
        }
        // After an edit only the boxes whose places changed are placed, and those measured since
        // (a measure clears what the last layout left on a box, its place too).
        std::vector<ChartItemHandle> measured = m_memo->measured;
        std::sort(measured.begin(), measured.end());
        std::vector<ChartItemPlaceRecord> changed;
        // By place while the pass placed the same items in the same order, else by item.
        const std::vector<ChartItemPlaceRecord>& last = m_memo->places;
        // A matching count is not enough; the items are compared one by one, because an index into
        // the old places is right only if the same item stands there.
        bool aligned = last.size() == places.size();
        for (std::size_t i = 0; aligned && i < places.size(); ++i)
            aligned = last[i].item == places[i].item;
        std::vector<int> noted;
        if (!aligned)
            noted = SlotsByItem(last.size(), [&](std::size_t i) { return last[i].item; });
        for (std::size_t i = 0; i < places.size(); ++i) {
            const ChartItemPlaceRecord& now = places[i];
            // The place of the same item in the last pass, or null if it had none. A null leads to
            // a new place below and is tested before the coordinates are read.
            const ChartItemPlaceRecord* was = aligned ? &last[i] : nullptr;
            if (!aligned) {
                const int slot = now.item < noted.size() ? noted[now.item] : -1;
                was = slot >= 0 ? &last[static_cast<std::size_t>(slot)] : nullptr;
            }
            const bool remeasured = std::binary_search(measured.begin(), measured.end(), now.item);
            if (!was || was->x != now.x || was->y != now.y || was->placed != now.placed || remeasured) {
                changed.push_back(now);
                // A box placed elsewhere alone moves by the change of its place; a new or
                // measured one, or one placed or not placed for the first time, is asked.
                if (was && !remeasured && was->placed && now.placed)
                    m_shifted.push_back({now.item, now.x - was->x, now.y - was->y});
                else
                    m_placedAnew.push_back(now.item);
            }
        }
        if (!changed.empty())
            m_chart.PlaceItems(changed);
    }

    CNetworkViewStyle& m_style;
    const CChartDocument& m_document;
    const CProjectRecords& m_records;
    const CZEZadoCtrl& m_chart;
    // The style's own geometry, not a copy. For that reason the check has to save it before the
    // dry pass runs and put it back afterwards, although a dry pass sends nothing.
    SNetworkGeometry& m_g;
    CLayoutLookup m_lookup;
    int m_units = 144;
    int m_rows = 0, m_columns = 0;
    std::vector<int> m_taskRows; // by index of the style's records
    std::vector<ChartItemHandle> m_items;
    // The Kanban stacks: the records' indices sorted by cell, and each record's range of them.
    std::vector<std::size_t> m_stackOrder;
    std::vector<std::pair<std::size_t, std::size_t>> m_stackRanges;
    SNetworkGeometryMemo* m_memo = nullptr;
    bool m_dry = false;
    bool m_follow = false;
    // The grid cell of a record. Row and column stay at -1 until a cell is found.
    struct SCell
    {
        bool found = false;
        int row = -1, column = -1;
    };
    std::vector<SCell> m_recordCells; // by index of the style's records
    bool m_itemsAligned = true; // following: the records hold the memo's items in its order
    int m_hSpace = 0, m_vSpace = 0;
    std::vector<SBoxRects> m_rects;             // by index of the style's records
    std::vector<ChartItemHandle> m_placedAnew;  // after an edit: the boxes placed again and asked
    std::vector<CItemBoxTable::SShift> m_shifted; // and those moved by the change of their places
};

} // namespace

namespace {

std::string RectText(const ChartRect& rect)
{
    return std::to_string(rect.left) + "," + std::to_string(rect.top) + "," + std::to_string(rect.right) + "," +
           std::to_string(rect.bottom);
}

// What a pass leaves, as lines to compare: the geometry, the lines' records, the places and the
// lines sent.
std::vector<std::string> GeometryResult(const CNetworkViewStyle& style, const std::vector<ChartItemPlaceRecord>& places,
                                        const std::vector<ChartLinkRecord>& lines)
{
    // The lines of two results are compared index by index, so their order and wording must not
    // depend on how a pass came to its values. The leading name tells in the log which list
    // differs.
    std::vector<std::string> result;
    const SNetworkGeometry& g = style.m_geometry;
    const auto list = [&result](const char* name, const auto& values) {
        std::string line = name;
        for (const auto value : values)
            line += " " + std::to_string(value);
        result.push_back(std::move(line));
    };
    list("row heights", g.rowHeights);
    list("column widths", g.columnWidths);
    list("row tops", g.rowTops);
    list("column lefts", g.columnLefts);
    list("row page extras", g.rowPageExtra);
    list("column page extras", g.columnPageExtra);
    list("channels above", g.rowChannelAbove);
    list("channels below", g.rowChannelBelow);
    list("channels left", g.columnChannelLeft);
    list("channels right", g.columnChannelRight);
    list("labels above", g.rowLabelAbove);
    list("labels below", g.rowLabelBelow);
    list("labels left", g.columnLabelLeft);
    list("labels right", g.columnLabelRight);
    list("lane spans", g.laneRowSpans);
    list("band spans", g.bandColumnSpans);
    result.push_back("grid " + std::to_string(g.gridRowCount) + " " + std::to_string(g.gridColumnCount) + " " +
                     std::to_string(g.topHeaderRows) + " " + std::to_string(g.gridItemCategory) + " smallest " +
                     std::to_string(g.minRowHeight) + " " + std::to_string(g.minColumnWidth) + " placed " +
                     std::to_string(style.m_placedBoxCount));
    for (const CLinkLine& link : style.m_linkLines) {
        std::string line = "line " + std::to_string(link.predecessor) + ">" + std::to_string(link.successor) + " items " +
                           std::to_string(link.predecessorItem) + ">" + std::to_string(link.successorItem) + " kind " +
                           std::to_string(link.kind) + " type " + std::to_string(link.type) + " slot " +
                           std::to_string(link.slot) + " critical " + std::to_string(link.critical) +
                           std::to_string(link.hiddenCritical) + " cells " + std::to_string(link.predecessorRow) + "," +
                           std::to_string(link.predecessorColumn) + ">" + std::to_string(link.successorRow) + "," +
                           std::to_string(link.successorColumn) + " texts " + link.label + "/" +
                           std::to_string(link.labelWidth) + "/" + link.connector + "/" +
                           std::to_string(link.connectorWidth);
        for (const SLinkSegment& segment : link.segments)
            line += " [" + std::to_string(segment.track) + " " + std::to_string(segment.index) + " " +
                    std::to_string(segment.channel) + " " + std::to_string(segment.from) + " " +
                    std::to_string(segment.to) + "]";
        result.push_back(std::move(line));
    }
    for (const ChartItemPlaceRecord& place : places)
        result.push_back("place " + std::to_string(place.item) + " " + std::to_string(place.x) + "," +
                         std::to_string(place.y) + " " + std::to_string(place.placed));
    for (const ChartLinkRecord& line : lines) {
        // Labels and box texts are written out as text, with "-" for null, so that two passes with
        // the same words in different buffers compare equal.
        std::string text = "sent " + std::to_string(line.first) + ">" + std::to_string(line.second) + " route " +
                           std::to_string(line.routeKind) + " crossing " + std::to_string(line.crossingStyle) + "/" +
                           std::to_string(line.crossingSize) + " line " + std::to_string(line.line.color) + "/" +
                           std::to_string(line.line.style) + "/" + std::to_string(line.line.width) + " arrows " +
                           std::to_string(line.line.startArrow.color) + "/" + std::to_string(line.line.endArrow.color) +
                           " label " + (line.label ? line.label : "-") + " " + std::to_string(line.labelX) + "," +
                           std::to_string(line.labelY) + " " + std::to_string(line.labelAlign) + " " +
                           std::to_string(line.labelColor) + " " + std::to_string(line.fontIndex) + " box " +
                           (line.boxText ? line.boxText : "-") + " " + RectText(line.boxRect) + " " +
                           std::to_string(line.boxFillColor) + "/" + std::to_string(line.boxFrameColor) + "/" +
                           std::to_string(line.boxTextColor) + " points";
        for (int i = 0; i < line.pointCount; ++i)
            text += " " + std::to_string(line.points[i].x) + "," + std::to_string(line.points[i].y);
        result.push_back(std::move(text));
    }
    return result;
}

// What the memo holds of the chart against what the chart holds now: every record's box size
// and the margins of its bounds, and every box the lines were routed on.
std::vector<std::string> MemoAgainstChart(const SNetworkGeometryMemo& memo, const CZEZadoCtrl& chart)
{
    // Boxes are compared in two ways: by shape for the sizes, which placing does not change, and
    // by position for the boxes that the lines were routed on.
    std::vector<std::string> differences;
    for (std::size_t i = 0; i < memo.items.size(); ++i) {
        if (!memo.items[i])
            continue;
        const ChartItemHandle item = memo.items[i];
        ChartRect box, bounds;
        const bool found = chart.GetItemRect(-6, item, box) && chart.GetItemRect(-9, item, bounds);
        const SBoxRects& noted = memo.rects[i];
        // The size of the box and the margins to its bounds, without the position. A box
        // 10,10,110,60 in bounds 5,10,120,65 gives "100x50 5,0,10,5".
        const auto shape = [](const ChartRect& b, const ChartRect& o) {
            return std::to_string(b.right - b.left) + "x" + std::to_string(b.bottom - b.top) + " " +
                   RectText({b.left - o.left, b.top - o.top, o.right - b.right, o.bottom - b.bottom});
        };
        if (found != noted.found || (found && shape(box, bounds) != shape(noted.box, noted.bounds)))
            differences.push_back("item " + std::to_string(item) + " measures otherwise");
    }
    // Here the absolute rectangle matters, since a line ends at the box where it stands on the
    // chart.
    for (const CItemBoxTable::SBox& noted : memo.boxes.Boxes()) {
        ChartRect box;
        const bool found = chart.GetItemRect(-6, noted.item, box);
        if (found != noted.known || (found && RectText(box) != RectText(noted.rect)))
            differences.push_back("box of item " + std::to_string(noted.item) + " stands elsewhere");
    }
    return differences;
}

// A followed pass against a whole pass over the same style, run dry; the followed pass's
// results stay.
void CheckAgainstWholeGeometry(tvplatform::DeviceContext& dc, CNetworkViewStyle& style,
                               const SNetworkLayoutContext& context, const SNetworkGeometryMemo& memo,
                               const CGeometryPass& followed)
{
    // Taken as text before the whole pass runs, because that pass writes its own results into the
    // same style.
    const std::vector<std::string> mine = GeometryResult(style, followed.m_places, followed.m_lines);
    // Copies of what the whole pass overwrites. They are put back below, so that the followed
    // pass's results remain after the check.
    const SNetworkGeometry geometry = style.m_geometry;
    const LinkLineList lines = style.m_linkLines;
    const int placedBoxes = style.m_placedBoxCount;
    // The boxes as the followed pass left them, and after the whole pass's places are sent
    // again (which moves nothing when the followed pass placed every box that needed it).
    const auto boxes = [&]() {
        std::vector<ChartItemRectRecord> asked;
        for (const ChartItemHandle item : memo.items) {
            asked.push_back({item, -6, 0, {}});
            asked.push_back({item, -9, 0, {}});
        }
        context.chart->GetItemRects(asked);
        std::vector<std::string> texts;
        for (const ChartItemRectRecord& record : asked)
            texts.push_back(std::to_string(record.found) + " " + RectText(record.rect));
        return texts;
    };
    const std::vector<std::string> left = boxes();
    // Without a memo this pass asks for all boxes and keeps its own box table; being dry, it sends
    // neither places nor lines.
    CGeometryPass whole(style, context, nullptr, true);
    whole.Run(dc);
    // The dry pass sent nothing, so its places are sent here. If a box then differs from the state
    // recorded in left, the followed pass had missed a place that needed sending.
    context.chart->PlaceItems(whole.m_places);
    std::vector<std::string> stale = MemoAgainstChart(memo, *context.chart);
    if (boxes() != left)
        stale.push_back("a box not placed where the whole pass places it");
    const std::vector<std::string> theirs = GeometryResult(style, whole.m_places, whole.m_lines);
    style.m_geometry = geometry;
    style.m_linkLines = lines;
    style.m_placedBoxCount = placedBoxes;
    const bool same = mine == theirs && stale.empty();
    if (!same) {
        // Logs the first difference alone, with "-" for a line that one side lacks, since a single
        // wrong size usually shifts much of what follows. The memo's differences are logged in
        // full.
        for (std::size_t i = 0; i < std::max(mine.size(), theirs.size()); ++i)
            if (i >= mine.size() || i >= theirs.size() || mine[i] != theirs[i]) {
                tvplatform::LogLine(1, "followed geometry differs: " + (i < mine.size() ? mine[i] : std::string("-")) +
                                       " | whole: " + (i < theirs.size() ? theirs[i] : std::string("-")));
                break;
            }
        for (const std::string& difference : stale)
            tvplatform::LogLine(1, "geometry memo: " + difference);
    }
    // Counted for a matching result as well, with the flag telling whether the passes differed.
    CountEditGeometry(!same);
    TV_CHECK_IN(kSource, same);
}

} // namespace

// Without a memo the pass is a whole one: all boxes are measured and all places sent, and nothing
// is noted for a later pass.
void ComputeChartGeometry(tvplatform::DeviceContext& dc, CNetworkViewStyle& style, const SNetworkLayoutContext& context)
{
    ComputeChartGeometry(dc, style, context, nullptr);
}

void ComputeChartGeometry(tvplatform::DeviceContext& dc, CNetworkViewStyle& style, const SNetworkLayoutContext& context,
                          SNetworkGeometryMemo* memo)
{
    // Without a chart nothing can be measured, so the call ends before the style is touched.
    if (!TV_CHECK_IN(kSource, context.chart != nullptr))
        return;
    CGeometryPass pass(style, context, memo, false);
    // Run returns true only when it followed a memo, so the pointer is not null where it is
    // dereferenced for the check.
    if (pass.Run(dc) && EditLayoutCheckOn())
        CheckAgainstWholeGeometry(dc, style, context, *memo, pass);
}
