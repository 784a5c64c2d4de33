#pragma once

#include "chartviews/GanttTrackPane.h"
#include "values/TaskKey.h"
#include "viewstyles/ZEZadoCtrl.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

class CCellStyle;
class CChartToolTip;
class CProjectTaskSheetView;
namespace tvplatform {
class DeviceContext;
class IInPlaceEditors;
struct NotifyHeader;
}

// The Gantt pane of a task-sheet view: a chart window (control id 101) that lies over the
// grid's chart column as a child of the grid, owned by the view. The chart paints itself; the
// view fills it at every chart build and keeps its vertical position in step with the grid.
// The pane's own window procedure sits in front of the chart's: a horizontal scroll and a
// wheel step without Ctrl make the timescale header follow, the focus goes on to the grid and
// key presses do nothing, so that grid and chart act as one sheet. It also routes the mouse
// to the bar and callout gestures, frames the current and the hot item, shows the task and
// dependency tooltips and the context menus, and opens the in-place editors of callouts and
// bar texts; the trackers' loops reach it through IGanttTrackPane.
class CGanttVandrel : public CZEZadoCtrl, public IGanttTrackPane
{
public:
    static constexpr int kControlId = 101;
    static constexpr unsigned kStyle = 0x50100000; // child, visible, horizontal scroll bar
    static constexpr unsigned kToolId = 10000;     // the tooltip's one tool over the whole pane
    // Pixels the chart grows an item's rectangle by when it redraws a selected item.
    static constexpr int kSelectionInflate = 10;

    // ---- The pane's window: messages, gestures, frames and editors (GanttVandrel*.cpp) --------
    // A context-menu request; lParam the client point (x low, y high word), -1 for both from
    // the keyboard: the hosts of our windows speak client pixels only.
    static constexpr unsigned kMsgContextMenu = 0x007B;
    // The slow-click timer: a second, slower click on the current callout opens its editor.
    static constexpr unsigned kSlowClickTimer = 514;
    // The control id of the pane's in-place editors.
    static constexpr unsigned kEditorId = 12345;
    // Pixels the chart grows the hot item's rectangle by when it redraws it.
    static constexpr int kHotInflate = 14;
    // The cursors of the bar gestures: body, finish, start or progress, link.
    enum : int { kCursorBarBody = 310, kCursorBarFinish = 322, kCursorBarStart = 323, kCursorLink = 315 };

    // What lies under a client point: the bar hit (rowId < 0 none) with its index, text cell,
    // client rectangle and part (0 body, 1 left of the start, 2 right of the end, 3 the linked
    // box, 4 a chart item without a bar); for part 4 the item and the box of the callout
    // pointer hit (0 none).
    struct SBarHit
    {
        int rowId = -1;
        int index = -1;
        int cell = -1;
        ChartRect rect{};
        int part = 0;
        ChartItemHandle item = 0;
        ChartItemHandle itemPart = 0;
    };
    // One bar hit test of the chart (the chart looks only near the point); the row id.
    int HitTestBarAt(ChartPoint point, SBarHit& hit) const;

    // IGanttTrackPane: the trackers' auto-scroll and the hot item of a line being drawn.
    tvplatform::WindowHandle TrackWindow() const override { return GetSafeHwnd(); }
    // Code: low byte horizontal (0 left, 1 right, 0xFF none), high byte vertical (0 up, 1 down).
    // Up and down scroll the grid (the chart follows it); left and right the chart. Nonzero
    // when the step is possible (doScroll false only asks).
    int ScrollOneStep(bool doScroll, unsigned code) override;
    void UpdateHotItem(tvplatform::PointI point) override;
    void ClearHotItem() override;

    // The context menu of the current item, as for a keyboard request; false without one.
    bool ShowItemContextMenu();
    // The editor of a bar-text field: a list when the field has choices, else a text editor,
    // over rect (client pixels); nothing when the field is read-only for the row.
    void OpenCellEditor(int row, int field, int format, int firstChar, ChartRect rect, const CCellStyle& cell);
    // The editors the pane opens (the grid's; none without an owner and grid).
    tvplatform::IInPlaceEditors& Editors() const;
    // The end report of the pane's in-place editor (control 12345), however it reached the
    // pane (the host of its window passes its children's reports on); false for another.
    bool HandleEditorNotify(const tvplatform::NotifyHeader& header, tvplatform::LParam record);
    // Whether an in-place editor of the pane is open.
    bool IsEditing() const { return m_editing; }

    // The tooltip over the pane (tool 10000).
    CChartToolTip& ToolTip() const { return *m_toolTip; }

    // The menu a context request opened (616 Gantt, 618 task, 613 callout; 0 none yet) and the
    // client point it opened at; the window shows it through m_showMenu, else through the
    // owner's m_showGanttMenu (neither: not shown).
    int m_lastMenu = 0;
    tvplatform::PointI m_lastMenuPoint{-1, -1};
    std::function<void(int menu, tvplatform::PointI clientPoint)> m_showMenu;

    // The row of the last bar pressed (-1 none).
    int m_clickedRow = -1;
    // Where the left button went down on a chart item ((-1, -1) none).
    ChartPoint m_pressPoint{-1, -1};
    // The row item under a link line being drawn (0 none).
    ChartItemHandle m_hotItem = 0;
    // The current text cell when the last edit began or ended.
    int m_previousTextCell = -1;

    // What the open in-place editor edits, kept with the pane: the task of the row (its key, so
    // that a rebuild meanwhile cannot send the text to another task), the field and the cell's
    // format; a callout's edit has row -1 and its item.
    struct SEditTarget
    {
        tvplatform::WindowHandle editor = 0;
        int row = -1;
        TaskKey key = kNoTaskKey;
        int field = -1;
        int format = 0;
        ChartItemHandle item = 0;
    };
    std::optional<SEditTarget> m_editTarget;

    // The tracker the latest press or callout drag started (diagnostics and tests): its kind,
    // its start rectangle (client pixels; a line's start point), the handle it tracked and
    // whether the drag completed.
    struct SGesture
    {
        enum Kind : int { kNone, kMove, kProgress, kEnd, kLink, kCalloutMove, kCalloutResize, kCalloutLink };
        Kind kind = kNone;
        tvplatform::RectI rect{};
        int handle = -1;
        bool completed = false;
    };
    SGesture m_lastGesture;

    CGanttVandrel();
    ~CGanttVandrel();
    CGanttVandrel(const CGanttVandrel&) = delete;
    CGanttVandrel& operator=(const CGanttVandrel&) = delete;

    // Creates the chart window under the grid's window; false when the chart class is missing.
    bool Create(tvplatform::WindowHandle grid, CProjectTaskSheetView* owner);
    // Uses a chart window that an on-screen host made (not destroyed with the pane).
    void UseWindow(tvplatform::WindowHandle chart, CProjectTaskSheetView* owner);

    // Unmarks every marked item (each redrawn first).
    void ClearMarks();

    // Opens the text editor of the current callout; nothing unless a callout is current.
    // firstChar: a typed character, 0 (F2: the callout's text) or 1 (opened by the mouse).
    void BeginCalloutEdit(int firstChar);
    // Opens the in-place editor of cell `cell` of the bar-text grid of the edit item's row
    // (`row` of the working task set) from the keyboard. firstChar: a typed character, 8
    // (Backspace: empty text) or 0 (the field's text). A point other than (-1, -1) outside the
    // cell leaves it closed.
    void BeginCellEdit(int cell, int row, int firstChar, ChartPoint point);

    // The pane's window procedure; the chart's own gets what the pane leaves.
    static tvplatform::LResult PaneProcedure(tvplatform::WindowHandle window, unsigned message, tvplatform::WParam wParam,
                                             tvplatform::LParam lParam);

    CProjectTaskSheetView* m_pOwner = nullptr;
    // The item of the view's current row or the selected callout (0 none).
    ChartItemHandle m_currentItem = 0;
    // The item that was current before the latest selection change (0 none).
    ChartItemHandle m_rememberedHitItem = 0;
    // The cell of the current item's bar-text grid that keyboard editing addresses (-1 none).
    int m_currentTextCell = -1;
    // The chart item whose text cell is being edited or was last edited (0 none).
    ChartItemHandle m_editItem = 0;

private:
    // Puts the pane's procedure in front of the chart's.
    void Subclass();
    void Unsubclass();
    tvplatform::LResult OnMessage(unsigned message, tvplatform::WParam wParam, tvplatform::LParam lParam);
    tvplatform::LResult CallChart(unsigned message, tvplatform::WParam wParam, tvplatform::LParam lParam) const;

    // Message handlers (GanttVandrelPaint.cpp, GanttVandrelGestures.cpp, GanttVandrelEdit.cpp,
    // GanttVandrelMenus.cpp).
    void OnPaint(tvplatform::DeviceContext& dc, const tvplatform::RectI* update);
    void DrawItemFrame(tvplatform::DeviceContext& dc, ChartItemHandle item) const;
    void DrawTextCellFocus(tvplatform::DeviceContext& dc) const;
    int CursorAt(ChartPoint point) const;
    void OnLButtonDown(unsigned keys, ChartPoint point);
    void OnLButtonUp(ChartPoint point);
    void OnLButtonDblClk(ChartPoint point);
    void OnMouseMove(ChartPoint point);
    void OnContextMenu(tvplatform::PointI point);
    void OnTimer(unsigned id);
    void OnEditorEnd(const std::string& text, unsigned key);
    bool OnToolTipNeedText(CChartToolTip& tip);
    // The gestures of a press on a bar of row r.
    void TrackBarMove(const SBarHit& hit, ChartPoint p);
    void TrackBarEnd(const SBarHit& hit, ChartPoint p, bool progressFromStart);
    void TrackLinkLine(const SBarHit& hit, ChartPoint p);
    // A drag that starts with the first move after a press on the current callout.
    void DragCallout(ChartPoint q);
    // The client rectangle's corners to chart units.
    ChartRect ClientToChartRect(const tvplatform::RectI& rect) const;
    // The menu a request refers to, by the rules of the pane's context menu.
    int ChooseMenu(ChartItemHandle subject) const;
    void ShowMenu(int menu, tvplatform::PointI clientPoint);
    // The chart item the view's row data names for a row of the working task set (0 none).
    ChartItemHandle ItemOfRow(int row) const;

    bool m_editing = false;
    bool m_menuOpen = false;
    std::unique_ptr<CChartToolTip> m_toolTip;

    // The window whose procedure the pane took over, and the chart's procedure it had.
    tvplatform::WindowHandle m_subclassed = 0;
    tvplatform::WindowProcedure m_chartProcedure = nullptr;
    bool m_ownsWindow = false;
};
