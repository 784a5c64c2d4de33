#pragma once

#include "chartviews/ZEZadoView.h"
#include "netlayout/NetworkGeometryMemo.h"
#include "netlayout/NetworkLayoutMemo.h"
#include "styles/ItemStyle.h"
#include "viewstyles/NetworkFormatWatch.h"

#include <cstdint>
#include <string>
#include <unordered_set>
#include <vector>

class CNetworkViewStyle;
class CProjectUpdateHint;
namespace tvplatform {
class DeviceContext;
struct NotifyHeader;
} // namespace tvplatform

// The document's view of the project as a network chart or, when the current style is a
// Kanban board, as a board of cards. It never keeps the style: every operation looks up the
// document's current view style, and a style of another class leaves the chart empty and the
// commands disabled. The chart is rebuilt, laid out again or redrawn as each update hint asks;
// the chart's selection follows into the panes.
class CProjectNetworkView : public CZEZadoView
{
public:
    static constexpr int kHotBox = 0;
    static constexpr int kHotGroupHeader = 16;

    CProjectNetworkView(CProjectDocument& document, tvplatform::WindowHandle chart, IChartViewWindow& window);
    ~CProjectNetworkView() override;

    // The current view style when it is a network or Kanban style; null otherwise (never a
    // cast of another class).
    CNetworkViewStyle* GetNetworkStyle() const;
    CBaseViewStyle* GetViewStyle() override;
    bool IsKanban() const;

    // ---- Slots of the chart view base ----------------------------------------------------------
    void SetHotItem(ChartItemHandle item, int part) override;
    void UpdateHotItem(ChartPoint point) override;
    bool HasBackgroundGrid() const override;
    // Sizes rows, columns and channels on a measuring context, then relays out the chart.
    void RelayoutChart(const CZEZadoCtrl& chart, ChartItemHandle anchor) override;
    void RelayoutChart(const CZEZadoCtrl& chart, ChartItemHandle anchor, tvplatform::DeviceContext* dc,
                       bool clearPageValues);
    void SetDisplayMode(int mode, bool force) override;
    void RecalculateChart(unsigned flags, ChartItemHandle item) override;

    // The isotropic mapping that measures in chart units on a screen of the context's
    // resolution: window extent units × 4096 / pixels per inch on a 4096 × 4096 viewport.
    static void PrepareMeasuringContext(tvplatform::DeviceContext& dc, int unitsPerInch);

    // ---- Rebuild and hints ---------------------------------------------------------------------
    void OnInitialUpdate() { RebuildChart(nullptr); }
    void RebuildChart(CProjectUpdateHint* hint) override;
    // The hint's entry of the view's table (the chart views' shared entries and its own);
    // codes it has none for write the assertion line.
    void OnUpdate(CView* sender, int hint, CProjectUpdateHint* hintObject) override;
    // A notification to the chart's parent: the chart's selection (id 59648).
    void OnNotify(const tvplatform::NotifyHeader& header, tvplatform::LParam record);
    void OnActivateView(bool active);

    // Runs the layout pass that uses the stored positions, then the background grid.
    void LayoutBoxes();
    // Runs the layout pass of most changes, then the background grid.
    void PositionAllBoxes();
    // Collapses (1), expands (2) or toggles (3) the lane with the id and positions the boxes;
    // false for an unknown id or kind, or while grouping is not shown.
    bool SetGroupCollapse(int groupId, int kind);
    void SaveGroupState();
    void RestoreGroupState();
    void SelectFromHint(CProjectUpdateHint* hint);
    void MarkTasks(const std::vector<std::uint64_t>& keys);
    // The edit cell of the current box: the cell showing the field (-1: the one last edited),
    // else the Name cell.
    void SelectEditCell(int field);
    void SetEditCell(int cell);
    // The ribbon's arrangement, columns per band and spacing controls follow the style.
    void SyncNetworkRibbon();

    // ---- Input (NetworkViewInput.cpp; client pixels) -----------------------------------------------
    // A press selects the box, or the lane whose header it hits (a press on the header's button
    // opens or closes the lane); Ctrl adds the box to the marked ones or takes it out.
    void OnLeftButtonDown(ChartPoint point, unsigned keys) override;
    // A second click on the current box's edit cell opens its editor after the double-click time.
    void OnLeftButtonUp(ChartPoint point) override;
    void OnLeftDoubleClick(ChartPoint point, unsigned keys) override;
    // F2 opens the editor on the edit cell (a lane's on its header), Tab and Shift+Tab step
    // through the cells, Enter edits a callout; false for a key the view leaves to the chart.
    bool OnKeyDown(unsigned key, unsigned keys) override;
    // A character opens the editor on the edit cell with it; false when it does not.
    bool OnChar(unsigned character, unsigned keys) override;

    // ---- Painting over the chart (client pixels) -----------------------------------------------
    // The group buttons, the hot frame or hot group header and the current box's frame.
    void PaintOverChart(tvplatform::DeviceContext& dc, const ChartRect& clip);
    void DrawHotFrame(tvplatform::DeviceContext& dc, const ChartRect& clip);

    // ---- Commands --------------------------------------------------------------------------------
    // The network chart's and the board's own commands, then those of every chart view.
    bool OnCommand(int id) override;
    bool OnUpdateCommand(CCommandUpdate& update) override;
    // Trace: on for the selected boxes' tasks, or off.
    void ToggleTrace();
    // Trace Options: the Trace dialog, then the trace on with its settings or, after Show All
    // Tasks, off.
    void TraceOptions();
    // The status panes: "LOCKED" and "TRACE", empty in print preview or when not set.
    std::string GetLockIndicatorText() const;
    std::string GetTraceIndicatorText() const;

    // The client point of the last right click on the chart, (-1, -1) when none; the row and
    // column commands use it up.
    ChartPoint GetGridPoint() const { return m_gridPoint; }
    void SetGridPoint(ChartPoint point) { m_gridPoint = point; }
    ChartItemHandle GetClickedItem() const { return m_clickedItem; }
    void SetClickedItem(ChartItemHandle item) { m_clickedItem = item; }
    // A box, or for a group header (part 16) the group's index plus 1.
    ChartItemHandle GetHotItem() const { return m_hotItem; }
    int GetHotPart() const { return m_hotPart; }
    int GetEditCell() const { return m_editCell; }
    const std::string& GetEditText() const { return m_editText; }
    bool IsRebuilding() const { return m_rebuilding; }
    // Whether any box has a cell of the layout (is shown).
    bool HasPlacedBox() const;
    // The hidden swim-lane groups remembered by SaveGroupState.
    const std::unordered_set<int>& HiddenGroupKeys() const { return m_hiddenGroupKeys; }

protected:
    CBoxViewStyle* GetBoxViewStyle() override;
    void SaveChartState() override { SaveGroupState(); }
    // The per-task formats written from the watched boxes alone where the board's watch knows
    // them (with the edit layout check on, compared with a walk over every box), else from
    // every box.
    void KeepBoxFormats() override;

private:
    static const CCommandTable<CProjectNetworkView>& Commands();
    // LayoutNetwork (with the stored positions) or PositionBoxes, then the background grid.
    void RunLayoutPass(bool storedPositions);
    // LayoutBoxes after a field or link edit of the keys' tasks: only the lanes the edit reached
    // are placed again where the last whole pass allows it. False when no box took another cell
    // or critical flag, the lanes kept their names and no link changed: the layout and the
    // background grid stand.
    bool LayoutBoxesAfterEdit(const std::vector<TaskKey>& keys, bool lanesRenamed, bool linksChanged);
    // LayoutBoxes on a Kanban board after an insert, its undo, an indent or an outdent that
    // changed the keys' tasks: only the lanes the edit reached are placed again, then the
    // background grid is built. False when the board must be laid out whole (LayoutBoxes).
    bool LayoutCardsAfterStructureEdit(const std::vector<TaskKey>& keys);
    void ForgetItems();
    // The chart laid out again after the trace changed, the current box in sight.
    void ShowTraceChange();
    // The group whose item the current box is (its row has no box of its own); -1 none.
    int GroupIndexOfItem(ChartItemHandle item) const;
    void InvalidateAll();
    void RedrawHot(ChartItemHandle item, int part);
    void AfterLayoutChange(bool background);
    void ApplyInsertAnchors(CProjectUpdateHint* hint);
    void RebuildForResourceGrouping(CNetworkViewStyle& style, CProjectUpdateHint* hint);
    bool ApplyTraceAfterRebuild(CProjectUpdateHint* hint);

    // ---- Update hints: the view's own entries (ProjectNetworkViewHints.cpp) -------------------
    static const CUpdateHintTable<CProjectNetworkView>& HintTable();
    CNetworkViewStyle& HintStyle() const;
    void HintRebuild(CProjectUpdateHint* hint);
    // A hint naming the tasks it changed (texts, dates or links, not the outline or rows) updates
    // their boxes alone when the chart places no box by a field (no bands, groups by fields or
    // trace; the board finds its bands again in its layout pass): the chart is only drawn again
    // when no box changed its size, no link changed and the changed tasks keep what the layout
    // read (never on the board), else the changed boxes alone are measured and the chart is laid
    // out and routed again. False otherwise.
    bool UpdateChangedBoxes(CProjectUpdateHint* hint);
    // A hint of tasks inserted, removed or moved in the outline that names every task changed
    // besides (the document's insert, its undo, indent and outdent) updates the chart or the
    // board item by item when no box is placed by fields or links (no lanes by fields, bands
    // outside the board, trace or callouts): the new boxes are made and the removed ones taken out, the rows' items take
    // their new rows, the lanes of the outline are made again with the state the view kept, the
    // named boxes, the parents that changed and the texts that follow the outline are refreshed
    // and measured alone, then the network is laid out and routed again. False otherwise, and when the items cannot follow (a working set): the
    // caller then builds the chart again.
    bool UpdateStructure(CProjectUpdateHint* hint);
    // A field edit that changed the outline (levels or summary flags): the chart follows it item
    // by item where it can, else it is built again. False for a hint of no outline change.
    bool FollowOutlineChange(CProjectUpdateHint* hint);
    void OnTaskChanged(CProjectUpdateHint* hint);
    void HintRecalculate(CProjectUpdateHint* hint);
    void HintRowsChanged(CProjectUpdateHint* hint);
    void HintRollupFieldChanged(CProjectUpdateHint* hint);
    void HintTaskInserted(CProjectUpdateHint* hint);
    // Moved tasks and changed network positions: the hint's task stays current.
    void HintTasksMoved(CProjectUpdateHint* hint);
    void HintTasksCopied(CProjectUpdateHint* hint);
    void HintStyleChanged(CProjectUpdateHint* hint);
    void HintBoxFormatChanged(CProjectUpdateHint* hint);
    void HintLineFormatChanged(CProjectUpdateHint* hint);
    void HintBoxPositionChanged(CProjectUpdateHint* hint);
    void HintTasksPasted(CProjectUpdateHint* hint);
    void HintTimescaleChanged(CProjectUpdateHint* hint);
    void HintTimebandsChanged(CProjectUpdateHint* hint);
    void HintResourcesChanged(CProjectUpdateHint* hint);
    void HintProjectRowChanged(CProjectUpdateHint* hint);
    void HintKeepGroupRows(CProjectUpdateHint* hint);
    void HintSelectTask(CProjectUpdateHint* hint);
    void HintExpandTask(CProjectUpdateHint* hint);
    void HintQueryItemCount(CProjectUpdateHint* hint);
    void HintQueryCurrentTask(CProjectUpdateHint* hint);
    void SelectItemAndEnsureVisible(ChartItemHandle item);
    // After the chart changed: the current item (else the first) selected and in sight, its
    // layout read, and the ribbon, the task panes and the window brought up to it.
    void ShowCurrentItem();
    void UpdateTaskPanes();
    // A press on a lane header: true when its button opened or closed the lane.
    bool OnGroupHeaderClick(ChartPoint point);
    // The box under the point becomes current (toggled into the marks with toggle) and the
    // cell under it the edit cell; false when no box is there.
    bool ClickSelect(bool toggle, ChartPoint point);
    // The editor on the Name of the lane's summary task, over the lane's header.
    bool EditGroupName(int groupIndex);

    int m_editCell = -1;
    std::string m_editText;
    bool m_firstCell = true;
    CItemStyle m_currentLayout;
    ChartItemHandle m_hotItem = 0;
    int m_hotPart = 0;
    bool m_rebuilding = false;
    bool m_active = false;
    bool m_selectionShown = false;
    int m_rebuildDepth = 0;
    ChartItemHandle m_clickedItem = 0;
    ChartPoint m_gridPoint{-1, -1};
    std::unordered_set<int> m_hiddenGroupKeys;
    SNetworkLayoutMemo m_layoutMemo; // what the last whole layout pass decided and read
    SNetworkGeometryMemo m_geometryMemo; // what the last geometry pass read of the chart and sent
    // The board's boxes that may carry formats of their own, and the chart's count of format
    // changes at the end of the last hint: a change between two hints, or one a hint made
    // without naming its boxes, makes the watch forget.
    CNetworkFormatWatch m_formatWatch;
    std::int64_t m_formatsSeen = -1;
    bool m_formatsFollowed = false; // the hint being handled named every box it refreshed or made
};
