// The Gantt chart's dependency lines: one record per drawn link and pair of rows, routed
// between the two bars and sent as free polylines; the same records answer the line hit test.
#include "tasksheet/ProjectTaskSheetView.h"

#include "document/ProjectDocument.h"
#include "platform/LogTarget.h"
#include "records/ProjectRecords.h"
#include "tasksheet/GanttDependencyRoute.h"
#include "viewstyles/TaskSheetViewStyle.h"

#include <unordered_map>

namespace {

// Turns the project's links into SGanttLink entries and draws them as polylines.
// CreateDependencyLines fills m_GanttLinks through MakeGanttLink, then hands each entry to
// SendGanttLink. An entry holds its ends, rows and line band but not its path: RouteDependencyLine
// works that out again from the bars for every send and every hit test, so a click is tested
// against the bars as they stand now. The bar rectangles, lane slots, row-to-line table and row
// tops must therefore be in place before the lines are made.
void FillArrow(ChartArrowRecord& arrow, const CArrowStyle& style)
{
    arrow.kind = style.m_style;
    arrow.size = style.m_size;
    arrow.color = style.m_color;
    arrow.fillColor = style.m_bkcolor;
}

} // namespace

// keys, items and colours are parallel: one index means the same shown task in all three.
// adjustedLines maps a grid row, counted from 1 below the heading, to a height that replaces the
// row's own.
void CProjectTaskSheetView::CreateDependencyLines(const std::vector<TaskKey>& keys,
                                                  const std::vector<ChartItemHandle>& items,
                                                  const std::vector<std::uint32_t>& colours,
                                                  const std::unordered_map<int, int>& adjustedLines)
{
    ClearDependencyLinks();
    CTaskSheetViewStyle* style = GetTaskSheetViewStyle();
    if (!m_pGanttPane || !style)
        return;
    // This comes before the path test, so that switching the lines off also removes those already
    // drawn.
    m_pGanttPane->Send(CCM_REMOVELINKS, 0, 0);
    const CGanttDependencyStyle& dependencies = style->m_dependencies;
    if (dependencies.m_path == 0)
        return;
    CProjectRecords& records = m_document.GetRecords();
    const int linkCount = records.Links().Count();
    tvplatform::LogLine(3, "Create Dependency Lines. Dependencies: " + std::to_string(linkCount));

    // The build's key table by key (first position), so each lookup is one step.
    std::unordered_map<TaskKey, int> keyPosition;
    keyPosition.reserve(keys.size());
    for (std::size_t i = 0; i < keys.size(); ++i)
        keyPosition.emplace(keys[i], static_cast<int>(i));
    std::unordered_map<TaskKey, std::uint32_t> colourOfItem;
    const bool workingSet = records.Rows().HasWorkingSetRows();
    CGroupSpec& spec = style->GetEffectiveGroupSpec(&m_document);
    std::vector<std::uint32_t> fromKeys, toKeys;
    // With a working set one task can stand in several rows under different keys, and every pair
    // of rows gets its own line: a predecessor in 2 rows and a successor in 3 make up to 6.
    // Without duplicates the task's own key is used.
    auto candidates = [&](TaskKey key, std::vector<std::uint32_t>& out) {
        out.clear();
        if (workingSet)
            spec.GetDuplicateRowKeys(out, key);
        if (out.empty())
            out.push_back(key);
    };
    for (int i = 0; i < linkCount; ++i) {
        TaskKey predecessor = 0, successor = 0;
        int type = 1;
        PackedDuration lag = 0;
        records.GetLink(i, predecessor, successor, type, lag);
        candidates(predecessor, fromKeys);
        candidates(successor, toKeys);
        for (const std::uint32_t f : fromKeys)
            for (const std::uint32_t t : toKeys) {
                const auto m = keyPosition.find(f);
                const auto n = keyPosition.find(t);
                // An end that is not among the built items has no bar to draw to, so the pair is
                // passed over.
                if (m == keyPosition.end() || n == keyPosition.end())
                    continue;
                SGanttLink link;
                if (!MakeGanttLink(f, t, type, items[static_cast<std::size_t>(m->second)],
                                   items[static_cast<std::size_t>(n->second)], adjustedLines, link))
                    continue;
                colourOfItem[link.fromItem] = colours[static_cast<std::size_t>(m->second)];
                colourOfItem[link.toItem] = colours[static_cast<std::size_t>(n->second)];
                // Critical links gather at the front. The send loop below runs from the back, so
                // they are sent last, while the hit test runs from the front and finds them first.
                if (link.critical)
                    m_GanttLinks.push_front(link);
                else
                    m_GanttLinks.push_back(link);
            }
    }

    std::vector<ChartPoint> points;
    for (auto it = m_GanttLinks.rbegin(); it != m_GanttLinks.rend(); ++it)
        SendGanttLink(*it, colourOfItem[it->fromItem], colourOfItem[it->toItem], points);
}

// Fails only when either key has no row, and then leaves link untouched.
bool CProjectTaskSheetView::MakeGanttLink(TaskKey fromKey, TaskKey toKey, int type, ChartItemHandle fromItem,
                                          ChartItemHandle toItem, const std::unordered_map<int, int>& adjustedLines,
                                          SGanttLink& link) const
{
    const CProjectRecords& records = m_document.GetRecords();
    const int fromRow = records.FindRowOfTaskKey(fromKey);
    const int toRow = records.FindRowOfTaskKey(toKey);
    if (fromRow < 0 || toRow < 0)
        return false;
    link = SGanttLink{};
    link.fromKey = fromKey;
    link.toKey = toKey;
    link.fromItem = fromItem;
    link.toItem = toItem;
    link.type = type;
    link.fromRow = fromRow;
    link.toRow = toRow;
    // One critical end is not enough: a link from a critical to a non-critical task takes the
    // non-critical line style.
    link.critical = records.GetRowFlag(fromRow, FID_CRITICAL) && records.GetRowFlag(toRow, FID_CRITICAL);
    const int slots = static_cast<int>(m_LaneSlots.size());
    // Direction counts: slot 4 to slot 5 is adjacent, 5 to 4 is not. Rows beyond the slot table
    // are never adjacent.
    link.adjacent = fromRow < slots && toRow < slots &&
                    m_LaneSlots[static_cast<std::size_t>(toRow)] == m_LaneSlots[static_cast<std::size_t>(fromRow)] + 1;
    const int line = fromRow < static_cast<int>(m_RowToGrid.size()) ? m_RowToGrid[static_cast<std::size_t>(fromRow)] : -1;
    if (line >= 0) {
        link.lineTop = GetRowTop(line + 1);
        const auto adjusted = adjustedLines.find(line + 1);
        link.lineBottom = adjusted != adjustedLines.end() ? link.lineTop + adjusted->second : GetRowTop(line + 2);
    }
    return true;
}

void CProjectTaskSheetView::SendGanttLink(const SGanttLink& link, std::uint32_t fromColour, std::uint32_t toColour,
                                          std::vector<ChartPoint>& points)
{
    CTaskSheetViewStyle* style = GetTaskSheetViewStyle();
    if (!m_pGanttPane || !style)
        return;
    const CGanttDependencyStyle& dependencies = style->m_dependencies;
    const CLineStyle& line = link.critical ? dependencies.m_critical : dependencies.m_noncritical;
    ChartLinkRecord record;
    record.routeKind = 1;
    record.crossingStyle = dependencies.m_crstyle;
    record.crossingSize = 15;
    record.line.color = line.m_color;
    record.line.style = line.m_style;
    record.line.width = line.m_width;
    FillArrow(record.line.startArrow, line.m_from);
    FillArrow(record.line.endArrow, line.m_to);
    // Rule 1 takes the predecessor's bar colour and rule 2 the successor's, for the line and its
    // end arrow; the start arrow keeps the style's colours. Under other values the line style
    // decides alone.
    if (dependencies.m_colorrule == 1 || dependencies.m_colorrule == 2) {
        const std::uint32_t colour = dependencies.m_colorrule == 1 ? fromColour : toColour;
        record.line.color = colour;
        record.line.endArrow.color = colour;
        record.line.endArrow.fillColor = colour;
    }
    // A link without a route is not drawn but stays in m_GanttLinks.
    if (!RouteDependencyLine(link, dependencies.m_path == 2, points))
        return;
    record.pointCount = static_cast<std::int32_t>(points.size());
    // The record only borrows the caller's buffer, so points must stay unchanged until the send
    // has returned.
    record.points = points.data();
    // The line is drawn through its points alone, but belongs to its tasks' items, so that the
    // chart takes it away when their lines are made again or an item goes.
    record.firstOwner = link.fromItem;
    record.secondOwner = link.toItem;
    // Critical lines stand over the others, also when a line is routed again after an edit.
    record.layer = link.critical ? 1 : 0;
    m_pGanttPane->Send(CCM_ADDLINK, 0, &record);
}

// Returns 1 with the route in points, or 0 with points empty.
int CProjectTaskSheetView::RouteDependencyLine(const SGanttLink& link, bool complexMode,
                                               std::vector<ChartPoint>& points) const
{
    points.clear();
    if (!m_pGanttPane || link.fromItem == 0 || link.toItem == 0)
        return 0;
    CTaskSheetViewStyle* style = GetTaskSheetViewStyle();
    SGanttRouteInput input;
    auto barOf = [&](int row, ChartItemHandle item, ChartRect& rect) {
        // The main bar's rectangle is preferred; a row without one falls back to the box the chart
        // reports for its item.
        if (row >= 0 && static_cast<std::size_t>(row) < m_MainBarRects.size() &&
            m_MainBarRects[static_cast<std::size_t>(row)]) {
            rect = *m_MainBarRects[static_cast<std::size_t>(row)];
            return true;
        }
        return m_pGanttPane->GetItemRect(-6, item, rect);
    };
    if (!barOf(link.fromRow, link.fromItem, input.from) || !barOf(link.toRow, link.toItem, input.to))
        return 0;
    input.type = link.type;
    input.lineTop = link.lineTop;
    input.lineBottom = link.lineBottom;
    input.adjacent = link.adjacent;
    input.swimlane = style && style->m_swimlanechart;
    input.fromFirstLine = link.fromRow >= 0 && link.fromRow < static_cast<int>(m_RowToGrid.size()) &&
                          m_RowToGrid[static_cast<std::size_t>(link.fromRow)] == 0;
    points = RouteGanttDependency(input, complexMode);
    return points.empty() ? 0 : 1;
}

// The keys are written only on a hit, so the caller's values survive a miss.
bool CProjectTaskSheetView::HitTestDependencyLine(tvplatform::PointI clientPoint, TaskKey& fromKey, TaskKey& toKey) const
{
    CTaskSheetViewStyle* style = GetTaskSheetViewStyle();
    if (!m_pGanttPane || !style || style->m_dependencies.m_path == 0)
        return false;
    ChartPoint point{clientPoint.x, clientPoint.y};
    // Routes are in chart units, so the point must be converted before it is compared.
    m_pGanttPane->Send(CCM_CLIENTTOCHART, 0, &point);
    std::vector<ChartPoint> route;
    // The first hit wins, so where a critical and another line cross, the list order built above
    // favours the critical one, which is also drawn on top.
    for (const SGanttLink& link : m_GanttLinks) {
        if (!RouteDependencyLine(link, style->m_dependencies.m_path == 2, route) || !RouteHitsPoint(route, point))
            continue;
        fromKey = link.fromKey;
        toKey = link.toKey;
        return true;
    }
    return false;
}
