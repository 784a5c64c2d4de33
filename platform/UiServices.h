#pragma once

#include "platform/Window.h"

#include <deque>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

// What model code asks of the user interface: status text, message boxes, the wait cursor.
// The program builds the toolkit's implementation and hands it to what it makes; tests hand in
// ScriptedUiServices. Model code never includes the toolkit: it calls the services it was given.
namespace tvplatform {

class ILegendTitles;

// Button sets, icons and default-button flags of a message box (the numeric values the
// program's callers pass).
enum MessageBoxStyle : unsigned {
    MB_OK = 0x0, MB_OKCANCEL = 0x1, MB_ABORTRETRYIGNORE = 0x2, MB_YESNOCANCEL = 0x3,
    MB_YESNO = 0x4, MB_RETRYCANCEL = 0x5,
    MB_ICONERROR = 0x10, MB_ICONQUESTION = 0x20, MB_ICONWARNING = 0x30, MB_ICONINFORMATION = 0x40,
    MB_DEFBUTTON1 = 0x0, MB_DEFBUTTON2 = 0x100, MB_DEFBUTTON3 = 0x200,
};
constexpr unsigned MB_BUTTON_MASK = 0xF;
constexpr unsigned MB_ICON_MASK = 0xF0;

// Answers of a message box.
enum MessageBoxAnswer : int {
    IDOK = 1, IDCANCEL = 2, IDABORT = 3, IDRETRY = 4, IDIGNORE = 5, IDYES = 6, IDNO = 7,
};

// Answers of the dialog that offers several items in turn (Yes, Yes to All, No, No to All);
// closing the dialog otherwise answers No to All.
enum ConfirmMultipleAnswer : int { CONFIRM_YES = 0, CONFIRM_YES_TO_ALL = 1, CONFIRM_NO = 2, CONFIRM_NO_TO_ALL = 3 };

// What the filter-choosing dialog starts with: the document's filter names, whether a filter
// is in force (only then may the apply mode change and "Clear Filter" be chosen) and the name
// to preselect. `manager` is the document's filter manager, which the window's editing
// buttons work on; it is opaque at this level.
struct FilterChoiceRequest {
    std::vector<std::string> names;
    bool filterActive = false;
    std::string selectedName;
    void* manager = nullptr;
};
// How the user left the filter-choosing dialog; with Apply, the chosen name and the apply mode
// (0 replaces, 1 adds to, 2 narrows the current filter).
struct FilterChoice {
    enum Outcome : int { Cancel = 0, Apply = 1, ClearFilter = 2 };
    Outcome outcome = Cancel;
    std::string selectedName;
    int mode = 0;
};

// The Baseline dialog's choices: the action (0 save, 1 clear), the scope (0 all tasks, 1 the
// selected ones), the roll-up box, and which of the scope buttons and the box are enabled.
struct BaselineDialogState {
    int action = 0;
    int scope = 0;
    int rollup = 0;
    bool scopeEnabled = true;
    bool rollupEnabled = false;
};

// The main frame's find settings: the text of its Find dialog and its three options.
struct FindSettings {
    std::string text;
    bool down = true;
    bool matchCase = false;
    bool wholeWord = false;
};

// What the Task Information sheet is opened with (title, first page, the task's index and row,
// its summary flag and every task it shows) and, after OK, the changes it recorded: one per
// changed field of each task, as storage texts.
struct TaskInformationRequest {
    struct Change {
        long long taskKey = 0;
        int field = 0;
        std::string oldText;
        std::string newText;
    };
    std::string title;
    int firstPage = 0;
    int taskIndex = -1;
    int row = -1; // -1 when the view shows no working-set rows
    bool summary = false;
    std::vector<long long> taskKeys;
    std::vector<Change> changes;
};

// The code definition dialog of a group row: caption, code and description in and, after OK,
// out; read-only shows them without taking a change.
struct CodeDefinitionRequest {
    std::string caption;
    int field = 0;
    std::string code;
    std::string description;
    bool readOnly = false;
};

// The WBS Options dialog: the code prefix, the mask level by level (sequence kind, separator,
// length; three lists of one length), the automatic-suffix flag and the lock to the outline.
struct WbsOptionsState {
    std::string prefix;
    std::vector<int> sequences;
    std::vector<char32_t> separators;
    std::vector<int> lengths;
    int autoSuffix = 0;
    int lockToOutline = 0;
};

// What opening a document reads of the application's state: whether its template document is
// being opened for a plan (template-open mode), the view kind the command line asked for (-1
// none), the version text that came with it, the name of a view to show, whether the Open
// dialog asked to link the document to another data file, and whether documents are being
// recovered after a restart.
struct DocumentOpenState {
    bool templateMode = false;
    int viewKind = -1;
    std::string versionText;
    std::string viewToShow;
    bool linkRequest = false;
    bool recovering = false;
};

// What the Modify Calendar dialog works on: a working copy of one project calendar (the
// schedule layer's calendar object, opaque at this level; the dialog edits it in place), the
// calendar's name (edited too) and the calendar names of the project it offers.
struct CalendarDialogRequest {
    void* calendar = nullptr;
    std::string name;
    std::vector<std::string> calendarNames;
};

// How the Page Setup sheet ended: Cancel, OK, or OK by its Print or Print Preview button.
enum class PageSetupOutcome : int { Cancel = 0, Ok = 1, Print = 2, PrintPreview = 3 };

class IUiServices
{
public:
    virtual ~IUiServices() = default;
    // Sets the status-bar text; an empty text shows "Ready".
    virtual void SetStatusText(const std::string& text) = 0;
    // Shows a modal message box and returns the button the user chose.
    virtual int MessageBox(const std::string& text, const std::string& caption, unsigned style) = 0;
    virtual void BeginWaitCursor() = 0;
    virtual void EndWaitCursor() = 0;
    // Asks whether a value typed for a field, which its value list does not hold, shall be
    // added to the list, and asks for its description. True (with the description entered)
    // for Yes, false for No. Without a window the answer is Yes with an empty description.
    virtual bool PromptValueListValue(const std::string& fieldTitle, const std::string& value,
                                      std::string& description);
    // The filter prompt: a dialog with the caption, the question and an edit box that starts
    // with `answer`. True with the typed text in `answer` for OK, false for Cancel. Without a
    // window nobody answers: Cancel.
    virtual bool PromptFilterValue(const std::string& caption, const std::string& question, std::string& answer);
    // The filter-choosing dialog. Without a window: Cancel.
    virtual FilterChoice ChooseFilter(const FilterChoiceRequest& request);
    // Offers one of several items (text and caption) with Yes, Yes to All, No and No to All
    // (ConfirmMultipleAnswer). Without a window: No to All, as when the dialog is closed.
    virtual int ConfirmMultiple(const std::string& text, const std::string& caption);
    // The program's main window: the parent of the hidden chart windows that legends, samples
    // and off-screen pictures are drawn in. 0 without a window.
    virtual WindowHandle GetMainWindow();

    // ---- The document's windows: ribbon, panes, frame mode, the document's dialogs ----------
    // `document` names the project document opaquely; without windows each does nothing and
    // each question gets the answer of a program without a main frame.
    // Whether the ribbon's context category with that id is the one shown.
    virtual bool IsRibbonContextCategoryVisible(int contextId);
    // Hides every context category, shows the one with that id and redraws the ribbon.
    virtual void ShowRibbonContextCategory(int contextId);
    // The Views, Task Navigator and Task Notes panes that are visible refill from the document.
    virtual void RefreshPanes(const void* document);
    // The Task Navigator redraws a task's entry, or its whole tree for the key -1.
    virtual void RefreshNavigatorTask(const void* document, long long taskKey);
    // The Task Notes pane shows the notes of a task again (-1: the active view's current task).
    virtual void ShowTaskNotes(const void* document, long long taskKey);
    // Starts the in-place edit of the Task Navigator's selected entry.
    virtual void EditNavigatorLabel();
    // Whether the main frame shows its full-screen presentation (print-preview mode).
    virtual bool IsFullScreen();
    // The Baseline dialog over the state; updateControls sets the enabled controls from the
    // choices, on opening and after every click of a radio button. True for OK (the state
    // holds the choices), false for Cancel; without a window: Cancel.
    virtual bool ShowBaselineDialog(BaselineDialogState& state,
                                    const std::function<void(BaselineDialogState&)>& updateControls);
    // Selects item n of the ribbon combo box with the command id, wherever the ribbon holds
    // it; nothing when the ribbon has no such control. Without a window: nothing.
    virtual void SelectRibbonComboItem(unsigned commandId, int item);
    // Shows the text in the ribbon edit or combo box with the command id, wherever the ribbon
    // holds it; nothing when the ribbon has no such control. Without a window: nothing.
    virtual void SetRibbonText(unsigned commandId, const std::string& text);
    // The system's default beep of a refused command. Without a window: nothing.
    virtual void Beep();

    // ---- The document's files: save and open dialogs, recent files, the application's open
    // state and its other documents. Without windows every dialog is cancelled and every
    // question gets the answer of a program with nothing open.
    // The Save As dialog: the proposed name (in: without folder; out: the full path), the
    // dialog's title, the file types offered (text and pattern pairs), the folder it starts in;
    // the index of the chosen type comes back. False for Cancel.
    virtual bool PromptSaveFileName(std::string& path, const std::string& title,
                                    const std::vector<std::string>& filters, const std::string& folder,
                                    int& filterIndex);
    // The "Browse for Data File" dialog with the path proposed; false for Cancel.
    virtual bool BrowseForDataFile(std::string& path, const std::vector<std::string>& filters, int filterIndex);
    // The application's recent-file list and the desktop's recent documents.
    virtual void AddToRecentFileList(const std::string& path);
    // The table of charts and the data files they follow: the chart now follows the data file
    // (every other pair of either replaced), or it follows none.
    virtual void SetChartDataSource(const std::string& chartPath, const std::string& dataSource);
    virtual void RemoveChartDataSource(const std::string& chartPath);
    // Whether another open document than `document` follows the data source.
    virtual bool IsDataSourceInUse(const std::string& dataSource, const void* document);
    // The Views, Task Navigator and Task Notes panes of a closing document empty.
    virtual void EmptyDocumentPanes(const void* document);
    // What the application holds for the document being opened (the command line, the Open
    // dialog, the recovery after a restart).
    virtual DocumentOpenState GetDocumentOpenState();

    // ---- Imports -------------------------------------------------------------------------------
    // The Text Import Options dialog: the language id and date order (0 month-day-year, 1
    // day-month-year, 2 year-month-day) in and, after OK, out. False for Cancel, which ends the
    // import. Without a window nobody answers: OK with the values as they are.
    virtual bool ShowTextImportOptions(int& language, int& dateOrder);

    // ---- The document's find, spelling, task information, resource and WBS-code commands ---
    // Without a window each dialog answers Cancel and each other call does nothing.
    // The main frame's Find dialog settings; without a window: no text.
    virtual FindSettings GetFindSettings();
    // Posts a command to the main window, run after the current one returns.
    virtual void PostCommand(unsigned commandId);
    // The spelling check of the document and the spelling engine's options; results unused.
    virtual void ShowSpellingDialog(const void* document);
    virtual void ShowSpellingOptions();
    // A list of titles with a check box each: checks (0 or 1, one per title) in and, after
    // OK, out. False for Cancel.
    virtual bool ChooseCheckedItems(const std::string& caption, const std::vector<std::string>& titles,
                                    std::vector<int>& checks);
    // The Task Information sheet; true for OK with the changes filled.
    virtual bool ShowTaskInformation(TaskInformationRequest& request);
    // The code definition dialog of a group row; true for OK.
    virtual bool ShowCodeDefinition(CodeDefinitionRequest& request);
    // The Resource List and Customize Fields dialogs of the document; on OK each has stored
    // its values in the document's records and answers true.
    virtual bool ShowResourceList(const void* document);
    virtual bool ShowCustomizeFields(const void* document);
    // The WBS Options dialog; true for OK with the state holding the choices.
    virtual bool ShowWbsOptions(WbsOptionsState& state);

    // ---- The document's calendar and page dialogs ----------------------------------------------
    // The Modify Calendar dialog over the request. True for OK (the working copy and the name
    // hold the user's edits), false for Cancel; without a window: Cancel.
    virtual bool ShowModifyCalendarDialog(CalendarDialogRequest& request);
    // The Page Setup sheet of the document (opaque), filled from it and, on OK, stored back
    // into it. Without a window: Cancel.
    virtual PageSetupOutcome ShowPageSetup(const void* document);
    // The Legend Fields dialog over the titles; true for OK, the titles then holding the user's
    // edits. Without a window: Cancel.
    virtual bool ShowLegendTitles(ILegendTitles& titles);
};

// A user interface nobody watches: status ignored, every box answers its first button, every
// dialog cancelled (what a project given no user interface reports to).
IUiServices& SilentUiServices();

// The text shown for an empty status: "Ready".
const char* ReadyStatusText();

// Shows the wait cursor of the given user interface for the lifetime of the object.
class WaitCursor
{
public:
    explicit WaitCursor(IUiServices& ui) : m_ui(ui) { m_ui.BeginWaitCursor(); }
    ~WaitCursor() { m_ui.EndWaitCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;

private:
    IUiServices& m_ui;
};

// The first button of a button set: what a box answers when nobody is there to choose.
int DefaultAnswer(unsigned style);

// Scripted services for tests: answers come from a queue (the default answer when it is
// empty); every call is recorded.
class ScriptedUiServices : public IUiServices
{
public:
    struct Box {
        std::string text;
        std::string caption;
        unsigned style = 0;
        int answer = 0;
    };

    void SetStatusText(const std::string& text) override;
    int MessageBox(const std::string& text, const std::string& caption, unsigned style) override;
    void BeginWaitCursor() override { ++waitDepth; ++waitCount; }
    void EndWaitCursor() override { --waitDepth; }

    // Answers from promptAnswers (Yes with an empty description when it is empty).
    bool PromptValueListValue(const std::string& fieldTitle, const std::string& value,
                              std::string& description) override;

    // Answers from filterPromptAnswers (Cancel when it is empty).
    bool PromptFilterValue(const std::string& caption, const std::string& question, std::string& answer) override;
    // Answers from filterChoices (Cancel when it is empty).
    FilterChoice ChooseFilter(const FilterChoiceRequest& request) override;
    // Answers from confirmAnswers (No to All when it is empty).
    int ConfirmMultiple(const std::string& text, const std::string& caption) override;

    void QueueAnswer(int answer) { answers.push_back(answer); }
    WindowHandle GetMainWindow() override { return mainWindow; }
    // Records the command id and item.
    void SelectRibbonComboItem(unsigned commandId, int item) override { comboSelections.emplace_back(commandId, item); }
    // Records the command id and text.
    void SetRibbonText(unsigned commandId, const std::string& text) override { ribbonTexts[commandId] = text; }
    // Counts the beeps.
    void Beep() override { ++beeps; }
    int beeps = 0;

    std::deque<int> answers;
    std::vector<std::string> statusTexts; // every text shown, "Ready" for an empty one
    std::vector<Box> boxes;
    struct ValuePrompt {
        std::string fieldTitle;
        std::string value;
    };
    struct ValuePromptAnswer {
        bool yes = true;
        std::string description;
    };
    std::deque<ValuePromptAnswer> promptAnswers;
    std::vector<ValuePrompt> valuePrompts;
    struct FilterPrompt {
        std::string caption;
        std::string question;
        std::string initialAnswer; // what the edit box showed
    };
    struct FilterPromptAnswer {
        bool ok = false;
        std::string answer;
    };
    std::deque<FilterPromptAnswer> filterPromptAnswers;
    std::vector<FilterPrompt> filterPrompts;
    std::deque<FilterChoice> filterChoices;
    std::vector<FilterChoiceRequest> filterChoiceRequests;
    std::deque<int> confirmAnswers;
    std::vector<Box> confirms; // text, caption and answer of each ConfirmMultiple
    int waitDepth = 0;
    int waitCount = 0;
    WindowHandle mainWindow = 0;

    // ---- The document's windows ------------------------------------------------------------
    bool IsRibbonContextCategoryVisible(int contextId) override { return visibleContextCategory == contextId; }
    // Records the redraw and makes the category the visible one.
    void ShowRibbonContextCategory(int contextId) override;
    void RefreshPanes(const void* document) override { ++paneRefreshes; }
    void RefreshNavigatorTask(const void* document, long long taskKey) override { navigatorRefreshes.push_back(taskKey); }
    void ShowTaskNotes(const void* document, long long taskKey) override { notesShown.push_back(taskKey); }
    void EditNavigatorLabel() override { ++navigatorLabelEdits; }
    bool IsFullScreen() override { return fullScreen; }
    // Records the state as the dialog opened (after updateControls) and answers from
    // baselineAnswers: the choices are clicked in and updateControls runs again; Cancel when
    // the queue is empty or the answer says so.
    bool ShowBaselineDialog(BaselineDialogState& state,
                            const std::function<void(BaselineDialogState&)>& updateControls) override;

    int visibleContextCategory = 0;
    std::vector<int> contextCategoriesShown; // every redraw of the ribbon, with the category shown
    int paneRefreshes = 0;
    std::vector<long long> navigatorRefreshes;
    std::vector<long long> notesShown;
    int navigatorLabelEdits = 0;
    bool fullScreen = false;
    struct BaselineAnswer {
        bool ok = true;
        int action = 0;
        int scope = 0;
        int rollup = 0;
    };
    std::deque<BaselineAnswer> baselineAnswers;
    std::vector<BaselineDialogState> baselineDialogs; // each dialog as it opened
    std::vector<BaselineDialogState> baselineChoices; // each dialog as it closed
    std::vector<std::pair<unsigned, int>> comboSelections;
    std::map<unsigned, std::string> ribbonTexts; // the last text set per command id

    // ---- The document's files ----------------------------------------------------------------
    // Answers from saveAnswers (Cancel when it is empty): the path and the chosen type.
    bool PromptSaveFileName(std::string& path, const std::string& title, const std::vector<std::string>& filters,
                            const std::string& folder, int& filterIndex) override;
    // Answers from browseAnswers (Cancel when it is empty).
    bool BrowseForDataFile(std::string& path, const std::vector<std::string>& filters, int filterIndex) override;
    void AddToRecentFileList(const std::string& path) override { recentFiles.push_back(path); }
    void SetChartDataSource(const std::string& chartPath, const std::string& dataSource) override
    {
        chartDataSources.emplace_back(chartPath, dataSource);
    }
    void RemoveChartDataSource(const std::string& chartPath) override { chartDataSources.emplace_back(chartPath, ""); }
    bool IsDataSourceInUse(const std::string& dataSource, const void* document) override
    {
        for (const std::string& used : dataSourcesInUse)
            if (used == dataSource)
                return true;
        return false;
    }
    void EmptyDocumentPanes(const void* document) override { ++paneEmptyings; }
    DocumentOpenState GetDocumentOpenState() override { return openState; }

    struct SaveAnswer {
        bool ok = false;
        std::string path;
        int filterIndex = 0;
    };
    struct SavePrompt {
        std::string proposed;
        std::string title;
        std::vector<std::string> filters;
        std::string folder;
    };
    std::deque<SaveAnswer> saveAnswers;
    std::vector<SavePrompt> savePrompts;
    std::deque<std::string> browseAnswers; // an empty text cancels
    std::vector<std::string> browsePrompts;
    std::vector<std::string> recentFiles;
    std::vector<std::pair<std::string, std::string>> chartDataSources; // an empty source: removed
    std::vector<std::string> dataSourcesInUse;
    int paneEmptyings = 0;
    DocumentOpenState openState;

    // ---- Imports -------------------------------------------------------------------------------
    // Records the values given and answers from textImportAnswers (OK with the values as
    // they are when it is empty).
    bool ShowTextImportOptions(int& language, int& dateOrder) override;
    struct TextImportOptions {
        int language = 0;
        int dateOrder = 0;
        bool cancel = false;
    };
    std::deque<TextImportOptions> textImportAnswers;
    std::vector<TextImportOptions> textImportPrompts; // the values each dialog was given

    // ---- The document's find, spelling, task information, resource and WBS-code commands ---
    FindSettings GetFindSettings() override { return findSettings; }
    void PostCommand(unsigned commandId) override { postedCommands.push_back(commandId); }
    void ShowSpellingDialog(const void* document) override { ++spellingChecks; }
    void ShowSpellingOptions() override { ++spellingOptions; }
    // Records the titles and checks given and answers from checkListAnswers (Cancel when it
    // is empty or the answer's ok is false).
    bool ChooseCheckedItems(const std::string& caption, const std::vector<std::string>& titles,
                            std::vector<int>& checks) override;
    // Records the request and answers from taskInformationAnswers: the changes of an OK
    // answer fill the request (Cancel when the queue is empty).
    bool ShowTaskInformation(TaskInformationRequest& request) override;
    // Records the request and answers from codeDefinitionAnswers (code and description of an
    // OK answer; Cancel when the queue is empty).
    bool ShowCodeDefinition(CodeDefinitionRequest& request) override;
    // Each runs its hook (the dialog's work on the document) and answers its result; Cancel
    // without a hook.
    bool ShowResourceList(const void* document) override
    {
        ++resourceLists;
        return resourceListHook && resourceListHook();
    }
    bool ShowCustomizeFields(const void* document) override
    {
        ++customizeFieldsDialogs;
        return customizeFieldsHook && customizeFieldsHook();
    }
    // Records the state and answers from wbsOptionsAnswers (Cancel when the queue is empty).
    bool ShowWbsOptions(WbsOptionsState& state) override;

    FindSettings findSettings;
    std::vector<unsigned> postedCommands;
    int spellingChecks = 0;
    int spellingOptions = 0;
    struct CheckListAnswer {
        bool ok = false;
        std::vector<int> checks;
    };
    struct CheckListPrompt {
        std::string caption;
        std::vector<std::string> titles;
        std::vector<int> checks;
    };
    std::deque<CheckListAnswer> checkListAnswers;
    std::vector<CheckListPrompt> checkListPrompts;
    struct TaskInformationAnswer {
        bool ok = false;
        std::vector<TaskInformationRequest::Change> changes;
    };
    std::deque<TaskInformationAnswer> taskInformationAnswers;
    std::vector<TaskInformationRequest> taskInformationRequests;
    struct CodeDefinitionAnswer {
        bool ok = false;
        std::string code;
        std::string description;
    };
    std::deque<CodeDefinitionAnswer> codeDefinitionAnswers;
    std::vector<CodeDefinitionRequest> codeDefinitionRequests;
    int resourceLists = 0;
    std::function<bool()> resourceListHook;
    int customizeFieldsDialogs = 0;
    std::function<bool()> customizeFieldsHook;
    std::deque<std::pair<bool, WbsOptionsState>> wbsOptionsAnswers; // ok and the state chosen
    std::vector<WbsOptionsState> wbsOptionsPrompts;

    // ---- The document's calendar and page dialogs ----------------------------------------------
    // Records the request as the dialog opened and answers from calendarAnswers: with OK the
    // answer's edit runs on the working copy and its name is typed in; Cancel when the queue is
    // empty.
    bool ShowModifyCalendarDialog(CalendarDialogRequest& request) override;
    // Answers from pageSetupAnswers (Cancel when it is empty).
    PageSetupOutcome ShowPageSetup(const void* document) override;
    struct CalendarAnswer {
        bool ok = false;
        std::string name;
        std::function<void(void* calendar)> edit; // may be empty
    };
    std::deque<CalendarAnswer> calendarAnswers;
    std::vector<CalendarDialogRequest> calendarDialogs; // each request as the dialog opened
    std::deque<PageSetupOutcome> pageSetupAnswers;
    int pageSetups = 0;
    // Counts the dialogs and runs the hook (the user's doings; its answer: true for OK); Cancel
    // without a hook.
    bool ShowLegendTitles(ILegendTitles& titles) override
    {
        ++legendTitlesDialogs;
        return legendTitlesHook && legendTitlesHook(titles);
    }
    int legendTitlesDialogs = 0;
    std::function<bool(ILegendTitles&)> legendTitlesHook;
};

} // namespace tvplatform
