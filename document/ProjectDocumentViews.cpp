#include "document/ProjectDocument.h"
#include "document/SwitchViewAction.h"

#include "platform/LogTarget.h"
#include "platform/UiServices.h"
#include "styles/BaseViewStyle.h"

namespace {
constexpr const char* kSource = "ProjectDocumentViews.cpp";
} // namespace

void CProjectDocument::SwitchViewWithUndo(const std::string& viewName, int commitFirst)
{
    // The records' interface mode is always the normal one.
    CBaseViewStyle* from = m_viewManager.GetViewStyle(m_viewManager.GetCurrentViewName(), 0);
    CBaseViewStyle* to = m_viewManager.GetViewStyle(viewName, 0);
    TV_CHECK_IN(kSource, from != nullptr);
    TV_CHECK_IN(kSource, to != nullptr);
    if (from == to || !to)
        return;
    m_actionManager.AddAndDo(std::make_unique<CSwitchViewAction>(from, to, commitFirst));
}

void CProjectDocument::SwitchToView(CBaseViewStyle* viewStyle, int commitFirst)
{
    if (!viewStyle)
        return;
    SetModifiedFlag(true);
    if (commitFirst)
        UpdateAllViews(nullptr, HINT_COMMIT_EDIT, nullptr);
    m_viewManager.SetCurrentViewName(viewStyle->m_name);
    // A replaced view builds itself; the frame keeps its own menu, so there is none to reload.
    if (!m_viewManager.ActivateCurrentView(0))
        UpdateAllViews(nullptr, HINT_REBUILD_VIEW, nullptr);
    ShowViewContextCategory();
    Services().Ui().RefreshPanes(this);
}

bool CProjectDocument::MergeViewFile(const std::string& path)
{
    const std::string previous = m_viewManager.GetCurrentViewName();
    // The records' interface mode is always the normal one; the file's view becomes current.
    if (!m_viewManager.ReadViewFile(path, true, 0, false, false))
        return false;
    m_viewManager.ResolvePageLayoutNames(m_pageLayouts.GetLayoutNames());
    const std::string merged = m_viewManager.GetCurrentViewName();
    // The switch is the undoable step, so it starts from the view that was current.
    m_viewManager.SetCurrentViewName(previous);
    if (IsLinked())
        FetchUsedFieldsFromPlan();
    SwitchViewWithUndo(merged, 1);
    return true;
}

void CProjectDocument::OnViewSelectWBS()
{
    SwitchViewWithUndo(m_viewManager.GetLastViewName(0), 1);
}

void CProjectDocument::OnViewSelectNetwork()
{
    SwitchViewWithUndo(m_viewManager.GetLastViewName(1), 1);
}

void CProjectDocument::OnViewSelectKanban()
{
    SwitchViewWithUndo(m_viewManager.GetLastViewName(5), 1);
}

bool CProjectDocument::MergePageLayoutFile(const std::string& path)
{
    if (!m_pageLayouts.LoadLayoutFile(path))
        return false;
    // The layout is now part of the document and is saved with it.
    SetModifiedFlag(true);
    return true;
}

void CProjectDocument::OnViewSelectSheet()
{
    SwitchViewWithUndo(m_viewManager.GetLastViewName(2), 1);
}

void CProjectDocument::OnViewSelectGantt()
{
    SwitchViewWithUndo(m_viewManager.GetLastViewName(3), 1);
}

void CProjectDocument::OnViewSelectSwimLane()
{
    SwitchViewWithUndo(m_viewManager.GetLastViewName(4), 1);
}

void CProjectDocument::OnUpdateViewSelect(CCommandUpdate& update)
{
    update.Enable(!Services().Ui().IsFullScreen());
}
