#pragma once

#include <string>
#include <vector>

class CProjectUpdateHint;
class CView;

// The document base that runs without windows: its path name and title, the modified flag and
// the views registered with it. The program's toolkit adapter forwards to it; tests register
// recording views.
class CDocument
{
public:
    CDocument() = default;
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

private:
    std::string m_pathName;
    std::string m_title;
    bool m_modified = false;
    std::vector<CView*> m_views;
};
