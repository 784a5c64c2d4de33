#pragma once

#include "frame/MainFrame.h"
#include "frame/ModalDialogWatch.h"
#include "frame/WxUiServices.h"
#include "platform/SettingsStore.h"
#include "shell/ShellAppServices.h"
#include "grid/ui/WxInPlaceEditors.h"
#include "platform/ui/WxClipboardWriter.h"
#include "graphics/GraphicsDrawingServices.h"
#include "records/ProjectServices.h"
#include "schedule/CriticalPathScheduler.h"
#include "shell/ApplicationState.h"
#include "shell/PrintServerDestinations.h"
#include "shell/RecentFileList.h"
#include "shell/SessionRecovery.h"

#include <wx/app.h>
#include <wx/timer.h>

#include <memory>
#include <string>
#include <vector>

template <class Receiver>
class CCommandTable;
class CInstanceServer;
struct InstanceCommand;
class wxEventLoopSource;
class wxEventLoopSourceHandler;

// The application object: start-up and exit, idle work with the session's recovery list and
// automatic saves, the opening of documents from every route, the recent-file list and the
// application's own commands.
class CquenmarkApp : public wxApp, public IFrameOwner
{
public:
    CquenmarkApp();
    ~CquenmarkApp() override;

    // Before start-up: the files of the command line, and the instance socket when this
    // process is the primary (kept by the caller).
    void SetCommandLineFiles(std::vector<std::string> files) { m_commandLineFiles = std::move(files); }
    void SetInstanceServer(CInstanceServer* server) { m_instanceServer = server; }

    bool OnInit() override;
    int OnExit() override;

    // ---- IFrameOwner ------------------------------------------------------------------------
    bool OnCommand(int id) override;
    bool OnUpdateCommand(CCommandUpdate& update) override;
    CProjectDocument* OpenDocumentFile(const std::string& name, bool addToRecentFiles) override;
    std::vector<std::string> RecentFiles() const override { return m_recentFiles.Paths(); }
    void RemoveRecentFile(const std::string& path) override { m_recentFiles.Remove(path); }
    void ClearRecentFiles() override;
    void OnFrameDestroyed() override { m_frame = nullptr; }
    tvplatform::IInPlaceEditors& InPlaceEditors() override { return m_inPlaceEditors; }
    tvplatform::IClipboardWriter& Clipboard() override { return m_clipboard; }
    ChartToolTipWindowFactory ToolTipWindows() override;
    bool TooltipsEnabled() const override { return m_state.m_tooltips != 0; }
    void AddToRecentFileList(const std::string& path) { m_recentFiles.Add(path); }

    // A new untitled document ("Torvanel1", "Torvanel2", ...) in a tab of its own.
    CProjectDocument* NewDocument();
    // The File Open command's dialog filters (text, pattern pairs) and the entry selected.
    static std::vector<std::pair<std::string, std::string>> OpenDialogFilters();
    static constexpr int kOpenFilterSelected = 1;

    // One command of a later start: accepted (and run) unless a modal dialog or the print
    // preview holds the frame. Print commands are refused until printing comes.
    bool OnInstanceCommand(const InstanceCommand& command);

    // Idle work: the session's document list (when asked) and the automatic saves.
    void SaveSessionState();
    void AutosaveModifiedDocuments();

    CApplicationState& State() { return m_state; }
    CMainFrame* GetMainFrame() const { return m_frame; }
    CWxUiServices& Ui() { return m_ui; }
    // What every document of the program is given: the scheduler, the user interface and the
    // application services.
    const CProjectServices& Services() const { return m_services; }
    CSessionRecovery* Recovery() const { return m_recovery.get(); }
    bool IsRecovering() const { return m_recovering; }
    std::vector<CProjectDocument*> Documents() const override;
    // The set-up prompt: 0 configure now, 1 later, 2 never; -1 closed otherwise.
    std::function<int()> m_setupPromptHook;
    // Whether the Microsoft Project version of an index 1..11 is installed (tests pose one).
    std::function<bool(int)> m_msProjectInstalled;
    // The start-up's question whether to set up Microsoft Project: asked while the settings ask
    // for it and a version is installed that it could set up; never otherwise.
    void PromptProjectSetup();
    bool IsModalDialogOpen() const { return m_modalDialogs.IsDialogOpen(); }

private:
    // The application's commands with their update handlers.
    static const CCommandTable<CquenmarkApp>& Commands();
    void RecoverLastSession();
    void ShowSetupPrompt();
    void OnIdle(wxIdleEvent& event);
    void OnInstanceTimer(wxTimerEvent& event);
    void PollInstanceSocket();
    void OnFileOpen();
    void ShowAbout();
    // The Options sheet on its initial page with the page selection (-1 all pages).
    void ShowOptions(int initialPage, int pageSelection);
    void ShowHelp();
    // The untouched first document (unmodified, one row), which gives way to a document that
    // opens; null when there is none (or documents are being recovered).
    CChildFrame* UntouchedFirstDocument() const;
    CProjectDocument* OpenProjectFile(const std::string& path, bool addToRecentFiles);
    int Message(const std::string& text, unsigned style = 0);
    bool IsPreview() const { return m_frame && m_frame->IsPrintPreview(); }

    tvplatform::SettingsStore m_settings; // the user's settings, read when the program starts
    CShellAppServices m_appServices;      // the profile and data files over them
    CApplicationState m_state;
    CRecentFileList m_recentFiles;
    std::unique_ptr<CSessionRecovery> m_recovery;
    CWxUiServices m_ui;
    CCriticalPathScheduler m_scheduler; // schedules every project of the program
    tvplatform::GraphicsDrawingServices m_drawing; // measures and paints for every project
    CProjectServices m_services;
    WxInPlaceEditors m_inPlaceEditors; // the toolkit's editors of grid cells, chart boxes and callouts
    tvplatform::WxClipboardWriter m_clipboard; // the desktop's clipboard and drags
    PrintServerDestinations m_printers; // the printers the print server lists
    CModalDialogWatch m_modalDialogs;
    // The main window; the documents it shows are handed it as their frame host and go before it.
    CMainFrame* m_frame = nullptr;
    CInstanceServer* m_instanceServer = nullptr;
    wxTimer m_instanceTimer;
    // Wakes the program when a later start connects, so that it is answered at once; the
    // timer reads connections whose command is not whole yet.
    std::unique_ptr<wxEventLoopSourceHandler> m_instanceHandler;
    wxEventLoopSource* m_instanceSource = nullptr;
    std::vector<std::string> m_commandLineFiles;
    std::string m_helpFile;
    int m_untitledCount = 0;
    bool m_recovering = false;
    bool m_saveSessionOnIdle = true;
    bool m_readyReported = false;
    wxLongLong m_lastAutosave = 0;
    std::vector<std::string> m_autosavePaths; // per document in tab order, "" when none
};

// The one application object (null before it is made).
CquenmarkApp* TheApp();
