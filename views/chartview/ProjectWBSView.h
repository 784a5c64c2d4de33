#pragma once

#include "styles/ItemStyle.h"
#include "views/chartview/ZEZadoView.h"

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
// edits. It registers with the document while it lives.
class CProjectWBSView : public CZEZadoView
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

    // ---- Mouse and keys (client pixels; keys as kMouseShift/kMouseControl) ---------------------
    bool SelectAtPoint(bool toggle, ChartPoint point);
    void OnLeftButtonDown(ChartPoint point, unsigned keys);
    void OnLeftButtonUp(ChartPoint point);
    void OnLeftDoubleClick(ChartPoint point, unsigned keys);
    void OnRightButtonDown(ChartPoint point);
    void OnMouseMove(ChartPoint point);
    // The context menu at a client point: a right click on a callout's link line remembers the
    // callout and the linked task for Delete Link.
    void RememberContextCalloutLink(ChartPoint point);
    // True when the key was used (F2, Enter, Tab).
    bool OnKeyDown(unsigned key, unsigned keys);
    bool OnChar(unsigned character, unsigned keys);
    // The view became (in)active: the context page and panes follow.
    void OnActivateView(bool active);

    // Copy: the selected tasks with their subtrees as CSV, text and task data to the copy
    // target; false when nothing was copied.
    bool OnEditCopy();
    // The full-list indexes of the selected tasks, sorted, without the project summary.
    std::vector<int> SelectedTaskIndexes() const;

    bool OnCommand(int id) override;
    bool OnUpdateCommand(CCommandUpdate& update) override;

private:
    // Every item change and a rebuild forget the state that names old items.
    void ForgetItems();
    void UpdateWBSRibbonControls(CWBSViewStyle& style);
    bool HandleIndicator(int row, int kind, bool click);
    // The rebuild's callouts: their items made and placed.
    void PlaceCallouts(CWBSViewStyle& style);
    // A move with the left button down on a callout hands it to the callout tracker.
    void MoveCalloutFromPress(ChartPoint point);

    ChartItemHandle m_pressedItem = 0;
    ChartItemHandle m_hotItem = 0;
    ChartPoint m_pressPoint{-1, -1};
    CItemStyle m_currentLayout;
    std::string m_currentFieldText;
    bool m_active = false;
};
