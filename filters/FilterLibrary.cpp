#include "filters/FilterLibrary.h"

#include "filters/FilterSpecificationManager.h"
#include "platform/core/AppServices.h"
#include "platform/core/FileMoves.h"
#include "platform/core/Folders.h"
#include "platform/core/LogTarget.h"
#include "platform/core/UiServices.h"
#include "records/values/FileNames.h"
#include "records/values/MirrorFile.h"
#include "records/values/Utf8.h"

#include "document/xml/XMLOutput.h"

#include <algorithm>

namespace {

constexpr const char* kFilterExtension = ".tvf";
constexpr const char* kProductName = "Torvanel";

// The library file of a name; empty when the name is no valid file name or there is no folder.
std::filesystem::path CheckedLibraryPath(const std::string& name)
{
    const std::filesystem::path folder = FilterLibraryFolder();
    if (folder.empty() || !IsValidFileName(name))
        return {};
    return folder / (name + kFilterExtension);
}

// The names of the folder's filter files (regular files), sorted without regard to case.
std::vector<std::string> FilterFilesOf(const std::filesystem::path& folder)
{
    tvplatform::WaitCursor wait;
    std::vector<std::string> names;
    std::error_code error;
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        std::string fileName = it->path().filename().string();
        std::error_code typeError;
        if (IsFilterFileName(fileName) && it->is_regular_file(typeError))
            names.push_back(std::move(fileName));
    }
    std::stable_sort(names.begin(), names.end(),
                     [](const std::string& a, const std::string& b) { return CompareNoCase(a, b) < 0; });
    return names;
}

void ReportSaveError(const char* text)
{
    tvplatform::UiServices().MessageBox(text, kProductName, tvplatform::MB_OK | tvplatform::MB_ICONWARNING);
}

} // namespace

std::filesystem::path FilterLibraryFolder()
{
    const std::string fallback = (tvplatform::ProductFolder() / "Views and Templates").string();
    return tvplatform::AppServices().GetProfileString("Options", "TemplateFolder", fallback);
}

std::filesystem::path FilterLibraryPath(const std::string& name)
{
    return FilterLibraryFolder() / (name + kFilterExtension);
}

bool IsFilterFileName(const std::string& fileName)
{
    return fileName.size() >= 4 && EqualNoCase(std::string_view(fileName).substr(fileName.size() - 4), kFilterExtension);
}

bool WriteFilterFile(const std::filesystem::path& path, const CFilterSpecification& filter)
{
    tvplatform::WaitCursor wait;
    CFileError error;
    std::unique_ptr<CMyMirrorFile> file = OpenSafeFile(path.string(), error);
    if (!file) {
        ReportSaveError("Incorrect filename.");
        return false;
    }
    std::string content;
    content.reserve(8192);
    CXMLOutputStream output(content);
    bool written = output.WriteDeclaration() && filter.Write(output, false) && output.Write("\n");
    written = written && file->Write(content);
    if (!CloseOrAbortFile(std::move(file), !written) || !written) {
        ReportSaveError("Failed to save document.");
        return false;
    }
    return true;
}

bool SaveFilterFile(const CFilterSpecificationManager& manager, const std::string& filterName,
                    const std::string& fileName)
{
    const int index = manager.FindFilterByName(filterName);
    if (index < 0)
        return false;
    const std::filesystem::path path = CheckedLibraryPath(fileName);
    if (path.empty()) {
        ReportSaveError("Incorrect filename.");
        return false;
    }
    return WriteFilterFile(path, *manager.GetFilter(index));
}

bool FilterFileExists(const std::string& name)
{
    const std::filesystem::path path = CheckedLibraryPath(name);
    std::error_code error;
    return !path.empty() && std::filesystem::exists(path, error);
}

bool RenameFilterFile(const std::string& oldName, const std::string& newName)
{
    tvplatform::WaitCursor wait;
    const std::filesystem::path from = CheckedLibraryPath(oldName);
    const std::filesystem::path to = CheckedLibraryPath(newName);
    if (from.empty() || to.empty())
        return false;
    std::error_code error;
    if (tvplatform::RenameNoReplace(from, to, error))
        return true;
    if (std::filesystem::exists(to, error))
        return false;
    // Nothing to move: the filter was never saved to the library.
    return !std::filesystem::exists(from, error) && !error;
}

bool DeleteFilterFile(const std::string& name)
{
    tvplatform::WaitCursor wait;
    const std::filesystem::path path = CheckedLibraryPath(name);
    if (path.empty())
        return false;
    std::error_code error;
    if (std::filesystem::remove(path, error))
        return true;
    return !std::filesystem::exists(path, error) && !error;
}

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
    const std::filesystem::path path = CheckedLibraryPath(fileName);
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
    const int mode = tvplatform::AppServices().GetProfileInt("Options", "SaveViews", 0);
    const std::filesystem::path folder = FilterLibraryFolder();
    if ((mode != 0 && mode != 2) || folder.empty())
        return true;
    std::vector<std::string> names;
    for (const auto& filter : m_filters)
        if (filter->m_changed)
            names.push_back(filter->m_name);
    std::stable_sort(names.begin(), names.end(),
                     [](const std::string& a, const std::string& b) { return CompareNoCase(a, b) < 0; });
    bool ask = mode == 2;
    for (const std::string& name : names) {
        if (ask) {
            const int answer = tvplatform::UiServices().ConfirmMultiple(
                "The following Filter has changed: " + name + "\n\nDo you want to save this Filter?", kProductName);
            if (answer == tvplatform::CONFIRM_NO)
                continue;
            if (answer == tvplatform::CONFIRM_YES_TO_ALL)
                ask = false;
            else if (answer != tvplatform::CONFIRM_YES)
                break;
        }
        const int index = FindFilterByName(name);
        if (!TV_CHECK(index >= 0))
            continue;
        WriteFilterFile(folder / (MakeValidFileName(name) + kFilterExtension), *m_filters[static_cast<std::size_t>(index)]);
    }
    ClearChangedFlags();
    return true;
}
