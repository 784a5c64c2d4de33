#include "filters/LibraryFiles.h"

#include "platform/AppServices.h"
#include "platform/FileMoves.h"
#include "platform/Folders.h"
#include "platform/UiServices.h"
#include "values/FileNames.h"
#include "values/MirrorFile.h"
#include "values/Utf8.h"

#include "xml/XMLOutput.h"

#include <algorithm>

namespace {

constexpr const char* kProductName = "Torvanel";

void ReportSaveError(const char* text)
{
    tvplatform::UiServices().MessageBox(text, kProductName, tvplatform::MB_OK | tvplatform::MB_ICONWARNING);
}

} // namespace

std::filesystem::path LibraryFolder()
{
    const std::string fallback = (tvplatform::ProductFolder() / "Views and Templates").string();
    return tvplatform::AppServices().GetProfileString("Options", "TemplateFolder", fallback);
}

std::filesystem::path CheckedLibraryPath(const std::string& title, std::string_view extension)
{
    const std::filesystem::path folder = LibraryFolder();
    if (folder.empty() || !IsValidFileName(title))
        return {};
    return folder / (title + std::string(extension));
}

bool HasExtensionNoCase(std::string_view fileName, std::string_view extension)
{
    return fileName.size() >= extension.size() &&
           EqualNoCase(fileName.substr(fileName.size() - extension.size()), extension);
}

std::vector<std::string> LibraryFilesOf(const std::filesystem::path& folder, std::string_view extension)
{
    std::vector<std::string> names;
    std::error_code error;
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        std::string fileName = it->path().filename().string();
        std::error_code typeError;
        // A name that is only the extension has no title (and is a hidden file).
        if (fileName.size() > extension.size() && HasExtensionNoCase(fileName, extension) &&
            it->is_regular_file(typeError))
            names.push_back(std::move(fileName));
    }
    std::stable_sort(names.begin(), names.end(),
                     [](const std::string& a, const std::string& b) { return CompareNoCase(a, b) < 0; });
    return names;
}

bool WriteLibraryFile(const std::filesystem::path& path, const std::function<bool(CXMLOutputStream&)>& write)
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
    bool written = output.WriteDeclaration() && write(output) && output.Write("\n");
    written = written && file->Write(content);
    if (!CloseOrAbortFile(std::move(file), !written) || !written) {
        ReportSaveError("Failed to save document.");
        return false;
    }
    return true;
}

bool LibraryFileExists(const std::string& title, std::string_view extension)
{
    const std::filesystem::path path = CheckedLibraryPath(title, extension);
    std::error_code error;
    return !path.empty() && std::filesystem::exists(path, error);
}

bool RenameLibraryFile(const std::string& oldTitle, const std::string& newTitle, std::string_view extension)
{
    tvplatform::WaitCursor wait;
    const std::filesystem::path from = CheckedLibraryPath(oldTitle, extension);
    const std::filesystem::path to = CheckedLibraryPath(newTitle, extension);
    if (from.empty() || to.empty())
        return false;
    std::error_code error;
    if (tvplatform::RenameNoReplace(from, to, error))
        return true;
    if (std::filesystem::exists(to, error))
        return false;
    // Nothing to move: the item was never saved to the library.
    return !std::filesystem::exists(from, error) && !error;
}

bool DeleteLibraryFile(const std::string& title, std::string_view extension)
{
    tvplatform::WaitCursor wait;
    const std::filesystem::path path = CheckedLibraryPath(title, extension);
    if (path.empty())
        return false;
    std::error_code error;
    if (std::filesystem::remove(path, error))
        return true;
    return !std::filesystem::exists(path, error) && !error;
}

bool SaveChangedLibraryItems(std::vector<std::string> names, std::string_view word,
                             const std::function<void(const std::filesystem::path&, const std::string&)>& save)
{
    const int mode = tvplatform::AppServices().GetProfileInt("Options", "SaveViews", 0);
    const std::filesystem::path folder = LibraryFolder();
    if ((mode != 0 && mode != 2) || folder.empty())
        return false;
    std::stable_sort(names.begin(), names.end(),
                     [](const std::string& a, const std::string& b) { return CompareNoCase(a, b) < 0; });
    const std::string item(word);
    bool ask = mode == 2;
    for (const std::string& name : names) {
        if (ask) {
            const int answer = tvplatform::UiServices().ConfirmMultiple(
                "The following " + item + " has changed: " + name + "\n\nDo you want to save this " + item + "?",
                kProductName);
            if (answer == tvplatform::CONFIRM_NO)
                continue;
            if (answer == tvplatform::CONFIRM_YES_TO_ALL)
                ask = false;
            else if (answer != tvplatform::CONFIRM_YES)
                break;
        }
        save(folder, name);
    }
    return true;
}
