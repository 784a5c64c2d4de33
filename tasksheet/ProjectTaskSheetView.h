#pragma once

#include "chartviews/OleDataSourceView.h"
#include "document/UpdateHintTable.h"
#include "document/CommandReceiver.h"
#include "document/View.h"
#include "graphics/ImageList.h"
#include "grid/GridDefs.h"
#include "grid/GridTimescaleView.h"
#include "platform/CommandIds.h"
#include "platform/DropTarget.h"
#include "platform/Window.h"
#include "tasksheet/GanttDateGeometry.h"
#include "tasksheet/GanttVandrel.h"
#include "tasksheet/TaskSheetClipboardServices.h"
#include "tasksheet/TaskSheetDialogs.h"
#include "tasksheet/TaskSheetEditDialogs.h"
#include "tasksheet/TaskSheetFrameHooks.h"
#include "values/TaskKey.h"

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

class CCommandUpdate;
template <class Receiver>
class CCommandTable;
class CGanttBarStyle;
class CGridStyle;
class CMyGridCtrl;
class CProjectDocument;
class CTaskSheetViewStyle;
struct SSheetCellItem;

// The document view that shows the project as a task sheet: an outline grid of task fields in
// virtual mode, one grid row per shown row of the working task set, with blank rows for unused
// task IDs, outline-level header columns and, for a Gantt style, an empty chart column. One
// class serves the task sheet, Gantt and swim-lane kinds; the document's current view style
// decides what it shows. The view has no toolkit: it owns a window of our own dispatch (the
// grid's owner, and the target of the deferred rebuild it posts to itself) and either creates
// its grid under it or is given the grid of an on-screen host. It gives its selection to the
// clipboard and to drags (COleDataSourceView) and takes drops of its own rows and columns and of
// tasks from elsewhere (IDropTarget).
class CProjectTaskSheetView : public CView,
                              public IGridTimescaleView,
                              public ICommandReceiver,
                              public COleDataSourceView,
                              public tvplatform::IDropTarget
{
public:
    // Outline images of the grid's image list: 11 pixels, expanded, collapsed, none.
    enum OutlineImage : int { kImageExpanded = 0, kImageCollapsed = 1, kImageNone = 2 };
    static constexpr int kImageSize = 11;
    // Rows kept beyond the last used one, so that typing below the last task finds rows.
    static constexpr int kSpareRows = 100;
    static constexpr const char* kWindowClass = "TorvanelTaskSheetView";

    explicit CProjectTaskSheetView(CProjectDocument& document);
    ~CProjectTaskSheetView() override;
    CProjectTaskSheetView(const CProjectTaskSheetView&) = delete;
    CProjectTaskSheetView& operator=(const CProjectTaskSheetView&) = delete;

    CProjectDocument& GetDocument() const { return m_document; }
    // The view's own window: the owner of a grid it creates, the target of its posted commands.
    tvplatform::WindowHandle GetSafeHwnd() const { return m_hwnd; }

    // ---- Life ------------------------------------------------------------------------------
    // Creates the view's own grid (control id 100) of the size under the view's window; false
    // when it could not be made.
    bool CreateGrid(int width, int height);
    // Uses a grid that lives in an on-screen host (not owned); its notifications reach the view
    // through OnGridNotify, and it shows its wait cursor and messages through the document's
    // user interface.
    void AttachGrid(CMyGridCtrl* grid);
    // The same for the grid of a window of the program's grid class; false when the window
    // holds no such grid.
    bool AttachGridWindow(tvplatform::WindowHandle window);
    // Registers the program's grid class (windows that make a CMyGridCtrl).
    static bool RegisterGridClass();
    CMyGridCtrl* GetGrid() const { return m_pGrid; }
    // Sizes and configures the grid and builds the sheet (hint 0).
    void OnInitialUpdate();
    // Activation: posts command 32860 to the main window and focuses the grid.
    void OnActivateView(bool activate);
    // The grid over the whole client area of the given size.
    void LayoutPanes();
    // The Tasks pane and the zoom slider live in the frame above this layer; it lends them
    // here. Without hooks the panes are left alone and the zoom is only computed.
    // The grid, the one it has and those it is given later, takes the hooks' editors.
    void SetFrameHooks(STaskSheetFrameHooks hooks);
    // The window that shows the sheet's format dialogs (not owned; it outlives the view).
    // Without one every format dialog is cancelled.
    void SetDialogs(ITaskSheetDialogs* dialogs) { m_dialogs = dialogs; }
    ITaskSheetDialogs& Dialogs() const { return m_dialogs ? *m_dialogs : ITaskSheetDialogs::Cancelled(); }
    // The zoom the slider shows after a rebuild and a zoom change: 100 without a chart pane,
    // else the chart's zoom (the style's zoom mode becomes percent). Returns the position set.
    int SyncZoomSlider();
    // The status bar's zoom text: the chart's zoom with a chart pane, else 100, as "N%".
    std::string GetZoomText() const;

    // ---- Style -------------------------------------------------------------------------------
    // The document's current view style when it is a task-sheet style; otherwise null (the
    // sheet then stays empty and its commands are disabled).
    CTaskSheetViewStyle* GetTaskSheetViewStyle() const;

    // ---- Hints and commands ---------------------------------------------------------------------
    // The hint's entry of the view's table; codes it has none for write the assertion line.
    void OnUpdate(CView* sender, int hint, CProjectUpdateHint* hintObject) override;
    // Runs a command of the view; false when the view has none of that id.
    bool OnCommand(int id) override;
    // Fills the update record of a command of the view; false when it has none of that id.
    bool OnUpdateCommand(CCommandUpdate& update) override;
    // The command's state; false when the view does not handle the command.
    bool QueryCommand(int id, bool& enabled, bool& checked);
    // Extended headers from the ribbon control's index (0 none, 1 small, 2 medium, 3 large).
    void OnExtendHeaders(int index);
    // Text Styles and Swim Lane Columns (32950, 33189): the grid's edit ends, then the style's
    // Text Styles dialog, or on a swim-lane chart its lane header dialog; OK is one undo step.
    void OnFormatTextStyles();
    // Project Summary Task (32864): the project summary row shown or hidden (style and document
    // marked changed, no undo step); the focus cell stays on its task.
    void OnViewProjectSummary();
    // The context menu of a right click at a grid client point: on a lane header column of a
    // swim-lane chart, below the heading row, the lane's menu (TrackSwimlaneHeaderMenu); true
    // when the point lay there.
    bool OnLaneHeaderContextMenu(tvplatform::PointI point);
    // The menu of the lane header of an outline level, shown through the sheet's window:
    // "Format..." (the lane's Swim Lane Column Format dialog), "Configure..." (greyed: no column
    // definition dialog yet) and "Show Project Summary" (32864, checked while the row shows).
    void TrackSwimlaneHeaderMenu(int level);
    // The entries of that menu as they stand.
    std::vector<STaskSheetMenuItem> SwimlaneHeaderMenu() const;
    // A notification of the grid; the answer goes back to the grid.
    tvplatform::LResult OnGridNotify(const tvplatform::NotifyHeader& header, tvplatform::LParam record);

    // ---- Rebuild (TaskSheetRebuild.cpp) -----------------------------------------------------------
    void RebuildSheet(CProjectUpdateHint* hint, bool full);
    void BuildRows(std::vector<int>& rows);
    // A callout hint (task key -2 to -6) updates only the pane's callouts: nonzero when handled.
    int UpdateCalloutsForHint(CProjectUpdateHint* hint);
    // The rebuild's last pane steps: the current row's item or a changed callout selected, the
    // grid's horizontal position of before the rebuild restored with the pane following.
    void FollowRebuildInGanttPane(CProjectUpdateHint* hint, int horizontal);
    // The x of callout placement that keeps callouts where the user put them.
    static constexpr int kCalloutMarkerX = static_cast<int>(0x80000000u);
    void RefreshTaskRows(std::uint32_t taskKey);
    void ApplyStyleChange();

    // ---- Cells (TaskSheetCells.cpp) ----------------------------------------------------------------
    // The grid's virtual-mode callback: 1 when the item was filled, 0 when the cell is empty.
    int FillCellInfo(GridItem& item);
    static bool CellCallback(GridDispInfo* info, tvplatform::LParam view);
    int FillOutlineHeaderCell(GridItem& item);
    int FillSpanHeaderCell(GridItem& item);

    // ---- Row and selection helpers (TaskSheetSelection.cpp) ------------------------------------------
    // Packed cell codes: the row in the low 32 bits, the column part (grid column minus header
    // columns) in the high 32 bits; column part 0 a whole row, row part 0 a whole column.
    static std::uint64_t PackCell(int row, int columnPart)
    {
        return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(columnPart)) << 32) | static_cast<std::uint32_t>(row);
    }
    static int CodeRow(std::uint64_t code) { return static_cast<int>(static_cast<std::uint32_t>(code)); }
    static int CodeColumn(std::uint64_t code) { return static_cast<int>(static_cast<std::uint32_t>(code >> 32)); }

    bool IsFirstColumnLocked() const;
    int GridColumnToStyleColumn(int column) const;
    int StyleColumnToGridColumn(int column) const;
    int HeaderColumnToLevel(int column) const;
    int LevelToHeaderColumn(int level) const;
    int GridRowToRow(int gridRow) const;
    int RowToGridRow(int row) const;
    int GridRowsToRows(std::vector<int>& rows) const;
    bool AreAllRowsBlank(const std::vector<int>& rows) const;
    int GetCurrentRow();
    void GetSelectedTaskRows(std::vector<int>& rows) const;
    void GetSelectedBlankRowIds(std::vector<int>& ids) const;
    bool IsProjectRowSelected() const;
    void RemoveDescendantRows(std::vector<int>& rows) const;
    bool HasAncestorInList(const std::vector<int>& rows, int row) const;
    void SyncTaskNavigator(int action, std::int64_t taskKey);
    void StoreColumnWidthsInStyle();
    void SaveSelection(std::vector<std::uint64_t>& codes) const;
    bool GetSelectedColumnCodes(std::vector<std::uint64_t>& codes) const;
    void RestoreSelection(const std::vector<std::uint64_t>& codes);
    int SelectCells(const std::vector<int>& rows, const std::vector<int>& columns);
    bool GetRectangularSelection(std::vector<int>& rows, std::vector<int>& columns) const;

    // ---- Navigation and outline pieces ----------------------------------------------------------------
    void SetFocusRow(int gridRow);
    void SelectTaskAtRow(int row);
    void SelectAdjacentTask(bool next);
    void EndGridEditing();
    void OnEditScrollTo();
    // 0 collapsed... as the style reports: 0 no button, 1 expanded, 2 collapsed, 3 hidden children.
    int GetExpandState(int row);
    // 1 collapse, 2 expand, 3 toggle; true when the state changed.
    bool SetExpandState(int row, int action);
    int MirrorOutlineExpand(int, int) { return 0; }
    int FetchTaskData() { return 0; }
    void OnToggleSummary();
    // Collapse (false) or Expand (true): the selected summary rows, outermost only.
    void OnOutlineCollapseExpand(bool expand);
    // Expand All: nothing collapsed or hidden any more.
    void OnOutlineExpandAll();
    // The grid's focus moved to a cell: it becomes the current row and field.
    void OnFocusCellChanged(int gridRow, int gridColumn);
    // Whether a client point of the grid lies on the outline button of a Name cell.
    bool HitOutlineButton(int gridRow, int gridColumn, tvplatform::PointI point);

    // ---- Go To, the chart's scrolling and the keys of the chart (TaskSheetNavigation.cpp) -----
    // Go To (32965, Ctrl+G): the dialog's text ("&Activity ID:" in an activity project) found
    // by GoToText; a beep when nothing is found, nothing for an empty text or Cancel.
    void OnEditGoto();
    // The row of the text made current and scrolled to; false when nothing shown matches.
    bool GoToText(const std::string& text);
    // What Go To finds: a shown working-set row whose task ID is the typed number (a task
    // project), else whose WBS code (an activity project: activity ID, Text30) equals the text
    // with case ignored; -1 when none. For an ID no task row has, the grid row of a blank row of
    // that ID goes to blankGridRow (0 none). One pass over the rows.
    int FindGotoRow(const std::string& text, int& blankGridRow) const;
    // The grid row Scroll To goes to for a current row: a shown row's, a blank row's (its entry,
    // -2 and below), or for -1 the focus row when it is an empty row; 0 none.
    int GridRowOfCurrentRow(int row) const;
    // The chart's part of Scroll To: the left edge of the row's box (chart units) three
    // timescale columns from the pane's left edge, or today's date for a row without a box.
    void ScrollChartToRow(int row);
    // The horizontal extent (chart units) of the bars and boxes of the task rows among grid
    // rows first to last; false (outputs untouched) when they have none or there is no pane.
    bool GetRowsChartExtent(int& left, int& right, int firstGridRow, int lastGridRow) const;
    // A character the grid passes on: into the current callout's editor, or (no Ctrl) into the
    // editor of the current row's bar text; false when the window's default processing takes it.
    bool OnChar(unsigned key);
    // The keys of the chart before the sheet's: F2 and Delete of a current callout, every key of
    // a swim-lane chart (HandleSwimlaneKey); true when taken.
    bool HandleChartKey(unsigned key);
    // A swim-lane chart's keys: Tab and Shift+Tab over the box's field cells, Enter (Task
    // Information), the arrows (MoveChartFocus), Delete and F2.
    void HandleSwimlaneKey(unsigned key);
    // The neighbouring box of the current one becomes current: 1 left, 2 right, 3 up, 4 down.
    void MoveChartFocus(int direction);
    // The pane's editor on the current row's bar text (its current text cell, else cell 0).
    void BeginBarTextEdit(unsigned firstChar);
    // A copy of the style's bar-text grid of the row's bar kind; false for no task row.
    bool BarTextGridOfRow(int row, CGridStyle& grid) const;

    // ---- Gantt timescale and date geometry (TaskSheetViewTimescale.cpp) ---------------------------
    // Recomputes the timescale state from the style, the sheet lines and the grid's header cell.
    void PrepareTimescale();
    // The same with the measured values: the sample label's width and the header cell's text
    // height in pixels, and the screen's pixels per inch.
    void PrepareTimescaleFrom(int sampleLabelWidth, int headerTextHeight, int pixelsPerInch);
    int DateToChartX(const DateValue& date) const { return m_ganttGeometry.DateToChartX(date); }
    // Always succeeds; the date is invalid outside the valid years.
    bool ChartXToDate(int x, DateValue& date) const;
    int UnitIndexOfDate(const DateValue& date, int units) const { return m_ganttGeometry.UnitIndexOfDate(date, units); }
    void RoundDateForBars(DateValue& date) const { m_ganttGeometry.RoundDateForBars(date); }
    int SnapToColumns(int x, int n) const { return m_ganttGeometry.SnapToColumns(x, n); }
    // The timescale in the Gantt column's header cell (TaskSheetViewTimescaleHeader.cpp); does
    // nothing without a pane.
    bool DrawTimescaleHeader(tvplatform::DeviceContext& dc, int left, int top, int right, int bottom);
    void DrawTimescaleTier(tvplatform::DeviceContext& dc, int tier, int left, int top, int right, int bottom,
                           bool printing);
    void DrawTimescale(tvplatform::DeviceContext& dc, const tvplatform::RectI& rect) override
    {
        DrawTimescaleHeader(dc, rect.left, rect.top, rect.right, rect.bottom);
    }
    bool HasTimescaleFlag() const override;

    // ---- Gantt chart build (TaskSheetViewGantt.cpp) ------------------------------------------------
    // One dependency line of the chart: the rows' keys and items, the link type, whether both
    // tasks are critical, whether the successor stacks right after the predecessor in a packed
    // lane, and the predecessor's sheet-line band.
    struct SGanttLink
    {
        TaskKey fromKey = 0, toKey = 0;
        ChartItemHandle fromItem = 0, toItem = 0;
        int type = 1;
        bool critical = false;
        bool adjacent = false;
        int lineTop = 0, lineBottom = 0;
        int fromRow = -1, toRow = -1;
    };
    // Fills the Gantt pane; 0 (nothing done) when the style shows no Gantt chart.
    int CreateGanttTree(bool printing);
    // The room above and below a line's bar line that the extra bars of a bar kind take (chart
    // units): one extra-bar row for each row they stand above or below the main bar, and a margin.
    std::pair<int, int> GanttExtraRoom(const CTaskSheetViewStyle& style, int kind) const;
    // Makes or removes the pane as the style asks, and builds the chart (the rebuild's last step).
    void UpdateGanttPane();
    // An edit's hint that names the tasks it changed (TaskSheetViewGanttUpdate.cpp): the sheet's
    // rows and the chart's items, bars and links of those tasks are updated where they are, the
    // rest stays. False (nothing done that a rebuild would not redo) when the hint names no tasks
    // or the change can move rows, row heights or the timescale: the caller then rebuilds.
    bool UpdateChangedTasks(CProjectUpdateHint* hint);
    // The same for the tasks a hint names whatever its flags, with the lines of `relineAlso`
    // routed again too; the rows must stand as the chart shows them. `moved`: the chart's
    // extent is measured again and the pane repainted even when no named task moved.
    bool UpdateNamedTasks(CProjectUpdateHint* hint, const std::vector<TaskKey>& relineAlso, bool moved);
    // A bar-styles step (shapes, colours, the style-category policy, extra bars): the chart keeps
    // its items and rows, every shown row takes its bars again in one message, and the lines are
    // routed again only where a main bar moved or a line's colour follows a bar's that changed.
    // False (nothing done that a rebuild would not redo) when the rows cannot stand, or the extra
    // bars above or below the main bar change the room of the lines: the caller then rebuilds.
    bool UpdateBarStyles();
    // The chart's bars of `rows` replaced by `bars` (their rows ascending) at their rows' places,
    // in one message; m_GanttBars must already hold them (a refused message sends it whole).
    void ReplaceGanttRowBars(std::vector<int> rows, const std::vector<ChartBarRecord>& bars);
    // Keeps a main bar's rectangle for the routes of its row's lines.
    void KeepMainBarRect(const ChartBarRecord& bar);
    // A shown row to update where it is: its item and what the build gave it
    // (TaskSheetViewGanttUpdate.cpp).
    struct SChangedRow;
    // Whether the rows stand as the chart shows them whatever a task's values: no working set,
    // filter, packed bars, lanes or spanned rows.
    bool RowsStayForUpdate(const CTaskSheetViewStyle& style) const;
    // Whether the chart's tables of the last build cover every row and no callout stands on it.
    bool GanttTablesCurrent(const CTaskSheetViewStyle& style) const;
    // The item's border takes its bar's colour when it shows another.
    void ColourGanttItem(ChartItemHandle item, std::uint32_t colour);
    // The rows given (their items measured where `measured`) placed and their bars sent again
    // where they changed, the lines routed again where an end moved or changed (and those of
    // `relineAll`'s tasks and `relineAlso` whatever changed), the extent and the gridlines
    // followed, the grid's rows redrawn. `styleStep`: `shown` is every shown row in row order
    // and the sheet's cells stand; any line to route again makes them all again as the build
    // does.
    bool PlaceChangedRows(CProjectUpdateHint* hint, std::vector<SChangedRow>& shown,
                          const std::vector<TaskKey>* relineAll, const std::vector<TaskKey>& relineAlso, bool moved,
                          bool styleStep);
    // An insertion, a removal or an outline change whose hint names every task it changed
    // besides the outline (TaskSheetViewGanttStructure.cpp): the sheet's lines and the chart's
    // items after the change move with it, items of new and removed lines (and of tasks that
    // became or stopped being summaries or milestones) are made or removed, the lines that
    // cross the change routed again, then the named tasks updated in place. False (the caller
    // rebuilds) when the hint does not say so much, or the change can regroup, filter, pack or
    // renumber what the chart shows, or changes the lines in more than one place.
    bool UpdateStructure(CProjectUpdateHint* hint);
    // One shown row's item placed over its dates in its line, with its main, progress and extra
    // bars; the main bar's colour.
    std::uint32_t PlaceGanttRow(int row, ChartItemHandle item, int line, int kind, int category);
    // Where a row's item goes (chart units): its measured box centred on its line's bar line,
    // spanning its dates.
    ChartRect GanttItemRect(int row, ChartItemHandle item, int line, int kind) const;
    // The left and right of a row's item rectangle from its Start and Finish.
    void SpanGanttItemRect(int row, int kind, ChartRect& r) const;
    // The bars of a row whose item stands at r, appended in the order they are sent (main,
    // progress, extra); the main bar's colour. Marks the extra bar styles used.
    std::uint32_t GanttRowBars(int row, ChartItemHandle item, int line, int kind, int category, const ChartRect& r,
                               std::vector<ChartBarRecord>& bars) const;
    // The earliest and latest Start of the tasks on the sheet lines (empty when none).
    void ShownStartRange(DateValue& earliest, DateValue& latest) const;
    // The chart window of an on-screen host to use as the pane, and what the host does after
    // each rebuild to place it over the chart column (left, top, width, height in grid pixels;
    // an empty size hides it).
    void AttachGanttPaneWindow(tvplatform::WindowHandle chart) { m_externalPaneWindow = chart; }
    std::function<void(int, int, int, int)> m_placeGanttPane;
    // One bar's record: false (no bar) for a negative height, an invalid date or a finish left of
    // the start.
    bool MakeBarRecord(int height, const DateValue& finish, const CGanttBarStyle& barStyle, int rowId, int barIndex,
                       const DateValue& start, int top, ChartItemHandle linkedItem, ChartBarRecord& bar) const;
    // A bar's record placed in its row by the style's height code and alignment around centreY.
    bool MakeAlignedBarRecord(const CGanttBarStyle& barStyle, int referenceHeight, int centreY, int rowId,
                              int barIndex, const DateValue& start, const DateValue& finish,
                              ChartItemHandle linkedItem, ChartBarRecord& bar) const;
    // Sends a bar to the pane and keeps it (and a main bar's rectangle); the pane's answer.
    int SendGanttBar(const ChartBarRecord& bar);
    // One bar: nothing (0) for a negative height, an invalid date or a finish left of the start.
    int AddBar(int height, const DateValue& finish, const CGanttBarStyle& barStyle, int rowId, int barIndex,
               const DateValue& start, int top, ChartItemHandle linkedItem);
    // A bar placed in its row by the style's height code and alignment around centreY.
    int AddAlignedBar(const CGanttBarStyle& barStyle, int referenceHeight, int centreY, int rowId, int barIndex,
                      const DateValue& start, const DateValue& finish, ChartItemHandle linkedItem);
    // The build's callout steps: callouts laid out (on paper moved from the screen's rows to the
    // printed ones) and the lowest grid row a callout reaches (-1 none).
    void PlaceCallouts(bool printing);
    int CalloutMaxRow() const;
    // The row-position table (chart units); the screen's pixels per inch.
    int ComputeRowPositions(bool printing);
    // Entry k of the row-position table; an index outside it is an assertion failure (0).
    int GetRowTop(int k) const;
    // The chart's vertical position at the top of the grid's first visible row.
    void SyncGanttScrollToGrid();
    // After the grid scrolled: the pane over the visible part of the chart column, in step.
    void OnGridScrolled();
    // Non-working time and gridlines (TaskSheetViewGanttBackground.cpp).
    void SetNonWorkingTime();
    void SetGanttGridlines(bool printing);
    // What the timescale lines and the date marks follow: the project's start and finish, the
    // status date and the current date.
    std::array<DateValue, 4> GanttLineDates();
    void AddTimescaleGridlines(const DateValue& from, const DateValue& to, int tier);
    // Dependency lines (TaskSheetViewGanttLinks.cpp).
    void CreateDependencyLines(const std::vector<TaskKey>& keys, const std::vector<ChartItemHandle>& items,
                               const std::vector<std::uint32_t>& colours,
                               const std::unordered_map<int, int>& adjustedLines);
    void ClearDependencyLinks() { m_GanttLinks.clear(); }
    // The line of one link between two shown rows; false when either task has no row.
    bool MakeGanttLink(TaskKey fromKey, TaskKey toKey, int type, ChartItemHandle fromItem, ChartItemHandle toItem,
                       const std::unordered_map<int, int>& adjustedLines, SGanttLink& link) const;
    // Routes the line and sends it to the pane, coloured by the style's rule from its ends' bar colours.
    void SendGanttLink(const SGanttLink& link, std::uint32_t fromColour, std::uint32_t toColour,
                       std::vector<ChartPoint>& points);
    // 0 (no points) when either item is missing, else 1 with the route.
    int RouteDependencyLine(const SGanttLink& link, bool complexMode, std::vector<ChartPoint>& points) const;
    bool HitTestDependencyLine(tvplatform::PointI clientPoint, TaskKey& fromKey, TaskKey& toKey) const;
    // The grid row whose band holds a chart y (binary search in the row table): 1 for any y
    // above the second data row, -1 at or below the end of the last row.
    int RowAtChartY(int y) const;

    // ---- Packed swim-lane rows (TaskSheetPackedRows.cpp) -------------------------------------
    // With `packbars`: every summary is a lane whose subtasks' bars share as few rows as their
    // extents allow; fills the row list, m_RowToGrid (several rows on one line), m_LaneSlots and
    // the lane spans.
    void BuildPackedRows(std::vector<int>& rows);
    // A row's horizontal extent (chart units) from the last measuring, widened by the extra bars
    // of its bar kind.
    void GetBarExtent(int row, int barKind, int& start, int& end) const;
    // Every task's bar measured in the pane (made when missing) into m_BarEndX and
    // m_BarItemLeft: its Finish x (at least Start + 1) and the left edge of its item with the
    // labels.
    void MeasureBarExtents();
    // The text each lane span's head cell needs: height and width, pixels.
    void MeasureLaneHeaders(std::vector<int>& heights, std::vector<int>& widths);
    // The last grid row of each lane span grows until the span holds its head's text; the rows
    // grown go into m_AdjustedLines with their heights before (pixels).
    void FitLaneHeads();
    // The pane, made when missing (isNew then set); false when no window could be made.
    bool EnsureGanttPane(bool& isNew);
    std::vector<int> m_BarEndX, m_BarItemLeft; // the last measuring's extents, per row
    // ---- The Gantt pane and the sheet (TaskSheetViewGanttPane.cpp) --------------------------------
    // After the pane scrolled sideways: the grid takes the focus and redraws the timescale
    // header (row 0 of the chart column).
    void OnGanttPaneScrolled();
    // The pane never keeps the focus: it goes on to the grid.
    void TakeFocusFromGanttPane();
    // One chart item (a callout) becomes the pane's selection; the sheet then has no current row.
    void SelectChartItem(ChartItemHandle item);
    // A row of the working task set becomes the pane's current row.
    void SelectChartRow(int row);
    // Grid and pane scroll until a callout item is in view.
    void EnsureCalloutVisible(ChartItemHandle item);
    // The pane scrolls so that x lies three timescale columns from its left edge.
    void ScrollChartToX(int x);

    // ---- The Gantt pane's window (GanttVandrel*.cpp) -----------------------------------------------
    // The pop-ups of the pane's tooltip: the frame's, or none (the tip then only records).
    ChartToolTipWindowFactory ToolTipWindows() const { return m_frameHooks.toolTipWindows; }
    // How the window shows a context menu of the pane (616, 618, 613) at a point of the pane's
    // client area; none headless.
    std::function<void(int menu, tvplatform::PointI clientPoint)> m_showGanttMenu;

    // ---- Gestures of the Gantt pane ---------------------------------------------------------------
    // What a gesture in the pane does to the sheet (TaskSheetGanttGestures.cpp). x values are
    // chart units; rows are rows of the working task set.
    // A task row clicked in the pane becomes current (the grid follows).
    void SelectGanttRow(int row, int cell, bool ctrl, bool shift);
    // A bar moved: its new start (or finish, scheduled from the finish) becomes the constraint date.
    void SetBarStartFromX(int left, int row, int right);
    // A bar stretched: its new end becomes the duration.
    void SetBarFinishFromX(int right, int row);
    // A progress length becomes the percent complete.
    void SetProgressFromX(int row, int left, int right);
    // A line drawn from one bar to another: the second task gains the first as predecessor.
    void LinkRowsFromGesture(int fromRow, int toRow);
    // A double click in the pane at a client point: rowId >= 0 when it was on a bar.
    void OnGanttDoubleClickAt(int rowId, tvplatform::PointI clientPoint);
    // A gesture's field edit; a refused value shows the field's invalid-value message (the task
    // stays as it was). True when the document took it.
    bool EditGestureField(int row, int field, const std::string& text);
    // Zoom (TaskSheetZoomCommands.cpp): the wheel over the pane with Ctrl; true when handled.
    bool HandleChartMouseWheel(unsigned flags, int delta, ChartPoint point);
    // A line drawn from the bar of `fromRow` that ends on grid row `gridRow` (TaskSheetDrawnTask.cpp):
    // that row becomes a task linked to the first; x1 and x2 are the drawn bar's chart x, or
    // INT_MIN when the gesture gave none. True when a task was made.
    bool CreateTaskFromDrawnBar(int fromRow, int gridRow, int x1, int x2);

    // ---- Zoom, progress marks, undo enabling and callout commands ---------------------------------
    // (TaskSheetZoomCommands.cpp, TaskSheetCalloutCommands.cpp), asked after the editing commands.
    static const CCommandTable<CProjectTaskSheetView>& ZoomCommands();
    static const CCommandTable<CProjectTaskSheetView>& CalloutCommands();
    // A new zoom percent (held to 10-999) into the style, the chart (or, packed, the sheet)
    // rebuilt and the slider in step.
    void ApplyZoom(int zoom);
    // The status bar's slider moved to a position: its zoom when it differs from the style's.
    void OnZoomSlider(int position);
    // The next zoom step above or below the style's; nothing when there is none.
    void OnViewZoomIn();
    void OnViewZoomOut();
    // The Zoom dialog (32786, 32964): a preset, a custom percent or a fit.
    void OnViewZoom();
    // The zoom at which the shown rows' dates fill the pane's width; the style's zoom when no
    // row has dates or they span no time.
    int FitChartZoom() const;
    // The same from the extent (chart units), the units and pixels of one timescale column, the
    // pane's width in pixels and the zoom those were taken at; always within 10-999.
    static int FitZoomForExtent(int minX, int maxX, int unitsPerColumn, int columnPixels, int paneWidth, int zoom);
    // Progress (32909): the progress marks on or off, no undo step.
    void OnViewProgress();
    // The callout current in the pane (0 none).
    ChartItemHandle CurrentChartCallout() const;
    // Linked Callout (33127): a callout linked to the selected tasks.
    void AddLinkedCallout();
    // The chart point of a pane client point.
    ChartPoint PaneClientToChart(ChartPoint point) const;
    // The last right click in the pane (its client coordinates; (0, 0) none), set by the pane's
    // context menu and forgotten by a linked callout placed there.
    tvplatform::PointI m_chartContextPoint{0, 0};

    // ---- Editing: commands, in-place edits, columns, menus ---------------------------------------
    // Sheet editing commands (TaskSheetEditCommands.cpp). Each first ends the grid's edit.
    // The view's editing commands (EditCommands()), asked after the view's own table.
    static const CCommandTable<CProjectTaskSheetView>& EditCommands();
    // Delete (32792): the selected tasks (a single summary asks first, dialog 331), or the
    // selected blank rows; Delete Row (158) runs the same.
    void OnEditDeleteTask();
    // The four insert commands (32807 before, 32808 after, 32809 summary above, 32795 subtask);
    // Alt+Down while a date cell is edited opens the date editor's calendar instead.
    void OnEditInsert(int id);
    // The body of the insert commands (fieldId -1, no text) and of a value typed into an empty
    // row of a grouped sheet: mode 1 before, 2 after, 3 summary above, 4 subtask. The text, when
    // given, becomes the new task's value of the field (with the dates it implies).
    void InsertNewTask(int fieldId, int mode, const std::string* text);
    // Insert Blank Row (32919): the IDs from the first selected row's move up by the number of
    // selected rows (one unless they are a contiguous run), one undo step.
    void OnInsertBlankRow();
    // Indent (true) or Outdent the selected task rows, one undo step; an indented task's
    // collapsed parent is expanded.
    void IndentOutdentSelection(bool indent);
    // Summary Only (32913): every task that is not a summary goes into the hidden list.
    void OnSummaryOnly();
    // Focus (32866): shows only the current summary task's branch, or the whole outline again.
    void OnOutlineFocus();
    // Whether the grid edits a cell of a date field now (the insert keys' date rule).
    bool IsEditingDateCell();

    // In-place editing and grid notifications (TaskSheetInPlaceEdit.cpp). Results are the
    // grid's: -1 refuses (begin) or rejects the text (end), 0 accepts.
    int OnGridBeginLabelEdit(int gridRow, int gridColumn);
    int OnGridEndLabelEdit(int gridRow, int gridColumn, const std::string& text);
    // A value typed into a blank or empty grid row becomes a task with exactly that row's ID.
    int CreateTypedTask(int gridRow, int field, const std::string& text);
    // The message of a refused value of the field, when the records have one (MB_OK).
    void ShowInvalidValueMessage(int field);
    // Selection about to change: a closed drop-down list cell is painted as text again.
    void OnGridSelChanging(int gridRow, int gridColumn);
    // A double click: the chart column's heading opens the timescale, another heading the
    // column definition, the locked cell of a summary row toggles it; the rest would open the
    // Task Information sheet, which comes later.
    void OnGridDblClick(int gridRow, int gridColumn);
    // The view's keys (the grid sends it Delete, and more while the chart has the selection):
    // the chart's first (HandleChartKey); then Delete clears cells, hides full columns or
    // deletes full rows, or says that the selection is mixed.
    void OnKeyDown(unsigned key);
    // What an in-place edit was opened on: the cell, its m_RowID entry and the task it showed
    // (kNoTaskKey for a blank or empty row), so that its text goes to that task or nowhere.
    struct SSheetEdit
    {
        int gridRow = -1;
        int gridColumn = -1;
        int entry = -1;
        TaskKey key = kNoTaskKey;
    };
    std::optional<SSheetEdit> m_openEdit;

    // Column, grouping, link and select commands (TaskSheetColumnCommands.cpp).
    // Insert Column (32953) at a grid column (the focus cell's, or the heading right-clicked; the
    // first fully selected column when there are any): a default column goes in before it and
    // the column definition opens on it; Cancel takes it out again.
    void InsertColumnAt(int gridColumn);
    // Column Definition (32955, a heading's double click) of one column, or from the menu of
    // the fully selected columns when there are several.
    void EditColumnDefinition(int gridColumn, bool fromMenu);
    // Hide Column (32954): the fully selected columns, else the focus cell's and those of the
    // other selected cells; one undo step.
    void OnHideColumn();
    // Grouped (32901, swim-lane charts) and Independent (32902).
    void OnToggleGrouped();
    void OnToggleIndependent();
    // Link (mode 0), Unlink (1), Many to One (2), One to Many (3) over the selected tasks.
    void OnLinkTasks(int mode);
    // Summary Tasks, Tasks, Branch, Subtasks, Level (32772-32774, 32777, 32776).
    void OnSelectTasks(int id);
    // The grid's select-all request (-183): every chart item marked.
    void OnGridSelectAll();
    // A column's width dragged (autoFit false) or fitted by a double click on its border (true),
    // as one undo step; the other fully selected columns follow.
    void OnColumnWidthChanged(bool autoFit, int gridColumn);
    // The widest cell extent of a grid column on the context (the screen's without one); mode
    // bit 0 the heading rows, bit 1 the data rows, 0 the grid's own setting.
    int MeasureColumnWidth(int gridColumn, tvplatform::DeviceContext* dc = nullptr, int mode = 0);

    // Context menus (TaskSheetContextMenu.cpp). What a request at a grid client point (a
    // keyboard request: the focus cell) shows: a menu number of TaskSheetMenus.h (0 none), the
    // cell it is for and the client point it opens at (the cell's bottom-right corner for a
    // keyboard request).
    struct SSheetContextMenu
    {
        int menu = 0;
        GridCellId cell;
        tvplatform::PointI at;
    };
    SSheetContextMenu ChooseContextMenu(bool keyboard, tvplatform::PointI clientPoint);
    // The state of a heading menu's entry for the heading's cell; false when the view has none.
    bool QueryHeaderMenuCommand(int id, const GridCellId& cell, bool& enabled);
    // Runs a heading menu's choice for the heading's cell.
    void RunHeaderMenuCommand(int id, const GridCellId& cell);
    // The editing dialogs the window lends (not owned); without them every one is cancelled.
    void SetEditDialogs(ITaskSheetEditDialogs* dialogs) { m_editDialogs = dialogs; }
    ITaskSheetEditDialogs& EditDialogs() const
    {
        return m_editDialogs ? *m_editDialogs : ITaskSheetEditDialogs::Cancelled();
    }
    ITaskSheetEditDialogs* m_editDialogs = nullptr;

    // ---- Clipboard: renderings, copy, cut and paste (TaskSheetClipboard*.cpp, TaskSheetPaste.cpp) ----
    // What the sheet copies to, pastes from and drags with (the frame's; none by default).
    void SetClipboardServices(STaskSheetClipboardServices services) { m_clipboard = std::move(services); }
    const STaskSheetClipboardServices& ClipboardServices() const { return m_clipboard; }
    tvplatform::IClipboardWriter& ClipboardWriter() const;
    const tvplatform::IClipboardReader& ClipboardReader() const;
    std::vector<CProjectDocument*> OpenProjectDocuments() const;
    // The view's own window (COleDataSourceView).
    tvplatform::WindowHandle GetViewWnd() override { return m_hwnd; }
    // The selected block: its distinct grid rows top to bottom, cut at the first row that shows
    // no task or blank row, and the grid columns of its first row; false when the selection is
    // no rectangle (or empty).
    bool GetClipboardBlock(std::vector<int>& rows, std::vector<int>& columns) const;
    // The block as comma-separated ("Csv") and tab-separated text, RTF and CF_HTML; each
    // appends to the file and answers true, also when it wrote nothing.
    bool RenderCsv(std::string& file) override;
    bool RenderText(std::string& file) override;
    bool RenderRtf(std::string& file) override;
    bool RenderHtml(std::string& file) override;
    bool RenderDelimitedText(std::string& file, char separator);
    // "Task Reference", "Column Reference" (empty), "Task Data" of the fully selected rows,
    // "Cell Data" of the selected cells; false for any other format or nothing to give.
    bool RenderCustomFormat(const ClipboardFormatRequest& format, std::string& file) override;
    // Copy (true) and Cut (false) of the selected cells or fully selected rows.
    void CopyOrCut(bool copy);
    // Paste Before and Paste: tasks from "Task Data", else text into cells.
    void OnEditPaste();
    // Tab-separated lines into the cells from the focus row and a style column on; lines on
    // blank and empty rows become tasks; one undo step.
    void PasteCells(int focusRow, int styleColumn, const std::string& text);
    // "Task Data" pasted before the task of a grid row (a blank or empty row: beside the task row
    // above, an expanded summary's first subtasks); false when nothing was pasted.
    bool PasteTaskDataAt(int focusRow, const std::string& text);
    void OnUpdateEditCopyCut(CCommandUpdate& update);
    void OnUpdateEditPasteBefore(CCommandUpdate& update);
    void OnUpdateEditPasteMain(CCommandUpdate& update);
    // A callout of the Gantt pane is current (no current row): the pane's commands, not the sheet's.
    bool IsCalloutCurrent() const;
    bool IsGridEditing() const;
    // The last copy or cut of this view put cells (not tasks) on the clipboard.
    bool m_bCellsCopied = false;

    // ---- Fill and clear (TaskSheetFill.cpp) ------------------------------------------------------
    // Fill Down (mode 0) and Up (1) of the selected block; blank rows in it become tasks.
    void FillCells(int mode);
    // Resets the selected cells of task rows to a new task's values, one undo step.
    void ClearSelectedCells(const std::vector<int>& rows, const std::vector<int>& columns);
    // The field of a grid column (Blank outside the style's columns).
    int FieldOfGridColumn(int gridColumn) const;
    // The grid row at or above a grid row that shows a task row (0 when none does), and the
    // number of rows without a task from a grid row upward (the row included).
    int AnchorGridRow(int gridRow) const;
    int CountRowsWithoutTaskUpward(int gridRow) const;
    // What a new task made on a blank row below the anchor row starts with: the grouping values
    // of the anchor's parent row (none for the project row).
    void NewTaskGroupValues(int anchorRow, std::vector<std::uint16_t>& fields, std::vector<std::string>& texts) const;
    // Where the first new task of a block goes beside its anchor row: 4 as the first subtask of
    // the project row or of an expanded summary, else 2 after it.
    int FirstNewTaskPosition(int anchorRow);

    // ---- Drag and drop of rows and columns (TaskSheetDragDrop.cpp) --------------------------------
    struct SRowDropOptions
    {
        bool move = false, copy = false, single = false;
    };
    struct SColumnDropOptions
    {
        bool move = false, copy = false;
    };
    // The grid's report that a drag of its fully selected rows (11) or columns (12) starts at a
    // client point; other values are ignored. The drag runs to its end.
    void OnMouseMove(unsigned mode, tvplatform::PointI point);
    // The same report as a message to the grid's owner (a host window of the toolkit): true when
    // it was one and the drag ran.
    bool OnGridDragMessage(unsigned message, tvplatform::WParam wParam, tvplatform::LParam lParam);
    int StartRowDrag(tvplatform::PointI point);
    int StartColumnDrag(tvplatform::PointI point);
    SRowDropOptions GetRowDropOptions(int gridRow);
    SColumnDropOptions GetColumnDropOptions(int gridColumn) const;
    int OnDragEnter(const tvplatform::IClipboardReader& data, unsigned keyState, tvplatform::PointI point) override;
    int OnDragOver(const tvplatform::IClipboardReader& data, unsigned keyState, tvplatform::PointI point) override;
    void OnDragLeave() override {}
    // The drop (OnDropEx); the effect performed.
    int OnDrop(const tvplatform::IClipboardReader& data, int dropDefault, int dropList, tvplatform::PointI point) override;
    // The marker bar above a grid row (while rows are dragged) or left of a grid column (while
    // columns are); (-1, -1) removes it.
    void ShowDropMarker(int gridRow, int gridColumn);
    // The right button's drop menu: the command chosen (32956 Move Before, 32957 Copy Before,
    // 32958), 0 for none.
    int TrackDropMenu(bool moveEnabled, bool copyEnabled, bool thirdEnabled, tvplatform::PointI point);
    // The full drag-over answer's pieces, and the two drops.
    int DropRows(int dropDefault, tvplatform::PointI point);
    int DropColumns(int dropDefault, tvplatform::PointI point);
    int DropTaskData(const tvplatform::IClipboardReader& data, int dropDefault, tvplatform::PointI point);
    // The fully selected rows as working-set rows (blank and empty rows dropped).
    std::vector<int> DraggedRows() const;
    bool m_bRightDrag = false;          // the drag entered with the right button
    bool m_bCrossSubproject = false;    // a dragged task has subtasks of another subproject
    int m_nMarkerRow = -1;
    int m_nMarkerColumn = -1;
    // The marker's bars in grid client pixels, empty when none; the window paints them.
    tvplatform::RectI m_markerRowBar, m_markerColumnBar;
    // After a marker change: the window shows the grid again (none without a window).
    std::function<void()> m_markerChanged;

    // ---- Members ------------------------------------------------------------------------------------
    std::unique_ptr<CGanttVandrel> m_ganttPane;
    tvplatform::WindowHandle m_externalPaneWindow = 0;
    std::vector<int> m_RowPositions;       // row tops of the last build, chart units
    std::vector<int> m_ScreenRowPositions; // the screen layout's copy
    std::vector<int> m_PrintRowPositions;  // the printed layout's, while printing
    int m_nDefaultRowHeight = 0;           // chart units
    int m_nCalloutMaxRow = -1;
    std::unordered_map<int, int> m_AdjustedLines; // grid row → its height before raising (chart units)
    // Dependency lines: critical ones at the head, the others at the tail; sent tail first.
    std::deque<SGanttLink> m_GanttLinks;
    // The main bar of each row as sent (routes start and end on them), by row.
    std::vector<std::optional<ChartRect>> m_MainBarRects;
    // Every bar the chart holds, as sent, so that an update can replace one row's bars.
    std::vector<ChartBarRecord> m_GanttBars;
    // The last build's room above and below each line's bar line, and the margins of the extra
    // bar rows by bar kind (chart units); the row height of each text category (pixels).
    std::vector<int> m_GanttLineAbove, m_GanttLineBelow;
    int m_GanttExtraAbove[3] = {}, m_GanttExtraBelow[3] = {};
    std::unordered_map<int, int> m_GanttCategoryHeights;
    int m_GanttSampleHeight = 0; // the least row height of the last build (pixels)
    std::array<DateValue, 4> m_GanttLineDates{}; // what the gridlines were made for
    std::vector<std::uint32_t> m_GanttRowColours; // the main bar colour of each row, by row
    std::vector<char> m_GanttRowCritical;         // whether each row's task was critical when placed
    // The rectangle each shown row's item was placed at, by row (chart units).
    std::vector<ChartRect> m_GanttItemRects;
    // The item of each shown row, by row (0 none); the records' row data is shared by the views.
    std::vector<ChartItemHandle> m_GanttRowItems;
    // The task and the bar kind of each shown row when its item was made, by row (kNoTaskKey none):
    // what a structure edit compares the new rows with.
    std::vector<TaskKey> m_GanttRowKeys;
    std::vector<char> m_GanttRowKinds;
    // Microseconds of the last chart build's phases: row heights, items and measuring, bars,
    // regions, links, gridlines.
    std::int64_t m_ganttPhaseMicros[6] = {};
    // Timescale state of the last chart build: the mapping, the column width in pixels, the
    // label margin, the header text height, the earliest and latest shown Start and the origin
    // of tier 1's relative labels.
    CGanttDateGeometry m_ganttGeometry;
    int m_nColumnWidth = 0;
    int m_nLabelMargin = 6;
    int m_nHeaderTextHeight = 8;
    DateValue m_EarliestStart = DateValue::Empty();
    DateValue m_LatestStart = DateValue::Empty();
    DateValue m_Tier1Origin = DateValue::Invalid();
    int m_nPrintChartLeft = 0; // left edge of the printed chart's extent
    int m_cfTaskData = 0, m_cfTaskReference = 0, m_cfMPDB = 0, m_cfColumnReference = 0, m_cfCellData = 0;
    int m_clipboardFlags[5] = {3, 3, 3, 3, 0}; // CSV, text, RTF, HTML, DIB
    bool m_bPreviewing = false;
    bool m_bEditing = false;
    int m_nHeaderColumns = 0;
    int m_nMinLevel = -1;
    int m_nMaxLevel = -1;
    int m_printState = 0;
    CMyGridCtrl* m_pGrid = nullptr;
    CGanttVandrel* m_pGanttPane = nullptr; // the chart pane of a Gantt view (m_ganttPane)
    tvplatform::ImageList m_ImageList;
    std::vector<int> m_RowID;
    std::vector<int> m_RowToGrid;
    std::vector<int> m_LaneSlots;
    std::vector<int> m_SpanRows, m_SpanLevels, m_SpanFirstRows, m_SpanLengths;
    bool m_bLaneLevelOffset = false;
    int m_nTaskRowCount = 0;
    int m_nCurrentRow = -1;
    int m_nCurrentField = -1;
    // The pending deferred rebuild of this view (hints 17 and 31): task key and value.
    int m_nPendingKey = -1;
    int m_nPendingValue = -1;
    // Plain member read by the chart drawing that comes with the Gantt pane.
    bool m_bHideSummaryBars = false;
    // Diagnostics of the last rebuild: row building, row sizing and the rest, in microseconds.
    std::int64_t m_lastBuildMicros = 0, m_lastSizeMicros = 0, m_lastRestMicros = 0;
    // Whether the last hint with changed tasks was taken in place (diagnostics and tests).
    bool m_lastUpdateInPlace = false;

private:
    static const CCommandTable<CProjectTaskSheetView>& Commands();
    // Copy, cut, paste, fill and clear (TaskSheetClipboard.cpp).
    static const CCommandTable<CProjectTaskSheetView>& ClipboardCommands();
    static tvplatform::LResult Procedure(tvplatform::WindowHandle hwnd, unsigned message, tvplatform::WParam wParam,
                                         tvplatform::LParam lParam);
    void ConfigureGrid();
    void MeasureDefaultCell();
    void RestoreCurrentCell(CProjectUpdateHint* hint);
    void RememberCurrentTask();

    // ---- Update hints: the view's table and its entries -------------------------------------------
    static const CUpdateHintTable<CProjectTaskSheetView>& HintTable();
    CTaskSheetViewStyle& HintStyle() const;
    bool ShowsGantt() const;
    // The style's working set built again (rows from its filter, sort and grouping).
    void RebuildWorkingSet();
    // Rows and sheet rebuilt completely (full update, pasted tasks).
    void HintRebuildAll(CProjectUpdateHint* hint);
    void HintRebuildView(CProjectUpdateHint* hint);
    void HintCommitEdit(CProjectUpdateHint* hint);
    void HintTaskChanged(CProjectUpdateHint* hint);
    void HintRecalculate(CProjectUpdateHint* hint);
    // Rows rebuilt, then the sheet (changed, inserted, moved and copied rows).
    void HintRowsChanged(CProjectUpdateHint* hint);
    void HintRollupFieldChanged(CProjectUpdateHint* hint);
    void HintStyleChanged(CProjectUpdateHint* hint);
    // The sheet rebuilt over the same rows (box, line and timescale formats).
    void HintRebuildSheet(CProjectUpdateHint* hint);
    // Box formats: a bar-styles step updates the chart's bars where they are, any other
    // rebuilds the sheet.
    void HintBoxFormatChanged(CProjectUpdateHint* hint);
    void HintRegroup(CProjectUpdateHint* hint);
    void HintResourcesChanged(CProjectUpdateHint* hint);
    void HintColumnsChanged(CProjectUpdateHint* hint);
    void HintProjectRowChanged(CProjectUpdateHint* hint);
    void HintQueryItemCount(CProjectUpdateHint* hint);
    void HintKeepGroupRows(CProjectUpdateHint* hint);
    void HintQueryCurrentTask(CProjectUpdateHint* hint);
    void HintSelectTask(CProjectUpdateHint* hint);
    void HintExpandTask(CProjectUpdateHint* hint);
    void HintNextTask(CProjectUpdateHint* hint);
    void HintPreviousTask(CProjectUpdateHint* hint);
    void HintIndependentGrouping(CProjectUpdateHint* hint);
    void HintSelectCells(CProjectUpdateHint* hint);
    void HintQuerySelectedRows(CProjectUpdateHint* hint);
    void HintQueryDisplayOrder(CProjectUpdateHint* hint);
    void HintQueryTaskBoxStyle(CProjectUpdateHint* hint);
    void HintQueryColumns(CProjectUpdateHint* hint);
    void HintEndEdit(CProjectUpdateHint* hint);

    void OnDeferredRebuild();
    void PostDeferredRebuild(int key, int value);
    void ExpandAncestors(int row);
    int TaskKeyOfRow(int row) const;
    // The grid row of an m_RowID index entry.
    int ShownGridRowOfRow(int row) const;
    void FocusCell(int gridRow, int gridColumn);
    void OnClick(int gridRow, int gridColumn);
    int OnQueryCursor(int gridRow, int gridColumn);
    void BuildImageList();
    // Registers the clipboard formats the sheet offers and reads.
    void RegisterClipboardFormats();

    CProjectDocument& m_document;
    tvplatform::WindowHandle m_hwnd = 0;
    STaskSheetFrameHooks m_frameHooks;
    ITaskSheetDialogs* m_dialogs = nullptr;
    std::unique_ptr<CMyGridCtrl> m_ownGrid;
    STaskSheetClipboardServices m_clipboard;
};
