/*
 * Carries the program from start to exit: settings, recovery of the last session and the first
 * documents come before the window is shown, and the session's automatic saves go when it ends. A
 * name from the command line, a drop, the menu or another start goes through OpenDocumentFile,
 * which sorts it by kind and leaves chart files to OpenProjectFile. NewDocument and
 * OpenProjectFile only set m_saveSessionOnIdle; OnIdle then writes the document list, and runs the
 * timed autosaves as well. Requests from the instance socket are answered first and carried out
 * later through CallAfter.
 */
#include "frame/QuenmarkApp.h"

#include "chartviews/ui/ChartToolTipPopup.h"
#include "document/CommandTable.h"
#include "document/ProjectDocument.h"
#include "frame/ChildFrame.h"
#include "frame/RibbonLayout.h"
#include "platform/Folders.h"
#include "platform/LogTarget.h"
#include "platform/UiServices.h"
#include "records/CalendarLibrary.h"
#include "shell/AppServices.h"
#include "shell/AppSettings.h"
#include "shell/DocumentOpenRules.h"
#include "shell/InstanceChannel.h"
#include "shell/Printers.h"
#include "shell/UpdateCheck.h"
#include "shell/UpdateTransport.h"
#include "shell/UpdaterLauncher.h"
#include "shell/ui/ProjectPropertiesSheet.h"
#include "values/MsProjectVersion.h"
#include "xml/ProjectFileHeader.h"
#include "xml/XMLOutput.h"

#include <wx/dialog.h>
#include <wx/evtloop.h>
#include <wx/evtloopsrc.h>
#include <wx/display.h>
#include <wx/filedlg.h>
#include <wx/msgdlg.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/utils.h>

#include <sys/stat.h>
#include <time.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

// Set by the constructor and cleared by the destructor, so TheApp() gives null outside the
// application object's lifetime.
CquenmarkApp* g_app = nullptr;

constexpr const char* kCaption = "Torvanel";

// The file a test names in TORVANEL_READY_FILE gets the moment of the first idle after the
// frame is shown (CLOCK_REALTIME in nanoseconds), once.
void ReportReady()
{
    const char* file = std::getenv("TORVANEL_READY_FILE");
    if (!file || !*file)
        return;
    timespec now {};
    clock_gettime(CLOCK_REALTIME, &now);
    std::ofstream out(file, std::ios::trunc);
    // The seconds are widened before the multiplication, so the product does not overflow where
    // time_t is narrow: 2 s and 5 ns are written as 2000000005.
    out << static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec << "\n";
}

// Adapts an open project document to the lookups of the application state.
class OpenDocumentRef : public IOpenDocument
{
public:
    // The document is borrowed, not owned. OpenDocumentFile builds these adapters for one lookup
    // and drops them when it returns.
    explicit OpenDocumentRef(CProjectDocument* document) : m_document(document) {}
    std::string GetPathName() const override { return m_document->GetPathName(); }
    std::string GetDataSourceName() const override { return m_document->GetRecords().Settings().GetDataSourcePath(); }
    CProjectDocument* m_document;
};

// The modification time of a file; 0 when it has none.
std::int64_t ModifiedTime(const std::string& path)
{
    struct stat info {};
    if (path.empty() || ::stat(path.c_str(), &info) != 0)
        return 0;
    // Whole nanoseconds, so that two files written within the same second still compare in the
    // right order.
    return static_cast<std::int64_t>(info.st_mtim.tv_sec) * 1000000000LL + info.st_mtim.tv_nsec;
}

} // namespace

CquenmarkApp* TheApp()
{
    return g_app;
}

namespace {

// Polls the instance socket when it has a connection waiting.
class InstanceSocketHandler : public wxEventLoopSourceHandler
{
public:
    // Only readability matters: a listening socket becomes readable when a connection waits to be
    // accepted. The source keeps a plain pointer to this handler, so the handler has to live until
    // the source is deleted.
    explicit InstanceSocketHandler(std::function<void()> poll) : m_poll(std::move(poll)) {}
    void OnReadWaiting() override { m_poll(); }
    void OnWriteWaiting() override {}
    void OnExceptionWaiting() override {}

private:
    std::function<void()> m_poll;
};

} // namespace

// C++ initialises the members in the order the class declares them, not in the order of this list.
// Moving a declaration in the class can therefore hand one member another that is not constructed
// yet.
CquenmarkApp::CquenmarkApp()
    : m_settings(tvplatform::UserSettingsFile()), m_appServices(m_settings), m_ui(*this),
      m_services(&m_scheduler, m_ui, m_appServices, m_drawing)
{
    g_app = this;
    m_instanceTimer.Bind(wxEVT_TIMER, &CquenmarkApp::OnInstanceTimer, this);
    Bind(wxEVT_IDLE, &CquenmarkApp::OnIdle, this);
}

CquenmarkApp::~CquenmarkApp()
{
    if (g_app == this)
        g_app = nullptr;
}

// ---- Start-up and exit --------------------------------------------------------------------------

bool CquenmarkApp::OnInit()
{
    SetAppName("Torvanel");
    SetVendorName("Morrowfield");
    const fs::path help = tvplatform::ProductFolder() / "torvanel.chm";
    std::error_code error;
    // The overload with an error code does not throw when the folder cannot be read. Without the
    // file m_helpFile stays empty, and that is what disables the Help command in the command
    // table.
    if (fs::is_regular_file(help, error))
        m_helpFile = help.string();

    m_recentFiles.Load(m_settings);
    AppSettingsHooks hooks;
    // The recovery object is made on the first request and the same one is returned afterwards. If
    // the settings never ask for it, m_recovery stays null, and the recovery, autosave and
    // clean-up steps all skip themselves.
    hooks.recoveryHandler = [this]() -> IRecoveryHandler* {
        if (!m_recovery) {
            m_recovery = std::make_unique<CSessionRecovery>();
            // Held before the settings name the session, so that no other start takes it for
            // one that ended abnormally.
            m_recovery->HoldWhileRunning();
        }
        return m_recovery.get();
    };
    hooks.scanViewFolder = ViewFolderScannerFor(m_ui);
    LoadAppSettings(m_settings, m_state, hooks);

    OpenLogFile(m_settings);
    WriteSessionHeader(tvplatform::LogTarget(), static_cast<int>(wxDisplay::GetCount()));

    // Registered before the frame exists, so that the questions RecoverLastSession asks during
    // start-up are already watched.
    m_modalDialogs.Register();
    m_frame = new CMainFrame(*this);
    SetTopWindow(m_frame);
    m_frame->DragAcceptFiles(true);
    m_frame->Bind(wxEVT_DROP_FILES, [this](wxDropFilesEvent& event) {
        for (int i = 0; i < event.GetNumberOfFiles(); ++i)
            OpenDocumentFile(event.GetFiles()[i].utf8_string(), true);
    });

    RecoverLastSession();
    // Recovered documents count as opened. The empty document is made only when nothing opened and
    // no file was named: a start with one file that fails to open leaves the frame without a
    // document.
    bool opened = !Documents().empty();
    for (const std::string& file : m_commandLineFiles)
        if (OpenDocumentFile(file, true))
            opened = true;
    if (!opened && m_commandLineFiles.empty())
        NewDocument();

    m_frame->UpdateTitle();
    m_frame->Maximize(true);
    m_frame->Show(true);

    // Later starts are answered from here on (refused while the prompt below is open).
    if (m_instanceServer) {
        // The timer polls every 50 ms; where the event loop can watch a descriptor, the source
        // below also polls as soon as a connection arrives. Both end in PollInstanceSocket, so
        // either one is enough.
        m_instanceTimer.Start(50);
#if wxUSE_EVENTLOOP_SOURCE
        m_instanceHandler = std::make_unique<InstanceSocketHandler>([this] { PollInstanceSocket(); });
        m_instanceSource = wxEventLoopBase::AddSourceForFD(m_instanceServer->ListenDescriptor(),
                                                           m_instanceHandler.get(), wxEVENT_SOURCE_INPUT);
#endif
    }
    PromptProjectSetup();

    std::string device, port;
    m_state.m_hasDefaultPrinter = GetDefaultPrinterNames(m_printers, device, port);
    return true;
}

ChartToolTipWindowFactory CquenmarkApp::ToolTipWindows()
{
    return ChartToolTipPopups();
}

int CquenmarkApp::OnExit()
{
    m_instanceTimer.Stop();
    // The source returned by AddSourceForFD belongs to the caller. It goes here, while its handler
    // and the socket it watches still exist; deleting null is harmless when no source was made.
    delete m_instanceSource;
    m_instanceSource = nullptr;
    AppSettingsHooks hooks;
    // Unlike the hook in OnInit, this one returns what there is and creates nothing, so saving the
    // settings cannot start a new session at exit.
    hooks.recoveryHandler = [this]() -> IRecoveryHandler* { return m_recovery.get(); };
    SaveAppSettings(m_settings, m_state, hooks);
    // The session ended normally: its automatic saves and those of a recovered session go. A
    // session that another program still runs stays that program's, and stays the one to
    // recover should it end abnormally.
    if (m_recovery)
        m_recovery->RemoveSession(m_settings);
    // This is the earlier session found at start-up, not the program's own. It is dealt with after
    // SaveAppSettings and after the own session's removal, so nothing those two write can replace
    // the identifier stored again here.
    if (CSessionRecovery::IsValidIdentifier(m_state.m_lastRestartIdentifier)) {
        const CSessionRecovery left(m_state.m_lastRestartIdentifier);
        if (left.IsHeldByRunningProgram())
            WriteProfileString(m_settings, "Options", "LastRestartIdentifier", m_state.m_lastRestartIdentifier);
        else
            left.RemoveSession(m_settings);
    }
    DeleteCalendarLibrary();
    m_recentFiles.Save(m_settings);
    // What the program put on the clipboard stays there after it ends.
    tvplatform::WxClipboardWriter::Flush();
    return wxApp::OnExit();
}

void CquenmarkApp::RecoverLastSession()
{
    const std::string identifier = m_state.m_lastRestartIdentifier;
    if (!m_recovery || !CSessionRecovery::IsValidIdentifier(identifier))
        return;
    const CSessionRecovery left(identifier);
    // The session of a program that still runs did not end: its documents are open there.
    if (left.IsHeldByRunningProgram())
        return;
    // While this is set, UntouchedFirstDocument returns null, so opening one recovered file never
    // closes another document of the list.
    m_recovering = true;
    for (const CSessionRecovery::Entry& entry : left.LoadDocumentList(m_settings)) {
        // An autosave counts only when it is newer than the chart file. ModifiedTime gives 0 for
        // an empty or missing path, so the autosave of an untitled project, or of a chart since
        // deleted, still counts as newer.
        const bool hasAutosave = !entry.autosave.empty() && IsExistingRegularFile(entry.autosave) &&
                                 ModifiedTime(entry.autosave) > ModifiedTime(entry.path);
        // An untitled entry without an autosave has nothing to open.
        if (entry.path.empty() && !hasAutosave)
            continue;
        if (hasAutosave) {
            const std::string name = entry.path.empty() ? std::string("an untitled project") : entry.path;
            const int answer = Message("'" + name + "' was not saved when Torvanel last ended.\n\n"
                                       "Open the version saved automatically?",
                                       tvplatform::MB_YESNO | tvplatform::MB_ICONQUESTION);
            // Yes opens the autosave under the document's old identity, and the continue skips the
            // removal and the ordinary open below. With any other answer the autosave is deleted
            // and the chart file, when there is one, is opened as it was last saved.
            if (answer == tvplatform::IDYES) {
                auto document = std::make_unique<CProjectDocument>(m_services, m_frame);
                if (document->OnOpenDocument(entry.autosave)) {
                    document->m_lockFile.Close();
                    if (entry.path.empty()) {
                        // The shared counter goes up here too, so a new document made later does
                        // not repeat the title: after a recovered "Torvanel1", NewDocument gives
                        // "Torvanel2".
                        document->SetTitle("Torvanel" + std::to_string(++m_untitledCount));
                        document->CDocument::SetPathName(std::string());
                    } else {
                        // The qualified call runs the base class version, leaving out whatever
                        // CProjectDocument does in its own SetPathName. The document must take the
                        // entry's path, or a later save would go to the autosave file it was read
                        // from.
                        document->CDocument::SetPathName(entry.path);
                        document->SetTitle(fs::path(entry.path).filename().string());
                    }
                    // The content came from the autosave and is not in the chart file yet, so the
                    // document has to count as unsaved; AutosaveModifiedDocuments then covers it
                    // again.
                    document->SetModifiedFlag(true);
                    m_frame->AddDocumentFrame(std::move(document));
                }
                continue;
            }
            std::error_code error;
            fs::remove(entry.autosave, error);
        }
        if (!entry.path.empty())
            OpenDocumentFile(entry.path, false);
    }
    m_recovering = false;
}

void CquenmarkApp::PromptProjectSetup()
{
    if (!m_state.m_promptProjectSetup)
        return;
    // m_msProjectInstalled replaces the real test for an installed version when it is set.
    const std::function<bool(int)> installed =
        m_msProjectInstalled ? m_msProjectInstalled : std::function<bool(int)>(IsMsProjectVersionInstalled);
    bool any = false;
    // Version indexes are tried from 1 until the text is empty, which marks the end of the list,
    // and the loop stops at the first version found. MsProjectVersionText must therefore give an
    // empty string, not null, after its last version.
    for (int index = 1; *MsProjectVersionText(index) && !any; ++index)
        any = installed(index);
    // With no version installed the set-up has nothing to configure: the question is not
    // asked, and the setting stays for a later start that finds one.
    if (any)
        ShowSetupPrompt();
}

void CquenmarkApp::ShowSetupPrompt()
{
    // A negative choice means no decision: the dialog was cancelled or the hook returned less than
    // 0, and the setting stays as it was.
    int choice = -1;
    if (m_setupPromptHook) {
        choice = m_setupPromptHook();
    } else {
        wxDialog dialog(m_frame, 372, "Configure Microsoft Project?");
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        // wxRB_GROUP on the first button starts the group that the next two join, so exactly one
        // can be selected. The order in the array is the order of the choices 0, 1 and 2 read back
        // below.
        wxRadioButton* buttons[3] = {
            new wxRadioButton(&dialog, 1008, "Yes. Configure Microsoft Project now.", wxDefaultPosition, wxDefaultSize,
                              wxRB_GROUP),
            new wxRadioButton(&dialog, 1009, "No. I will configure Microsoft Project later. Ask me again."),
            new wxRadioButton(&dialog, 1010, "No. I do not wish to configure Microsoft Project. Do not ask me again.")};
        for (wxRadioButton* button : buttons)
            sizer->Add(button, 0, wxALL, 6);
        buttons[0]->SetValue(true);
        sizer->Add(dialog.CreateButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, 6);
        dialog.SetSizerAndFit(sizer);
        dialog.CentreOnParent();
        if (dialog.ShowModal() == wxID_OK)
            choice = buttons[0]->GetValue() ? 0 : buttons[1]->GetValue() ? 1 : 2;
    }
    if (choice < 0)
        return;
    // Only the second button (1) keeps the question for the next start; 0 and 2 both store 0, so
    // it is not asked again.
    m_state.m_promptProjectSetup = choice == 1 ? 1 : 0;
    // The first choice runs the set-up, which comes with the live link.
}

// ---- Idle work -------------------------------------------------------------------------------------

void CquenmarkApp::OnIdle(wxIdleEvent& event)
{
    // The flag is set before the report, so the file is written at most once in a run, on the
    // first idle event that finds the frame shown.
    if (m_frame && m_frame->IsShown() && !m_readyReported) {
        m_readyReported = true;
        ReportReady();
    }
    if (m_recovery && m_frame) {
        // With automatic recovery off, a pending request is dropped, so it is not carried out
        // later if the option is switched on again.
        if (m_state.m_autoRecover == 0)
            m_saveSessionOnIdle = false;
        if (m_saveSessionOnIdle)
            SaveSessionState();
        m_saveSessionOnIdle = false;
        const wxLongLong now = wxGetLocalTimeMillis();
        // The first pass only starts the clock, so the first autosave comes a full interval after
        // start-up and not at once.
        if (m_lastAutosave == 0)
            m_lastAutosave = now;
        if (m_state.m_autoRecover && now - m_lastAutosave >= m_recovery->GetAutosaveInterval()) {
            // The time is taken before the saving starts, so the next interval runs from here,
            // however long the writing takes.
            m_lastAutosave = now;
            AutosaveModifiedDocuments();
        }
    }
    // Skipping passes the event on, so that the toolkit's own idle processing still runs.
    event.Skip();
}

void CquenmarkApp::SaveSessionState()
{
    if (!m_recovery)
        return;
    std::vector<CSessionRecovery::Entry> entries;
    const std::vector<CProjectDocument*> documents = Documents();
    // m_autosavePaths is sized only by AutosaveModifiedDocuments and can be shorter than the list
    // of documents. A document beyond its end is stored with an empty autosave name.
    for (std::size_t i = 0; i < documents.size(); ++i)
        entries.push_back({documents[i]->GetPathName(), i < m_autosavePaths.size() ? m_autosavePaths[i] : ""});
    m_recovery->SaveDocumentList(m_settings, entries);
}

void CquenmarkApp::AutosaveModifiedDocuments()
{
    if (!m_recovery)
        return;
    const std::vector<CProjectDocument*> documents = Documents();
    m_autosavePaths.resize(documents.size());
    for (std::size_t i = 0; i < documents.size(); ++i) {
        if (!documents[i]->IsModified())
            continue;
        std::string content;
        {
            // The inner block ends the stream before content is used, so anything its destructor
            // still writes is in the string too.
            CXMLOutputStream stream(content);
            documents[i]->WriteProjectElement(stream, false, true);
        }
        // Documents are numbered from 1 here, so the first tab is saved as number 1. An empty
        // result means no new file, and the earlier path is left standing.
        const std::string path = m_recovery->WriteAutosave(static_cast<int>(i + 1), content);
        if (!path.empty())
            m_autosavePaths[i] = path;
    }
    SaveSessionState();
}

// ---- The instance socket -------------------------------------------------------------------------

void CquenmarkApp::OnInstanceTimer(wxTimerEvent&)
{
    PollInstanceSocket();
}

void CquenmarkApp::PollInstanceSocket()
{
    if (m_instanceServer)
        m_instanceServer->Poll([this](const InstanceCommand& command) { return OnInstanceCommand(command); });
}

bool CquenmarkApp::OnInstanceCommand(const InstanceCommand& command)
{
    if (!m_frame)
        return false;
    // Activate is handled before the busy test below, because it has to work while a dialog is
    // open: that is when the user most needs to see what the program waits for.
    if (command.verb == InstanceCommand::Activate) {
        // The program comes to the front, with the dialog that it waits on when there is one.
        CallAfter([this] {
            if (m_frame)
                m_modalDialogs.RaiseAbove(m_frame);
        });
        return true;
    }
    // An open request is refused while the frame is disabled, a print preview shows or a modal
    // dialog waits, since a new document would then appear under work in progress.
    if (!m_frame->IsEnabled() || m_frame->IsPrintPreview() || m_modalDialogs.IsDialogOpen())
        return false;
    if (command.verb != InstanceCommand::Open)
        return false;
    const std::string path = command.path;
    // Opened after the answer went out, so a message of the open never holds the sender.
    CallAfter([this, path] {
        if (!m_frame)
            return;
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test. For a name that begins with the marker the check of linked documents is off during
        // the open; it is switched on again before the frame is raised.
        m_frame->m_checkLinkedDocuments = path.rfind(kMsProjectMarker, 0) != 0;
        OpenDocumentFile(path, true);
        m_frame->m_checkLinkedDocuments = true;
        m_frame->Raise();
    });
    return true;
}

// ---- Documents -------------------------------------------------------------------------------------

std::vector<CProjectDocument*> CquenmarkApp::Documents() const
{
    std::vector<CProjectDocument*> documents;
    if (m_frame)
        for (CChildFrame* child : m_frame->GetChildFrames())
            documents.push_back(&child->GetDocument());
    return documents;
}

CProjectDocument* CquenmarkApp::NewDocument()
{
    auto document = std::make_unique<CProjectDocument>(m_services, m_frame);
    // The title uses the next number, but the counter moves only after OnNewDocument succeeds, so
    // a failed attempt leaves no gap in the numbering.
    document->SetTitle("Torvanel" + std::to_string(m_untitledCount + 1));
    if (!document->OnNewDocument()) {
        Message("Failed to create empty document.");
        return nullptr;
    }
    ++m_untitledCount;
    CProjectDocument* result = document.get();
    m_frame->AddDocumentFrame(std::move(document));
    m_saveSessionOnIdle = true;
    return result;
}

CChildFrame* CquenmarkApp::UntouchedFirstDocument() const
{
    if (m_recovering)
        return nullptr;
    CChildFrame* child = m_frame->GetActiveChildFrame();
    // Untouched means unmodified, never given a path, and holding a single row. OpenProjectFile
    // replaces such a document instead of leaving an empty tab beside the opened one.
    if (child && !child->GetDocument().IsModified() && child->GetDocument().GetPathName().empty() &&
        child->GetDocument().GetRowCount() == 1)
        return child;
    return nullptr;
}

int CquenmarkApp::Message(const std::string& text, unsigned style)
{
    return m_ui.MessageBox(text, kCaption, style);
}

// Returns the document that the name ended up in, or null when none did. View and page layout
// files are merged into the active document, which is returned even when the merge fails and a
// message was shown. The recent-file flag matters only on the paths that reach OpenProjectFile.
CProjectDocument* CquenmarkApp::OpenDocumentFile(const std::string& name, bool addToRecentFiles)
{
    tvplatform::WaitCursor wait(m_ui);
    const OpenNameKind kind = ClassifyOpenName(name);
    if (kind == OpenNameKind::MsProject) {
        std::string version;
        int viewKind = -1;
        ParseMsProjectName(name, version, viewKind);
        // Only a name longer than the bare marker, one that carries something after it, records
        // the set-up as done. Each name of this kind ends in null.
        if (name.size() > std::string(kMsProjectMarker).size())
            m_state.m_msProjectSetupDone = 1;
        // No plan program is reachable until the live link comes: the query fails.
        if (name == kMsProjectMarker)
            Message("Microsoft Project is not running or has no active project");
        return nullptr;
    }
    CProjectDocument* active = m_frame->GetActiveDocument();
    if (kind == OpenNameKind::ViewFile) {
        if (!active) {
            Message("Cannot merge the View - no chart is open.");
            return nullptr;
        }
        if (!active->MergeViewFile(name))
            Message("Unable to read the view file '" + name + "'.");
        return active;
    }
    if (kind == OpenNameKind::PageLayout) {
        if (!active) {
            Message("Cannot merge the Page Layout - no chart is open.");
            return nullptr;
        }
        if (!active->MergePageLayoutFile(name))
            Message("Unable to read the page layout file '" + name + "'.\n\n" +
                    active->m_pageLayouts.GetLoadError());
        return active;
    }
    if (kind == OpenNameKind::ProjectFile) {
        if (!IsExistingRegularFile(name)) {
            Message("Unable to open '" + name + "'.\n\n" + NotAFileReason(name));
            m_recentFiles.Remove(name);
            return nullptr;
        }
        return OpenProjectFile(name, addToRecentFiles);
    }
    // A data source: an open document that follows it, else a chart file linked to it.
    std::vector<std::unique_ptr<OpenDocumentRef>> refs;
    std::vector<IOpenDocument*> opened;
    for (CProjectDocument* document : Documents()) {
        // refs owns the adapters and opened holds plain pointers to them in the form the state
        // expects, so refs must live until the lookup and the cast below are finished.
        refs.push_back(std::make_unique<OpenDocumentRef>(document));
        opened.push_back(refs.back().get());
    }
    m_state.SetOpenDocumentList(&opened);
    IOpenDocument* following = m_state.FindDocumentByDataSource(name, nullptr);
    // The state was lent the address of a local list, so it is taken back straight after the
    // lookup.
    m_state.SetOpenDocumentList(nullptr);
    if (following) {
        // The cast is valid because the list held nothing but OpenDocumentRef objects.
        CProjectDocument* document = static_cast<OpenDocumentRef*>(following)->m_document;
        for (CChildFrame* child : m_frame->GetChildFrames())
            if (&child->GetDocument() == document)
                child->Activate();
        return document;
    }
    std::string chart;
    if (auto associated = m_state.m_fileAssociations.FindChartFile(name);
        associated && IsExistingRegularFile(*associated)) {
        CProjectInfo info;
        info.ReadFile(*associated);
        // A remembered association is used only while the chart file still names this data source.
        // Otherwise chart stays empty and the folders are searched.
        if (info.m_dataSourcePath == name)
            chart = *associated;
    }
    if (chart.empty() && !name.empty()) {
        SetStatusText(m_ui, "Checking for linked chart files");
        std::vector<std::string> found;
        const std::string first = FolderWithSeparator(name);
        std::vector<std::string> folders = {first};
        const std::string last = m_state.m_lastFolder.empty() ? "" : m_state.m_lastFolder + "/";
        // The source's own folder is searched first, then the last used folder, then the document
        // folder. A folder equal to an earlier one, ignoring case, is left out: with "/plans/"
        // first and "/Plans" as the last folder, only "/plans/" is searched.
        const std::string documents = m_state.m_documentFolder.empty() ? "" : m_state.m_documentFolder + "/";
        if (!last.empty() && wxString::FromUTF8(last).CmpNoCase(wxString::FromUTF8(first)) != 0)
            folders.push_back(last);
        if (!documents.empty() && wxString::FromUTF8(documents).CmpNoCase(wxString::FromUTF8(first)) != 0 &&
            wxString::FromUTF8(documents).CmpNoCase(wxString::FromUTF8(last)) != 0)
            folders.push_back(documents);
        for (const std::string& folder : folders)
            if (!folder.empty() && FindLinkedChartFile(folder, name, found))
                break;
        SetStatusText(m_ui, "");
        if (!found.empty())
            chart = found.front();
    }
    if (!chart.empty())
        return OpenProjectFile(chart, addToRecentFiles);
    // No chart is linked to the data source, so the source itself is opened. A name that is not a
    // regular file is also dropped from the recent files, so the list stops offering it.
    if (!IsExistingRegularFile(name)) {
        Message("Unable to open '" + name + "'.\n\n" + NotAFileReason(name));
        m_recentFiles.Remove(name);
        return nullptr;
    }
    return OpenProjectFile(name, addToRecentFiles);
}

CProjectDocument* CquenmarkApp::OpenProjectFile(const std::string& path, bool addToRecentFiles)
{
    // The path is made absolute and its dots are resolved as text, so different spellings find the
    // same open tab: "plans/../a.tvs" started from "/work" becomes "/work/a.tvs". Symbolic links
    // are not followed by this step.
    const std::string absolute = fs::absolute(path).lexically_normal().string();
    for (CChildFrame* child : m_frame->GetChildFrames())
        if (IsSameDocumentPath(child->GetDocument().GetPathName(), absolute)) {
            child->Activate();
            return &child->GetDocument();
        }
    // The untouched first document goes only once the new one is open: an open that fails or
    // is cancelled leaves the documents as they were.
    CChildFrame* untouched = UntouchedFirstDocument();
    auto document = std::make_unique<CProjectDocument>(m_services, m_frame);
    bool opened = false;
    {
        tvplatform::WaitCursor wait(m_ui);
        opened = document->OnOpenDocument(absolute);
    }
    if (!opened) {
        m_recentFiles.Remove(absolute);
        return nullptr;
    }
    // The frame is compared with the active one again, because opening may have let the user
    // change or close tabs. It is closed without asking to save, which suits a document that was
    // found unmodified.
    if (untouched && m_frame->GetActiveChildFrame() == untouched)
        m_frame->CloseDocumentFrame(untouched, false);
    document->SetPathName(absolute, addToRecentFiles);
    // Cleared after the path is set, so a freshly opened document starts as unmodified whatever
    // the steps before did to the flag.
    document->SetModifiedFlag(false);
    m_state.SetLastFolder(absolute);
    // The plain pointer is taken before the move hands the document to the frame, and is good only
    // as long as its tab stays open.
    CProjectDocument* result = document.get();
    m_frame->AddDocumentFrame(std::move(document));
    m_saveSessionOnIdle = true;
    return result;
}

std::vector<std::pair<std::string, std::string>> CquenmarkApp::OpenDialogFilters()
{
    return {{"All Files", "*.*"},
            {"Torvanel files", "*.tvs"},
            {"Ravelwick files", "*.rvw"},
            {"Microsoft Project Plans", "*.mpp"},
            {"Microsoft Project XML", "*.xml"},
            {"MPX", "*.mpx"},
            {"Text", "*.txt;*.csv"}};
}

void CquenmarkApp::OnFileOpen()
{
    wxString wildcard;
    for (const auto& [text, pattern] : OpenDialogFilters()) {
        if (!wildcard.empty())
            wildcard += "|";
        // The dialog wants label and pattern pairs separated by bars, as in "All Files
        // (*.*)|*.*|Torvanel files (*.tvs)|*.tvs".
        wildcard += wxString::FromUTF8(text + " (" + pattern + ")|" + pattern);
    }
    wxFileDialog dialog(m_frame, "Open", wxString::FromUTF8(m_state.m_lastFolder), "", wildcard,
                        wxFD_OPEN | wxFD_FILE_MUST_EXIST);
    // This is a position in OpenDialogFilters, so reordering or inserting filters there changes
    // which one is preselected.
    dialog.SetFilterIndex(kOpenFilterSelected);
    if (dialog.ShowModal() != wxID_OK)
        return;
    const std::string path = dialog.GetPath().utf8_string();
    m_state.SetLastFolder(path);
    OpenDocumentFile(path, true);
}

void CquenmarkApp::ClearRecentFiles()
{
    while (m_recentFiles.Size() > 0)
        m_recentFiles.Remove(m_recentFiles.Paths().front());
}

// ---- Commands -----------------------------------------------------------------------------------------

const CCommandTable<CquenmarkApp>& CquenmarkApp::Commands()
{
    using T = CCommandTable<CquenmarkApp>;
    using A = CquenmarkApp;
    // New, Open and the recent files wait while a print preview shows.
    static constexpr T::UpdateHandler kOutsidePreview = [](A& app, CCommandUpdate& update) {
        update.Enable(!app.IsPreview());
    };
    // Built on the first call and shared by running and updating commands. Handlers that must wait
    // for the preview to end test it themselves too, so the refusal does not depend on a button
    // having been disabled in time.
    static const T table = {
        {ID_APP_ABOUT, nullptr, T::Call<&A::ShowAbout>},
        {ID_APP_EXIT, nullptr, [](A& app, int) { app.m_frame->Close(); }},
        {ID_FILE_NEW, kOutsidePreview,
         [](A& app, int) {
             if (!app.IsPreview())
                 app.NewDocument();
         }},
        {ID_FILE_OPEN, kOutsidePreview,
         [](A& app, int) {
             if (!app.IsPreview())
                 app.OnFileOpen();
         }},
        {ID_FILE_MRU_FIRST, ID_FILE_MRU_LAST, kOutsidePreview,
         [](A& app, int id) {
             // The offset from the first id is the position in the list: ID_FILE_MRU_FIRST + 2
             // opens the third path. An id beyond the current list does nothing.
             const std::size_t index = static_cast<std::size_t>(id - ID_FILE_MRU_FIRST);
             if (!app.IsPreview() && index < app.m_recentFiles.Size())
                 app.OpenDocumentFile(app.m_recentFiles.Paths()[index], true);
         }},
        {ID_TOOLS_OPTIONS, nullptr, [](A& app, int) { app.ShowOptions(0, -1); }},
        // The set-up itself comes with the live link.
        {ID_TOOLS_MSPROJECT_SETUP, nullptr, [](A& app, int) { app.m_state.m_promptProjectSetup = 0; }},
        {ID_MSPROJECT_DESETUP_CO, nullptr, [](A&, int) {}},
        {ID_FILE_OPEN_PROJECT, nullptr, [](A& app, int) { app.OpenDocumentFile(kMsProjectMarker, true); }},
        {ID_FILE_CHECK_UPDATES, kOutsidePreview,
         [](A& app, int) {
             if (app.IsPreview())
                 return;
             CurlUpdateTransport transport;
             CSpawnUpdaterLauncher launcher;
             CUpdateCheck check(app.m_ui, transport, launcher);
             check.CheckForUpdates(app.m_state);
         }},
        {ID_HELP_FINDER, [](A& app, CCommandUpdate& update) { update.Enable(!app.m_helpFile.empty()); },
         T::Call<&A::ShowHelp>},
    };
    return table;
}

bool CquenmarkApp::OnCommand(int id)
{
    return Commands().Run(*this, id);
}

bool CquenmarkApp::OnUpdateCommand(CCommandUpdate& update)
{
    return Commands().Update(*this, update);
}

void CquenmarkApp::ShowOptions(int initialPage, int pageSelection)
{
    CProjectDocument* document = m_frame->GetActiveDocument();
    // Views finish an edit in progress before the sheet reads the document, so that the sheet does
    // not work on values about to change. The sheet also opens without a document.
    if (document)
        document->UpdateAllViews(nullptr, HINT_END_EDIT);
    CProjectPropertiesSheet sheet(m_frame, m_state, m_services, document, initialPage, pageSelection);
    sheet.LoadFromSettings();
    if (sheet.ShowModal() != wxID_OK)
        return;
    // Nothing is stored before OK, so Cancel leaves settings, log and document as they were.
    sheet.StoreSettings();
    if (document) {
        document->UpdateAllViews(nullptr, HINT_PAGE_SETTINGS_CHANGED);
        document->SetModifiedFlag(true);
    }
    WriteProfileInt(m_settings, "Options", "MSProjectDiagnostics", m_state.m_diagnostics);
    // The log is opened from the settings file alone, so the diagnostics value has to be written
    // there first.
    OpenLogFile(m_settings);
    if (m_state.m_diagnostics)
        WriteSessionHeader(tvplatform::LogTarget(), static_cast<int>(wxDisplay::GetCount()));
    WriteProfileInt(m_settings, "Options", "EnableAutoRecover", m_state.m_autoRecover);
    WriteProfileInt(m_settings, "Options", "AutoRecoverInterval", m_state.m_autoRecoverInterval);
    WriteProfileInt(m_settings, "Options", "EnableTooltips", m_state.m_tooltips);
    // The option is in minutes and the interval in milliseconds: 10 minutes become 600000, which
    // OnIdle compares with the time since the last autosave.
    if (m_recovery)
        m_recovery->SetAutosaveInterval(m_state.m_autoRecoverInterval * 60000);
}

void CquenmarkApp::ShowAbout()
{
    wxDialog dialog(m_frame, 100, "About Torvanel");
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(new wxStaticText(&dialog, 333, "Torvanel\n5.1.0026"), 0, wxALL, 12);
    sizer->Add(dialog.CreateButtonSizer(wxOK), 0, wxEXPAND | wxALL, 6);
    dialog.SetSizerAndFit(sizer);
    dialog.CentreOnParent();
    dialog.ShowModal();
}

void CquenmarkApp::ShowHelp()
{
    // The file was found at start-up but may have been removed since, so it is looked for again.
    if (m_helpFile.empty() || !IsExistingRegularFile(m_helpFile))
        return;
    // The file is handed to the desktop's opener as one argument, never through a shell.
    const char* argv[] = {"xdg-open", m_helpFile.c_str(), nullptr};
    // The call returns without waiting for the opener; the null at the end of argv is how
    // wxExecute finds the last argument.
    wxExecute(const_cast<char**>(argv), wxEXEC_ASYNC);
}
