/*
 * Moves filters between the manager's list and one-filter files in the library folder. Paths, safe
 * writing, renaming and deleting go to the shared library helpers with the filter extension; what
 * is added here is the filter's own XML. Reading runs through ParseFilterFile, which appends to
 * the list and takes back whatever a bad file added. The files carry no name, so each caller of
 * ParseFilterFile must name the new filter itself. Folder loads fall back from the library to the
 * shared data folder and then to the built-in filters.
 */
#include "filters/FilterLibrary.h"

#include "filters/FilterSpecificationManager.h"
#include "filters/LibraryFiles.h"
#include "platform/Folders.h"
#include "platform/LogTarget.h"
#include "platform/UiServices.h"
#include "records/ProjectServices.h"
#include "values/FileNames.h"
#include "values/Utf8.h"

#include "xml/XMLOutput.h"


namespace {

constexpr const char* kFilterExtension = ".tvf";

std::vector<std::string> FilterFilesOf(tvplatform::IUiServices& ui, const std::filesystem::path& folder)
{
    tvplatform::WaitCursor wait(ui);
    return LibraryFilesOf(folder, kFilterExtension);
}

void ReportSaveError(tvplatform::IUiServices& ui, const char* text)
{
    ui.MessageBox(text, "Torvanel", tvplatform::MB_OK | tvplatform::MB_ICONWARNING);
}

} // namespace

std::filesystem::path FilterLibraryFolder(const CProjectServices& services) { return LibraryFolder(services); }

std::filesystem::path FilterLibraryPath(const CProjectServices& services, const std::string& name)
{
    return FilterLibraryFolder(services) / (name + kFilterExtension);
}

bool IsFilterFileName(const std::string& fileName) { return HasExtensionNoCase(fileName, kFilterExtension); }

// The false passed to Write leaves the name out of the file: the file's title serves as the name
// when a folder is read, so renaming the file is enough to rename the filter.
bool WriteFilterFile(const CProjectServices& services, const std::filesystem::path& path,
                     const CFilterSpecification& filter)
{
    return WriteLibraryFile(services, path, [&filter](CXMLOutputStream& output) { return filter.Write(output, false); });
}

// The filter is looked up by its exact name before the path is checked, so an unknown filter fails
// silently while a refused file name, which comes back as an empty path, shows a message.
bool SaveFilterFile(const CFilterSpecificationManager& manager, const std::string& filterName,
                    const std::string& fileName)
{
    const int index = manager.FindFilterByName(filterName);
    if (index < 0)
        return false;
    const CProjectServices& services = manager.Services();
    const std::filesystem::path path = CheckedLibraryPath(services, fileName, kFilterExtension);
    if (path.empty()) {
        ReportSaveError(services.Ui(), "Incorrect filename.");
        return false;
    }
    return WriteFilterFile(services, path, *manager.GetFilter(index));
}

bool FilterFileExists(const CProjectServices& services, const std::string& name)
{
    return LibraryFileExists(services, name, kFilterExtension);
}

bool RenameFilterFile(const CProjectServices& services, const std::string& oldName, const std::string& newName)
{
    return RenameLibraryFile(services, oldName, newName, kFilterExtension);
}

bool DeleteFilterFile(const CProjectServices& services, const std::string& name)
{
    return DeleteLibraryFile(services, name, kFilterExtension);
}

void ListFilterFolder(const CProjectServices& services, const std::filesystem::path& folder,
                      std::vector<std::string>& titles)
{
    for (const std::string& fileName : FilterFilesOf(services.Ui(), folder))
        titles.push_back(FileTitleFromPath(fileName));
}

// The manager itself is the parse handler, so a root "filter" element arrives in its
// OnStartElement and is appended. The result points into m_filters, which keeps ownership, and the
// filter is the last in the list.
CFilterSpecification* CFilterSpecificationManager::ParseFilterFile(const std::filesystem::path& path)
{
    tvplatform::WaitCursor wait(m_services.Ui());
    const int before = GetCount();
    CXMLInputStream reader;
    // Depth 0 makes OnStartElement accept "filter" as the root element; within a document OnBegin
    // sets a deeper level.
    m_childDepth = 0;
    const bool parsed = reader.ParseFile(path, *this);
    m_childDepth = 0;
    if (parsed && GetCount() == before + 1)
        return m_filters.back().get();
    // A malformed file, or one that holds no filter (or more than one): nothing of it stays.
    m_filters.resize(static_cast<std::size_t>(before));
    return nullptr;
}

// The new filter is already in the list under a provisional name, so its own index, the last, is
// left out of the uniqueness check. A title that another filter holds gets a numbered name.
bool CFilterSpecificationManager::ReadFilterFile(const std::filesystem::path& path)
{
    CFilterSpecification* filter = ParseFilterFile(path);
    if (!filter)
        return false;
    filter->m_name = MakeUniqueName(FileTitleFromPath(path.string()), GetCount() - 1);
    return true;
}

int CFilterSpecificationManager::LoadFilterFolder(const std::filesystem::path& folder, bool onlyMissing)
{
    int read = 0;
    for (const std::string& fileName : FilterFilesOf(m_services.Ui(), folder)) {
        // The check comes before parsing, so a file whose title is already in the list is not even
        // opened.
        if (onlyMissing && FindFilterByName(FileTitleFromPath(fileName)) >= 0)
            continue;
        if (ReadFilterFile(folder / fileName))
            ++read;
    }
    return read;
}

bool CFilterSpecificationManager::LoadFilterFile(const std::string& fileName, const std::string& filterName)
{
    const std::filesystem::path path = CheckedLibraryPath(m_services, fileName, kFilterExtension);
    if (path.empty())
        return false;
    // The old holder of the name must be found before parsing, because the parsed filter joins the
    // same list. Its index stays right, since parsing appends at the end, and it is removed only
    // after the file was read: a bad file leaves it in place. The replacement ends up last in the
    // list.
    const int previous = FindFilterByName(filterName);
    CFilterSpecification* filter = ParseFilterFile(path);
    if (!filter)
        return false;
    filter->m_name = filterName;
    if (previous >= 0)
        RemoveAt(previous);
    return true;
}

// The shared folder is tried only when not one library file could be read, and the built-in
// filters only when the list is still empty, as CreateBuiltInFilters requires.
void CFilterSpecificationManager::LoadFiltersForNewDocument()
{
    if (LoadFilterFolder(FilterLibraryFolder(m_services), false) == 0)
        LoadFilterFolder(tvplatform::SharedDataFolder(), false);
    if (m_filters.empty())
        CreateBuiltInFilters();
}

// Filters already in the list win over library files of the same name, as onlyMissing is set.
void CFilterSpecificationManager::LoadLibraryFiltersAfterRead()
{
    LoadFilterFolder(FilterLibraryFolder(m_services), true);
    if (m_filters.empty())
        CreateBuiltInFilters();
}

bool CFilterSpecificationManager::SaveChangedFilters()
{
    std::vector<std::string> names;
    for (const auto& filter : m_filters)
        if (filter->m_changed)
            names.push_back(filter->m_name);
    // Items are handed over by name, so each is looked up again when it is saved. The name passes
    // through MakeValidFileName first, as a filter name may hold characters that a file name
    // cannot.
    const auto save = [this](const std::filesystem::path& folder, const std::string& name) {
        const int index = FindFilterByName(name);
        if (TV_CHECK(index >= 0))
            WriteFilterFile(m_services, folder / (MakeValidFileName(name) + kFilterExtension),
                            *m_filters[static_cast<std::size_t>(index)]);
    };
    const bool handled = SaveChangedLibraryItems(m_services, names, "Filter", save);
    if (handled)
        ClearChangedFlags();
    return true;
}
