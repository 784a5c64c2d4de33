#pragma once

#include "chartviews/ChartEditContext.h"
#include "chartviews/ChartToolTip.h"
#include "document/UpdateHintTable.h"
#include "document/CommandReceiver.h"
#include "document/CommandTable.h"
#include "document/View.h"
#include "values/TaskKey.h"
#include "viewstyles/ZEZadoCtrl.h"

#include <string>
#include <vector>

class CAnnotation;
class CBaseViewStyle;
class CChangedTasks;
class CBoxViewStyle;
class CCellStyle;
class CCommandUpdate;
class CProjectUpdateHint;
class CProjectDocument;
class IChartViewWindow;

// What the two chart views of a document share: a chart window they talk to through the chart
// protocol, the zoom commands, conversions between pixels and chart units, the current item and
// the marked items, in-place editing of a box's cell, indicator hit-tests and Go To. The view is
// free of the toolkit: its window (IChartViewWindow) shows it, runs its timers and dialogs, and
// hands it input, notifications and the editors' ends.
class CZEZadoView : public CView, public ICommandReceiver
{
public:
    static constexpr int kClickToEditTimer = 514;
    static constexpr unsigned kEditorId = 12345;

    CZEZadoView(CProjectDocument& document, tvplatform::WindowHandle chart, IChartViewWindow& window);
    ~CZEZadoView() override;
    CZEZadoView(const CZEZadoView&) = delete;
    CZEZadoView& operator=(const CZEZadoView&) = delete;

    // ---- Slots of the derived views ------------------------------------------------------------
    virtual CProjectDocument& GetProjectDocument() const { return m_document; }
    virtual void SetHotItem(ChartItemHandle /*item*/, int /*part*/) {}
    // The box under a client point (callouts count as none) becomes the hot item.
    virtual void UpdateHotItem(ChartPoint point);
    virtual bool HasBackgroundGrid() const { return false; }
    virtual void RelayoutChart(const CZEZadoCtrl& chart, ChartItemHandle anchor);
    // After a relayout: the callouts' link lines removed and every callout placed again.
    void RepositionCalloutsAfterLayout(const CZEZadoCtrl& chart);
    // "No minimum" for the callouts' placement.
    static constexpr int kNoMinimum = static_cast<int>(0x80000000u);
    // Only the normal display (mode 0) is shown for now; the style keeps its value.
    virtual void SetDisplayMode(int mode, bool force) = 0;
    virtual void RecalculateChart(unsigned flags, ChartItemHandle item) = 0;
    virtual CBaseViewStyle* GetViewStyle() = 0;
    // Sends the current style's box formats to the chart again (after new callout items).
    virtual void ApplyStyleToChart() {}

    const CZEZadoCtrl& Chart() const { return m_chart; }
    IChartViewWindow& Window() const { return m_window; }

    // ---- Hit tests and conversions ------------------------------------------------------------
    // The box under a client point (0 none) with the cell under it (-1 none) and, when asked,
    // the link under it.
    ChartItemHandle HitTest(ChartPoint point, int& cell, ChartItemHandle* link = nullptr);
    // Sizes between client pixels and twips at the control's zoom and the screen's resolution.
    void PixelsToChartUnits(int& cx, int& cy) const;
    void ChartUnitsToPixels(int& cx, int& cy) const;

    // ---- Selection ----------------------------------------------------------------------------
    ChartItemHandle GetCurrentItem() const { return m_currentItem; }
    int GetCurrentCell() const { return m_currentCell; }
    void ClearMarkedItems();
    // The task keys of the marked boxes in display order, or of the current box when none is
    // marked; callouts and items without a row give none.
    void GetSelectedTaskKeys(std::vector<TaskKey>& keys) const;
    // The rows of the marked items (the current one when none is marked) in display order,
    // without callouts and without items below an item already taken; whether any was taken.
    bool GetSelectedTasks(std::vector<int>& rows) const;
    bool IsBelowAnyTask(ChartItemHandle item, const std::vector<int>& rows) const;
    // GetSelectedTaskKeys, the keys of the summary boxes among them also in the second list.
    void GetSelectedTaskKeysAndSummaries(std::vector<TaskKey>& keys, std::vector<TaskKey>& summaries) const;
    // 0 next in display order, 1 previous.
    void SelectAdjacentItem(int direction);
    // The document's "next task" hint: the item after the current one in display order (the
    // root too), selected; nothing without a current item.
    void SelectNextDisplayedItem();
    // 0 no summary, 1 expanded, 2 collapsed, 3 expanded with a hidden child.
    int GetSummaryItemState(ChartItemHandle item) const;
    // The chart's branch of the item expanded, collapsed, or shown alone (no item: every box
    // again), under the wait cursor; the chart's answer.
    tvplatform::LResult ExpandItem(ChartItemHandle item);
    tvplatform::LResult CollapseItem(ChartItemHandle item);
    tvplatform::LResult FocusItem(ChartItemHandle item);
    // The Tasks and Notes panes follow the chart: mode -1 or an expansion (1 collapsed, 2
    // expanded) rebuilds the Tasks pane from the outline state the view saved, another mode
    // selects the item's task there; the Notes pane shows the current box's task.
    void SyncItemExpandState(ChartItemHandle item, int mode);
    ChartItemHandle ItemOfRow(int row) const;
    // The row an item shows; -1 for none or a callout.
    int RowOfItem(ChartItemHandle item) const;
    // The hint's record of changed tasks when an update of their boxes alone may do: present,
    // not everything, no rows or outline changed, and no links where the chart draws them; null
    // otherwise. A chart without task links only shows the link texts, and the hint names every
    // task whose links changed.
    static const CChangedTasks* BoxesOnlyChange(const CProjectUpdateHint* hint, bool chartDrawsLinks = true);
    // The boxes of the changed tasks take their present texts through `refresh`; true when each
    // of them measures as before, so that no box moves and the chart is only drawn again; false
    // when the chart must be measured and laid out again.
    template <class Refresh>
    bool RefreshChangedBoxes(const CChangedTasks& changed, Refresh&& refresh)
    {
        const std::vector<ChartItemHandle> items = ItemsOfTasks(changed);
        for (ChartItemHandle item : items)
            refresh(item);
        return BoxesMeasureAsBefore(items);
    }

    // ---- Commands ---------------------------------------------------------------------------
    // The view's commands and their update handlers; false when the view has none for the id.
    bool OnCommand(int id) override;
    bool OnUpdateCommand(CCommandUpdate& update) override;
    // The control, the style's zoom type and level and the slider take a zoom.
    void ApplyZoom(int mode, int percent);
    void ZoomIn();
    void ZoomOut();
    void ZoomFromSlider(int position);
    void OnZoomDialog();
    // The first displayed box that Go To's text names (task ID, else WBS code); 0 for none.
    ChartItemHandle FindGotoItem(const std::string& text) const;
    // Selects that box, or beeps.
    void GoTo(const std::string& text);

    // ---- Indicators ---------------------------------------------------------------------------
    // The squares of a box's indicators, right to left from the anchor's right edge: kinds 4
    // completed, 3 constraint, 2 notes, 1 hyperlink; none below 40 %.
    struct SIndicator
    {
        int kind = 0;
        int icon = 0;   // 403 completed, 404 hyperlink, 405 must constraint, 406 other, 407 notes
        ChartRect rect; // client pixels
    };
    void GetItemIndicators(ChartItemHandle item, std::vector<SIndicator>& out) const;
    // The row of the task whose icon is under the point, with its kind; -1 for none.
    int HitTestIndicator(ChartPoint point, int& kind) const;

    // ---- Input of the view's window (client pixels; keys as kMouseShift/kMouseControl) --------
    virtual void OnLeftButtonDown(ChartPoint /*point*/, unsigned /*keys*/) {}
    virtual void OnLeftButtonUp(ChartPoint /*point*/) {}
    virtual void OnLeftDoubleClick(ChartPoint /*point*/, unsigned /*keys*/) {}
    // Each true when the view used the key or character; what it leaves goes to the chart.
    virtual bool OnKeyDown(unsigned /*key*/, unsigned /*keys*/) { return false; }
    virtual bool OnChar(unsigned /*character*/, unsigned /*keys*/) { return false; }
    // A clicked item becomes current. With toggle (never for a callout, nor while a callout is
    // current) the current item is marked first when nothing is marked, and the clicked one's
    // mark is inverted and redrawn; without it the marks go unless the item is marked. True
    // when a mark was inverted.
    bool SelectClickedItem(ChartItemHandle item, bool toggle);

    // ---- In-place editing ---------------------------------------------------------------------
    bool IsEditing() const { return m_edit.IsOpen(); }
    const SChartEditContext& EditContext() const { return m_edit; }
    // After a left click that made or kept an item current: a second click on the same cell
    // starts timer 514; any other click is remembered.
    void CheckClickToEdit(ChartPoint point);
    // A double click stops the click-to-edit timer.
    void CancelClickToEdit();
    virtual void OnTimer(int id);
    // Opens the editor on the current item's current cell; firstChar 0 none, 8 empties.
    bool EditCurrentCell(unsigned firstChar);
    bool BeginCellEdit(int row, int field, int subId, unsigned firstChar, ChartRect cellRect,
                       const CCellStyle& cell);
    // Commits an open editor.
    void EndInPlaceEdit();
    // The editor's end: key 27 (Escape) writes nothing.
    void OnEndLabelEdit(const std::string& text, unsigned key);
    // The editor font's height in pixels: the cell's points at the control's zoom.
    int EditorFontPixels(int points) const;

    // ---- Callouts (ZEZadoViewCallouts.cpp) ------------------------------------------------------
    // Opens the text editor of the callout an item shows (firstChar as OnChar gives it, 0 the
    // callout's text); false for no item, no callout or a picture.
    bool EditCallout(ChartItemHandle item, unsigned firstChar);
    // The left button went down on a callout at a client point: its upper half moves it, its
    // edges resize it, its lower half draws a link to a task box; each an undoable change.
    void TrackCallout(ChartItemHandle item, ChartPoint point);
    // A callout action's update hint (value -2 to -6): the callout items follow and the callout
    // (or, after a removal, the nearest box) is selected; false for any other hint.
    bool ApplyCalloutHint(CProjectUpdateHint* hint, int minX, int minY);
    // How the point lies on a callout: 2 top or bottom edge, 1 left or right, 4 top-left or
    // bottom-right corner, 3 the other two, 9 the lower half, 7 the upper half, -1 outside.
    int GetBoxResizeKind(ChartItemHandle item, ChartPoint point) const;
    // The cursor index of a box's edge or corner (1-8, as HitTestRectEdge numbers them): 2 top
    // or bottom, 1 left or right, 4 top-left or bottom-right, 3 the other two; -1 for any other.
    static int EdgeCursorIndex(int edge);
    // A callout linked to the selected tasks: above the current box, or in the middle of the
    // window when the current item is no box.
    void AddLinkedCallout();

    // ---- Update hints (ZEZadoViewHints.cpp) -----------------------------------------------------
    // Whether the box under the last mouse press still names the same box after a hint: after
    // the queries and the navigation codes it does, after every other code it is forgotten.
    static bool KeepsClickedItem(int code);

    // ---- Tooltip ------------------------------------------------------------------------------
    CChartToolTip& ToolTip() { return m_toolTip; }
    // Every message of the chart window passes here first (window-message form: keys, presses,
    // moves, and the tip's timer).
    void RelayToolTipEvent(unsigned message, tvplatform::WParam wParam, tvplatform::LParam lParam);
    // The tip's text request at the pointer: an indicator's tip or a box's; false for none.
    bool OnToolTipNeedText(CChartToolTip& tip);
    // A tip about an item that is no longer current goes: hidden, its tool index -1.
    void ForgetToolTip();

    // ---- Owner paint pass -----------------------------------------------------------------------
    // Draws the view's marks over the chart's picture (client pixels, clipped to clip): the
    // indicator icons, then the derived view's marks, then a running tracker's band.
    void PaintOverChart(tvplatform::DeviceContext& dc, const ChartRect& clip);
    // The icons of every displayed box meeting the clip rectangle.
    void DrawIndicators(tvplatform::DeviceContext& dc, const ChartRect& clip);
    // The displayed boxes that may draw into a client rectangle grown by reach pixels, in
    // display order, as the chart's paint index finds them (callouts left out): every box whose
    // bounds meet the rectangle is among them.
    void DisplayedItemsNear(const ChartRect& client, int reach, std::vector<ChartItemHandle>& out) const;

    std::vector<ChartItemHandle> ItemsOfTasks(const CChangedTasks& changed) const;
    bool BoxesMeasureAsBefore(const std::vector<ChartItemHandle>& items) const;

protected:
    // ---- Update hints (ZEZadoViewHints.cpp) -----------------------------------------------------
    // The entries both chart views handle alike; each view's table starts from them and adds
    // its own.
    static const CUpdateHintTable<CZEZadoView>& SharedHintTable();
    // The current view style when it is this view's kind of box style; null otherwise.
    virtual CBoxViewStyle* GetBoxViewStyle() = 0;
    // The chart built again from the current style and working set (the hint may be null).
    virtual void RebuildChart(CProjectUpdateHint* hint) = 0;
    // Remembers the collapsed and current boxes (or lanes) that a rebuild restores.
    virtual void SaveChartState() = 0;
    // Writes the boxes' own formats into the style's override text before the data changes.
    virtual void KeepBoxFormats();
    // The commands of every chart view, the callout commands among them.
    static const CCommandTable<CZEZadoView>& Commands();
    static std::vector<CCommandTable<CZEZadoView>::Entry> CalloutCommands();
    // The current item when it is a callout, else 0; and that callout of the style.
    ChartItemHandle CurrentCallout() const;
    const CAnnotation* CurrentCalloutOf(const CBaseViewStyle* style) const;
    // The middle of the window in chart units.
    ChartPoint ClientCentreInChart() const;

    // The derived view's own marks of the paint pass (current box, outline symbols).
    virtual void PaintViewMarks(tvplatform::DeviceContext& /*dc*/, const ChartRect& /*clip*/) {}

    // The view forgets the item (a rebuild, a delete): the edit context and the timer with it.
    void ForgetTransientState();
    // The end of a callout's text editor: written to the callout when the item still shows it.
    void EndCalloutEdit(const SChartEditContext& context, const std::string& text);
    // A client point in chart units.
    ChartPoint ClientToChart(ChartPoint point) const;

private:
    // The shared hint entries. The style ones (commit, regroup, independent grouping) need a
    // style of the view's kind, which the view's OnUpdate has checked.
    void HintCommitEdit(CProjectUpdateHint* hint);
    void HintRegroup(CProjectUpdateHint* hint);
    void HintIndependentGrouping(CProjectUpdateHint* hint);
    void HintNextTask(CProjectUpdateHint* hint);
    void HintPreviousTask(CProjectUpdateHint* hint);
    void HintEndEdit(CProjectUpdateHint* hint);
    void HintQuerySelectedRows(CProjectUpdateHint* hint);
    void HintQueryDisplayOrder(CProjectUpdateHint* hint);
    void HintQueryTaskBoxStyle(CProjectUpdateHint* hint);

protected:

    CProjectDocument& m_document;
    IChartViewWindow& m_window;
    CZEZadoCtrl m_chart;

    int m_printPreview = 0;
    ChartItemHandle m_currentItem = 0;
    int m_currentCell = -1;
    ChartItemHandle m_previousItem = 0;
    int m_previousCell = -1;
    SChartEditContext m_edit;
    ChartPoint m_contextPoint{};
    bool m_clickTimer = false;   // timer 514 runs
    int m_marksChanged = 0;      // set whenever the marks change
    CChartToolTip m_toolTip;
};
