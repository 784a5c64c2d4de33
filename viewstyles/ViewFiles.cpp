// View files (".tvv"): one view per file in the library folder, and the closing question that
// puts changed views back there.

#include "viewstyles/ViewManager.h"

#include "filters/LibraryFiles.h"
#include "platform/AppServices.h"
#include "platform/UiServices.h"
#include "records/ProjectServices.h"
#include "values/FileNames.h"
#include "viewstyles/NetworkViewStyle.h"
#include "xml/XMLOutput.h"

#include <algorithm>

namespace {

constexpr const char* kViewExtension = ".tvv";
constexpr int kSwimLaneKind = 4;

} // namespace

// The style is first written into a string so that its beginning can be looked at. The rfind from
// position 0 matches only a line feed at the very start; that one character is then dropped, and
// any other text goes out whole.
bool CViewManager::WriteViewFile(tvplatform::IUiServices& ui, const std::filesystem::path& path,
                                 CBaseViewStyle& style)
{
    const CProjectServices services(nullptr, ui, tvplatform::NoAppServices());
    return WriteLibraryFile(services, path, [&style](CXMLOutputStream& output) {
        // The element starts right after the declaration's line feed, not on a line of its own.
        std::string element;
        CXMLOutputStream stream(element);
        style.WriteXml(stream, nullptr, false, false);
        return output.Write(std::string_view(element).substr(element.rfind('\n', 0) == 0 ? 1 : 0));
    });
}

// The manager itself is the handler of the parse, so a view that is read lands at the end of
// m_views, which owns it. The result is only a pointer to that last entry, and callers that reject
// it take it off with pop_back. Exactly one new view counts as success: with 3 views before and 5
// after, the list is cut back to 3 and null is returned.
CBaseViewStyle* CViewManager::ParseViewFile(const std::filesystem::path& path)
{
    const int before = GetViewCount();
    // The depth and the file flag hold only during this parse and are put back right after it,
    // before the result is judged, so every way out leaves them reset.
    m_readDepth = 0;
    m_readingFile = true;
    CXMLInputStream reader;
    const bool parsed = reader.ParseFile(path, *this);
    m_readDepth = -1;
    m_readingFile = false;
    if (parsed && GetViewCount() == before + 1)
        return m_views.back().get();
    // Unreadable, malformed, or holding no view: nothing of it stays.
    m_views.resize(static_cast<std::size_t>(before));
    return nullptr;
}

// Zoom and trace values stored in a file are overridden: a view from a file starts at level 100,
// and a network view without trace.
void CViewManager::ResetViewFromFile(CBaseViewStyle& style)
{
    style.m_zoomType = 0;
    style.m_zoomLevel = 100;
    if (auto* network = dynamic_cast<CNetworkViewStyle*>(&style))
        network->m_trace = 0;
}

// With checkKind the file must fit: a view of another project kind is refused, as is any swim lane
// view, while a negative projectKind accepts all project kinds. Without checkKind the view is
// adapted instead: asked for kind 1, a file holding kind 0 is refused in the first case and
// becomes kind 1 in the second.
bool CViewManager::ReadViewFile(const std::filesystem::path& path, bool makeCurrent, int projectKind, bool checkKind,
                                bool markChanged)
{
    CBaseViewStyle* view = ParseViewFile(path);
    if (!view)
        return false;
    if (checkKind) {
        if ((projectKind >= 0 && view->m_projectKind != projectKind) || ViewKindOf(*view) == kSwimLaneKind) {
            m_views.pop_back();
            return false;
        }
    } else if (projectKind >= 0) {
        view->m_projectKind = projectKind;
    }
    if (markChanged)
        view->m_changed = 1;
    // The name comes from the file title, not from the file's contents. It is chosen after the
    // project kind is settled, because names are unique within a kind; the last index is the
    // view's own and keeps its present name from counting as taken.
    view->m_name = MakeUniqueViewName(view->m_projectKind, FileTitleFromPath(path.string()), GetViewCount() - 1);
    ResetViewFromFile(*view);
    if (makeCurrent)
        SetCurrentViewName(view->m_name);
    view->RebuildFontsAndFieldSets();
    return true;
}

// With skipExisting, files whose title is already a view name of any project kind are passed over
// unparsed, and the current view stays. Without it each loaded view becomes current in turn, so
// the last one remains so, and a title already taken gets a number.
int CViewManager::LoadFolder(const std::string& folder, int skipExisting, int projectKind)
{
    tvplatform::WaitCursor wait(m_services.Ui());
    int added = 0;
    for (const std::string& fileName : LibraryFilesOf(folder, kViewExtension)) {
        if (skipExisting && FindView(-1, FileTitleFromPath(fileName)) >= 0)
            continue;
        if (ReadViewFile(std::filesystem::path(folder) / fileName, !skipExisting, projectKind, true, false))
            ++added;
    }
    return added;
}

// Appends one entry to both vectors per file, so they stay parallel. Each view is parsed only to
// learn its kind and then dropped. A file that cannot be read is still listed, with kind 0.
void CViewManager::ScanViewFolder(const std::string& folder, std::vector<std::string>& names, std::vector<int>& kinds)
{
    tvplatform::WaitCursor wait(m_services.Ui());
    for (const std::string& fileName : LibraryFilesOf(folder, kViewExtension)) {
        int kind = 0;
        if (CBaseViewStyle* view = ParseViewFile(std::filesystem::path(folder) / fileName)) {
            kind = std::max(ViewKindOf(*view), 0);
            m_views.pop_back();
        }
        names.push_back(FileTitleFromPath(fileName));
        kinds.push_back(kind);
    }
}

bool CViewManager::ReplaceViewFromFile(const std::string& fileTitle, const std::string& viewName)
{
    tvplatform::WaitCursor wait(m_services.Ui());
    const std::filesystem::path path = CheckedLibraryPath(m_services, fileTitle, kViewExtension);
    // Parsed before the old view is touched, so a bad path or file leaves the list as it was.
    CBaseViewStyle* view = path.empty() ? nullptr : ParseViewFile(path);
    if (!view)
        return false;
    const int previous = FindView(-1, viewName);
    // Has to be noted before the removal, while the old view is still there. Removing it shifts
    // the new view down by one index, but the pointer stays good because the list holds pointers
    // to the views.
    const bool wasCurrent = previous >= 0 && viewName == m_currentViewName;
    if (previous >= 0)
        RemoveViewAt(previous);
    // Unique within its project kind: the replaced view is gone, so its name comes back
    // unchanged unless another view of the kind holds it.
    view->m_name = MakeUniqueViewName(view->m_projectKind, viewName, GetViewCount() - 1);
    view->m_changed = 1;
    ResetViewFromFile(*view);
    if (wasCurrent)
        SetCurrentViewName(view->m_name);
    view->RebuildFontsAndFieldSets();
    return true;
}

bool CViewManager::ExportView(const std::string& viewName, const std::string& fileTitle)
{
    tvplatform::WaitCursor wait(m_services.Ui());
    const int index = FindView(-1, viewName);
    const std::filesystem::path path = CheckedLibraryPath(m_services, fileTitle, kViewExtension);
    if (index < 0 || path.empty())
        return false;
    return WriteViewFile(m_services.Ui(), path, *m_views[static_cast<std::size_t>(index)]);
}

bool CViewManager::RenameViewFile(const std::string& oldTitle, const std::string& newTitle)
{
    return RenameLibraryFile(m_services, oldTitle, newTitle, kViewExtension);
}

bool CViewManager::ViewFileExists(const std::string& title)
{
    return LibraryFileExists(m_services, title, kViewExtension);
}

bool CViewManager::DeleteViewFile(const std::string& title)
{
    return DeleteLibraryFile(m_services, title, kViewExtension);
}

bool CViewManager::PromptSaveChangedViews(int projectKind)
{
    std::vector<std::string> names;
    for (const auto& view : m_views)
        if (view->m_changed && view->m_projectKind == projectKind)
            names.push_back(view->m_name);
    if (names.empty())
        return true;
    // Works from names, looking each view up again when it is to be saved, and passes over a name
    // no longer in the list. Characters a file name cannot hold are dealt with by
    // MakeValidFileName before the extension is added.
    const auto save = [this](const std::filesystem::path& folder, const std::string& name) {
        const int index = FindView(-1, name);
        if (index >= 0)
            WriteViewFile(m_services.Ui(), folder / (MakeValidFileName(name) + kViewExtension),
                          *m_views[static_cast<std::size_t>(index)]);
    };
    const bool handled = SaveChangedLibraryItems(m_services, names, "View", save);
    // If the question was not handled the marks stay, so the same views are offered on the next
    // call. The caller gets true either way.
    if (handled)
        ClearChangedFlags();
    return true;
}
