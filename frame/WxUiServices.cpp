/*
 * Carries out the program's requests for user interface work with wxWidgets dialogs, the main
 * frame and the application's state. Most methods fetch the frame through Frame() at each call and
 * do nothing, or return a default, while there is none. Documents arrive as untyped pointers and
 * are cast back to CProjectDocument before they reach the frame. Methods that prompt return false
 * on cancel, and the file and import prompts then leave the caller's values untouched.
 */
#include "frame/WxUiServices.h"

#include "document/ProjectDocument.h"
#include "exchange/ui/TextImportOptionsDlg.h"
#include "frame/MainFrame.h"
#include "frame/QuenmarkApp.h"
#include "platform/ui/LegendTitlesDialog.h"
#include "shell/ui/NotesPane.h"

#include <wx/checkbox.h>
#include <wx/dialog.h>
#include <wx/filedlg.h>
#include <wx/msgdlg.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/utils.h>

// May return null, so callers test it before use. The dialogs pass it on untested, as wxWidgets
// accepts a null parent.
CMainFrame* CWxUiServices::Frame() const
{
    return m_app.GetMainFrame();
}

void CWxUiServices::SetStatusText(const std::string& text)
{
    if (CMainFrame* frame = Frame())
        frame->SetStatusText(text);
}

// The language and date order of a delimited text file whose words did not tell them: the
// detected values are offered and the chosen ones taken.
bool CWxUiServices::ShowTextImportOptions(int& language, int& dateOrder)
{
    CTextImportOptionsDlg dialog(Frame(), language, dateOrder);
    if (dialog.ShowModal() != wxID_OK)
        return false;
    // Copied back after OK alone, so a cancelled dialog leaves the detected values in place.
    language = dialog.m_language;
    dateOrder = dialog.m_dateOrder;
    return true;
}

int CWxUiServices::MessageBox(const std::string& text, const std::string& requestedCaption, unsigned style)
{
    // A box whose caller names no title carries the program's name.
    const std::string caption = requestedCaption.empty() ? std::string("Torvanel") : requestedCaption;
    // A hook replaces the dialog completely: it gets the caption with the default already filled
    // in, and its return value becomes the answer.
    if (m_messageHook)
        return m_messageHook(text, caption, style);
    long flags = 0;
    // The button set is a number stored in part of the style, not separate bits, so it is masked
    // out and compared as a whole. The icon below is handled the same way.
    switch (style & tvplatform::MB_BUTTON_MASK) {
    case tvplatform::MB_OKCANCEL:
        flags = wxOK | wxCANCEL;
        break;
    case tvplatform::MB_YESNOCANCEL:
        flags = wxYES_NO | wxCANCEL;
        break;
    case tvplatform::MB_YESNO:
        flags = wxYES_NO;
        break;
    // Retry/Cancel is shown as OK/Cancel; the last switch turns the OK back into IDRETRY, so the
    // caller gets the answer it expects.
    case tvplatform::MB_RETRYCANCEL:
        flags = wxOK | wxCANCEL;
        break;
    default:
        flags = wxOK;
        break;
    }
    switch (style & tvplatform::MB_ICON_MASK) {
    case tvplatform::MB_ICONERROR:
        flags |= wxICON_ERROR;
        break;
    case tvplatform::MB_ICONQUESTION:
        flags |= wxICON_QUESTION;
        break;
    case tvplatform::MB_ICONWARNING:
        flags |= wxICON_WARNING;
        break;
    default:
        flags |= wxICON_INFORMATION;
        break;
    }
    // The second button is No where there is a Yes/No pair and Cancel otherwise: MB_YESNOCANCEL
    // with MB_DEFBUTTON2 makes No the default, MB_OKCANCEL makes it Cancel.
    if (style & tvplatform::MB_DEFBUTTON2)
        flags |= (flags & wxYES_NO) ? wxNO_DEFAULT : wxCANCEL_DEFAULT;
    wxMessageDialog dialog(Frame(), wxString::FromUTF8(text), wxString::FromUTF8(caption), flags);
    switch (dialog.ShowModal()) {
    case wxID_YES:
        return tvplatform::IDYES;
    case wxID_NO:
        return tvplatform::IDNO;
    case wxID_CANCEL:
        return tvplatform::IDCANCEL;
    default:
        return (style & tvplatform::MB_BUTTON_MASK) == tvplatform::MB_RETRYCANCEL ? tvplatform::IDRETRY : tvplatform::IDOK;
    }
}

void CWxUiServices::BeginWaitCursor()
{
    wxBeginBusyCursor();
}

void CWxUiServices::EndWaitCursor()
{
    // wxWidgets counts nested busy cursors; the test keeps an End without a matching Begin from
    // ending one that isn't there.
    if (wxIsBusy())
        wxEndBusyCursor();
}

bool CWxUiServices::IsRibbonContextCategoryVisible(int contextId)
{
    return Frame() && Frame()->IsRibbonContextCategoryVisible(contextId);
}

void CWxUiServices::ShowRibbonContextCategory(int contextId)
{
    if (Frame())
        Frame()->ShowRibbonContextCategory(contextId);
}

void CWxUiServices::SelectRibbonComboItem(unsigned commandId, int item)
{
    if (Frame())
        Frame()->SelectRibbonComboItem(static_cast<int>(commandId), item);
}

void CWxUiServices::SetRibbonText(unsigned commandId, const std::string& text)
{
    if (Frame())
        Frame()->SetRibbonText(static_cast<int>(commandId), text);
}

void CWxUiServices::Beep() { wxBell(); }

void CWxUiServices::RefreshPanes(const void* document)
{
    // The pointer must have been a CProjectDocument pointer when it became void: the cast back
    // makes no check and no adjustment for a base class.
    if (Frame())
        Frame()->RefreshPanes(const_cast<CProjectDocument*>(static_cast<const CProjectDocument*>(document)));
}

void CWxUiServices::ShowTaskNotes(const void* document, long long taskKey)
{
    if (!Frame() || !Frame()->IsPaneVisible(CMainFrame::PANE_NOTES))
        return;
    auto* project = const_cast<CProjectDocument*>(static_cast<const CProjectDocument*>(document));
    // A negative key means no task; the last argument tells the pane so.
    Frame()->GetNotesPane()->ShowTaskNotes(static_cast<int>(taskKey), project, taskKey >= 0);
}

bool CWxUiServices::IsFullScreen()
{
    // The answer follows the frame's print preview state, not the size of its window.
    return Frame() && Frame()->IsPrintPreview();
}

// Edits the state in place and lets the caller's callback decide what is enabled. Radio clicks
// write to the state before OK is pressed, so after a false return the caller must not use it.
bool CWxUiServices::ShowBaselineDialog(tvplatform::BaselineDialogState& state,
                                       const std::function<void(tvplatform::BaselineDialogState&)>& updateControls)
{
    wxDialog dialog(Frame(), 377, "Baseline");
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    auto* save = new wxRadioButton(&dialog, 1008, "Save Baseline", wxDefaultPosition, wxDefaultSize, wxRB_GROUP);
    auto* clear = new wxRadioButton(&dialog, 1009, "Clear Baseline Display");
    // wxRB_GROUP starts a second group here, so that choosing a scope doesn't clear the choice
    // between save and clear.
    auto* all = new wxRadioButton(&dialog, 474, "For All Tasks", wxDefaultPosition, wxDefaultSize, wxRB_GROUP);
    auto* selected = new wxRadioButton(&dialog, 475, "Add Selected Tasks to Baseline");
    auto* rollup = new wxCheckBox(&dialog, 411, "Rollup to all Summary Tasks");
    for (wxWindow* control : std::initializer_list<wxWindow*>{save, clear, all, selected, rollup})
        sizer->Add(control, 0, wxALL, 4);
    sizer->Add(dialog.CreateButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, 6);
    dialog.SetSizerAndFit(sizer);
    // Copies the state to the controls. Setting a radio button from code sends no event, so the
    // handler below can call this without triggering itself.
    auto show = [&] {
        save->SetValue(state.action == 0);
        clear->SetValue(state.action == 1);
        all->SetValue(state.scope == 0);
        selected->SetValue(state.scope == 1);
        rollup->SetValue(state.rollup != 0);
        all->Enable(state.scopeEnabled);
        selected->Enable(state.scopeEnabled);
        rollup->Enable(state.rollupEnabled);
    };
    auto read = [&] {
        state.action = clear->GetValue() ? 1 : 0;
        state.scope = selected->GetValue() ? 1 : 0;
        state.rollup = rollup->GetValue() ? 1 : 0;
    };
    // Called before the first show, so the dialog opens with the callback's enabled flags.
    updateControls(state);
    show();
    // Radio events travel up to the dialog, so one handler serves all four buttons. The check box
    // has no handler; its value is picked up by the next read.
    dialog.Bind(wxEVT_RADIOBUTTON, [&](wxCommandEvent&) {
        read();
        updateControls(state);
        show();
    });
    if (dialog.ShowModal() != wxID_OK)
        return false;
    read();
    return true;
}

bool CWxUiServices::PromptSaveFileName(std::string& path, const std::string& title,
                                       const std::vector<std::string>& filters, const std::string& folder,
                                       int& filterIndex)
{
    wxString wildcard;
    // Filters come in pairs of description and pattern: {"Text", "*.txt", "All", "*.*"} becomes
    // "Text|*.txt|All|*.*". An unpaired last entry is dropped, and an empty list gives an empty
    // wildcard.
    for (std::size_t i = 0; i + 1 < filters.size(); i += 2) {
        if (!wildcard.empty())
            wildcard += "|";
        wildcard += wxString::FromUTF8(filters[i] + "|" + filters[i + 1]);
    }
    // A document without a folder of its own (new or imported) starts in the last-used folder.
    const std::string start = folder.empty() ? m_app.State().m_lastFolder : folder;
    wxFileDialog dialog(Frame(), wxString::FromUTF8(title), wxString::FromUTF8(start), wxString::FromUTF8(path),
                        wildcard, wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
    dialog.SetFilterIndex(filterIndex);
    if (dialog.ShowModal() != wxID_OK)
        return false;
    path = dialog.GetPath().utf8_string();
    // Receives the full path of the chosen file, not just its folder.
    m_app.State().SetLastFolder(path);
    filterIndex = dialog.GetFilterIndex();
    return true;
}

bool CWxUiServices::BrowseForDataFile(std::string& path, const std::vector<std::string>& filters, int filterIndex)
{
    wxString wildcard;
    for (std::size_t i = 0; i + 1 < filters.size(); i += 2) {
        if (!wildcard.empty())
            wildcard += "|";
        wildcard += wxString::FromUTF8(filters[i] + "|" + filters[i + 1]);
    }
    // Unlike the save prompt, this neither starts in the last-used folder nor updates it, and the
    // chosen filter isn't reported back.
    wxFileDialog dialog(Frame(), "Browse for Data File", "", wxString::FromUTF8(path), wildcard,
                        wxFD_OPEN | wxFD_FILE_MUST_EXIST);
    dialog.SetFilterIndex(filterIndex);
    if (dialog.ShowModal() != wxID_OK)
        return false;
    path = dialog.GetPath().utf8_string();
    return true;
}

void CWxUiServices::AddToRecentFileList(const std::string& path)
{
    m_app.AddToRecentFileList(path);
}

void CWxUiServices::SetChartDataSource(const std::string& chartPath, const std::string& dataSource)
{
    m_app.State().m_fileAssociations.Add(chartPath, dataSource);
}

void CWxUiServices::RemoveChartDataSource(const std::string& chartPath)
{
    m_app.State().m_fileAssociations.RemoveChartFile(chartPath);
}

bool CWxUiServices::IsDataSourceInUse(const std::string& dataSource, const void* document)
{
    for (CProjectDocument* open : m_app.Documents())
        if (open != document && !dataSource.empty() && open->GetRecords().Settings().GetDataSourcePath() == dataSource)
            return true;
    return false;
}

void CWxUiServices::EmptyDocumentPanes(const void* document)
{
    if (Frame())
        Frame()->EmptyDocumentPanes(const_cast<CProjectDocument*>(static_cast<const CProjectDocument*>(document)));
}

tvplatform::DocumentOpenState CWxUiServices::GetDocumentOpenState()
{
    tvplatform::DocumentOpenState state;
    state.recovering = m_app.IsRecovering();
    return state;
}

tvplatform::FindSettings CWxUiServices::GetFindSettings()
{
    tvplatform::FindSettings settings;
    if (CMainFrame* frame = Frame()) {
        const FindDialogState& state = frame->GetFindState();
        settings.text = state.findText;
        settings.down = state.down;
        settings.matchCase = state.matchCase;
        settings.wholeWord = state.wholeWord;
    }
    return settings;
}

void CWxUiServices::PostCommand(unsigned commandId)
{
    if (CMainFrame* frame = Frame())
        wxQueueEvent(frame, new wxCommandEvent(wxEVT_MENU, static_cast<int>(commandId)));
}

bool CWxUiServices::ShowLegendTitles(tvplatform::ILegendTitles& titles)
{
    return RunLegendTitlesDialog(Frame(), titles);
}
