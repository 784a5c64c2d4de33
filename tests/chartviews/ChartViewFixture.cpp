/*
 * Builds the pair of windows the chart view tests run in and routes the chart's notifications to
 * the view under test. The constructor makes the parent and chart windows, MakeView fills the
 * document and creates the view on the chart window, and the parent's procedure reaches that view
 * through a file-wide pointer. That pointer must follow m_wbsView: it is set after the view is
 * built but before OnInitialUpdate, and cleared before the view is destroyed. The two Expect
 * methods obtain one state in two ways and compare the results.
 */
#include "ChartViewFixture.h"

#include "document/ProjectUpdateHint.h"
#include "viewstyles/WBSOutlineState.h"
#include "viewstyles/WBSViewStyle.h"

#include <tuple>

#include "vandrel/ChartProtocol.h"

namespace {

CProjectWBSView* g_view = nullptr;

tvplatform::LResult HostProcedure(tvplatform::WindowHandle, unsigned message, tvplatform::WParam,
                                  tvplatform::LParam lParam)
{
    if (message == tvplatform::kMsgNotify && lParam && g_view) {
        const auto& header = *reinterpret_cast<const tvplatform::NotifyHeader*>(lParam);
        if (header.id == CZEZadoView::kEditorId)
            return 0;  // the scripted editors' reports are sent by the tests themselves
        g_view->OnNotify(header, lParam);
    }
    return 0;
}

} // namespace

ChartViewTest::ChartViewTest()
{
    m_ui = tvplatform::ScriptedUiServices(); // what the document's set-up recorded is forgotten
    VandrelEntry();
    tvplatform::RegisterWindowClass({"ChartViewTestHost", 0, HostProcedure});
    m_parent = tvplatform::CreateWindowOfClass("ChartViewTestHost", 0, 0);
    m_ui.mainWindow = m_parent;
    m_window.editors = &m_editors;
    m_chartWindow = tvplatform::CreateWindowOfClass(kChartWindowClass, m_parent, 59648, 800, 600);
}

ChartViewTest::~ChartViewTest()
{
    // The pointer is cleared first and the view goes before its window, so notifications sent
    // during the teardown are dropped by the host procedure.
    g_view = nullptr;
    m_wbsView.reset();
    tvplatform::DestroyWindowHandle(m_chartWindow);
    tvplatform::DestroyWindowHandle(m_parent);
}

void ChartViewTest::MakeView(const std::vector<int>& levels)
{
    MakeOutline(levels);
    CViewManager& views = Doc().GetViewManager();
    views.EnsureViewOfEachKind(0);
    // The current view is chosen by name, so the index found for kind 0 is turned into a name
    // first.
    views.SetCurrentViewName(views.GetViewAt(views.FindFirstViewOfKind(0))->m_name);
    m_wbsView = std::make_unique<CProjectWBSView>(Doc(), m_chartWindow, m_window);
    g_view = m_wbsView.get();
    m_wbsView->OnInitialUpdate();
}

void ChartViewTest::RemakeView()
{
    g_view = nullptr;
    m_wbsView.reset();
    m_wbsView = std::make_unique<CProjectWBSView>(Doc(), m_chartWindow, m_window);
    g_view = m_wbsView.get();
    m_wbsView->OnInitialUpdate();
}

void ChartViewTest::ExpectKeptFormatsAsWalked()
{
    Doc().UpdateAllViews(nullptr, HINT_COMMIT_EDIT);
    // Both results are read through GetOverrides, so the first is copied before the rebuild
    // replaces it.
    const std::string kept = Style().GetOverrides();
    ASSERT_TRUE(Style().RebuildOverrideBlob(Chart(), Doc()));
    EXPECT_EQ(kept, Style().GetOverrides());
}

void ChartViewTest::ExpectOutlineStateAsWalked()
{
    CWBSViewStyle& style = Style();
    const ChartItemHandle current = Chart().GetNextItem(9, 0);
    auto kept = [&](bool byRows) {
        SaveChartOutlineState(current, Chart(), style, Doc(), byRows);
        const CGroupSpec& spec = style.GetEffectiveGroupSpec(&Doc());
        // Both runs save into the style's group spec, so the tuple copies the values before the
        // second run overwrites them.
        return std::make_tuple(spec.GetCollapsedKeys(), spec.GetHiddenKeys(), spec.GetCurrentKey(),
                               spec.GetSecondKey(), spec.GetFocusKey(), spec.GetSequence());
    };
    const auto walked = kept(false);
    EXPECT_EQ(kept(true), walked);
}

ChartItemHandle ChartViewTest::ItemOfKey(TaskKey key)
{
    return m_wbsView->ItemOfRow(Records().FindRowOfTaskKey(key));
}

ChartPoint ChartViewTest::CentreOf(ChartItemHandle item)
{
    ChartRect rect;
    EXPECT_TRUE(Chart().GetItemRect(-1, item, rect));
    return ChartPoint{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
}

void ChartViewTest::Click(ChartPoint point)
{
    m_wbsView->OnLeftButtonDown(point, 0);
    m_wbsView->OnLeftButtonUp(point);
}
