/*
 * Keeps a document's path, title and list of views, and passes update hints on to those views.
 */
#include "document/Document.h"

#include "document/View.h"

#include <algorithm>

CDocument::~CDocument() = default;

void CDocument::SetPathName(const std::string& path)
{
    m_pathName = path;
    // "/plans/site.txt" gives the title "site.txt"; a path without a slash is the title as a
    // whole.
    const std::size_t slash = path.find_last_of('/');
    SetTitle(slash == std::string::npos ? path : path.substr(slash + 1));
}

void CDocument::AddView(CView* view)
{
    if (view && std::find(m_views.begin(), m_views.end(), view) == m_views.end())
        m_views.push_back(view);
}

void CDocument::RemoveView(CView* view) { std::erase(m_views, view); }

void CDocument::UpdateAllViews(CView* sender, int hint, CProjectUpdateHint* hintObject)
{
    // A copy: a view may register or remove views while it handles the hint.
    const std::vector<CView*> views = m_views;
    // The second lookup skips a view that an earlier handler removed; one added meanwhile misses
    // this hint.
    for (CView* view : views)
        if (view != sender && std::find(m_views.begin(), m_views.end(), view) != m_views.end())
            view->OnUpdate(sender, hint, hintObject);
}
