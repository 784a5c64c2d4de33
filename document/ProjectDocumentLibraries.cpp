// The document's default libraries: views, page layouts and filters loaded when a document is
// made, imported or opened, and the current view's page layout.
#include "document/ProjectDocument.h"

#include "filters/FilterLibrary.h"
#include "platform/AppServices.h"
#include "platform/Folders.h"
#include "xml/ProjectFileHeader.h"

namespace {

constexpr int kNormalInterfaceMode = 0;

int DefaultViewType(tvplatform::IAppServices& app) { return app.GetProfileInt("Options", "DefaultViewType", 0); }

} // namespace

// The current view's name is chosen in stages: the name from the options, then a standard name,
// then the first view of the default kind. Each stage runs only if the one before names no loaded
// view.
void CProjectDocument::CreateDefaultViews(bool forNewDocument)
{
    CViewManager& views = GetViewManager();
    // The shared folder is read only if loading from the library folder reports failure.
    if (!views.LoadFolder(FilterLibraryFolder(Services()).string(), 0, kNormalInterfaceMode))
        views.LoadFolder(tvplatform::SharedDataFolder().string(), 0, -1);
    if (views.GetViewCount() > 0) {
        tvplatform::IAppServices& app = Services().App();
        const auto optionText = [&app](const std::string& option, const std::string& defaultValue) {
            return app.GetProfileString("Options", option, defaultValue);
        };
        const int kind = DefaultViewType(app);
        std::string name = forNewDocument ? GetDefaultViewName(kind, optionText) : optionText("ExcelView", "");
        if (views.FindView(-1, name) < 0)
            name = forNewDocument ? GetDefaultViewKindName(kind) : "Task Sheet View";
        if (views.FindView(-1, name) < 0) {
            const int index = views.FindFirstViewOfKind(kind);
            if (index >= 0)
                name = views.GetViewAt(index)->m_name;
        }
        views.SetCurrentViewName(name);
        views.AddDefaultViews(1, kNormalInterfaceMode);
    }
    // This stands outside the test above, so it also runs when neither folder gave a view.
    views.EnsureViewOfEachKind(kNormalInterfaceMode);
    // Names are matched against the layouts held at this moment, so the page layouts have to be
    // loaded before the views.
    views.ResolvePageLayoutNames(m_pageLayouts.GetLayoutNames());
}

// A built-in layout is made only when both folders leave the list empty; frame fills are cleared
// only on loaded layouts.
void CProjectDocument::CreateDefaultPageLayouts()
{
    if (!m_pageLayouts.LoadFolder(Services().Ui(), FilterLibraryFolder(Services()).string(), 0))
        m_pageLayouts.LoadFolder(Services().Ui(), tvplatform::SharedDataFolder().string(), 0);
    if (m_pageLayouts.GetCount() == 0)
        m_pageLayouts.CreateDefaultLayout();
    else
        m_pageLayouts.ClearFrameFills();
}

void CProjectDocument::CreateDefaultFilters() { GetFilterManager().LoadFiltersForNewDocument(); }

// Nothing changes if the name is null or the current view isn't found in the normal interface
// mode.
void CProjectDocument::SetViewPageLayoutName(const char* layoutName)
{
    CViewManager& views = GetViewManager();
    CBaseViewStyle* view = views.GetViewStyle(views.m_currentViewName, kNormalInterfaceMode);
    if (!view || !layoutName)
        return;
    views.SetPageLayoutName(*view, layoutName);
}
