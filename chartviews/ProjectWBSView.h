#pragma once

#include "chartviews/OleDataSourceView.h"
#include "chartviews/ZEZadoView.h"
#include "styles/ItemStyle.h"
#include "viewstyles/WBSFormatWatch.h"

#include <string>
#include <vector>

class CProjectUpdateHint;
class CWBSViewStyle;
namespace tvplatform {
struct NotifyHeader;
}

// The document's view of the project as a WBS chart: it builds the chart from the current WBS
// view style (PopulateChart), answers every update hint of the document, follows the chart's
// selection into the panes, and turns clicks and keys into selection, expansion and in-place
// edits. It registers with the document while it lives. As a clipboard source it renders the
// selected tasks as comma-separated values, plain text and "Task Data".
class CProjectWBSView : public CZEZadoView, public COleDataSourceView
{
public:
    CProjectWBSView(CProjectDocument& document, tvplatform::WindowHandle chart, IChartViewWindow& window);
    ~CProjectWBSView() override;

    // The document's current view style when it is a WBS style; otherwise the assertion line
    // and null (every handler then does nothing).
    CWBSViewStyle* GetWBSStyle();
    CBaseViewStyle* GetViewStyle() override;
    void SetDisplayMode(int mode, bool force) override;
    void RecalculateChart(unsigned flags, ChartItemHandle item) override;
    void ApplyStyleToChart() override;

    void OnInitialUpdate() { PopulateChart(nullptr); }
    void PopulateChart(CProjectUpdateHint* hint);
    // The hint's entry of the view's table (the chart views' shared entries and its own);
    // codes it has none for write the assertion line.
    void OnUpdate(CView* sender, int hint, CProjectUpdateHint* hintObject) override;
    // A notification to the chart's parent: the chart's selection (id 59648).
    void OnNotify(const tvplatform::NotifyHeader& header, tvplatform::LParam record);

    // ---- Shared operations ----------------------------------------------------------------------
    void SelectHintTask(CProjectUpdateHint* hint);
    void MarkTasks(const std::vector<std::uint64_t>& keys);
    void UpdateCurrentFieldText();
    void EditFieldOfCurrentItem(int field);
    void SetEditCell(int cell);
    void SaveOutlineState();
    // Hint 28: 1 collapse, 2 expand, 3 toggle.
    void SetTaskExpanded(TaskKey key, int action);
    const std::string& GetCurrentFieldText() const { return m_currentFieldText; }
    // The box count of a rebuild's answer to hint 23 and friends, for the status pane.
    int GetMarksChanged() const { return m_marksChanged; }
    ChartItemHandle GetPressedItem() const { return m_pressedItem; }
    // The next override text is written from the boxes the view watches, not from every box.
    bool KnowsBoxFormats();

    // ---- Mouse and keys (client pixels; keys as kMouseShift/kMouseControl) ---------------------
    bool SelectAtPoint(bool toggle, ChartPoint point);
    void OnLeftButtonDown(ChartPoint point, unsigned keys) override;
    void OnLeftButtonUp(ChartPoint point) override;
    void OnLeftDoubleClick(ChartPoint point, unsigned keys) override;
    // A press inside the current box may start a drag of the selected tasks (right button: the
    // drop decides what happens).
    void OnRightButtonDown(ChartPoint point);
    void OnRightButtonUp();
    void OnMouseMove(ChartPoint point);
    // The context menu at a client point: a right click on a callout's link line remembers the
    // callout and the linked task for Delete Link. Answers whether it did; the item hit comes
    // back through subject.
    bool RememberContextCalloutLink(ChartPoint point, ChartItemHandle* subject = nullptr);
    // The cursor index of a point on a box's bounds: 0 inside, -1 outside; in tree layout 2 on
    // the top or bottom edge, 1 on the left or right, 4 on the top-left or bottom-right corner,
    // 3 on the other two; in network layout 7 on any edge or corner.
    int GetEdgeCursorIndex(const ChartRect& bounds, ChartPoint point) const;
    // The drag of the selected tasks with their subtrees to another view or program ("Task
    // Reference" and "Task Data"); the drop effect, 0 when nothing was dragged.
    int StartTaskDrag(ChartPoint point);
    // A line drawn out of the current box with the mouse: its direction inserts a task. The
    // insert position (InsertTaskInDirection), 0 for a line shorter than 5 pixels both ways.
    int TrackInsertGesture(ChartPoint point);
    // 1 left, 2 right, 3 up, 4 down: the insert position (1 before, 2 after, 3 a summary above,
    // 4 a subtask) that the chart's orientation and the current box's list mode give; 0 when
    // the gesture cannot insert there (the beep sounds).
    int InsertTaskInDirection(int direction);
    // The outline relation of a screen direction (1 left, 2 right, 3 up, 4 down) for an
    // orientation (0 top-down, 1 bottom-up, 2 left-right, 3 right-left) and list mode: 1 the
    // previous sibling or before, 2 the next sibling or after, 3 the parent or a summary above,
    // 4 the first child or a subtask.
    static int OutlineRelation(int orient, bool listMode, int direction);
    // True when the key was used (F2, Enter, Tab).
    bool OnKeyDown(unsigned key, unsigned keys) override;
    bool OnChar(unsigned character, unsigned keys) override;
    // The context menu asked for at a client point, or from the keyboard (the current box is the
    // subject): the menu's number (0: none) and where it opens (client pixels). A menu over the
    // background keeps its point for Add Callout.
    int ChooseContextMenu(bool keyboard, ChartPoint point, ChartPoint& at);
    // The cursor at a client point (a cursor number; 0 leaves it to the chart). Over an
    // indicator its hover runs (the status bar names the link or the notes) and the hand shows.
    int CursorAt(ChartPoint point);
    // The view became (in)active: the context page and panes follow.
    void OnActivateView(bool active);

    // Copy and Cut: the selected tasks with their subtrees on the clipboard (Cut is not offered
    // yet: it answers false). False when nothing was put there.
    bool CopyOrCut(bool copy);
    bool OnEditCopy() { return CopyOrCut(true); }
    // A current item that is no callout; in a linked document nothing marked.
    bool CanCopy() const;
    // The full-list indexes of the selected tasks, sorted, without the project summary.
    std::vector<int> SelectedTaskIndexes() const;

    // ---- Arrangement and alignment (ProjectWBSViewArrange.cpp) ----------------------------------
    // The common palign, calign, conalign and arrangement of the selected summary boxes (the
    // marked ones, or the current one): -2 when no summary box is selected, -1 when they differ
    // (conalign 2). Worked out again only after the marks changed.
    void UpdateSelectionSummary();
    int GetCommonPalign() const { return m_commonPalign; }
    int GetCommonCalign() const { return m_commonCalign; }
    int GetCommonConalign() const { return m_commonConalign; }
    int GetCommonArrangement() const { return m_commonArrangement; }
    // The selected summaries take the subtask arrangement of the command (32921-32925).
    void OnArrange(int id);
    // The selected summaries' boxes take the alignment over their subtasks (32926-32929).
    void OnSummaryAlign(int id);
    // The selected summaries' connectors are aligned, or no longer when all of them are.
    void OnAlignConnectors();
    // The marked boxes are aligned with the current one.
    void OnAlignSet();
    // The selected boxes go back to the style's spacing, drop and stem.
    void OnResetAlignment();
    // Align Boxes' rule: a current box, and a marked box other than it.
    bool CanAlignSet() const;

    // ---- The chart's marks (ProjectWBSViewMarks.cpp) ----------------------------------------------
    // Progress marks, the four indicators, the WBS codes beside the names and the project
    // summary box, each switched on or off.
    void OnViewProgress();
    void OnToggleIndicator(int id);
    void OnViewCodes();
    void OnViewRoot();

    // ---- Outline commands (ProjectWBSViewOutline.cpp) ---------------------------------------------
    // The marked summaries (or the current one) collapsed or expanded; every box shown; the
    // current box's branch shown alone, or the whole tree again.
    void OnOutlineCollapse();
    void OnOutlineExpand();
    void OnOutlineExpandAll();
    void OnOutlineFocus();

    // The WBS chart's own commands, then those of every chart view.
    bool OnCommand(int id) override;
    bool OnUpdateCommand(CCommandUpdate& update) override;

    // ---- Clipboard source ---------------------------------------------------------------------
    tvplatform::WindowHandle GetViewWnd() override { return m_chart.GetSafeHwnd(); }
    // The chart's picture is not offered: nothing to draw.
    void DrawForClipboard(tvplatform::DeviceContext&) override {}
    // "Csv": ID, outline level and name of the selected tasks with their subtrees.
    bool RenderCsv(std::string& file) override;
    // The same tasks as outline text.
    bool RenderText(std::string& file) override;
    // "Task Reference" succeeds empty; "Task Data" writes the tasks' fields; others fail.
    bool RenderCustomFormat(const ClipboardFormatRequest& format, std::string& file) override;

protected:
    CBoxViewStyle* GetBoxViewStyle() override;
    void RebuildChart(CProjectUpdateHint* hint) override { PopulateChart(hint); }
    void SaveChartState() override { SaveOutlineState(); }
    // The override text from the boxes that may carry formats of their own.
    void KeepBoxFormats() override;
    // The owner paint pass: outline symbols and the current box's frames.
    void PaintViewMarks(tvplatform::DeviceContext& dc, const ChartRect& clip) override;

private:
    // ---- Update hints: the view's own entries ---------------------------------------------------
    static const CUpdateHintTable<CProjectWBSView>& HintTable();
    CWBSViewStyle& HintStyle();
    void HintRebuildView(CProjectUpdateHint* hint);
    // A hint naming the tasks it changed updates their boxes alone when only texts or dates
    // changed, and builds the chart again when outline levels changed; false for any other hint.
    bool UpdateChangedBoxes(CProjectUpdateHint* hint);
    void HintTaskChanged(CProjectUpdateHint* hint);
    // A hint whose record names an outline change with every other change (tasks inserted,
    // removed, moved) updates the items of the tasks it touched: boxes made, removed or put
    // under their new parents, the texts of the named tasks and of the parents that gained or
    // lost a box (and, where the boxes show IDs, outline numbers, codes or links, of the rows
    // that moved); then the boxes are measured and the tree laid out again. False for any
    // other hint, or a chart that must be built again (callouts, a grouping): the caller then
    // builds it.
    bool UpdateStructure(CProjectUpdateHint* hint);
    // Inserted or removed tasks: the items follow, or the chart is built again.
    void HintStructureChanged(CProjectUpdateHint* hint);
    // Rebuilt, then the hint's task selected (inserted, moved, copied, pasted tasks...).
    void HintPopulateAndSelect(CProjectUpdateHint* hint);
    void HintRowsChanged(CProjectUpdateHint* hint);
    void HintRollupFieldChanged(CProjectUpdateHint* hint);
    void HintStyleChanged(CProjectUpdateHint* hint);
    void HintBoxFormatChanged(CProjectUpdateHint* hint);
    void HintResourcesChanged(CProjectUpdateHint* hint);
    void HintProjectRowChanged(CProjectUpdateHint* hint);
    void HintQueryItemCount(CProjectUpdateHint* hint);
    void HintQueryCurrentTask(CProjectUpdateHint* hint);
    void HintSelectTask(CProjectUpdateHint* hint);
    void HintExpandTask(CProjectUpdateHint* hint);

    static const CCommandTable<CProjectWBSView>& Commands();
    static std::vector<CCommandTable<CProjectWBSView>::Entry> ArrangeCommands();
    static std::vector<CCommandTable<CProjectWBSView>::Entry> MarksCommands();
    static std::vector<CCommandTable<CProjectWBSView>::Entry> OutlineCommands();
    // The marked items whose summary state is one of the two, in display order.
    std::vector<ChartItemHandle> MarkedSummariesInState(int state, int otherState) const;
    // The style sent to the chart again and the texts of the boxes of a kind (0 summary, 1 task,
    // 2 all) refreshed, then measured and laid out.
    void ReapplyStyleAndTexts(int which);
    // The boxes of one alignment change take their values; the action records the tasks'
    // formats before and after, with the current task first so that Undo selects it again.
    struct SAlignChange;
    // The selected summaries' boxes changed one by one as one step with the label; false when
    // no summary is selected (nothing recorded).
    template <class Change>
    bool ChangeSelectedSummaries(const char* label, Change&& change);
    void ApplyAlignChanges(CWBSViewStyle& style, const std::vector<SAlignChange>& changes, const char* label,
                           ChartItemHandle anchor);
    static void ClearIndicator(CProjectWBSView& view, CCommandUpdate& update);
    void DrawOutlineSymbols(tvplatform::DeviceContext& dc, const ChartRect& clip, int position);
    void DrawCurrentItemFrame(tvplatform::DeviceContext& dc);
    // Every item change and a rebuild forget the state that names old items.
    void ForgetItems();
    // The box's text, progress formats and border refreshed (with its ancestors when asked);
    // the format watch follows them.
    void RefreshBox(CWBSViewStyle& style, ChartItemHandle item, bool withAncestors);
    void UpdateWBSRibbonControls(CWBSViewStyle& style);
    bool HandleIndicator(int row, int kind, bool click);
    // The rebuild's callouts: their items made and placed.
    void PlaceCallouts(CWBSViewStyle& style);
    // A press that may start a drag is over: its point forgotten, the capture released.
    void EndPress();

    ChartItemHandle m_pressedItem = 0;
    ChartItemHandle m_hotItem = 0;
    ChartPoint m_pressPoint{-1, -1};
    bool m_rightButton = false;
    // The rows of a running drag.
    std::vector<int> m_draggedRows;
    CItemStyle m_currentLayout;
    // The selection's summary values for the update handlers (UpdateSelectionSummary).
    int m_commonPalign = -2;
    int m_commonCalign = -2;
    int m_commonConalign = -1;
    int m_commonArrangement = -2;
    std::string m_currentFieldText;
    bool m_active = false;
    // The boxes that may differ from what the style gives them, and the chart's count of
    // format changes when the view last looked: another count means someone else set formats.
    CWBSFormatWatch m_formatWatch;
    std::int64_t m_formatsSeen = -1;
    // Every row has its box (none filtered out or hidden): the rows' order is the chart's walk.
    bool m_everyRowBoxed = false;
};
