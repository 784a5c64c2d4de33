#pragma once

#include "platform/LockedFile.h"
#include "values/MirrorFile.h"

#include <memory>
#include <string>
#include <system_error>
#include <vector>

class CProjectUpdateHint;
class CView;
namespace tvplatform {
class IUiServices;
}

// The document base that runs without windows: its path name and title, the modified flag and
// the views registered with it. The program's toolkit adapter forwards to it; tests register
// recording views.
class CDocument
{
public:
    // The user interface the document's save and load errors are shown in.
    explicit CDocument(tvplatform::IUiServices& ui) : m_ui(ui) {}
    virtual ~CDocument();
    CDocument(const CDocument&) = delete;
    CDocument& operator=(const CDocument&) = delete;

    const std::string& GetPathName() const { return m_pathName; }
    // Stores the path and makes the title its file name.
    virtual void SetPathName(const std::string& path);
    const std::string& GetTitle() const { return m_title; }
    virtual void SetTitle(const std::string& title) { m_title = title; }

    bool IsModified() const { return m_modified; }
    virtual void SetModifiedFlag(bool modified) { m_modified = modified; }

    // Registers a view (once); the caller keeps ownership and removes it before it goes.
    void AddView(CView* view);
    void RemoveView(CView* view);
    const std::vector<CView*>& GetViews() const { return m_views; }

    // Sends the hint to every registered view but the sender, in registration order; every
    // OnUpdate has returned when it returns.
    void UpdateAllViews(CView* sender, int hint = 0, CProjectUpdateHint* hintObject = nullptr);

    // ---- Files (DocumentFile.cpp) -------------------------------------------------------------
    // A file to write through the safe save (values/MirrorFile.h): the content reaches
    // the path only when the file is released without abort. Null when it cannot be opened;
    // error then holds the cause.
    virtual std::unique_ptr<CMyMirrorFile> GetFile(const std::string& path, CFileError& error);
    // Opens a file to read with the lock the access asks for.
    virtual tvplatform::LockedFile::Result GetFile(const std::string& path, tvplatform::LockedFile& file,
                                                   tvplatform::LockedFile::Access access);
    // Ends a written file: commits it, or discards it with abort. False when the content did not
    // reach the path (the old file is then as it was); the cause goes to cause when given.
    virtual bool ReleaseFile(std::unique_ptr<CMyMirrorFile> file, bool abort, std::error_code* cause = nullptr);
    // The message box of a failed save or load: the text of the file error when the framework
    // names it, else defaultText.
    void ReportSaveLoadException(const std::string& path, const std::error_code* error, bool saving,
                                 const std::string& defaultText);
    // Saves under the document's path, or under a new name when it has none or the user may not
    // write its file.
    bool DoFileSave();
    // Save (replace set) or save a copy; the base saves to a given path only.
    virtual bool DoSave(const std::string& path, bool replace);
    virtual bool OnSaveDocument(const std::string& path);

private:
    tvplatform::IUiServices& m_ui;
    std::string m_pathName;
    std::string m_title;
    bool m_modified = false;
    std::vector<CView*> m_views;
};
