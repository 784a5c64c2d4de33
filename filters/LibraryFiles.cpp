/*
 * Turns an item's title into a path inside one folder taken from the settings, and lists, writes,
 * renames and deletes the files there. The functions that take a title go through
 * CheckedLibraryPath and read its empty result as a refusal, while WriteLibraryFile takes a
 * finished path and does not test it for emptiness. Nothing is cached: the folder is read from the
 * profile on every call, so a changed setting counts from the next call on.
 */
#include "filters/LibraryFiles.h"

#include "platform/FileMoves.h"
#include "platform/Folders.h"
#include "platform/UiServices.h"
#include "records/ProjectServices.h"
#include "values/FileNames.h"
#include "values/MirrorFile.h"
#include "values/Utf8.h"

#include "xml/XMLOutput.h"

#include <algorithm>

namespace {

constexpr const char* kProductName = "Torvanel";

void ReportSaveError(tvplatform::IUiServices& ui, const char* text)
{
    ui.MessageBox(text, kProductName, tvplatform::MB_OK | tvplatform::MB_ICONWARNING);
}

} // namespace

std::filesystem::path LibraryFolder(const CProjectServices& services)
{
    const std::string fallback = (tvplatform::ProductFolder() / "Views and Templates").string();
    return services.App().GetProfileString("Options", "TemplateFolder", fallback);
}

std::filesystem::path CheckedLibraryPath(const CProjectServices& services, const std::string& title,
                                         std::string_view extension)
{
    // The title is tested before the join because joining with an absolute path would drop the
    // folder altogether.
    const std::filesystem::path folder = LibraryFolder(services);
    if (folder.empty() || !IsValidFileName(title))
        return {};
    // The extension is appended as text, so a title with a dot keeps all of it: "Plan 1.2" with
    // ".tvf" gives "Plan 1.2.tvf".
    return folder / (title + std::string(extension));
}

bool HasExtensionNoCase(std::string_view fileName, std::string_view extension)
{
    // The length test comes first, or the subtraction would wrap round for a short name. With
    // "a.tvf" and ".tvf" it compares from position 5 - 4 = 1.
    return fileName.size() >= extension.size() &&
           EqualNoCase(fileName.substr(fileName.size() - extension.size()), extension);
}

std::vector<std::string> LibraryFilesOf(const std::filesystem::path& folder, std::string_view extension)
{
    std::vector<std::string> names;
    std::error_code error;
    // A folder that cannot be opened yields the end iterator at once. A failed increment ends the
    // loop, and the names gathered so far are still returned.
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        std::string fileName = it->path().filename().string();
        // Kept apart from the loop's error: an entry whose type cannot be read is skipped, and the
        // listing goes on.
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

bool WriteLibraryFile(const CProjectServices& services, const std::filesystem::path& path,
                      const std::function<bool(CXMLOutputStream&)>& write)
{
    tvplatform::WaitCursor wait(services.Ui());
    CFileError error;
    std::unique_ptr<CMyMirrorFile> file = OpenSafeFile(path.string(), error);
    if (!file) {
        ReportSaveError(services.Ui(), "Incorrect filename.");
        return false;
    }
    // The whole text is built in memory first, so a failing `write` leaves nothing half written in
    // the file object.
    std::string content;
    content.reserve(8192);
    CXMLOutputStream output(content);
    bool written = output.WriteDeclaration() && write(output) && output.Write("\n");
    written = written && file->Write(content);
    // The close stands on the left so that it runs after a failure too, where its second argument
    // tells it to abort. Testing `written` again keeps a smooth abort from passing as a successful
    // save.
    if (!CloseOrAbortFile(std::move(file), !written) || !written) {
        ReportSaveError(services.Ui(), "Failed to save document.");
        return false;
    }
    return true;
}

bool LibraryFileExists(const CProjectServices& services, const std::string& title, std::string_view extension)
{
    const std::filesystem::path path = CheckedLibraryPath(services, title, extension);
    std::error_code error;
    return !path.empty() && std::filesystem::exists(path, error);
}

bool RenameLibraryFile(const CProjectServices& services, const std::string& oldTitle, const std::string& newTitle,
                       std::string_view extension)
{
    tvplatform::WaitCursor wait(services.Ui());
    const std::filesystem::path from = CheckedLibraryPath(services, oldTitle, extension);
    const std::filesystem::path to = CheckedLibraryPath(services, newTitle, extension);
    if (from.empty() || to.empty())
        return false;
    std::error_code error;
    if (tvplatform::RenameNoReplace(from, to, error))
        return true;
    // The target is looked at first: with "B" taken, renaming "A" to "B" fails even if "A" has no
    // file. With "B" free and no file for "A", the result is true.
    if (std::filesystem::exists(to, error))
        return false;
    // Nothing to move: the item was never saved to the library.
    return !std::filesystem::exists(from, error) && !error;
}

bool DeleteLibraryFile(const CProjectServices& services, const std::string& title, std::string_view extension)
{
    tvplatform::WaitCursor wait(services.Ui());
    const std::filesystem::path path = CheckedLibraryPath(services, title, extension);
    if (path.empty())
        return false;
    std::error_code error;
    if (std::filesystem::remove(path, error))
        return true;
    // remove gives false both for a missing file and for a failure, so a second look decides:
    // already gone counts as deleted, an unreadable state does not.
    return !std::filesystem::exists(path, error) && !error;
}

bool SaveChangedLibraryItems(const CProjectServices& services, std::vector<std::string> names, std::string_view word,
                             const std::function<void(const std::filesystem::path&, const std::string&)>& save)
{
    const int mode = services.App().GetProfileInt("Options", "SaveViews", 0);
    const std::filesystem::path folder = LibraryFolder(services);
    if ((mode != 0 && mode != 2) || folder.empty())
        return false;
    std::stable_sort(names.begin(), names.end(),
                     [](const std::string& a, const std::string& b) { return CompareNoCase(a, b) < 0; });
    const std::string item(word);
    bool ask = mode == 2;
    for (const std::string& name : names) {
        if (ask) {
            const int answer = services.Ui().ConfirmMultiple(
                "The following " + item + " has changed: " + name + "\n\nDo you want to save this " + item + "?",
                kProductName);
            if (answer == tvplatform::CONFIRM_NO)
                continue;
            if (answer == tvplatform::CONFIRM_YES_TO_ALL)
                ask = false;
            else if (answer != tvplatform::CONFIRM_YES)
                break;
        }
        // Yes to All on the second of five names saves that one and the remaining three without
        // asking. Leaving the loop early does not undo earlier saves.
        save(folder, name);
    }
    // True means the question was dealt with, even if each item was declined. `save` returns
    // nothing, so its failures do not show here.
    return true;
}
