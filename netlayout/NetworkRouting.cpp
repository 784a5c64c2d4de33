/*
 * Turns project links into drawn lines on a grid of cells and answers which line lies under a
 * point. A shared link list is filled first, then changed in place: text widths, a route kind, the
 * channel segments that kind needs, a track for each segment, and the slots that stack labels
 * beside a box. Each step reads what earlier ones stored, so widths must exist before space is
 * reserved, and kinds must be settled before segments are planned and tracks assigned. RouteLink
 * finally turns kind, tracks, slot and the style's geometry into points, both for the records sent
 * to the chart and for hit testing.
 */
#include "netlayout/NetworkRouting.h"

#include "netlayout/ChannelTracks.h"
#include "netlayout/CellSpanIndex.h"
#include "netlayout/ItemBoxTable.h"
#include "netlayout/NetworkChains.h"
#include "netlayout/NetworkKeyedRecords.h"
#include "platform/DrawingServices.h"
#include "platform/LogTarget.h"
#include "records/ProjectRecords.h"
#include "values/ColorText.h"
#include "values/FieldIds.h"
#include "values/Utf8.h"
#include "viewstyles/ChartDocument.h"
#include "viewstyles/NetworkViewStyle.h"
#include "viewstyles/StyleLegend.h"
#include "viewstyles/ZEZadoCtrl.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <set>
#include <unordered_map>

namespace {

constexpr const char* kSource = "NetworkViewStyle";

// The numeric order matters: AssignTracks treats values up to kBelow as row channels and the
// higher ones as column channels, and subtracts 1 or 3 to get the side. Renumbering would mix up
// its channel keys.
enum Channel : int { kNone = 0, kAbove = 1, kBelow = 2, kLeft = 3, kRight = 4 };

bool Valid(const std::vector<int>& list, int index) { return index >= 0 && index < static_cast<int>(list.size()); }

// An index outside the list gives a zero value, so the optional geometry lists may be shorter than
// the grid or empty and then add nothing to a frame.
template <typename T>
T At(const std::vector<T>& list, int index)
{
    return index >= 0 && index < static_cast<int>(list.size()) ? list[static_cast<std::size_t>(index)] : T{};
}

std::string LagText(const CProjectRecords& records, PackedDuration lag)
{
    // A zero lag leaves no trace in the label, so a link without lag shows just its type word or
    // predecessor number.
    if (DurationAmount(lag) == 0)
        return {};
    std::string text = records.Settings().DisplayNumbers().FormatDuration(lag, 0);
    // The formatter supplies the minus sign but no plus, so one is put in front here: 2d becomes
    // +2d, while -2d stays as it is.
    if (text.empty() || text[0] != '-')
        text.insert(text.begin(), '+');
    return text;
}

// The label setting picks the parts: 1 and 2 use no predecessor text, while 3 to 8 come in pairs
// for ID, unique ID and WBS, the odd one of a pair adding the type word. Settings outside 1 to 8
// give an empty label. Settings 3 to 8 read predecessorRow, so the caller must have a row for
// them.
std::string LabelText(const CNetworkViewStyle& style, const CProjectRecords& records, int predecessorRow, int type,
                      PackedDuration lag)
{
    const int label = style.m_dependencyStyle.m_label;
    // A type outside 0 to 3 has no entry in the word table and gives an empty word instead of an
    // index past its end.
    const std::string typeWord =
        type >= 0 && type < 4 ? records.Settings().DisplayNumbers().linkTypeWords[static_cast<std::size_t>(type)] : std::string();
    const auto predecessorText = [&](int field) { return records.GetRowFieldText(predecessorRow, field, 0); };
    switch (label) {
    case 1: return typeWord + LagText(records, lag);
    case 2: return LagText(records, lag);
    case 3: return predecessorText(FID_ID) + typeWord + LagText(records, lag);
    case 4: return predecessorText(FID_ID) + LagText(records, lag);
    case 5: return predecessorText(FID_UNIQUE_ID) + typeWord + LagText(records, lag);
    case 6: return predecessorText(FID_UNIQUE_ID) + LagText(records, lag);
    case 7: return predecessorText(FID_WBS) + typeWord + LagText(records, lag);
    case 8: return predecessorText(FID_WBS) + LagText(records, lag);
    default: return {};
    }
}

std::string ConnectorText(const CDependencyStyle& dependencies, const std::string& text)
{
    // A blank field still yields one space, because later steps take an empty connector text to
    // mean that the line has no connector box at all.
    if (text.empty())
        return " ";
    // The limit counts characters of the text, not the dots: with a limit of 5, Foundation becomes
    // Found... and is 8 characters long. A negative limit is taken as 0 and leaves just the dots.
    if (dependencies.m_limit && static_cast<int>(Utf8Length(text)) > dependencies.m_limitCount)
        return Utf8Left(text, static_cast<std::size_t>(std::max(dependencies.m_limitCount, 0))) + "...";
    return text;
}

} // namespace

// Expands both ends of a project link into their duplicate keys and considers every pair, so 2
// predecessors and 3 successors can give 6 lines. A pair with both cells becomes a normal line
// whose kind stays open for ClassifyLinks. A pair with one cell becomes a connector, whose kind is
// set here, if hidden partners are to be shown. Pairs with no cell are dropped.
void BuildLinkRecords(const CNetworkViewStyle& style, LinkLineList& links, const CChartDocument& document)
{
    TV_CHECK_IN(kSource, links.empty());
    links.clear();
    const CProjectRecords& records = document.GetRecords();
    const CDependencyStyle& dependencies = style.m_dependencyStyle;
    const int path = dependencies.m_path;
    const CLayoutLookup lookup(style);
    const CDuplicateKeys duplicates(document, const_cast<CNetworkViewStyle&>(style)
                                                  .GetEffectiveGroupSpec(const_cast<CChartDocument*>(&document)));
    // What is known of one end of a line. taskRow can be found while hasCell is false, which is
    // how a label can still name a predecessor that has no cell.
    struct SEnd
    {
        bool hasCell = false;
        int row = -1, column = -1, taskRow = -1;
        ChartItemHandle item = 0; // with a cell: the row's item and Critical flag
        bool critical = false;
    };
    // Each record's end, found once: a record holds its own row when the row's key is its key.
    const CKeyedIndex places(style.m_positions);
    std::vector<SEnd> recordEnds(style.m_positions.size());
    std::vector<char> found(style.m_positions.size(), 0);
    // Looks up an end by key and keeps the answer per position record, since one task may end many
    // links. A key without a position record is not kept: it gets its task row and no cell.
    const auto endOf = [&](TaskKey key) {
        const int place = places.Find(key);
        if (place < 0) {
            SEnd end;
            end.taskRow = records.FindRowOfTaskKey(key);
            return end;
        }
        SEnd& end = recordEnds[static_cast<std::size_t>(place)];
        if (found[static_cast<std::size_t>(place)])
            return end;
        found[static_cast<std::size_t>(place)] = 1;
        const CTaskPosition& record = *style.m_positions[static_cast<std::size_t>(place)];
        end.taskRow = record.rowIndex >= 0 && record.rowIndex < records.Rows().GetRowCount() &&
                              records.GetRowTaskKey(record.rowIndex) == key
                          ? record.rowIndex
                          : records.FindRowOfTaskKey(key);
        // The tests run left to right, so the cell is asked for only with a known task row and a
        // record that has a grid place. The call also writes the cell's row and column into the
        // end.
        end.hasCell = end.taskRow >= 0 && record.row >= 0 && record.column >= 0 &&
                      GetRecordCellOfRow(record, end.taskRow, style, end.row, end.column, lookup);
        if (end.hasCell) {
            end.item = static_cast<ChartItemHandle>(records.GetRowData(end.taskRow));
            end.critical = records.GetRowFlag(end.taskRow, FID_CRITICAL) != 0;
        }
        return end;
    };
    LinkLineList front, back;
    std::vector<TaskKey> predecessors, successors;
    const int count = records.Links().Count();
    front.reserve(static_cast<std::size_t>(count));
    for (int index = 0; index < count; ++index) {
        TaskKey predecessorKey = 0, successorKey = 0;
        int type = 1;
        PackedDuration lag = 0;
        records.GetLink(index, predecessorKey, successorKey, type, lag);
        duplicates.Expand(predecessorKey, predecessors);
        duplicates.Expand(successorKey, successors);
        for (const TaskKey p : predecessors) {
            const SEnd pe = endOf(p);
            for (const TaskKey s : successors) {
                const SEnd se = endOf(s);
                CLinkLine link;
                link.predecessor = p;
                link.successor = s;
                // Unless the path setting is 2, lines are routed as type 1 whatever the link says.
                // The local type keeps the real value, which the label text still uses.
                link.type = path == 2 ? type : 1;
                if (pe.hasCell && se.hasCell) {
                    link.predecessorItem = pe.item;
                    link.successorItem = se.item;
                    link.predecessorRow = pe.row;
                    link.predecessorColumn = pe.column;
                    link.successorRow = se.row;
                    link.successorColumn = se.column;
                    link.critical = pe.critical && se.critical;
                } else if (dependencies.m_hidden && (pe.hasCell || se.hasCell)) {
                    // The hidden partner must be a task of the project to give its text.
                    const SEnd& shown = pe.hasCell ? pe : se;
                    // The key may come from the duplicate expansion, so it is first mapped to the
                    // real task's key before the task is looked up.
                    const int hiddenRow = records.FindTaskIndexByUid(records.GetRealTaskKey(pe.hasCell ? s : p));
                    if (hiddenRow < 0)
                        continue;
                    const CTaskData* hiddenTask = records.GetTaskDataAt(hiddenRow);
                    if (!hiddenTask)
                        continue;
                    link.connector = ConnectorText(dependencies, records.TaskFieldTextByIndex(hiddenRow, dependencies.m_hiddenField, 0));
                    link.hiddenCritical = records.GetFlagFieldAt(hiddenRow, FID_CRITICAL) != 0;
                    const bool shownCritical = shown.critical;
                    // A line counts as critical when both ends are. The hidden task's own flag is
                    // kept apart because the connector box takes its colour from that flag alone.
                    link.critical = shownCritical && link.hiddenCritical;
                    // Both ends get the visible cell, so code that indexes the grid by either end
                    // finds a valid cell. RouteLink, for one, gives no points unless both cells
                    // are valid.
                    link.predecessorRow = link.successorRow = shown.row;
                    link.predecessorColumn = link.successorColumn = shown.column;
                    const ChartItemHandle item = shown.item;
                    // Just the visible side gets an item. The missing one is what tells
                    // HitTestLinks that this is a connector and which end is hidden.
                    if (pe.hasCell) {
                        link.predecessorItem = item;
                        // Path 0 gives 14. Kind 15 leaves the box near its left edge and is kept
                        // for real types 2 and 3 with path 2; the rest are 16. So type 3 gives 15
                        // with path 2 but 16 with path 1.
                        link.kind = path == 0 ? 14 : (path == 2 && (type == 2 || type == 3)) ? 15 : 16;
                    } else {
                        link.successorItem = item;
                        // The mirror case for a hidden predecessor: 13 comes in above the box
                        // towards its right part, for real types 0 and 2 with path 2, while 11 and
                        // 12 come in from the left.
                        link.kind = path == 0 ? 11 : (path == 2 && (type == 0 || type == 2)) ? 13 : 12;
                    }
                } else {
                    continue;
                }
                const int predecessorRow = pe.taskRow >= 0 ? pe.taskRow : -1;
                // Label settings 1 and 2 need nothing from the predecessor, so they work without
                // its row. The others read a field from that row and are skipped when there is
                // none.
                if (dependencies.m_label != 0 &&
                    (predecessorRow >= 0 || dependencies.m_label == 1 || dependencies.m_label == 2))
                    link.label = LabelText(style, records, predecessorRow, type, lag);
                (link.critical ? back : front).push_back(std::move(link));
            }
        }
    }
    // Critical lines are drawn last: the others stand in front, newest first.
    links.reserve(front.size() + back.size());
    // The non-critical lines go in backwards and the critical ones in their own order: N1, C1, N2,
    // C2 ends up as N2, N1, C1, C2.
    links.insert(links.end(), std::make_move_iterator(front.rbegin()), std::make_move_iterator(front.rend()));
    links.insert(links.end(), std::make_move_iterator(back.begin()), std::make_move_iterator(back.end()));
}

// Stores the label height and the width of each text in the current label font. The space
// reservation and RouteLink work from these numbers without a drawing context, so they must be
// measured again when the font or a text changes.
void MeasureLinkTexts(tvplatform::IDrawingServices& drawing, CNetworkViewStyle& style, LinkLineList& links,
                      tvplatform::DeviceContext& dc, int unitsPerInch)
{
    const auto font = CreateLegendFont(drawing, style.m_dependencyStyle.m_font, unitsPerInch);
    // The previous font is kept and selected again at the end, before the font made here goes out
    // of scope, so the context is not left holding a destroyed font.
    const tvplatform::Font* old = drawing.SelectFont(dc, font.get());
    // The sample has a capital and a letter with a descender, so the height suits labels of any
    // text and all slots are equally high.
    style.m_dependencyStyle.m_labelHeight = drawing.GetTextExtent(dc, "Xg").cy;
    for (CLinkLine& link : links) {
        link.labelWidth = link.label.empty() ? 0 : drawing.GetTextExtent(dc, link.label).cx;
        link.connectorWidth = link.connector.empty() ? 0 : drawing.GetTextExtent(dc, link.connector).cx;
    }
    drawing.SelectFont(dc, old);
}

// Collects the grid cells that are occupied by a position record and passes them to the other
// overload, which does the choosing.
void ClassifyLinks(const CNetworkViewStyle& style, LinkLineList& links, const CChartDocument& document)
{
    // With path 0 the lines are straight joins between boxes, so they stay at kind 0 and no cell
    // needs looking up.
    if (style.m_dependencyStyle.m_path == 0)
        return;
    std::vector<std::pair<int, int>> placed;
    const CLayoutLookup lookup(style);
    const CProjectRecords& records = document.GetRecords();
    const int rows = records.Rows().GetRowCount();
    for (const auto& record : style.m_positions) {
        int row = -1, column = -1;
        // Records without a grid place occupy no cell and cannot stand in a line's way.
        if (record->row < 0 || record->column < 0)
            continue;
        // A record holds its own row when the row's key is its key.
        const int taskRow = record->rowIndex >= 0 && record->rowIndex < rows &&
                                    records.GetRowTaskKey(record->rowIndex) == record->uid
                                ? record->rowIndex
                                : records.FindRowOfTaskKey(record->uid);
        if (GetRecordCellOfRow(*record, taskRow, style, row, column, lookup))
            placed.emplace_back(row, column);
    }
    ClassifyLinks(style, links, placed);
}

// Picks a route kind from the link type, the two cells and which cells between them are empty.
// Simpler routes with fewer channel segments are tried first. Kind 23 is provisional and must go
// through FixLinkKinds before segments are planned, unless the label step below has already
// replaced it.
void ClassifyLinks(const CNetworkViewStyle& style, LinkLineList& links, const std::vector<std::pair<int, int>>& placed)
{
    if (style.m_dependencyStyle.m_path == 0)
        return;
    CCellSpanIndex cells;
    for (const auto& cell : placed)
        cells.Add(cell.first, cell.second);
    // All cells are added before the index is sealed, and the span questions come after that.
    cells.Seal();
    const bool labelled = style.m_dependencyStyle.m_label != 0;
    for (CLinkLine& link : links) {
        // Connector lines got their kinds 11 to 16 in BuildLinkRecords and keep them.
        if (link.kind != 0)
            continue;
        const int pr = link.predecessorRow, pc = link.predecessorColumn;
        const int sr = link.successorRow, sc = link.successorColumn;
        int kind = 0;
        switch (link.type) {
        // From the predecessor's right side to the successor's left. A free shared row needs no
        // bend (0). Kind 3 runs along the predecessor's row and turns beside the successor; kind 2
        // turns beside the predecessor and runs along the successor's row; kind 1 detours through
        // a row channel when neither row is free. For cells (0,0) and (2,3) with row 0 blocked and
        // row 2 free, the result is 2.
        case 1:
            if (pr == sr && cells.RowSpanFree(pr, pc, sc))
                kind = 0;
            else if (sc == pc + 1)
                kind = 23;
            else if (pr != sr && sc != pc && cells.RowSpanFree(pr, pc, sc))
                kind = 3;
            else if (cells.RowSpanFree(sr, pc, sc))
                kind = 2;
            else
                kind = 1;
            break;
        case 0:
            // Kind 10 runs along the predecessor's row and turns once in the successor's column,
            // so both stretches must be free. The bound sc + 1 carries the row test past the
            // column where the line turns. Kind 9 uses channels instead and also serves ends in
            // one column.
            kind = sc != pc && cells.RowSpanFree(pr, pc, sc + 1) && cells.ColumnSpanFree(sc, sr, pr) ? 10 : 9;
            break;
        // From the predecessor's left part to the successor's right part. Kind 7 crosses over next
        // to the predecessor's row and then needs the successor's column free; kind 8 crosses next
        // to the successor's row and needs the predecessor's column free. Kind 6 uses three
        // channel segments when both columns are blocked.
        case 2:
            if (cells.ColumnSpanFree(sc, pr, sr))
                kind = 7;
            else if (cells.ColumnSpanFree(pc, pr, sr))
                kind = 8;
            else
                kind = pr == sr ? 7 : 6;
            break;
        case 3: {
            // One row past the successor, seen from the predecessor, so that the column test
            // reaches beyond the row where kind 5 turns: rows 2 to 4 give 5, rows 4 to 2 give 1.
            const int beyond = sr + (sr > pr ? 1 : -1);
            kind = sr != pr && cells.RowSpanFree(sr, pc, sc) && cells.ColumnSpanFree(pc, beyond, pr) ? 5 : 4;
            break;
        }
        default: kind = 0; break;
        }
        // With labels switched on, kinds 2 and 5, which arrive along the successor's row, give way
        // to 1 and 4, which arrive through its left channel, where labels can be stacked. This
        // happens even for a line whose own label is empty.
        if (labelled) {
            if (kind == 2)
                kind = 1;
            else if (kind == 5)
                kind = 4;
            // Kinds 7 and 10 have no variant that carries a label, so a line with text takes the
            // longer route 6 or 9 instead.
            if (!link.label.empty()) {
                if (kind == 7)
                    kind = 6;
                else if (kind == 10)
                    kind = 9;
            }
            // Moves to the label-carrying twin of each kind, which uses the same channels. A
            // labelled line first chosen as 2 thus goes 2, 1, 17. Kind 23 becomes 18 here, so
            // FixLinkKinds does not touch it.
            switch (kind) {
            case 1: kind = 17; break;
            case 3:
            case 23: kind = 18; break;
            case 4: kind = 19; break;
            case 6: kind = 20; break;
            case 8: kind = 21; break;
            case 9: kind = 22; break;
            case 7:
            case 10: TV_CHECK_IN(kSource, link.label.empty() == false); break;
            default: break;
            }
        }
        link.kind = kind;
    }
}

// Settles choices that depend on other lines, which is why it needs all kinds chosen first. It
// must run before PlanLinkSegments, which has no plan for kind 23.
void FixLinkKinds(LinkLineList& links)
{
    // Kind 23: 2 beside a line of the same predecessor routed through its right channel.
    std::unordered_map<TaskKey, int> routedRight;
    for (const CLinkLine& link : links)
        if (link.kind == 1 || link.kind == 17)
            ++routedRight[link.predecessor];
    // If predecessor A also has a line of kind 1 or 17, its line of kind 23 becomes 2 and turns in
    // the same right channel; without such a line it becomes 3 and turns at the successor.
    for (CLinkLine& link : links)
        if (link.kind == 23)
            link.kind = routedRight.count(link.predecessor) ? 2 : 3;
    // Kind 2 (5) becomes 1 (4) when a line of kind 3 or 10 starting in its successor's row
    // overlaps its columns.
    std::unordered_map<int, std::vector<std::pair<int, int>>> starts; // row -> (pc, sc)
    // Gathered after kind 23 is settled, so lines that have just become kind 3 count as well.
    for (const CLinkLine& link : links)
        if (link.kind == 3 || link.kind == 10)
            starts[link.predecessorRow].emplace_back(link.predecessorColumn, link.successorColumn);
    std::unordered_map<int, std::vector<int>> prefixMax; // per row, by pc: the largest sc so far
    // Sorting by start column and keeping the largest end so far answers the overlap question with
    // one search per line. Spans (1,4), (2,3), (5,6) give the maxima 4, 4, 6.
    for (auto& [row, spans] : starts) {
        std::sort(spans.begin(), spans.end());
        std::vector<int>& maxima = prefixMax[row];
        int best = -0x3FFFFFFF;
        for (const auto& span : spans)
            maxima.push_back(best = std::max(best, span.second));
    }
    // Changing a 2 or 5 here does not disturb the table, which holds kinds 3 and 10 alone, so the
    // order of the lines has no effect on the result.
    for (CLinkLine& link : links) {
        if (link.kind != 2 && link.kind != 5)
            continue;
        const auto found = starts.find(link.successorRow);
        if (found == starts.end())
            continue;
        // Others with pc < this sc; any of them with sc > this pc overlaps.
        const auto& spans = found->second;
        // The very low second value places the search before all spans starting at this successor
        // column, so those are left out. With the spans (1,4), (2,3), (5,6) and a line from column
        // 3 to 5, two spans come before it.
        const auto end = std::lower_bound(spans.begin(), spans.end(), std::make_pair(link.successorColumn, -0x3FFFFFFF));
        if (end == spans.begin())
            continue;
        const int best = prefixMax[link.successorRow][static_cast<std::size_t>(end - spans.begin() - 1)];
        // In that example the largest end among the two is 4, which lies past column 3, so the row
        // is shared and the line moves from 2 to 1.
        if (best > link.predecessorColumn)
            link.kind = link.kind == 2 ? 1 : 4;
    }
}

// Translates a kind into up to three channel segments: which channel, beside which row or column,
// and the range it covers. Tracks are left for AssignTracks. The segment numbers are a contract
// with RouteLink, which reads the tracks back by the same positions.
void PlanLinkSegments(LinkLineList& links)
{
    for (CLinkLine& link : links) {
        const int pr = link.predecessorRow, pc = link.predecessorColumn;
        const int sr = link.successorRow, sc = link.successorColumn;
        // The step from the predecessor's row towards the successor's. Equal rows count as going
        // up and give -1.
        const int toward = sr > pr ? 1 : -1;
        // Cleared first, so a line planned again with a shorter route keeps nothing of its earlier
        // segments.
        for (SLinkSegment& segment : link.segments)
            segment = SLinkSegment{};
        const auto set = [&](int i, int channel, int index, int from, int to) {
            link.segments[i] = SLinkSegment{0, index, channel, from, to};
        };
        switch (link.kind) {
        // For a line from row 1 down to row 4: the right channel of the predecessor's column over
        // rows 1 to 3, the channel above row 4 across the columns, then the left channel of the
        // successor's column at row 4.
        case 1:
        case 17:
            set(0, kRight, pc, pr, sr < pr ? sr + 1 : sr - 1);
            set(1, sr > pr ? kAbove : kBelow, sr, pc, sc);
            set(2, kLeft, sc, sr, sr);
            break;
        case 2: set(0, kRight, pc, pr, sr); break;
        case 3:
        case 18: set(0, kLeft, sc, pr, sr); break;
        // Starts in the row channel on the side facing the successor. The column part begins one
        // row further on, since the predecessor's own row is already behind it.
        case 4:
        case 19:
            set(0, sr > pr ? kBelow : kAbove, pr, pc, sc);
            set(1, kLeft, sc, pr + toward, sr);
            break;
        // From row 1 to row 4 this takes the channel below row 1, the left channel of the
        // successor's column over rows 2 to 3, and the channel above row 4. The last range is a
        // single column because the line ends at that box.
        case 6:
        case 20:
            set(0, sr < pr ? kAbove : kBelow, pr, pc, sc);
            set(1, kLeft, sc, pr + toward, sr - toward);
            set(2, sr > pr ? kAbove : kBelow, sr, sc, sc);
            break;
        case 7: set(0, sr < pr ? kAbove : kBelow, pr, pc, sc); break;
        case 8:
        case 21: set(0, sr > pr ? kAbove : kBelow, sr, pc, sc); break;
        // The row part starts at pc + 1, because the right channel it comes from already lies at
        // the far side of the predecessor's column.
        case 9:
        case 22:
            set(0, kRight, pc, pr, sr);
            set(1, sr > pr ? kAbove : kBelow, sr, pc + 1, sc);
            break;
        // Kinds 0, 5 and 10 and the connectors run without channels, so they take up no track.
        default: break;
        }
    }
}

// Assigns all tracks afresh: the empty memo and the false flag rule out any reuse, and what is
// remembered is dropped on return.
void AssignTracks(LinkLineList& links)
{
    SChannelTrackMemo none;
    AssignTracks(links, none, false);
}

namespace {

// The segments in channel order, each channel's in list order: counted out by channel while the
// channels' numbers lie near the count of segments (rows and columns from 0 up), else sorted.
template <typename Keyed>
void SortByChannel(std::vector<Keyed>& keyed)
{
    // Packs a key into one number that sorts the same way, which works because the second part is
    // 0 or 1: (3,1) gives 7 and (4,0) gives 8.
    const auto number = [](const Keyed& entry) {
        return 2 * static_cast<long long>(entry.key.first) + entry.key.second;
    };
    long long low = 0, high = 0;
    for (const Keyed& entry : keyed) {
        low = std::min(low, number(entry));
        high = std::max(high, number(entry));
    }
    // Keeps the counting table in proportion to the work: 100 segments allow numbers up to 4896. A
    // negative number could not index the table. Both ways keep list order within a channel, which
    // the comparison with the memo relies on.
    if (low < 0 || high > 8 * static_cast<long long>(keyed.size()) + 4096) {
        std::stable_sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) { return a.key < b.key; });
        return;
    }
    // Counts are stored one place up, so after summing, starts[n] is the first position of channel
    // n. For the numbers 1, 0, 1 the table is 0, 1, 3, and the entries land at positions 1, 0 and
    // 2.
    std::vector<std::size_t> starts(static_cast<std::size_t>(high) + 2, 0);
    for (const Keyed& entry : keyed)
        ++starts[static_cast<std::size_t>(number(entry)) + 1];
    for (std::size_t i = 1; i < starts.size(); ++i)
        starts[i] += starts[i - 1];
    std::vector<Keyed> sorted(keyed.size());
    for (const Keyed& entry : keyed)
        sorted[starts[static_cast<std::size_t>(number(entry))]++] = entry;
    keyed = std::move(sorted);
}

} // namespace

// Gives the segments of each channel their tracks. With reuse set, a channel whose segments match
// those of the last pass takes its old tracks instead of calling TrackChannel. The memo is
// rewritten for the next pass in either case. The list must not grow or shrink meanwhile, as the
// entries point into it.
void AssignTracks(LinkLineList& links, SChannelTrackMemo& memo, bool reuse)
{
    // The segments by channel (rows: above, then below; columns: left, then right; rows and
    // columns apart), the channels in key order, each channel's segments in link order.
    struct SKeyed
    {
        std::pair<int, int> key; // (index, order)
        SChannelSegment ref;
    };
    std::vector<SKeyed> keyed;
    keyed.reserve(links.size() * 2);
    for (CLinkLine& link : links) {
        for (SLinkSegment& segment : link.segments) {
            if (segment.channel == kNone)
                continue;
            const int order = segment.channel;
            // The side goes into the low bit of the index: below row 3 is (7,0) and right of
            // column 3 is (7,1). The second number keeps row and column channels with equal
            // indices apart.
            keyed.push_back({{order <= kBelow ? segment.index * 2 + (order - 1) : segment.index * 2 + (order - 3),
                              order <= kBelow ? 0 : 1},
                             {&link, &segment}});
        }
    }
    SortByChannel(keyed);
    // Takes a snapshot of a segment with its line's ends and kind. It is used before tracking to
    // compare with the last pass, and again afterwards to store the track.
    const auto entryOf = [](const SChannelSegment& ref) {
        const CLinkLine& link = *ref.link;
        SChannelTrackMemo::SEntry entry;
        entry.predecessor = link.predecessor;
        entry.successor = link.successor;
        entry.kind = link.kind;
        entry.predecessorRow = link.predecessorRow;
        entry.predecessorColumn = link.predecessorColumn;
        entry.successorRow = link.successorRow;
        entry.successorColumn = link.successorColumn;
        entry.from = ref.segment->from;
        entry.to = ref.segment->to;
        entry.track = ref.segment->track;
        return entry;
    };
    // The old memo is moved out before the new one is built in its place. Unless reuse is wanted
    // and the memo was completed, the old side is empty and no channel matches.
    const SChannelTrackMemo last = reuse && memo.valid ? std::move(memo) : SChannelTrackMemo();
    memo = SChannelTrackMemo();
    memo.entries.reserve(keyed.size());
    std::size_t lastChannel = 0;
    std::vector<SChannelSegment> segments;
    for (std::size_t first = 0; first < keyed.size();) {
        std::size_t end = first;
        segments.clear();
        while (end < keyed.size() && keyed[end].key == keyed[first].key)
            segments.push_back(keyed[end++].ref);
        // The same channel of the last pass, when it holds the same segments in the same order.
        const std::pair<int, int> key = keyed[first].key;
        // Both passes hold their channels in key order, so this position just moves forward and
        // the two lists are walked side by side once.
        while (lastChannel < last.keys.size() && last.keys[lastChannel] < key)
            ++lastChannel;
        // Sizes are compared first, so the loop below cannot run past the old channel's entries.
        // Reading starts at lastChannel + 1 is valid for the last channel too, thanks to the
        // closing entry added after the loop.
        bool same = lastChannel < last.keys.size() && last.keys[lastChannel] == key &&
                    static_cast<std::size_t>(last.starts[lastChannel + 1] - last.starts[lastChannel]) == segments.size();
        const std::size_t from = same ? static_cast<std::size_t>(last.starts[lastChannel]) : 0;
        for (std::size_t i = 0; same && i < segments.size(); ++i)
            same = entryOf(segments[i]).SameSegment(last.entries[from + i]);
        if (same) {
            // One differing segment is enough to have the whole channel tracked again, because
            // tracks depend on the other segments beside them.
            for (std::size_t i = 0; i < segments.size(); ++i)
                segments[i].segment->track = last.entries[from + i].track;
        } else {
            TrackChannel(segments, segments.front().segment->channel);
        }
        memo.keys.push_back(key);
        memo.starts.push_back(static_cast<int>(memo.entries.size()));
        // Stored after the tracks are set, so the next pass can copy them.
        for (const SChannelSegment& segment : segments)
            memo.entries.push_back(entryOf(segment));
        first = end;
    }
    // The closing entry marks the end of the last channel. Just then is the memo declared valid,
    // so a half-built one is not reused.
    memo.starts.push_back(static_cast<int>(memo.entries.size()));
    memo.valid = true;
}

namespace {

// Returns 0 for a missing item or one without a rectangle, so the space formulas then treat the
// box as having no height.
int BoxHeight(const CZEZadoCtrl& chart, ChartItemHandle item)
{
    ChartRect rect;
    if (!item || !chart.GetItemRect(-6, item, rect))
        return 0;
    return rect.bottom - rect.top;
}

// Lifts an entry to at least the given value and does not lower it, so many lines can ask for
// space in any order. Negative requests count as 0 and change nothing; requests above 65535 are
// capped to fit the entry. An index outside the list is ignored.
void Raise(std::vector<std::uint16_t>& list, int index, int value)
{
    if (index < 0 || index >= static_cast<int>(list.size()))
        return;
    value = std::clamp(value, 0, 0xFFFF);
    auto& entry = list[static_cast<std::size_t>(index)];
    entry = static_cast<std::uint16_t>(std::max<int>(entry, value));
}

using CellKey = std::pair<int, int>;

// Earlier records of one cell and kind family: the next slot and the widths all of them take.
struct SCellSlots
{
    std::vector<CLinkLine*> members;
    int nextSlot = 0;
    int connectorWidth = 0;
    int labelWidth = 0;
};

// The widths grow as lines arrive, so early members may have seen smaller ones. The caller writes
// the final widths back to the members it collects here.
void Harmonise(SCellSlots& cell, CLinkLine& link)
{
    cell.members.push_back(&link);
    cell.connectorWidth = std::max(cell.connectorWidth, link.connectorWidth);
    cell.labelWidth = std::max(cell.labelWidth, link.labelWidth);
}

} // namespace

// Stacks the connector boxes at each cell and reserves room for them in the geometry. Text widths
// and label height must have been measured. Lines of kinds 11 and 12 are not given final slots
// here: they are appended to sortList for ReserveLabelSpace, where they share one stack with
// ordinary labelled lines.
void ReserveConnectorSpace(CNetworkViewStyle& style, LinkLineList& links, int arrowAllowance, int pitch,
                           const CZEZadoCtrl& chart, std::vector<CLinkLine*>& sortList)
{
    SNetworkGeometry& g = style.m_geometry;
    // The height of one slot. ReserveLabelSpace and RouteLink use the same sum, and the three must
    // agree or lines would leave the reserved space.
    const int lh = style.m_dependencyStyle.m_labelHeight + 8;
    const int a = arrowAllowance;
    // Separate stacks for connectors above a box, those leaving its predecessor side and those
    // arriving from the left, so their slots are counted independently.
    std::map<CellKey, SCellSlots> at13, at14, at11;
    std::vector<std::pair<int, CLinkLine*>> keyed;
    for (CLinkLine& link : links) {
        const CellKey successorCell{link.successorRow, link.successorColumn};
        const CellKey predecessorCell{link.predecessorRow, link.predecessorColumn};
        switch (link.kind) {
        case 13: {
            SCellSlots& cell = at13[successorCell];
            link.slot = cell.nextSlot++;
            Harmonise(cell, link);
            // With a slot height of 20, an arrow allowance of 6 and a pitch of 4, the second
            // connector (slot 1) asks for 2 * 20 + 6 - 4 = 42.
            Raise(g.rowLabelAbove, link.successorRow, (link.slot + 1) * lh + a - pitch);
            break;
        }
        case 14:
        case 15:
        case 16: {
            SCellSlots& cell = at14[predecessorCell];
            link.slot = cell.nextSlot++;
            Harmonise(cell, link);
            if (link.kind == 15) {
                Raise(g.rowLabelBelow, link.predecessorRow, (link.slot + 2) * lh);
            } else {
                // Room for the box, the arrow and the label. With a connector width of 50, an
                // allowance of 6 and a label width of 30 this is 50 + 6 + 76 = 132; without a
                // label it is 98.
                Raise(g.columnLabelRight, link.predecessorColumn,
                      cell.connectorWidth + a + (cell.labelWidth == 0 ? 42 : cell.labelWidth + 46));
                // These slots are counted down from the middle of the box, so the half of the box
                // below the middle already provides part of the room.
                Raise(g.rowLabelBelow, link.predecessorRow,
                      (link.slot + 1) * lh - BoxHeight(chart, link.predecessorItem) / 2);
            }
            break;
        }
        case 11:
        case 12: {
            SCellSlots& cell = at11[successorCell];
            Harmonise(cell, link);
            Raise(g.columnLabelLeft, link.successorColumn,
                  a + cell.connectorWidth + (cell.labelWidth == 0 ? 19 : cell.labelWidth + 23));
            // Keys near 200000 sort after the keys near 100000 that ReserveLabelSpace gives to
            // lines from above, so at one successor the connectors are stacked outside those
            // lines.
            link.slot = 200000 - link.predecessorRow; // the sort key until the labels are stacked
            keyed.emplace_back(link.slot, &link);
            break;
        }
        default: break;
        }
    }
    // Widths of 30 and 50 in one cell both become 50, so the boxes and labels of a stack line up.
    // The space reserved above is already right, since the last member asked with the full widths.
    for (auto* group : {&at13, &at14, &at11})
        for (auto& [key, cell] : *group)
            for (CLinkLine* member : cell.members) {
                member->connectorWidth = cell.connectorWidth;
                member->labelWidth = cell.labelWidth;
            }
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
    for (const auto& entry : keyed)
        sortList.push_back(entry.second);
}

// Reserves room for arrows and labels at the successors and stacks the lines that enter from the
// left. It needs the tracks from AssignTracks and the sortList filled by ReserveConnectorSpace,
// which it empties. It may also change kinds 17 to 19 back to their plain forms.
void ReserveLabelSpace(CNetworkViewStyle& style, LinkLineList& links, int arrowAllowance, const CZEZadoCtrl& chart,
                       std::vector<CLinkLine*>& sortList)
{
    if (style.m_dependencyStyle.m_path == 0)
        return;
    SNetworkGeometry& g = style.m_geometry;
    const int lh = style.m_dependencyStyle.m_labelHeight + 8;
    const int a = arrowAllowance;
    std::vector<std::pair<int, CLinkLine*>> above, below;
    for (CLinkLine& link : links) {
        const int kind = link.kind;
        // These kinds reach the successor from above or below, so the arrow needs room in the row;
        // the remaining kinds are given room at the left of the column.
        if ((kind >= 6 && kind <= 10) || (kind >= 20 && kind <= 22)) {
            Raise(link.predecessorRow >= link.successorRow ? g.rowLabelBelow : g.rowLabelAbove, link.successorRow, a);
        } else {
            Raise(g.columnLabelLeft, link.successorColumn, a);
            if (!link.label.empty())
                Raise(g.columnLabelLeft, link.successorColumn, link.labelWidth + 19);
            else if (kind >= 17 && kind <= 19)
                Raise(g.columnLabelLeft, link.successorColumn, a + 15);
        }
        if (kind >= 17 && kind <= 19) {
            // The last segment in use is the one in the successor's left channel for kinds 17, 18
            // and 19 alike, so its track tells how far left the line comes down.
            int track = 0;
            for (const SLinkSegment& segment : link.segments)
                if (segment.channel != kNone)
                    track = segment.track;
            // The keys put higher tracks first in both lists: tracks 1 and 3 from above give 99999
            // and 99997, sorted upwards, while from below they give -99999 and -99997, sorted
            // downwards. The outermost line thus gets the slot nearest the middle and passes
            // beyond the ends of the inner ones without crossing them.
            if (link.predecessorRow < link.successorRow)
                above.emplace_back(100000 - track, &link);
            else
                below.emplace_back(track - 100000, &link);
        }
    }
    // The shared list: connectors at the successor (by their key) and lines from above.
    std::vector<std::pair<int, CLinkLine*>> first;
    for (CLinkLine* link : sortList)
        first.emplace_back(link->slot, link);
    // Below 100000 for lines and near 200000 for connectors, the keys merge both groups into one
    // order, with ties left as they came.
    first.insert(first.end(), above.begin(), above.end());
    std::stable_sort(first.begin(), first.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
    std::stable_sort(below.begin(), below.end(), [](const auto& x, const auto& y) { return x.first > y.first; });
    sortList.clear();

    // Lines into each successor that take no label line: kinds 0 to 5.
    std::unordered_map<TaskKey, int> plainInto;
    for (const CLinkLine& link : links)
        if (link.kind >= 0 && link.kind <= 5)
            ++plainInto[link.successor];
    // Lets one labelled line per successor go straight to the middle of the box if no plain line
    // does so yet. Counting it at once stops a second one. The planned segments and tracks stay
    // valid, because kinds 17, 18 and 19 have the same plans as 1, 3 and 4.
    const auto demote = [&](CLinkLine& link) {
        static const std::unordered_map<int, int> plain = {{17, 1}, {18, 3}, {19, 4}};
        const auto found = plain.find(link.kind);
        if (found == plain.end() || plainInto[link.successor] > 0)
            return false;
        link.kind = found->second;
        ++plainInto[link.successor];
        return true;
    };
    // Deals out slots successor by successor. The first unhandled line may be demoted and then
    // takes no slot; otherwise all remaining lines into that successor are numbered together. A
    // step of 1 counts slots upwards from the middle, a step of -1 downwards.
    const auto consume = [&](std::vector<std::pair<int, CLinkLine*>>& list, int step, bool aboveLine) {
        std::unordered_map<TaskKey, std::vector<std::size_t>> bySuccessor;
        for (std::size_t i = 0; i < list.size(); ++i)
            bySuccessor[list[i].second->successor].push_back(i);
        std::vector<bool> done(list.size(), false);
        for (std::size_t i = 0; i < list.size(); ++i) {
            if (done[i])
                continue;
            CLinkLine& head = *list[i].second;
            if (demote(head)) {
                done[i] = true;
                continue;
            }
            int slot = 0;
            bool previousBlank = false;
            for (const std::size_t j : bySuccessor[head.successor]) {
                if (done[j])
                    continue;
                done[j] = true;
                CLinkLine& link = *list[j].second;
                // Neighbouring lines without any text may share a slot, as nothing would be
                // written over anything. The order labelled, blank, blank, labelled gives slots 1,
                // 2, 2, 3.
                const bool blank = link.label.empty() && link.connector.empty();
                if (!(blank && previousBlank && slot != 0))
                    slot += step;
                link.slot = slot;
                previousBlank = blank;
            }
            // Half the box is already there on either side of the middle. With half = 15 and a
            // slot height of 20, slot 2 above asks for 3 * 20 - 15 = 45 and slot -2 below for 40 -
            // 15 = 25. A negative result asks for nothing.
            const int half = BoxHeight(chart, head.successorItem) / 2;
            if (aboveLine)
                Raise(g.rowLabelAbove, head.successorRow, (slot + 1) * lh - half);
            else
                Raise(g.rowLabelBelow, head.successorRow, -half - slot * lh);
        }
    };
    // Lines from above and connectors go first, so a line from above has the first chance to be
    // the one demoted at its successor.
    consume(first, 1, true);
    consume(below, -1, false);
}

// ---- Route points -------------------------------------------------------------------------------

namespace {

// Edges in chart coordinates. The centres use whole-number division, so an odd size rounds by half
// a unit.
struct SFrame
{
    int left = 0, top = 0, right = 0, bottom = 0;
    int CentreX() const { return (left + right) / 2; }
    int CentreY() const { return (top + bottom) / 2; }
};

// The box area of a cell: the cell less its page extras and channels.
bool BoxArea(const SNetworkGeometry& g, int row, int column, SFrame& frame)
{
    // A cell outside the four basic lists has no area and ends the routing. The extras and
    // channels may be missing and then count as 0. A column at 100, 80 wide, with channels of 10
    // and 5 and no page extra gives a box area from 110 to 175.
    if (!Valid(g.rowHeights, row) || !Valid(g.columnWidths, column) || !Valid(g.rowTops, row) ||
        !Valid(g.columnLefts, column))
        return false;
    const int top = At(g.rowTops, row), left = At(g.columnLefts, column);
    frame.left = left + At(g.columnChannelLeft, column);
    frame.top = top + At(g.rowChannelAbove, row);
    frame.right = left + At(g.columnWidths, column) - At(g.columnPageExtra, column) - At(g.columnChannelRight, column);
    frame.bottom = top + At(g.rowHeights, row) - At(g.rowPageExtra, row) - At(g.rowChannelBelow, row);
    return true;
}

// Widens the box area by the space reserved for labels and connectors. Tracks are counted outwards
// from this frame, which keeps channel lines clear of the stacked labels.
SFrame Grown(const SNetworkGeometry& g, const SFrame& box, int row, int column)
{
    SFrame frame = box;
    frame.left -= At(g.columnLabelLeft, column);
    frame.right += At(g.columnLabelRight, column);
    frame.top -= At(g.rowLabelAbove, row);
    frame.bottom += At(g.rowLabelBelow, row);
    return frame;
}

// The item's box, the cell's box area when the chart does not know the item.
SFrame ItemBox(const CZEZadoCtrl& chart, ChartItemHandle item, const SFrame& fallback)
{
    ChartRect rect;
    if (!item || !chart.GetItemRect(-6, item, rect))
        return fallback;
    return {rect.left, rect.top, rect.right, rect.bottom};
}

// Lines that use the top or bottom of a box attach an eighth of its width in from a side: at 10
// and 70 for a box from 0 to 80.
int EighthLeft(const SFrame& box) { return box.left + (box.right - box.left) / 8; }
int EighthRight(const SFrame& box) { return box.right - (box.right - box.left) / 8; }

// Higher tracks lie further from the box: with a top edge of 100 and a pitch of 5, track 2 above
// is at 90.
int ChannelY(const SFrame& frame, int channel, int pitch, int track)
{
    return channel == kAbove ? frame.top - pitch * track : frame.bottom + pitch * track;
}

} // namespace

int RouteLink(ChartPoint& labelAnchor, int& labelAlign, const CNetworkViewStyle& style, const CLinkLine& link,
              const CZEZadoCtrl& chart, int pitch, ChartPoint points[12])
{
    return RouteLink(labelAnchor, labelAlign, style, link, chart, pitch, points, nullptr, nullptr);
}

// Writes the bends of a line, not its ends on the boxes, and returns their number. A result of 0
// means a direct join, or cells that are not in the geometry, in which case the label anchor stays
// at its cleared value. The boxes may be null; the chart is then asked for the item's rectangle.
// Kind, tracks, slot and reserved space must all be up to date.
int RouteLink(ChartPoint& labelAnchor, int& labelAlign, const CNetworkViewStyle& style, const CLinkLine& link,
              const CZEZadoCtrl& chart, int pitch, ChartPoint points[12], const ChartRect* predecessorBox,
              const ChartRect* successorBox)
{
    labelAnchor = {};
    labelAlign = 0;
    const SNetworkGeometry& g = style.m_geometry;
    const bool diagonal = style.m_dependencyStyle.m_path == 0;
    SFrame pb, sb;
    if (g.rowHeights.empty() || !BoxArea(g, link.predecessorRow, link.predecessorColumn, pb) ||
        !BoxArea(g, link.successorRow, link.successorColumn, sb))
        return 0;
    const SFrame pr = Grown(g, pb, link.predecessorRow, link.predecessorColumn);
    const SFrame sr = Grown(g, sb, link.successorRow, link.successorColumn);
    const SFrame pItem = predecessorBox ? SFrame{predecessorBox->left, predecessorBox->top, predecessorBox->right, predecessorBox->bottom}
                                        : ItemBox(chart, link.predecessorItem, pb);
    const SFrame sItem = successorBox ? SFrame{successorBox->left, successorBox->top, successorBox->right, successorBox->bottom}
                                      : ItemBox(chart, link.successorItem, sb);
    const int px = pb.CentreX(), py = pb.CentreY(), sx = sb.CentreX(), sy = sb.CentreY();
    const int c = pitch;
    // Read by segment position, so the cases below must use the order in which PlanLinkSegments
    // filled them.
    const int t0 = link.segments[0].track, t1 = link.segments[1].track, t2 = link.segments[2].track;
    const int a = style.m_arrowAllowance;
    const int lh = style.m_dependencyStyle.m_labelHeight + 8;
    const int k = link.slot;
    const int w = link.labelWidth;
    int n = 0;
    // Stops at 12 points, the size of the caller's array.
    const auto add = [&](int x, int y) {
        if (n < 12)
            points[n++] = {x, y};
    };
    const auto label = [&](int x, int y, int align) {
        labelAnchor = {x, y};
        labelAlign = align;
    };
    const auto succY = [&](int segment, int track) { return ChannelY(sr, link.segments[segment].channel, c, track); };
    const auto predY = [&](int segment, int track) { return ChannelY(pr, link.segments[segment].channel, c, track); };
    const int kind = link.kind;
    switch (kind) {
    // Right out of the predecessor, through the row channel, then down or up the successor's left
    // channel. Kind 17 leaves that channel at its slot's height and ends with a short run to the
    // middle beside the box. With sy = 200 and a slot height of 20, slot 2 is at 160 and slot -1
    // at 220.
    case 1:
    case 17: {
        const int y1 = succY(1, t1);
        add(pr.right + c * t0, py);
        add(pr.right + c * t0, y1);
        add(sr.left - c * t2, y1);
        if (kind == 1) {
            add(sr.left - c * t2, sy);
            label(sb.left - a, sy, 10);
        } else {
            add(sr.left - c * t2, sy - k * lh);
            add(sb.left - a, sy - k * lh);
            add(sb.left - a, sy);
            label(sb.left - a - 2, sy - k * lh, 10);
        }
        break;
    }
    case 2:
        add(pr.right + c * t0, py);
        add(pr.right + c * t0, sy);
        label(sb.left - a, sy, 10);
        break;
    case 3:
        add(sr.left - c * t0, py);
        add(sr.left - c * t0, sy);
        label(sb.left - a, sy, 10);
        break;
    case 18:
        add(sr.left - c * t0, py);
        add(sr.left - c * t0, sy - k * lh);
        add(sb.left - a, sy - k * lh);
        add(sb.left - a, sy);
        label(sb.left - a - 2, sy - k * lh, 10);
        break;
    case 4:
    case 19: {
        const int y0 = predY(0, t0);
        add(EighthLeft(pItem), y0);
        add(sr.left - c * t1, y0);
        if (kind == 4) {
            add(sr.left - c * t1, sy);
            label(sb.left - a, sy, 10);
        } else {
            add(sr.left - c * t1, sy - k * lh);
            add(sb.left - a, sy - k * lh);
            add(sb.left - a, sy);
            label(sb.left - a - 2, sy - k * lh, 10);
        }
        break;
    }
    // A single bend: along the predecessor's column to the successor's row, then across.
    // ClassifyLinks has checked that both stretches are empty.
    case 5:
        add(EighthLeft(pItem), sy);
        label(sb.left - a, sy, 10);
        break;
    case 6:
    case 20: {
        const int y0 = predY(0, t0), y2 = succY(2, t2);
        add(EighthLeft(pItem), y0);
        add(sr.left - c * t1, y0);
        add(sr.left - c * t1, y2);
        add(EighthRight(sItem), y2);
        break;
    }
    case 7: {
        const int y0 = predY(0, t0);
        add(EighthLeft(pItem), y0);
        add(EighthRight(sItem), y0);
        break;
    }
    case 8:
    case 21: {
        const int y1 = succY(0, t0);
        add(EighthLeft(pItem), y1);
        add(EighthRight(sItem), y1);
        break;
    }
    case 9:
    case 22: {
        const int y1 = succY(1, t1);
        add(pr.right + c * t0, py);
        add(pr.right + c * t0, y1);
        add(EighthRight(sItem), y1);
        break;
    }
    case 10: add(EighthRight(sItem), py); break;
    case 11:
    case 12: {
        // The first point is where the connector box is attached, and the label width lies between
        // it and the successor. Higher slots move up by one slot height, matching the room
        // reserved for kinds 11 and 12.
        const int x = sb.left - w - a, y = sy - lh / 2 - k * lh - c;
        add(x, y);
        add(x + w + 15, y);
        add(x + w + 15, sy);
        label(x + 2, y, 8);
        break;
    }
    case 13: {
        // The line ends above the point an eighth in from the box's right edge, with the label to
        // the left of it. The connector box hangs on the first point, 15 further left.
        const int x = EighthRight(sItem) - w, y = sb.top + 2 * c - k * lh - lh / 2 - a;
        add(x - 15, y);
        add(x + w, y);
        label(x - 13, y, 8);
        break;
    }
    case 14:
    case 16: {
        // Leaves at the right edge, goes down past the lower slots and then right. The last point
        // carries the connector box, with the label in the stretch before it.
        const int x = pb.right, y = py + c + k * lh + lh / 2;
        add(x, py);
        add(x, y);
        add(x + w + a + 15, y);
        label(x + w + 13, y, 10);
        break;
    }
    case 15: {
        // Like kind 14 but starting under the left part of the box and counting slots from its
        // bottom edge, so no upright piece beside the box is needed.
        const int x = EighthLeft(pItem), y = pb.bottom + k * lh + lh / 2 - c;
        add(x, y);
        add(x + w + a + 15, y);
        label(x + w + 13, y, 10);
        break;
    }
    default:
        if (diagonal)
            label((px + sx) / 2, (py + sy) / 2, 14);
        else
            label(sb.left - a, sy, 10);
        break;
    }
    // Kinds 20 to 22 meet the box from above or below, so their label stands at the last bend
    // instead of left of the box.
    if (kind >= 20 && kind <= 22 && n > 0)
        label(points[n - 1].x, points[n - 1].y, 10);
    return n;
}

// Rules 1 to 4 take a colour from the predecessor's box and 5 to 8 the matching one from the
// successor's. Rule 7, for example, is the successor's side with (7 - 1) % 4 = 2, an edge colour.
// The fallback is used for other rules, for a hidden end without an item and when the chart does
// not answer.
std::uint32_t GetLinkColour(int colorRule, const CZEZadoCtrl& chart, const CLinkLine& link, std::uint32_t fallback)
{
    if (colorRule <= 0 || colorRule > 8)
        return fallback;
    const bool predecessorSide = colorRule <= 4;
    const ChartItemHandle item = predecessorSide ? link.predecessorItem : link.successorItem;
    if (!item)
        return fallback;
    const int which = (colorRule - 1) % 4;
    if (which == 2) {
        ChartBorderEdgeRecord edge;
        edge.edge = predecessorSide ? 3 : 1;
        edge.mask = CCEF_BKCOLOR;
        if (!chart.Send(CCM_GETITEMEDGE, item, &edge))
            return fallback;
        return edge.backColor;
    }
    ChartBorderRecord border;
    border.mask = which == 0 ? CCBF_COLOR : which == 1 ? CCBF_BKCOLOR : CCBF_SHADOWCOLOR;
    if (!chart.Send(CCM_GETITEMBORDER, item, &border))
        return fallback;
    return which == 0 ? border.color : which == 1 ? border.backColor : border.shadowColor;
}

namespace {

ChartLineRecord LineRecord(const CLineStyle& line)
{
    ChartLineRecord record;
    record.color = line.m_color;
    record.style = line.m_style;
    record.width = line.m_width;
    record.startArrow = {line.m_from.m_style, line.m_from.m_size, line.m_from.m_color, line.m_from.m_bkcolor};
    record.endArrow = {line.m_to.m_style, line.m_to.m_size, line.m_to.m_color, line.m_to.m_bkcolor};
    return record;
}

// The connector's box, centred in height on its end of the route. Kinds 11 to 13 hang it left of
// the first point, the others right of the last. With a text width of 40 and an anchor at 200 it
// spans 148 to 200 or 200 to 252. HitTestLinks uses the same box, so clicks match what is drawn.
ChartRect ConnectorRect(const CLinkLine& link, const CDependencyStyle& dependencies, const ChartPoint* points, int count)
{
    const int width = link.connectorWidth + 12;
    const int height = dependencies.m_labelHeight + 4;
    if (count <= 0)
        return {};
    const bool atSuccessor = link.kind >= 11 && link.kind <= 13;
    const ChartPoint anchor = atSuccessor ? points[0] : points[count - 1];
    ChartRect rect;
    rect.top = anchor.y - height / 2;
    rect.bottom = rect.top + height;
    rect.left = atSuccessor ? anchor.x - width : anchor.x;
    rect.right = rect.left + width;
    return rect;
}

} // namespace

void SendLinks(const LinkLineList& links, const CNetworkViewStyle& style, const CZEZadoCtrl& chart, int pitch)
{
    // Each end box's rectangle, asked of the chart once per item (most items end several lines,
    // all in one message) before the first line is sent: the table is made in one piece, so that the chart's lines,
    // made one after another below, lie together in memory for the paint that walks them. An
    // item the chart does not know has none, and the line is routed on its cell.
    std::vector<ChartItemHandle> ends;
    ends.reserve(2 * links.size());
    for (const CLinkLine& link : links)
        for (const ChartItemHandle item : {link.predecessorItem, link.successorItem})
            if (item)
                ends.push_back(item);
    CItemBoxTable boxes;
    boxes.Assign(std::move(ends), chart);
    // The records hold pointers into routes and into the texts of the links, so both have to stay
    // alive and unchanged until the message has been sent.
    std::vector<ChartLinkRecord> records;
    std::vector<ChartPoint> routes;
    MakeChartLinks(links, style, chart, pitch, boxes, records, routes);
    chart.Send(CCM_SETLINKS, static_cast<tvplatform::WParam>(records.size()), records.data());
}

// Fills one chart record per line. The records point into routes and into the label and connector
// strings of links, so the caller must keep both unchanged for as long as it uses the records.
void MakeChartLinks(const LinkLineList& links, const CNetworkViewStyle& style, const CZEZadoCtrl& chart, int pitch,
                    const CItemBoxTable& boxes, std::vector<ChartLinkRecord>& records, std::vector<ChartPoint>& routes)
{
    TV_CHECK_IN(kSource, chart.GetLayoutMode() == 1);
    const CDependencyStyle& dependencies = style.m_dependencyStyle;
    // The lines go to the chart in one message, which rewrites the lines it holds where they
    // stand: each record's route points lie in one array made before the first record.
    records.clear();
    records.reserve(links.size());
    // Sized once with 12 places per line, line i starting at 12 * i. Growing the array inside the
    // loop would move it and leave earlier records with dangling pointers.
    routes.assign(12 * links.size(), ChartPoint{});
    for (std::size_t i = 0; i < links.size(); ++i) {
        const CLinkLine& link = links[i];
        ChartLinkRecord record;
        record.first = link.predecessorItem;
        record.second = link.successorItem;
        const CLineStyle& lineStyle = link.critical ? dependencies.m_criticalLine : dependencies.m_noncriticalLine;
        record.line = LineRecord(lineStyle);
        // The rule's colour replaces that of the line and of both arrows, so they match. The line
        // style's own colour is the fallback when the rule finds none.
        if (dependencies.m_colorRule != 0) {
            const std::uint32_t colour = GetLinkColour(dependencies.m_colorRule, chart, link, record.line.color);
            record.line.color = colour;
            record.line.startArrow.color = record.line.startArrow.fillColor = colour;
            record.line.endArrow.color = record.line.endArrow.fillColor = colour;
        }
        ChartPoint* points = routes.data() + 12 * i;
        ChartPoint anchor;
        int align = 0;
        const ChartRect* predecessorBox = boxes.Find(link.predecessorItem);
        const ChartRect* successorBox = boxes.Find(link.successorItem);
        const int count = RouteLink(anchor, align, style, link, chart, pitch, points, predecessorBox, successorBox);
        record.routeKind = count > 0 ? 1 : 0;
        record.pointCount = count;
        record.points = count > 0 ? points : nullptr;
        record.crossingStyle = dependencies.m_crstyle;
        record.crossingSize = 60;
        if (!link.label.empty()) {
            record.label = link.label.c_str();
            record.labelX = anchor.x;
            record.labelY = anchor.y;
            record.labelAlign = static_cast<std::uint32_t>(align);
            // A default font colour follows the line's final colour, including one set by the
            // colour rule.
            record.labelColor = dependencies.m_fontColor == kColorDefault ? record.line.color : dependencies.m_fontColor;
            record.fontIndex = dependencies.m_labelFontIndex;
        }
        if (!link.connector.empty()) {
            // The box takes its default colours from the hidden task's critical flag, not the
            // line's. With a critical hidden task and a visible one that is not, the line is drawn
            // as non-critical while the box has the critical colour.
            const COLORREF lineColour = link.hiddenCritical ? dependencies.m_criticalLine.m_color
                                                            : dependencies.m_noncriticalLine.m_color;
            const auto orLine = [&](COLORREF colour) { return colour == kColorDefault ? lineColour : colour; };
            record.boxText = link.connector.c_str();
            record.boxFillColor = orLine(dependencies.m_fillColor);
            record.boxFrameColor = orLine(dependencies.m_edgeColor);
            record.boxTextColor = orLine(dependencies.m_hiddenFontColor);
            record.boxRect = ConnectorRect(link, dependencies, points, count);
        }
        records.push_back(record);
    }
}

// Routes each line again and returns the first one in list order that lies under the point. The
// keys are written just when something is hit; on false they keep their old values. For a
// connector, the visible end is returned as 0 and the hidden end as its key.
bool HitTestLinks(TaskKey& predecessor, TaskKey& successor, const CNetworkViewStyle& style, const CZEZadoCtrl& chart,
                  int x, int y)
{
    const int pitch = style.m_channelPitch;
    for (const CLinkLine& link : style.m_linkLines) {
        // RouteLink may fill 12 places, and one more at either end is kept for the points on the
        // two boxes. That is why it is given points + 1.
        ChartPoint points[14];
        ChartPoint anchor;
        int align = 0;
        const int count = RouteLink(anchor, align, style, link, chart, pitch, points + 1);
        const bool connector = !link.predecessorItem || !link.successorItem;
        if (count > 0 && connector) {
            const ChartRect rect = ConnectorRect(link, style.m_dependencyStyle, points + 1, count);
            if (x >= rect.left && x < rect.right && y >= rect.top && y < rect.bottom) {
                predecessor = link.predecessorItem ? 0 : link.predecessor;
                successor = link.successorItem ? 0 : link.successor;
                return true;
            }
            // A connector is hit through its box alone; the line leading to it does not count.
            continue;
        }
        ChartRect first, last;
        if (!link.predecessorItem || !chart.GetItemRect(-6, link.predecessorItem, first) || !link.successorItem ||
            !chart.GetItemRect(-6, link.successorItem, last))
            continue;
        // Moves a bend to the nearest point of a box, which gives the place where the line meets
        // it. For a box from 0 to 50 across and 10 to 30 down, the bend (60,20) gives (50,20), so
        // the end piece stays level.
        const auto clampInto = [](const ChartPoint& p, const ChartRect& r) {
            return ChartPoint{std::clamp(p.x, r.left, r.right), std::clamp(p.y, r.top, r.bottom)};
        };
        int total = 0;
        if (count > 0) {
            points[0] = clampInto(points[1], first);
            points[count + 1] = clampInto(points[count], last);
            total = count + 2;
        } else {
            // A direct join has no bends, so it is tested from the centre of one box to the centre
            // of the other.
            points[0] = {(first.left + first.right) / 2, (first.top + first.bottom) / 2};
            points[1] = {(last.left + last.right) / 2, (last.top + last.bottom) / 2};
            total = 2;
        }
        for (int i = 0; i + 1 < total; ++i) {
            const ChartPoint& p = points[i];
            const ChartPoint& q = points[i + 1];
            bool hit = false;
            if (p.x == q.x) {
                // Up to 5 units to either side count as a hit, strictly between the two ends of
                // the piece.
                hit = std::abs(x - p.x) < 6 && y > std::min(p.y, q.y) && y < std::max(p.y, q.y);
            } else if (p.y == q.y) {
                hit = std::abs(y - p.y) < 6 && x > std::min(p.x, q.x) && x < std::max(p.x, q.x);
            } else if (count == 0) {
                // A direct join: the distance to the straight line.
                const double dx = q.x - p.x, dy = q.y - p.y;
                // Not zero here, because the earlier branches have taken the pieces with equal x
                // or equal y, so the division below is defined.
                const double length2 = dx * dx + dy * dy;
                const double t = std::clamp(((x - p.x) * dx + (y - p.y) * dy) / length2, 0.0, 1.0);
                const double ex = p.x + t * dx - x, ey = p.y + t * dy - y;
                // Compares squares to avoid a root: 36 is 6 squared, the same reach as for the
                // straight pieces.
                hit = ex * ex + ey * ey < 36.0;
            } else {
                TV_CHECK_IN(kSource, false);
            }
            if (hit) {
                predecessor = link.predecessor;
                successor = link.successor;
                return true;
            }
        }
    }
    return false;
}
