// The Gantt chart's zoom (steps, slider, dialog, Ctrl with the wheel, Fit Chart), the progress
// marks switch and the sheet's undo and redo enabling.
#include "tasksheet/ProjectTaskSheetView.h"

#include "chartviews/ChartZoom.h"
#include "document/CommandTable.h"
#include "document/ProjectDocument.h"
#include "grid/MyGridCtrl.h"
#include "platform/UiServices.h"
#include "records/ProjectRecords.h"
#include "viewstyles/TaskSheetViewStyle.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// The slider's step.
constexpr int kZoomIncrement = 10;
// The style's zoom modes: a percent, and fitting the whole plan into the pane.
constexpr int kZoomPercent = 0;
constexpr int kZoomFitChart = 3;

int ClampZoom(int zoom)
{
    return std::clamp(zoom, CTaskSheetViewStyle::kMinZoom, CTaskSheetViewStyle::kMaxZoom);
}

// The zoom step `next` gives from the style's zoom; nothing without one or without the pane.
void StepZoom(CProjectTaskSheetView& view, int (*next)(int))
{
    const CTaskSheetViewStyle* style = view.GetTaskSheetViewStyle();
    if (!view.m_pGanttPane || !style)
        return;
    const int zoom = next(style->m_zoom);
    if (zoom >= 0)
        view.ApplyZoom(zoom);
}

} // namespace

// ---- Applying a zoom --------------------------------------------------------------------------

int CProjectTaskSheetView::SyncZoomSlider()
{
    CTaskSheetViewStyle* style = GetTaskSheetViewStyle();
    // The columns are sized with the zoom held to its bounds: the slider shows that one.
    const int zoom = m_pGanttPane && style ? ClampZoom(style->m_zoom) : 100;
    if (m_pGanttPane && style)
        style->m_zoomType = kZoomPercent;
    if (m_frameHooks.setZoomSlider)
        m_frameHooks.setZoomSlider(kZoomIncrement, zoom);
    return zoom;
}

void CProjectTaskSheetView::ApplyZoom(int zoom)
{
    CTaskSheetViewStyle* style = GetTaskSheetViewStyle();
    if (!style)
        return;
    // A zoom from outside the commands' steps (a slider set by code, a stored value) is held to
    // the bounds the timescale is sized with before it is kept.
    style->m_zoom = ClampZoom(zoom);
    // Packed lanes depend on the bars' extents, which the zoom changes.
    if (style->m_packbars)
        RebuildSheet(nullptr, false);
    else
        CreateGanttTree(false);
    if (m_pGrid && m_pGanttPane)
        OnGanttPaneScrolled(); // focus to the grid, the timescale header redrawn
    SyncZoomSlider();
}

void CProjectTaskSheetView::OnZoomSlider(int position)
{
    TakeFocusFromGanttPane();
    CTaskSheetViewStyle* style = GetTaskSheetViewStyle();
    if (!m_pGanttPane || !style)
        return;
    if (ClampZoom(position) != style->m_zoom)
        ApplyZoom(position);
    else if (position != style->m_zoom)
        SyncZoomSlider(); // a slider beyond the bounds shows the zoom kept
}

void CProjectTaskSheetView::OnViewZoomIn()
{
    StepZoom(*this, &NextZoomIn);
}

void CProjectTaskSheetView::OnViewZoomOut()
{
    StepZoom(*this, &NextZoomOut);
}

void CProjectTaskSheetView::OnViewZoom()
{
    CTaskSheetViewStyle* style = GetTaskSheetViewStyle();
    if (!m_pGanttPane || !style)
        return;
    int mode = style->m_zoomType;
    int percent = ClampZoom(style->m_zoom);
    if (!Dialogs().RunZoomDialog(mode, percent))
        return;
    style->m_zoomType = mode;
    ApplyZoom(mode == kZoomFitChart ? FitChartZoom() : percent);
}

// ---- Fit Chart ----------------------------------------------------------------------------------

int CProjectTaskSheetView::FitZoomForExtent(int minX, int maxX, int unitsPerColumn, int columnPixels, int paneWidth,
                                            int zoom)
{
    const int current = ClampZoom(zoom);
    if (maxX <= minX || unitsPerColumn <= 0 || columnPixels <= 0 || paneWidth <= 0)
        return current;
    // In floating point: a plan shorter than one column spans a fraction of a column, not none.
    const double columns = (static_cast<double>(maxX) - minX) / unitsPerColumn;
    const double fitted = static_cast<double>(paneWidth) / columnPixels / columns * current;
    if (!(fitted < CTaskSheetViewStyle::kMaxZoom))
        return CTaskSheetViewStyle::kMaxZoom;
    return ClampZoom(static_cast<int>(fitted));
}

int CProjectTaskSheetView::FitChartZoom() const
{
    const CTaskSheetViewStyle* style = GetTaskSheetViewStyle();
    if (!style)
        return 100;
    if (!m_pGanttPane)
        return ClampZoom(style->m_zoom);
    const CProjectRecords& records = m_document.GetRecords();
    const int rowCount = records.Rows().GetRowCount();
    int minX = std::numeric_limits<int>::max();
    int maxX = std::numeric_limits<int>::min();
    for (const int row : m_RowID) {
        if (row < 0 || row >= rowCount)
            continue;
        const DateValue start = records.GetRowDateField(row, FID_START);
        const DateValue finish = records.GetRowDateField(row, FID_FINISH);
        if (start.IsValid())
            minX = std::min(minX, DateToChartX(start));
        if (finish.IsValid())
            maxX = std::max(maxX, DateToChartX(finish));
    }
    if (minX == std::numeric_limits<int>::max() || maxX == std::numeric_limits<int>::min())
        return ClampZoom(style->m_zoom);
    int width = 0, height = 0;
    tvplatform::ClientSize(m_pGanttPane->GetSafeHwnd(), width, height);
    return FitZoomForExtent(minX, maxX, m_ganttGeometry.ChartUnitsPerColumn(), m_nColumnWidth, width, style->m_zoom);
}

// ---- The wheel ----------------------------------------------------------------------------------

bool CProjectTaskSheetView::HandleChartMouseWheel(unsigned flags, int delta, ChartPoint point)
{
    if (flags & tvplatform::kMouseControl) {
        // Rolled toward the user: smaller; away: larger.
        if (delta < 0)
            OnViewZoomOut();
        else if (delta > 0)
            OnViewZoomIn();
        return true;
    }
    if (!m_pGrid || !m_pGrid->GetSafeHwnd())
        return false;
    const auto wheel = static_cast<std::uint16_t>(static_cast<std::int16_t>(delta));
    const auto wParam = static_cast<tvplatform::WParam>((static_cast<std::uint32_t>(wheel) << 16) | (flags & 0xFFFFu));
    const auto lParam = static_cast<tvplatform::LParam>(
        (static_cast<std::uint32_t>(static_cast<std::uint16_t>(point.y)) << 16) | static_cast<std::uint16_t>(point.x));
    tvplatform::SendWindowMessage(m_pGrid->GetSafeHwnd(), tvplatform::kMsgMouseWheel, wParam, lParam);
    return true;
}

// ---- Progress marks -------------------------------------------------------------------------------

void CProjectTaskSheetView::OnViewProgress()
{
    CTaskSheetViewStyle* style = GetTaskSheetViewStyle();
    if (!style)
        return;
    // A view setting: no undo step, but the document has changed.
    style->m_showprogress = style->m_showprogress ? 0 : 1;
    style->m_changed = 1;
    m_document.SetModifiedFlag(true);
    CreateGanttTree(false);
}

// ---- The table -------------------------------------------------------------------------------------

const CCommandTable<CProjectTaskSheetView>& CProjectTaskSheetView::ZoomCommands()
{
    using T = CCommandTable<CProjectTaskSheetView>;
    using V = CProjectTaskSheetView;
    static constexpr T::UpdateHandler kWithPane = [](V& v, CCommandUpdate& update) {
        update.Enable(v.m_pGanttPane != nullptr && v.GetTaskSheetViewStyle() != nullptr);
    };
    static const T table = {
        // The frame runs the slider's moves through OnZoomSlider with the position.
        {ID_ZOOM_SLIDER, kWithPane, nullptr},
        {ID_VIEW_ZOOMIN,
         [](V& v, CCommandUpdate& update) {
             const CTaskSheetViewStyle* style = v.GetTaskSheetViewStyle();
             update.Enable(v.m_pGanttPane && style && style->m_zoom < 200);
         },
         T::Call<&V::OnViewZoomIn>},
        {ID_VIEW_ZOOMOUT,
         [](V& v, CCommandUpdate& update) {
             const CTaskSheetViewStyle* style = v.GetTaskSheetViewStyle();
             update.Enable(v.m_pGanttPane && style && style->m_zoom > 10);
         },
         T::Call<&V::OnViewZoomOut>},
        {ID_VIEW_ZOOM, kWithPane, T::Call<&V::OnViewZoom>},
        {ID_VIEW_PROGRESS,
         [](V& v, CCommandUpdate& update) {
             const CTaskSheetViewStyle* style = v.GetTaskSheetViewStyle();
             update.Enable();
             update.SetCheck(style && style->m_showprogress);
         },
         T::Call<&V::OnViewProgress>},
        // The document's history, except while a cell is edited (the editor has its own undo)
        // or the frame presents full screen.
        {ID_EDIT_UNDO, ID_EDIT_REDO,
         [](V& v, CCommandUpdate& update) {
             if (v.IsGridEditing() || v.GetDocument().Services().Ui().IsFullScreen())
                 update.Enable(false);
             else
                 update.ContinueRouting();
         },
         nullptr},
    };
    return table;
}
