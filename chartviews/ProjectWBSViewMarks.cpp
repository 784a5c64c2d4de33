// The WBS view's commands that switch marks of the chart on and off: progress marks, the
// indicators, the WBS codes beside the names and the project summary box.
#include "chartviews/ProjectWBSView.h"

#include "chartviews/ChartViewWindow.h"
#include "document/CommandUpdate.h"
#include "document/ProjectDocument.h"
#include "platform/CommandIds.h"
#include "platform/Window.h"
#include "styles/ChartStyleTransfer.h"
#include "viewstyles/WBSViewStyle.h"

namespace {

// The style flag an indicator command switches; null for another command.
bool* IndicatorFlag(CWBSViewStyle& style, int id)
{
    switch (id) {
    case ID_VIEW_HYPERLINK_SYMBOLS: return &style.m_hyperlinkSymbols;
    case ID_VIEW_NOTE_SYMBOLS: return &style.m_indicateNotes;
    case ID_VIEW_CONSTRAINT_SYMBOLS: return &style.m_indicateConstraint;
    case ID_VIEW_COMPLETE_SYMBOLS: return &style.m_indicateCompleted;
    default: return nullptr;
    }
}

} // namespace

void CProjectWBSView::OnViewProgress()
{
    CWBSViewStyle* style = GetWBSStyle();
    if (!style)
        return;
    style->m_progress = !style->m_progress;
    style->m_changed = 1;
    m_document.SetModifiedFlag(true);
    m_chart.Send(CCM_SETPROGRESSMARKS, style->m_progress ? 1 : 0);
    m_window.SyncFromChart();
}

void CProjectWBSView::OnToggleIndicator(int id)
{
    CWBSViewStyle* style = GetWBSStyle();
    bool* flag = style ? IndicatorFlag(*style, id) : nullptr;
    if (!flag)
        return;
    *flag = !*flag;
    style->m_changed = 1;
    // The marks are drawn over the chart's picture when it is painted.
    tvplatform::InvalidateWindow(m_chart.GetSafeHwnd());
}

void CProjectWBSView::OnViewCodes()
{
    CWBSViewStyle* style = GetWBSStyle();
    if (!style)
        return;
    style->m_codedNames = !style->m_codedNames;
    style->m_changed = 1;
    style->RebuildFontsAndFieldSets();
    ReapplyStyleAndTexts(2);
}

void CProjectWBSView::ReapplyStyleAndTexts(int which)
{
    CWBSViewStyle* style = GetWBSStyle();
    if (!style)
        return;
    style->ApplyToChart(m_chart, &m_document, false);
    style->RefreshItemTexts(m_chart, m_document, which);
    // Every box may take another size: the watch no longer knows which differ from the style.
    m_formatWatch.Forget();
    RecalculateChart(CCU_RELAYOUT | CCU_MEASUREALLDC, 0);
    if (m_currentItem) {
        m_marksChanged = 1;
        ReadItemStyleFromItem(m_currentItem, m_chart.GetSafeHwnd(), m_currentLayout);
        EditFieldOfCurrentItem(-1);
    }
}

void CProjectWBSView::OnViewRoot()
{
    CWBSViewStyle* style = GetWBSStyle();
    if (!style)
        return;
    const bool show = !style->GetShowProjectSummary();
    style->SetShowProjectSummary(show);
    style->m_changed = 1;
    m_document.SetModifiedFlag(true);
    m_chart.Send(CCM_SETSHOWROOT, show ? 1 : 0);
    RelayoutChart(m_chart, 0);
    KeepBoxFormats();
    SaveOutlineState();
    // The Tasks pane shows the project summary task as the chart does.
    m_window.RebuildTaskPane();
}

std::vector<CCommandTable<CProjectWBSView>::Entry> CProjectWBSView::MarksCommands()
{
    using V = CProjectWBSView;
    using T = CCommandTable<V>;
    static constexpr auto style = [](V& v) {
        return dynamic_cast<CWBSViewStyle*>(v.m_document.GetCurrentViewStyle());
    };
    static constexpr T::UpdateHandler indicator = [](V& v, CCommandUpdate& update) {
        CWBSViewStyle* s = style(v);
        const bool* flag = s ? IndicatorFlag(*s, update.m_id) : nullptr;
        update.Enable(flag != nullptr);
        update.SetCheck(flag && *flag);
    };
    return {
        {ID_VIEW_PROGRESS,
         [](V& v, CCommandUpdate& update) {
             update.Enable();
             update.SetCheck(v.m_chart.Send(CCM_GETPROGRESSMARKS) != 0);
         },
         T::Call<&V::OnViewProgress>},
        {ID_VIEW_HYPERLINK_SYMBOLS, indicator, T::CallWithId<&V::OnToggleIndicator>},
        {ID_VIEW_NOTE_SYMBOLS, ID_VIEW_COMPLETE_SYMBOLS, indicator, T::CallWithId<&V::OnToggleIndicator>},
        {ID_VIEW_OUTLINE_SYMBOLS,
         [](V& v, CCommandUpdate& update) {
             update.Enable(style(v) != nullptr);
             update.SetCheck(style(v) && style(v)->m_codedNames);
         },
         T::Call<&V::OnViewCodes>},
        {ID_VIEW_ROOT,
         [](V& v, CCommandUpdate& update) {
             update.Enable(style(v) != nullptr);
             update.SetCheck(v.m_chart.Send(CCM_GETSHOWROOT) != 0);
         },
         T::Call<&V::OnViewRoot>},
    };
}
