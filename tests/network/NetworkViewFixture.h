#pragma once

#include "../chartviews/ChartViewFixture.h"
#include "graphics/GraphicsDrawingServices.h"
#include "network/ProjectNetworkView.h"
#include "viewstyles/NetworkViewStyle.h"

#include <memory>
#include <vector>

// A project document whose current view is a network chart (or a Kanban board), its chart
// window under a parent that hands the chart's notifications to the view, scripted
// user-interface services and a drawing layer of the test's own that measures the line labels.
class NetworkViewTest : public DocumentTest
{
protected:
    NetworkViewTest();
    ~NetworkViewTest() override;

    // The outline (levels after the project summary) as tasks, a view of the kind (1 network,
    // 5 Kanban) made current and populated. Grouping off unless asked for.
    void MakeView(const std::vector<int>& levels, int viewKind = 1, bool grouping = false);
    // The first view of the kind becomes current; then the view is made and populated.
    void SelectView(int viewKind, bool grouping);
    void CreateView();
    void CreateView(IChartViewWindow& window);
    // The view goes as its window closes; the chart window stays.
    void DestroyView();
    // Six tasks under the project summary, T1→T2→T3→T4 and T5→T6, shown in a view of the kind.
    void MakeChains(int viewKind = 1);
    // The cells of the six tasks' records, T1 first.
    std::vector<std::pair<int, int>> AllCells();
    // Links by task keys (finish-to-start).
    void Link(TaskKey predecessor, TaskKey successor) { Records().AddLink(predecessor, successor, 1, 0); }
    CProjectNetworkView& View() { return *m_view; }
    CNetworkViewStyle& Style() { return *m_view->GetNetworkStyle(); }
    const CZEZadoCtrl& Chart() { return m_view->Chart(); }
    ChartItemHandle ItemOfKey(TaskKey key) { return m_view->ItemOfRow(Records().FindRowOfTaskKey(key)); }
    TaskKey CurrentKey();
    // The keys of the task boxes the chart shows (placed by the layout; the project summary
    // aside), in key order.
    std::vector<TaskKey> ShownKeys();
    // (row, column) of the task's layout record; (-9, -9) without one.
    std::pair<int, int> Cell(TaskKey key);
    void Broadcast(int code, CProjectUpdateHint* hint = nullptr) { Doc().UpdateAllViews(nullptr, code, hint); }
    CCommandUpdate Query(int id)
    {
        CCommandUpdate update(id);
        View().OnUpdateCommand(update);
        return update;
    }

    // The scripted user-interface services the document was given (and the process uses).
    tvplatform::ScriptedUiServices& m_ui = ProjectRecordsTest::m_ui;
    tvplatform::GraphicsDrawingServices m_drawing;
    ScriptedChartWindow m_window;
    tvplatform::WindowHandle m_parent = 0;
    tvplatform::WindowHandle m_chartWindow = 0;
    std::unique_ptr<CProjectNetworkView> m_view;
};
