/*
 * Sets up the document and windows for network view tests and builds the view on them. The host
 * window's procedure passes the chart's notifications on through g_view, which is cleared here
 * before a view is destroyed or replaced. SelectView comes before CreateView, since the view fills
 * itself from the current style in OnInitialUpdate. Cell, AllCells and ShownKeys read the outcome
 * back from the style's layout records.
 */
#include "NetworkViewFixture.h"

#include "vandrel/ChartProtocol.h"
#include "viewstyles/NetworkLayoutRecords.h"

#include <algorithm>

namespace {

CProjectNetworkView* g_view = nullptr;

tvplatform::LResult HostProcedure(tvplatform::WindowHandle, unsigned message, tvplatform::WParam,
                                  tvplatform::LParam lParam)
{
    // The notification's header is passed by address in lParam, so 0 is skipped, as is anything
    // that arrives while no view is set.
    if (message == tvplatform::kMsgNotify && lParam && g_view)
        g_view->OnNotify(*reinterpret_cast<const tvplatform::NotifyHeader*>(lParam), lParam);
    return 0;
}

} // namespace

NetworkViewTest::NetworkViewTest()
{
    // The document made by the base measured nothing: one with the test's drawing layer.
    m_projectDrawing = &m_drawing;
    NewDocument();
    m_ui = tvplatform::ScriptedUiServices(); // what the document's set-up recorded is forgotten
    VandrelEntry();
    tvplatform::RegisterWindowClass({"NetworkViewTestHost", 0, HostProcedure});
    m_parent = tvplatform::CreateWindowOfClass("NetworkViewTestHost", 0, 0);
    m_ui.mainWindow = m_parent;
    m_chartWindow = tvplatform::CreateWindowOfClass(kChartWindowClass, m_parent, 59648, 800, 600);
}

NetworkViewTest::~NetworkViewTest()
{
    // Cleared first, so that nothing sent during the teardown reaches a view that is being
    // destroyed; the windows outlast the view.
    g_view = nullptr;
    m_view.reset();
    tvplatform::DestroyWindowHandle(m_chartWindow);
    tvplatform::DestroyWindowHandle(m_parent);
}

void NetworkViewTest::MakeView(const std::vector<int>& levels, int viewKind, bool grouping)
{
    MakeOutline(levels);
    SelectView(viewKind, grouping);
    CreateView();
}

void NetworkViewTest::SelectView(int viewKind, bool grouping)
{
    CViewManager& views = Doc().GetViewManager();
    views.EnsureViewOfEachKind(0);
    CBaseViewStyle* style = views.GetViewAt(views.FindFirstViewOfKind(viewKind));
    views.SetCurrentViewName(style->m_name);
    // The cast is unchecked, so viewKind has to be a kind whose style is a CNetworkViewStyle.
    static_cast<CNetworkViewStyle*>(style)->m_groupStyle.m_show = grouping;
}

void NetworkViewTest::CreateView()
{
    CreateView(m_window);
}

void NetworkViewTest::CreateView(IChartViewWindow& window)
{
    g_view = nullptr;
    m_view = std::make_unique<CProjectNetworkView>(Doc(), m_chartWindow, window);
    // Set before OnInitialUpdate, so that notifications sent while the chart is filled already
    // reach the view.
    g_view = m_view.get();
    m_view->OnInitialUpdate();
}

void NetworkViewTest::DestroyView()
{
    g_view = nullptr;
    m_view.reset();
}

TaskKey NetworkViewTest::CurrentKey()
{
    const int row = View().RowOfItem(View().GetCurrentItem());
    return row >= 0 ? Records().GetRowTaskKey(row) : kNoTaskKey;
}

std::vector<TaskKey> NetworkViewTest::ShownKeys()
{
    std::vector<TaskKey> keys;
    for (const auto& record : Style().m_positions) {
        int row = 0, column = 0;
        // A record for which GetRecordCell finds no cell is left out, so hidden tasks don't count
        // as shown.
        if (record->uid != 0 && GetRecordCell(*record, Style(), row, column, Doc()))
            keys.push_back(record->uid);
    }
    std::sort(keys.begin(), keys.end());
    return keys;
}

void NetworkViewTest::MakeChains(int viewKind)
{
    MakeOutline({1, 1, 1, 1, 1, 1});
    Link(1, 2);
    Link(2, 3);
    Link(3, 4);
    Link(5, 6);
    SelectView(viewKind, false);
    CreateView();
}

std::vector<std::pair<int, int>> NetworkViewTest::AllCells()
{
    std::vector<std::pair<int, int>> cells;
    for (TaskKey key = 1; key <= 6; ++key)
        cells.push_back(Cell(key));
    return cells;
}

std::pair<int, int> NetworkViewTest::Cell(TaskKey key)
{
    for (const auto& record : Style().m_positions)
        if (record->uid == key)
            return {record->row, record->column};
    return {-9, -9};
}
