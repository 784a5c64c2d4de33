/*
 * The file side of the document base: opening and ending files is handed to the safe-save and
 * locked-file helpers, and failures become a message box. A save runs from DoFileSave through
 * DoSave to OnSaveDocument, which returns false here, so a derived class has to override it for a
 * save to succeed.
 */
#include "document/Document.h"

#include "platform/UiServices.h"

#include <unistd.h>

#include <cerrno>

std::unique_ptr<CMyMirrorFile> CDocument::GetFile(const std::string& path, CFileError& error)
{
    return OpenSafeFile(path, error);
}

tvplatform::LockedFile::Result CDocument::GetFile(const std::string& path, tvplatform::LockedFile& file,
                                                  tvplatform::LockedFile::Access access)
{
    return file.Open(path, access);
}

bool CDocument::ReleaseFile(std::unique_ptr<CMyMirrorFile> file, bool abort, std::error_code* cause)
{
    return CloseOrAbortFile(std::move(file), abort, cause);
}

namespace {

// The framework's texts of the file errors it names; empty for the others.
std::string FileErrorText(const std::error_code& error, const std::string& path)
{
    // The errno constants below have their meaning only in these two categories; the same number
    // in another one may be a different error.
    if (error.category() != std::generic_category() && error.category() != std::system_category())
        return {};
    switch (error.value()) {
    case EACCES: case EPERM: case EROFS: return "Access to " + path + " was denied.";
    case ENOSPC: case EDQUOT: return "The disk is full.";
    case EMFILE: case ENFILE: return "Too many open files.";
    default: return {};
    }
}

} // namespace

void CDocument::ReportSaveLoadException(const std::string& path, const std::error_code* error, bool saving,
                                        const std::string& defaultText)
{
    // A null error and a cause without a text both end up with defaultText.
    std::string text = error ? FileErrorText(*error, path) : std::string();
    if (text.empty())
        text = defaultText;
    m_ui.MessageBox(text, "", tvplatform::MB_OK | tvplatform::MB_ICONERROR);
}

bool CDocument::DoFileSave()
{
    // A file the user may not write is saved under a new name.
    const std::string& path = GetPathName();
    // F_OK is asked first because W_OK also fails for a missing file, and a path not yet written
    // should be saved as it stands.
    if (!path.empty() && ::access(path.c_str(), F_OK) == 0 && ::access(path.c_str(), W_OK) != 0)
        return DoSave(std::string(), true);
    return DoSave(path, true);
}

// An empty path asks for a new name, which this base cannot obtain, so it returns false.
bool CDocument::DoSave(const std::string& path, bool replace) { return !path.empty() && OnSaveDocument(path); }

bool CDocument::OnSaveDocument(const std::string& path) { return false; }
