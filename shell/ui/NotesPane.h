#pragma once

#include "shell/ui/DocumentPane.h"
#include "shell/ui/NotesPaneLogic.h"

#include <string>

class CNotesEdit;
class CProjectDocument;
class wxToolBar;

// The Task Notes pane: the Notes field of the current task of the active document, edited in
// place and committed as one undoable "Edit Task Field" action on Apply, Clear, Previous, Next
// or when the focus leaves the pane. The frame docks it; the views and the document call
// ShowTaskNotes. The pane keeps the document it shows until the next call or until the
// document closes.
class CNotesPane : public CDocumentPane
{
public:
    static constexpr int kEditId = 603;
    static constexpr int kToolBarId = 605;

    explicit CNotesPane(wxWindow* parent, wxWindowID id = 604);
    ~CNotesPane() override;

    // Shows the notes of a task: a task key when valueIsKey, else a row of the working task set;
    // -1 for the active view's current task. A null document empties and disables the edit.
    void ShowTaskNotes(int value, CProjectDocument* document, bool valueIsKey);
    // Commits the edit's text when it differs from the task's notes; refocus gives the edit the
    // focus afterwards.
    void ApplyNotes(bool refocus);
    // Runs one of the toolbar's commands when it is enabled.
    void RunCommand(int id);
    NotesCommandStates GetCommandStates() const;

    int GetShownRow() const { return m_row; }
    CNotesEdit* GetEdit() const { return m_edit; }
    wxToolBar* GetToolBar() const { return m_toolBar; }

private:
    void OnShownDocumentClosed() override;
    void UpdateTools();
    void OnTool(wxCommandEvent& event);
    // Whether a window is the pane or one of its own windows (its toolbar).
    bool IsPaneWindow(wxWindow* window) const;

    wxToolBar* m_toolBar = nullptr;
    CNotesEdit* m_edit = nullptr;
    int m_row = -1;                         // the working-set row shown, -1 for none
    std::string m_shownText;                // the text as shown, put back by Escape
};
