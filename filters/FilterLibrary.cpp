#include "filters/FilterLibrary.h"

#include "filters/FilterSpecificationManager.h"
#include "filters/LibraryFiles.h"
#include "platform/AppServices.h"
#include "platform/Folders.h"
#include "platform/LogTarget.h"
#include "platform/UiServices.h"
#include "values/FileNames.h"
#include "values/Utf8.h"

#include "xml/XMLOutput.h"


namespace {

constexpr const char* kFilterExtension = ".tvf";

std::vector<std::string> FilterFilesOf(const std::filesystem::path& folder)
{
    tvplatform::WaitCursor wait;
    return LibraryFilesOf(folder, kFilterExtension);
}

void ReportSaveError(const char* text)
{
    tvplatform::UiServices().MessageBox(text, "Torvanel", tvplatform::MB_OK | tvplatform::MB_ICONWARNING);
}

} // namespace

std::filesystem::path FilterLibraryFolder() { return LibraryFolder(); }

std::filesystem::path FilterLibraryPath(const std::string& name)
{
    return FilterLibraryFolder() / (name + kFilterExtension);
}

bool IsFilterFileName(const std::string& fileName) { return HasExtensionNoCase(fileName, kFilterExtension); }

bool WriteFilterFile(const std::filesystem::path& path, const CFilterSpecification& filter)
{
    return WriteLibraryFile(path, [&filter](CXMLOutputStream& output) { return filter.Write(output, false); });
}

bool SaveFilterFile(const CFilterSpecificationManager& manager, const std::string& filterName,
                    const std::string& fileName)
{
    const int index = manager.FindFilterByName(filterName);
    if (index < 0)
        return false;
    const std::filesystem::path path = CheckedLibraryPath(fileName, kFilterExtension);
    if (path.empty()) {
        ReportSaveError("Incorrect filename.");
        return false;
    }
    return WriteFilterFile(path, *manager.GetFilter(index));
}

bool FilterFileExists(const std::string& name) { return LibraryFileExists(name, kFilterExtension); }

bool RenameFilterFile(const std::string& oldName, const std::string& newName)
{
    return RenameLibraryFile(oldName, newName, kFilterExtension);
}

bool DeleteFilterFile(const std::string& name) { return DeleteLibraryFile(name, kFilterExtension); }

void ListFilterFolder(const std::filesystem::path& folder, std::vector<std::string>& titles)
{
    for (const std::string& fileName : FilterFilesOf(folder))
        titles.push_back(FileTitleFromPath(fileName));
}

CFilterSpecification* CFilterSpecificationManager::ParseFilterFile(const std::filesystem::path& path)
{
    tvplatform::WaitCursor wait;
    const int before = GetCount();
    CXMLInputStream reader;
    m_childDepth = 0;
    const bool parsed = reader.ParseFile(path, *this);
    m_childDepth = 0;
    if (parsed && GetCount() == before + 1)
        return m_filters.back().get();
    // A malformed file, or one that holds no filter (or more than one): nothing of it stays.
    m_filters.resize(static_cast<std::size_t>(before));
    return nullptr;
}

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
    for (const std::string& fileName : FilterFilesOf(folder)) {
        if (onlyMissing && FindFilterByName(FileTitleFromPath(fileName)) >= 0)
            continue;
        if (ReadFilterFile(folder / fileName))
            ++read;
    }
    return read;
}

bool CFilterSpecificationManager::LoadFilterFile(const std::string& fileName, const std::string& filterName)
{
    const std::filesystem::path path = CheckedLibraryPath(fileName, kFilterExtension);
    if (path.empty())
        return false;
    const int previous = FindFilterByName(filterName);
    CFilterSpecification* filter = ParseFilterFile(path);
    if (!filter)
        return false;
    filter->m_name = filterName;
    if (previous >= 0)
        RemoveAt(previous);
    return true;
}

void CFilterSpecificationManager::LoadFiltersForNewDocument()
{
    if (LoadFilterFolder(FilterLibraryFolder(), false) == 0)
        LoadFilterFolder(tvplatform::SharedDataFolder(), false);
    if (m_filters.empty())
        CreateBuiltInFilters();
}

void CFilterSpecificationManager::LoadLibraryFiltersAfterRead()
{
    LoadFilterFolder(FilterLibraryFolder(), true);
    if (m_filters.empty())
        CreateBuiltInFilters();
}

bool CFilterSpecificationManager::SaveChangedFilters()
{
    std::vector<std::string> names;
    for (const auto& filter : m_filters)
        if (filter->m_changed)
            names.push_back(filter->m_name);
    const bool handled = SaveChangedLibraryItems(names, "Filter", [this](const std::filesystem::path& folder,
                                                                         const std::string& name) {
        const int index = FindFilterByName(name);
        if (TV_CHECK(index >= 0))
            WriteFilterFile(folder / (MakeValidFileName(name) + kFilterExtension), *m_filters[static_cast<std::size_t>(index)]);
    });
    if (handled)
        ClearChangedFlags();
    return true;
}
