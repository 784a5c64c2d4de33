/*
 * Runs a chart view on top of the chart control: selection, zoom, commands, indicator icons and
 * in-place editing. The control owns the items and the document owns the rows; each keeps a
 * reference to the other, and ItemOfRow and RowOfItem translate between them, giving 0 or -1 where
 * no valid pair exists. Most methods read the control afresh instead of caching its state. An edit
 * runs from a click or key through EditCurrentCell and BeginCellEdit to OnEndLabelEdit, with
 * m_edit carrying the row and item in between.
 */
#include "chartviews/ZEZadoView.h"

#include "chartviews/CellEditorStart.h"
#include "chartviews/ChartViewWindow.h"
#include "chartviews/ChartZoom.h"
#include "document/ChangedTasks.h"
#include "document/CommandUpdate.h"
#include "document/ProjectDocument.h"
#include "document/ProjectUpdateHint.h"
#include "platform/CommandIds.h"
#include "platform/InPlaceEditors.h"
#include "platform/LogTarget.h"
#include "platform/UiServices.h"
#include "records/ProjectRecords.h"
#include "styles/BaseViewStyle.h"
#include "styles/CellStyle.h"
#include "styles/GridStyle.h"
#include "values/FieldIds.h"
#include "values/TextHelpers.h"

#include <cstdlib>
#include <string_view>

namespace {

constexpr std::string_view kSource = "fscmn";

// Mode 0 means a fixed percent; the other modes are fits, told apart by the mode alone.
struct SZoomCommand
{
    int id;
    int mode;
    int percent;
};
// The order must follow the command ids, because ZoomCommandOf uses the distance from ID_ZOOM_200
// as the index.
constexpr SZoomCommand kZoomCommands[] = {
    {ID_ZOOM_200, 0, 200}, {ID_ZOOM_100, 0, 100},       {ID_ZOOM_75, 0, 75},         {ID_ZOOM_50, 0, 50},
    {ID_ZOOM_25, 0, 25},   {ID_ZOOM_FIT_HEIGHT, 1, 100}, {ID_ZOOM_FIT_WIDTH, 2, 100}, {ID_ZOOM_FIT_CHART, 3, 100},
};

// The zoom of one of the fixed zoom commands (ID_ZOOM_200 to ID_ZOOM_FIT_CHART, in order).
const SZoomCommand& ZoomCommandOf(int id)
{
    // There is no range check here: the id must lie between ID_ZOOM_200 and ID_ZOOM_FIT_CHART,
    // which the range entry in Commands ensures.
    return kZoomCommands[id - ID_ZOOM_200];
}

std::string Trimmed(const std::string& text)
{
    // Spaces and tabs alone count as blank. Blank text must leave early, since substr throws on a
    // start of npos.
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string::npos)
        return {};
    const auto last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

bool EqualNoCase(const std::string& a, const std::string& b)
{
    if (a.size() != b.size())
        return false;
    // The cast to unsigned char is needed because tolower is undefined for negative values, which
    // bytes above 127 can be. Bytes are compared one by one, so multi-byte letters are not folded
    // as letters.
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// Multiplies in 64 bits, so the product cannot overflow, and rounds halves away from zero for a
// positive denominator: 7 * 1 / 2 gives 4 and -7 * 1 / 2 gives -4. A zero denominator answers -1.
int MulDiv(int value, int numerator, int denominator)
{
    if (denominator == 0)
        return -1;
    const long long product = static_cast<long long>(value) * numerator;
    const long long half = denominator / 2;
    return static_cast<int>(product >= 0 ? (product + half) / denominator : (product - half) / denominator);
}

} // namespace

CZEZadoView::CZEZadoView(CProjectDocument& document, tvplatform::WindowHandle chart, IChartViewWindow& window)
    : m_document(document), m_window(window), m_chart(chart),
      m_toolTip(window.ToolTipWindows(), [this] { return m_window.TooltipsEnabled(); })
{
    // The handler holds this, so the view must not be moved or copied while the tooltip lives.
    m_toolTip.SetNeedTextHandler([this](CChartToolTip& tip) { return OnToolTipNeedText(tip); });
}

CZEZadoView::~CZEZadoView()
{
    if (m_edit.IsOpen())
        m_window.Editors().Close(m_edit.editor);
    // The timer belongs to the window, which may outlast the view, so it is stopped here.
    if (m_clickTimer)
        m_window.KillTimer(kClickToEditTimer);
}

void CZEZadoView::UpdateHotItem(ChartPoint point)
{
    int cell = -1;
    ChartItemHandle item = HitTest(point, cell);
    // Callouts do not become the hot item; over one, the hot item is cleared.
    if (item && m_chart.IsCalloutItem(item))
        item = 0;
    SetHotItem(item, 0);
}

// The order matters: the callouts are placed against the new layout, and the window syncs last,
// when both are settled.
void CZEZadoView::RelayoutChart(const CZEZadoCtrl& chart, ChartItemHandle anchor)
{
    m_document.Services().Ui().BeginWaitCursor();
    chart.Update(CCU_RELAYOUT, static_cast<tvplatform::LParam>(anchor));
    m_document.Services().Ui().EndWaitCursor();
    RepositionCalloutsAfterLayout(chart);
    m_window.SyncFromChart();
}

void CZEZadoView::RepositionCalloutsAfterLayout(const CZEZadoCtrl& chart)
{
    // The boxes moved: the callouts' link lines go and every callout is placed again.
    chart.Send(CCM_REMOVELINKS, 0, 0);
    if (CBaseViewStyle* style = GetViewStyle())
        style->RepositionCallouts(m_document.Services().Ui(), chart.GetSafeHwnd(), kNoMinimum, kNoMinimum);
}

// ---- Hit tests and conversions --------------------------------------------------------------

ChartItemHandle CZEZadoView::HitTest(ChartPoint point, int& cell, ChartItemHandle* link)
{
    // Each hit test also drops the style's context callout link, even when the point hits nothing.
    // Read that link before calling this.
    if (CBaseViewStyle* style = GetViewStyle())
        style->ClearContextCalloutLink();
    cell = -1;
    ChartHitTestRecord record;
    record.x = point.x;
    record.y = point.y;
    m_chart.Send(CCM_HITTEST, 0, &record);
    // Off an item the answer is 0, but cell is still set when the point lies in a grid cell. link
    // is not written on this path, so a caller must give it a starting value.
    if ((record.flags & CCHT_ONITEM) == 0) {
        if ((record.flags & CCHT_GRIDCELL) && (record.flags & CCHT_CELL))
            cell = record.cell;
        return 0;
    }
    if (record.flags & CCHT_CELL)
        cell = record.cell;
    if (link)
        *link = (record.flags & CCHT_LINKTARGET) ? record.link : 0;
    return record.item;
}

void CZEZadoView::PixelsToChartUnits(int& cx, int& cy) const
{
    // The zoom is read from the control on each call, so a result is no longer valid after a zoom
    // change.
    const int zoom = static_cast<int>(m_chart.Send(CCM_GETZOOM));
    cx = PixelsToTwips(cx, zoom, m_window.GetDpi());
    cy = PixelsToTwips(cy, zoom, m_window.GetDpi());
}

void CZEZadoView::ChartUnitsToPixels(int& cx, int& cy) const
{
    const int zoom = static_cast<int>(m_chart.Send(CCM_GETZOOM));
    cx = TwipsToPixels(cx, zoom, m_window.GetDpi());
    cy = TwipsToPixels(cy, zoom, m_window.GetDpi());
}

// ---- Selection --------------------------------------------------------------------------------

ChartItemHandle CZEZadoView::ItemOfRow(int row) const
{
    // Row numbers outside the document give 0, so callers can pass a row from an older state
    // without checking it first.
    if (row < 0 || row >= m_document.GetRowCount())
        return 0;
    return static_cast<ChartItemHandle>(m_document.GetRecords().GetRowData(row));
}

int CZEZadoView::RowOfItem(ChartItemHandle item) const
{
    if (!item || m_chart.IsCalloutItem(item))
        return -1;
    // Both directions must agree: if the item names row 7, row 7 must name this same item.
    const int row = m_chart.GetItemData(item);
    // The item must still be the one the row keeps: a stale handle or a rebuilt row is none.
    if (row < 0 || ItemOfRow(row) != item)
        return -1;
    return row;
}

// Answers the change when the layout of the boxes can stay, and null when it cannot: no hint, no
// change list, everything changed, or outline or rows touched. Changed links count just where the
// chart draws them. The pointer is the hint's own, so it must not be kept longer than the hint's
// data.
const CChangedTasks* CZEZadoView::BoxesOnlyChange(const CProjectUpdateHint* hint, bool chartDrawsLinks)
{
    const CChangedTasks* changed = hint ? hint->m_changed : nullptr;
    const unsigned moves =
        CChangedTasks::kOutline | CChangedTasks::kRows | (chartDrawsLinks ? CChangedTasks::kLinks : 0u);
    if (!changed || changed->IsEverything() || changed->Has(moves))
        return nullptr;
    return changed;
}

std::vector<ChartItemHandle> CZEZadoView::ItemsOfTasks(const CChangedTasks& changed) const
{
    const CProjectRecords& records = m_document.GetRecords();
    std::vector<ChartItemHandle> items;
    std::vector<int> rows;
    // Each row found for a key adds its own item, so one task can give several. Rows without an
    // item are skipped.
    for (TaskKey key : changed.Keys()) {
        rows.clear();
        records.FindRowsOfTaskKey(key, rows);
        for (int row : rows)
            if (const ChartItemHandle item = ItemOfRow(row))
                items.push_back(item);
    }
    return items;
}

bool CZEZadoView::BoxesMeasureAsBefore(const std::vector<ChartItemHandle>& items) const
{
    // With no items there is nothing to measure again, and the control is not asked.
    if (items.empty())
        return true;
    return m_chart.Send(CCM_COUNTREMEASURED, static_cast<tvplatform::WParam>(items.size()),
                        reinterpret_cast<tvplatform::LParam>(items.data())) == 0;
}

void CZEZadoView::ClearMarkedItems()
{
    // Item 0 addresses the marks as a whole, where SelectClickedItem names a single item. The
    // change flag is set even if nothing was marked.
    m_chart.Send(CCM_SETMARK, 0, static_cast<tvplatform::LParam>(0));
    m_marksChanged = 1;
}

void CZEZadoView::GetSelectedTaskKeys(std::vector<TaskKey>& keys) const
{
    keys.clear();
    auto add = [&](ChartItemHandle item) {
        const int row = RowOfItem(item);
        if (row >= 0)
            keys.push_back(m_document.GetRecords().GetRowTaskKey(row));
    };
    // Marked items win over the current one, which counts just when there is no mark at all. If
    // the marks are on callouts alone, the result is empty, since RowOfItem gives -1 for them.
    ChartItemHandle marked = m_chart.GetNextItem(20, 0);
    if (!marked) {
        add(m_currentItem);
        return;
    }
    for (; marked; marked = m_chart.GetNextItem(21, marked))
        add(marked);
}

void CZEZadoView::GetSelectedTaskKeysAndSummaries(std::vector<TaskKey>& keys, std::vector<TaskKey>& summaries) const
{
    keys.clear();
    summaries.clear();
    auto add = [&](ChartItemHandle item) {
        const int row = RowOfItem(item);
        if (row < 0)
            return;
        const TaskKey key = m_document.GetRecords().GetRowTaskKey(row);
        keys.push_back(key);
        // A summary goes into both lists, so summaries is a subset of keys and not a separate
        // group.
        if (GetSummaryItemState(item) != 0)
            summaries.push_back(key);
    };
    ChartItemHandle marked = m_chart.GetNextItem(20, 0);
    if (!marked)
        add(m_currentItem);
    for (; marked; marked = m_chart.GetNextItem(21, marked))
        add(marked);
}

// Climbs from the item's parent to the top, comparing rows. The item itself is not tested, and a
// parent without a valid row matches nothing.
bool CZEZadoView::IsBelowAnyTask(ChartItemHandle item, const std::vector<int>& rows) const
{
    for (ChartItemHandle parent = m_chart.GetParentItem(item); parent; parent = m_chart.GetParentItem(parent)) {
        const int row = RowOfItem(parent);
        for (int taken : rows)
            if (taken == row && row >= 0)
                return true;
    }
    return false;
}

// Adds to rows without clearing it, and answers whether this call added something. A task is left
// out if an ancestor is already in rows, whether from this call or from the caller. With summary A
// taken first, its marked subtask B is not added.
bool CZEZadoView::GetSelectedTasks(std::vector<int>& rows) const
{
    const std::size_t before = rows.size();
    auto add = [&](ChartItemHandle item) {
        const int row = RowOfItem(item);
        if (row >= 0 && !IsBelowAnyTask(item, rows))
            rows.push_back(row);
    };
    ChartItemHandle marked = m_chart.GetNextItem(20, 0);
    if (!marked)
        add(m_currentItem);
    for (; marked; marked = m_chart.GetNextItem(21, marked))
        add(marked);
    return rows.size() > before;
}

void CZEZadoView::SelectAdjacentItem(int direction)
{
    if (!m_currentItem)
        return;
    // Direction 1 stops at this item instead of asking for a neighbour.
    if (direction == 1 && m_currentItem == m_chart.GetNextItem(10, 0))
        return;
    const ChartItemHandle next = m_chart.GetNextItem(direction == 0 ? 16 : 17, m_currentItem);
    if (!next)
        return;
    // The root can be a neighbour while the chart does not show it; the selection then stays where
    // it is.
    if (next == m_chart.GetRootItem() && m_chart.Send(CCM_GETSHOWROOT) == 0)
        return;
    m_chart.SelectItem(next);
}

void CZEZadoView::SelectNextDisplayedItem()
{
    if (!m_currentItem)
        return;
    const ChartItemHandle next = m_chart.GetNextItem(16, m_currentItem);
    if (next && next != m_currentItem)
        m_chart.SelectItem(next);
}

// Answers 0 for an item without a summary's state, 2 for a summary that is not expanded, and 1 or
// 3 for an expanded one, depending on whether the control finds an item for code 18.
int CZEZadoView::GetSummaryItemState(ChartItemHandle item) const
{
    const int row = RowOfItem(item);
    if (row < 0 || !m_document.IsSummaryRow(row))
        return 0;
    // Row 0 counts as a summary just if the control finds an item for code 4 from it.
    if (row == 0 && !m_chart.GetNextItem(4, item))
        return 0;
    if (!m_chart.IsItemExpanded(item))
        return 2;
    return m_chart.GetNextItem(18, item) ? 3 : 1;
}

tvplatform::LResult CZEZadoView::ExpandItem(ChartItemHandle item)
{
    // Expanding can lay out many boxes, so the wait cursor spans the call; begin and end must stay
    // paired.
    m_document.Services().Ui().BeginWaitCursor();
    const tvplatform::LResult result = m_chart.Expand(2, item);
    m_document.Services().Ui().EndWaitCursor();
    return result;
}

tvplatform::LResult CZEZadoView::CollapseItem(ChartItemHandle item)
{
    m_document.Services().Ui().BeginWaitCursor();
    const tvplatform::LResult result = m_chart.Expand(1, item);
    m_document.Services().Ui().EndWaitCursor();
    return result;
}

tvplatform::LResult CZEZadoView::FocusItem(ChartItemHandle item)
{
    m_document.Services().Ui().BeginWaitCursor();
    const tvplatform::LResult result = m_chart.Expand(4, item);
    m_document.Services().Ui().EndWaitCursor();
    return result;
}

void CZEZadoView::SyncItemExpandState(ChartItemHandle item, int mode)
{
    const int row = RowOfItem(item);
    // Modes -1, 1 and 2 rebuild the whole task pane. With another mode just the item's task is
    // selected there, and an item without a row leaves the pane alone.
    if (mode == -1 || mode == 1 || mode == 2)
        m_window.RebuildTaskPane();
    else if (row >= 0)
        m_window.SelectTaskInPane(m_document.GetRecords().GetRowTaskKey(row));
    // The notes follow the current item, which need not be the item whose state changed.
    const int current = RowOfItem(m_currentItem);
    if (current >= 0)
        m_window.ShowTaskNotes(m_document.GetRecords().GetRowTaskKey(current));
}

// ---- Commands ---------------------------------------------------------------------------------

void CZEZadoView::ApplyZoom(int mode, int percent)
{
    m_chart.Send(CCM_SETZOOM, static_cast<tvplatform::WParam>(mode), static_cast<tvplatform::LParam>(percent));
    if (CBaseViewStyle* style = GetViewStyle()) {
        style->m_zoomType = mode;
        style->m_zoomLevel = percent;
    }
    // The slider gets the percent read back from the control: a fit command passes 100, whatever
    // scale the control then uses.
    m_window.SetZoomSlider(20, static_cast<int>(m_chart.Send(CCM_GETZOOM)));
    m_window.SyncFromChart();
}

void CZEZadoView::ZoomIn()
{
    const int next = NextZoomIn(static_cast<int>(m_chart.Send(CCM_GETZOOM)));
    // A negative answer means there is no further step.
    if (next < 0)
        return;
    ApplyZoom(0, next);
    if (const ChartItemHandle selected = m_chart.GetNextItem(9, 0))
        m_chart.Send(CCM_ENSUREVISIBLE, 0, static_cast<tvplatform::LParam>(selected));
    // ApplyZoom has already synced, but bringing the selected item into view can scroll the chart
    // again.
    m_window.SyncFromChart();
}

void CZEZadoView::ZoomOut()
{
    const int next = NextZoomOut(static_cast<int>(m_chart.Send(CCM_GETZOOM)));
    if (next >= 0)
        ApplyZoom(0, next);
}

void CZEZadoView::ZoomFromSlider(int position)
{
    m_window.SetFocus();
    // The slider position is itself the percent, always applied as a fixed zoom, so it ends a fit
    // mode.
    ApplyZoom(0, position);
    if (const ChartItemHandle selected = m_chart.GetNextItem(9, 0))
        m_chart.Send(CCM_ENSUREVISIBLE, 0, static_cast<tvplatform::LParam>(selected));
    m_window.SyncFromChart();
}

void CZEZadoView::OnZoomDialog()
{
    int mode = static_cast<int>(m_chart.Send(CCM_GETZOOMMODE));
    int percent = static_cast<int>(m_chart.Send(CCM_GETZOOM));
    // The dialog changes mode and percent in place; if it answers false, the zoom stays.
    if (m_window.RunZoomDialog(mode, percent))
        ApplyZoom(mode, percent);
}

const CCommandTable<CZEZadoView>& CZEZadoView::Commands()
{
    using T = CCommandTable<CZEZadoView>;
    // Built once and shared by all views, so the handlers capture nothing and get their view as a
    // parameter.
    static const T table = [] {
        std::vector<T::Entry> entries = {
            // The fixed zoom levels and fits: checked for the chart's present zoom.
            {ID_ZOOM_200, ID_ZOOM_FIT_CHART,
             [](CZEZadoView& v, CCommandUpdate& update) {
                 const SZoomCommand& command = ZoomCommandOf(update.m_id);
                 const int mode = static_cast<int>(v.m_chart.Send(CCM_GETZOOMMODE));
                 const int percent = static_cast<int>(v.m_chart.Send(CCM_GETZOOM));
                 update.Enable();
                 // A fixed level needs both mode 0 and its percent. In a fit mode that happens to
                 // give 75 percent, the fit is checked and ID_ZOOM_75 is not.
                 update.SetCheck(command.mode == 0 ? mode == 0 && percent == command.percent : mode == command.mode);
             },
             [](CZEZadoView& v, int id) {
                 const SZoomCommand& command = ZoomCommandOf(id);
                 v.ApplyZoom(command.mode, command.percent);
             }},
            {ID_VIEW_ZOOM, nullptr, T::Call<&CZEZadoView::OnZoomDialog>},
            // The status bar's zoom text; a double click on it opens the zoom dialog.
            {ID_INDICATOR_SCALE,
             [](CZEZadoView& v, CCommandUpdate& update) {
                 const int percent = static_cast<int>(v.m_chart.Send(CCM_GETZOOM));
                 update.Enable();
                 update.SetText(v.m_printPreview ? std::string() : std::to_string(percent) + "%");
                 // Refreshing the indicator also records the percent in the style, but in mode 0
                 // alone, so a fit does not overwrite the last fixed level.
                 if (CBaseViewStyle* style = v.GetViewStyle(); style && style->m_zoomType == 0)
                     style->m_zoomLevel = percent;
             },
             T::Call<&CZEZadoView::OnZoomDialog>},
            {ID_VIEW_ZOOMIN,
             [](CZEZadoView& v, CCommandUpdate& update) { update.Enable(v.m_chart.Send(CCM_GETZOOM) < 200); },
             T::Call<&CZEZadoView::ZoomIn>},
            {ID_VIEW_ZOOMOUT,
             [](CZEZadoView& v, CCommandUpdate& update) { update.Enable(v.m_chart.Send(CCM_GETZOOM) > 10); },
             T::Call<&CZEZadoView::ZoomOut>},
            {ID_ZOOM_SLIDER, nullptr, nullptr},
            {ID_EDIT_GOTO, nullptr,
             [](CZEZadoView& v, int) {
                 std::string text;
                 if (v.m_window.AskGotoText(false, text))
                     v.GoTo(text);
             }},
        };
        for (T::Entry& entry : CalloutCommands())
            entries.push_back(entry);
        return T(std::move(entries));
    }();
    return table;
}

bool CZEZadoView::OnCommand(int id)
{
    return Commands().Run(*this, id);
}

bool CZEZadoView::OnUpdateCommand(CCommandUpdate& update)
{
    return Commands().Update(*this, update);
}

ChartItemHandle CZEZadoView::FindGotoItem(const std::string& typed) const
{
    const std::string text = Trimmed(typed);
    if (text.empty())
        return 0;
    int id = 0;
    // Digits, with or without a plus, mean a task ID; other text is compared with the WBS field
    // without regard to case. So 12 looks for ID 12, while 1.2 and -3 look for a WBS. Digits that
    // ParseInteger refuses also fall back to the WBS.
    const bool byId = ParseInteger(text, id) && id >= 0 && text.find_first_not_of("0123456789+") == std::string::npos;
    // The first match in the control's order wins. Items without a valid row are passed over.
    for (ChartItemHandle item = m_chart.GetNextItem(5, 0); item; item = m_chart.GetNextItem(16, item)) {
        const int row = RowOfItem(item);
        if (row < 0)
            continue;
        if (byId ? m_document.GetRowTaskId(row) == id
                 : EqualNoCase(m_document.GetRowFieldText(row, FID_WBS, FIELD_FORMAT_PLAIN), text))
            return item;
    }
    return 0;
}

void CZEZadoView::GoTo(const std::string& text)
{
    const ChartItemHandle item = FindGotoItem(text);
    if (!item) {
        m_window.Beep();
        return;
    }
    m_chart.SelectItem(item);
    m_window.SyncFromChart();
}

// ---- Indicators -------------------------------------------------------------------------------

void CZEZadoView::GetItemIndicators(ChartItemHandle item, std::vector<SIndicator>& out) const
{
    // Cleared before the tests, so each early return leaves an empty list and no icons of an
    // earlier item.
    out.clear();
    CBaseViewStyle* style = const_cast<CZEZadoView*>(this)->GetViewStyle();
    int hyperlinkOn = 0, notesOn = 0, constraintOn = 0, completedOn = 0;
    if (!style || !style->GetIndicatorFields(hyperlinkOn, notesOn, constraintOn, completedOn))
        return;
    // Below 40 percent no icons are given.
    if (m_chart.Send(CCM_GETZOOM) < 40)
        return;
    const int row = RowOfItem(item);
    bool hyperlink = false, notes = false, fixed = false, limit = false, completed = false;
    if (row < 0 || !m_document.GetRecords().Rows().GetRowIndicators(row, hyperlink, notes, fixed, limit, completed))
        return;
    ChartRect anchor;
    if (!m_chart.GetItemRect(-12, item, anchor))
        return;
    // The icons are 16 pixel squares standing on the anchor's top edge, filled from the right.
    // With right 200 and top 100 the first spans 184..200 by 84..100 and the next 166..182, a gap
    // of 2. An icon that does not apply leaves no hole, as the square moves on just after a placed
    // one.
    ChartRect square{anchor.right - 16, anchor.top - 16, anchor.right, anchor.top};
    auto place = [&](int kind, int icon) {
        out.push_back({kind, icon, square});
        square.left -= 18;
        square.right -= 18;
    };
    if (completedOn && completed)
        place(4, 403);
    // Both constraint kinds share one place, and a fixed one wins over a limit.
    if (constraintOn && (fixed || limit))
        place(3, fixed ? 405 : 406);
    if (notesOn && notes)
        place(2, 407);
    if (hyperlinkOn && hyperlink)
        place(1, 404);
}

// ---- Clicks ------------------------------------------------------------------------------------

bool CZEZadoView::SelectClickedItem(ChartItemHandle item, bool toggle)
{
    if (m_chart.IsCalloutItem(item) || (m_currentItem && m_chart.IsCalloutItem(m_currentItem)))
        toggle = false;
    if (item != m_currentItem) {
        // The first toggle turns the current item into a mark too, before the selection leaves it.
        // With A current and nothing marked, a toggle click on B leaves both marked.
        if (toggle && m_currentItem && !m_chart.GetNextItem(20, 0))
            m_chart.Send(CCM_SETMARK, 1, static_cast<tvplatform::LParam>(m_currentItem));
        m_chart.SelectItem(item);
    }
    if (toggle) {
        m_chart.Send(CCM_SETMARK, m_chart.IsItemMarked(item) ? 0 : 1, static_cast<tvplatform::LParam>(item));
        m_chart.Send(CCM_REDRAWITEM, 10, static_cast<tvplatform::LParam>(item));
    } else if (!m_chart.IsItemMarked(item)) {
        // A plain click on a marked item keeps the whole set; on an unmarked one it clears the
        // marks.
        ClearMarkedItems();
    }
    return toggle;
}

// ---- In-place editing -------------------------------------------------------------------------

void CZEZadoView::ForgetTransientState()
{
    // A pending edit must not start on an item or cell that may be gone.
    if (m_clickTimer) {
        m_window.KillTimer(kClickToEditTimer);
        m_clickTimer = false;
    }
    m_previousItem = 0;
    m_previousCell = -1;
    ForgetToolTip();
}

// Editing starts on the second click on the same cell. The first click takes the focus and
// remembers item and cell; the next one on the same pair starts the edit.
void CZEZadoView::CheckClickToEdit(ChartPoint point)
{
    if (!m_currentItem)
        return;
    ChartRect rect;
    const bool inside = m_chart.GetItemRect(-1, m_currentItem, rect) && point.x >= rect.left &&
                        point.x < rect.right && point.y >= rect.top && point.y < rect.bottom;
    if (inside) {
        const int row = RowOfItem(m_currentItem);
        if (row >= 0) {
            CBaseViewStyle* style = GetViewStyle();
            // Summary and other rows use different grids, so a cell index valid in one may not
            // exist in the other. It is reset before the comparison below, so the remembered cell
            // is a corrected one too. Without a style no cell is valid.
            const int cells = style ? style->GetFieldGrid(m_document.IsNonSummaryRow(row) ? 1 : 0).GetCellCount() : 0;
            if (m_currentCell >= cells)
                m_currentCell = -1;
        }
        if (m_currentItem == m_previousItem && m_currentCell == m_previousCell) {
            if (m_currentCell != -1 && row >= 0) {
                // The wait of one double-click time leaves room for a second press, during which
                // CancelClickToEdit can still call the edit off.
                m_window.StartTimer(kClickToEditTimer, m_window.GetDoubleClickTime());
                m_clickTimer = true;
            } else if (m_currentCell != -1 && m_chart.IsCalloutItem(m_currentItem)) {
                EditCallout(m_currentItem, 0);  // a callout's text needs no wait
            }
            return;
        }
    }
    m_window.SetFocus();
    m_previousItem = m_currentItem;
    m_previousCell = m_currentCell;
}

void CZEZadoView::CancelClickToEdit()
{
    if (m_clickTimer) {
        m_window.KillTimer(kClickToEditTimer);
        m_clickTimer = false;
    }
}

void CZEZadoView::OnTimer(int id)
{
    if (id != kClickToEditTimer)
        return;
    // A window timer repeats, so it is stopped before the edit begins.
    CancelClickToEdit();
    EditCurrentCell(0);
}

bool CZEZadoView::EditCurrentCell(unsigned firstChar)
{
    const int row = RowOfItem(m_currentItem);
    CBaseViewStyle* style = GetViewStyle();
    if (row < 0 || m_currentCell < 0 || !style)
        return false;
    const CGridStyle& grid = style->GetFieldGrid(m_document.IsNonSummaryRow(row) ? 1 : 0);
    if (m_currentCell >= grid.GetCellCount())
        return false;
    const CCellStyle& cell = grid.CellAt(m_currentCell);
    // Scrolling comes before the rectangle is read, because it can move the box. The item is thus
    // brought into view even if the edit is then refused.
    m_chart.Send(CCM_ENSUREVISIBLE, 0, static_cast<tvplatform::LParam>(m_currentItem));
    m_window.SyncFromChart();
    ChartRect rect;
    if (!m_chart.GetItemRect(m_currentCell, m_currentItem, rect))
        return false;
    // Summary rows are asked about separately, as a field can be read-only for them and open for
    // others.
    if (m_document.GetRecords().IsRowFieldReadOnly(row, cell.m_field, m_document.IsSummaryRow(row) ? 1 : 0))
        return false;
    return BeginCellEdit(row, cell.m_field, cell.m_format, firstChar, rect, cell);
}

int CZEZadoView::EditorFontPixels(int points) const
{
    // The control's percent, also in the fit modes (the style's level stays at its value there).
    const int zoom = static_cast<int>(m_chart.Send(CCM_GETZOOM));
    // 10 points at 150 percent and 96 dpi become 15 points and then 20 pixels. The scaled size is
    // cut to whole points first, so 11 points at 75 percent count as 8.
    return MulDiv(points * zoom / 100, m_window.GetDpi(), 72);
}

bool CZEZadoView::BeginCellEdit(int row, int field, int subId, unsigned firstChar, ChartRect rect,
                                const CCellStyle& cell)
{
    // One editor at a time: another open one ends first (its text goes where it belongs).
    EndInPlaceEdit();
    CProjectRecords& records = m_document.GetRecords();
    // Read after the earlier editor has ended, so the text includes what that edit stored.
    const std::string text =
        CellEditorStartText(firstChar, [&] { return m_document.GetRowFieldText(row, field, FIELD_FORMAT_PLAIN); });
    const tvplatform::EditorFontRequest font = CellEditorFont(cell, EditorFontPixels(std::abs(cell.m_font.m_size)));

    const tvplatform::WindowHandle parent = tvplatform::ParentWindow(m_chart.GetSafeHwnd());
    // One pixel larger at the top, right and bottom: 10, 20, 110, 40 becomes 10, 19, 111, 41.
    const tvplatform::EditorRect editorRect{rect.left, rect.top - 1, rect.right + 1, rect.bottom + 1};
    tvplatform::WindowHandle editor = 0;
    std::vector<std::string> choices;
    bool exclusive = false;
    // A summary's hierarchy code gets the plain editor even if the field has choices.
    const bool summaryCode = records.IsRowSummary(row) && field == records.GetHierarchyCodeField();
    if (!summaryCode && records.ListFieldChoices(field, choices, row, exclusive, false) && !choices.empty()) {
        tvplatform::ListRequest request;
        request.parent = parent;
        request.rect = editorRect;
        // An exclusive list allows just its own entries; otherwise other text can be typed as
        // well.
        request.comboStyle = exclusive ? tvplatform::kComboDropDownList : tvplatform::kComboDropDown;
        request.id = kEditorId;
        // The request's row carries the cell index; the task's row is kept in m_edit.
        request.row = m_currentCell;
        request.textColor = 0xFFFFFF;
        request.backColor = 0xFFFFFF;
        request.options = std::move(choices);
        request.text = text;
        request.firstChar = firstChar;
        editor = m_window.Editors().CreateList(request);
    } else {
        tvplatform::EditRequest request;
        request.parent = parent;
        request.rect = editorRect;
        request.id = kEditorId;
        request.row = m_currentCell;
        request.text = text;
        request.firstChar = firstChar;
        editor = m_window.Editors().CreateEdit(request);
    }
    // m_edit is still empty here, so a failed creation leaves no open edit behind.
    if (!editor)
        return false;
    m_window.Editors().SetFontRequest(editor, font);
    m_edit = SChartEditContext{editor, m_currentItem, row, field, subId};
    return true;
}

void CZEZadoView::EndInPlaceEdit()
{
    // The context is cleared after EndEdit, because OnEndLabelEdit takes the row and item from
    // m_edit if the editor reports its text during that call.
    if (m_edit.IsOpen() && m_window.Editors().IsEditor(m_edit.editor))
        m_window.Editors().EndEdit(m_edit.editor);
    m_edit = SChartEditContext{};
}

void CZEZadoView::OnEndLabelEdit(const std::string& text, unsigned key)
{
    // The context is the editor's own, taken before anything the write may change.
    const SChartEditContext context = m_edit;
    m_edit = SChartEditContext{};
    // The edited cell counts as already clicked, so a single further click on it can start editing
    // again.
    m_previousItem = m_currentItem;
    m_previousCell = m_currentCell;
    // Escape drops the text.
    if (key == 27)
        return;
    // Without a row the edit belongs to a callout, recognised by an item with a negative field.
    if (context.row < 0) {
        if (context.item && context.field < 0)
            EndCalloutEdit(context, text);
        return;
    }
    // The box must still show the row the editor was opened on; a rebuild or a delete in the
    // meantime drops the text rather than writing it to another task.
    if (m_chart.GetItemData(context.item) != context.row || ItemOfRow(context.row) != context.item) {
        tvplatform::LogLine(1, std::string(kSource) + ": the edited box is gone; the text was dropped");
        return;
    }
    if (!m_document.EditTaskField(context.row, context.field, text, context.subId)) {
        // A refused write is reported just for fields that have a message for invalid values;
        // otherwise the old value stays without notice.
        if (m_document.GetRecords().GetInvalidValueMessageId(context.field) != 0)
            m_document.Services().Ui().MessageBox("The value entered is not valid for this field.", "",
                                                  tvplatform::MB_OK | tvplatform::MB_ICONWARNING);
    }
}
