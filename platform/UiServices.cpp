/*
 * Supplies the answers model code gets when no real window is there to ask. The base class bodies
 * are the fallback for an implementation that does not override a service, and the silent services
 * add just the calls the interface leaves pure. The scripted services share a pattern: record the
 * request as it came in, take the front of that dialog's answer queue, and copy the answer into
 * the caller's arguments, for most dialogs only on OK. An empty queue gives the same result as the
 * fallback, so a test queues only the answers it cares about.
 */
#include "platform/UiServices.h"

namespace tvplatform {

namespace {

// Overrides only the pure virtual calls; the other services keep the base class answers below.
class NoUiServices : public IUiServices
{
public:
    void SetStatusText(const std::string&) override {}
    int MessageBox(const std::string&, const std::string&, unsigned style) override { return DefaultAnswer(style); }
    void BeginWaitCursor() override {}
    void EndWaitCursor() override {}
};

// The object holds no data, so one instance can serve every caller.
NoUiServices g_silent;

} // namespace

IUiServices& SilentUiServices() { return g_silent; }

bool IUiServices::PromptValueListValue(const std::string&, const std::string&, std::string& description)
{
    // Yes goes with an empty description, so text the caller left in the argument must not survive
    // as if it had been entered.
    description.clear();
    return true;
}

bool IUiServices::PromptFilterValue(const std::string&, const std::string&, std::string&) { return false; }

FilterChoice IUiServices::ChooseFilter(const FilterChoiceRequest&) { return {}; }

int IUiServices::ConfirmMultiple(const std::string&, const std::string&) { return CONFIRM_NO_TO_ALL; }

WindowHandle IUiServices::GetMainWindow() { return 0; }

bool IUiServices::IsRibbonContextCategoryVisible(int) { return false; }
void IUiServices::ShowRibbonContextCategory(int) {}
void IUiServices::RefreshPanes(const void*) {}
void IUiServices::RefreshNavigatorTask(const void*, long long) {}
void IUiServices::ShowTaskNotes(const void*, long long) {}
void IUiServices::EditNavigatorLabel() {}
bool IUiServices::IsFullScreen() { return false; }
// The callback is not run here, so the state comes back exactly as it was passed.
bool IUiServices::ShowBaselineDialog(BaselineDialogState&, const std::function<void(BaselineDialogState&)>&)
{
    return false;
}
void IUiServices::SelectRibbonComboItem(unsigned, int) {}
void IUiServices::SetRibbonText(unsigned, const std::string&) {}
void IUiServices::Beep() {}

FindSettings IUiServices::GetFindSettings() { return {}; }
void IUiServices::PostCommand(unsigned) {}
void IUiServices::ShowSpellingDialog(const void*) {}
void IUiServices::ShowSpellingOptions() {}
bool IUiServices::ChooseCheckedItems(const std::string&, const std::vector<std::string>&, std::vector<int>&)
{
    return false;
}
bool IUiServices::ShowTaskInformation(TaskInformationRequest&) { return false; }
bool IUiServices::ShowCodeDefinition(CodeDefinitionRequest&) { return false; }
bool IUiServices::ShowResourceList(const void*) { return false; }
bool IUiServices::ShowCustomizeFields(const void*) { return false; }
bool IUiServices::ShowWbsOptions(WbsOptionsState&) { return false; }
bool IUiServices::ShowModifyCalendarDialog(CalendarDialogRequest&) { return false; }
PageSetupOutcome IUiServices::ShowPageSetup(const void*) { return PageSetupOutcome::Cancel; }
bool IUiServices::ShowLegendTitles(ILegendTitles&) { return false; }

const char* ReadyStatusText() { return "Ready"; }

// Both message box implementations use this, so a scripted box with no queued answer behaves like
// a silent one.
int DefaultAnswer(unsigned style)
{
    // The mask drops the icon and default-button bits. Style 0x124 (MB_YESNO, question icon,
    // second button as default) becomes 0x4 and answers IDYES: the first button wins even where
    // the style names another as default.
    switch (style & MB_BUTTON_MASK) {
    case MB_OKCANCEL: return IDOK;
    case MB_ABORTRETRYIGNORE: return IDABORT;
    case MB_YESNOCANCEL:
    case MB_YESNO: return IDYES;
    case MB_RETRYCANCEL: return IDRETRY;
    default: return IDOK;
    }
}

void ScriptedUiServices::SetStatusText(const std::string& text)
{
    statusTexts.push_back(text.empty() ? ReadyStatusText() : text);
}

int ScriptedUiServices::MessageBox(const std::string& text, const std::string& caption, unsigned style)
{
    // The default is worked out first and stands unless an answer is queued. The queued number is
    // not checked against the button set, so a test must queue one that fits the box.
    int answer = DefaultAnswer(style);
    if (!answers.empty()) {
        answer = answers.front();
        answers.pop_front();
    }
    // Recorded last, unlike most dialogs here, because the entry includes the answer given.
    boxes.push_back({text, caption, style, answer});
    return answer;
}

bool ScriptedUiServices::PromptValueListValue(const std::string& fieldTitle, const std::string& value,
                                              std::string& description)
{
    valuePrompts.push_back({fieldTitle, value});
    ValuePromptAnswer answer;
    if (!promptAnswers.empty()) {
        answer = promptAnswers.front();
        promptAnswers.pop_front();
    }
    // The description is overwritten for No as well as for Yes. With nothing queued, the
    // default-constructed answer means Yes with an empty text.
    description = answer.description;
    return answer.yes;
}

bool ScriptedUiServices::PromptFilterValue(const std::string& caption, const std::string& question,
                                           std::string& answer)
{
    // This must come before the answer is written, as the same argument carries the edit box's
    // initial text in and the typed text out.
    filterPrompts.push_back({caption, question, answer});
    if (filterPromptAnswers.empty())
        return false;
    FilterPromptAnswer scripted = filterPromptAnswers.front();
    filterPromptAnswers.pop_front();
    // Cancel leaves the caller's text alone, even if the queued entry holds one.
    if (scripted.ok)
        answer = scripted.answer;
    return scripted.ok;
}

FilterChoice ScriptedUiServices::ChooseFilter(const FilterChoiceRequest& request)
{
    filterChoiceRequests.push_back(request);
    if (filterChoices.empty())
        return {};
    FilterChoice choice = filterChoices.front();
    filterChoices.pop_front();
    return choice;
}

int ScriptedUiServices::ConfirmMultiple(const std::string& text, const std::string& caption)
{
    int answer = CONFIRM_NO_TO_ALL;
    if (!confirmAnswers.empty()) {
        answer = confirmAnswers.front();
        confirmAnswers.pop_front();
    }
    // The Box type is shared with message boxes; this dialog has no style, so 0 is stored.
    confirms.push_back({text, caption, 0, answer});
    return answer;
}

void ScriptedUiServices::ShowRibbonContextCategory(int contextId)
{
    visibleContextCategory = contextId;
    // Showing the same category twice adds two entries, since each call counts as a redraw.
    contextCategoriesShown.push_back(contextId);
}

bool ScriptedUiServices::ShowBaselineDialog(BaselineDialogState& state,
                                            const std::function<void(BaselineDialogState&)>& updateControls)
{
    // The test is needed because calling an empty std::function throws. Running the callback
    // before recording makes the record show the enabled flags as the user would first see them.
    if (updateControls)
        updateControls(state);
    baselineDialogs.push_back(state);
    // A cancelled dialog leaves an entry in baselineDialogs but none in baselineChoices, so the
    // two lists need not match index by index.
    if (baselineAnswers.empty())
        return false;
    const BaselineAnswer answer = baselineAnswers.front();
    baselineAnswers.pop_front();
    if (!answer.ok)
        return false;
    state.action = answer.action;
    state.scope = answer.scope;
    state.rollup = answer.rollup;
    // The enabled flags depend on the choices, so they are computed again after the clicks. An
    // answer with action 1 and scope 0 is first stored in the state, then passed to the callback,
    // and only then recorded as the closing state.
    if (updateControls)
        updateControls(state);
    baselineChoices.push_back(state);
    return true;
}

// ---- The document's files -----------------------------------------------------------------------

bool IUiServices::PromptSaveFileName(std::string& path, const std::string& title,
                                     const std::vector<std::string>& filters, const std::string& folder,
                                     int& filterIndex)
{
    return false;
}

bool IUiServices::BrowseForDataFile(std::string& path, const std::vector<std::string>& filters, int filterIndex)
{
    return false;
}

void IUiServices::AddToRecentFileList(const std::string& path) {}
void IUiServices::SetChartDataSource(const std::string& chartPath, const std::string& dataSource) {}
void IUiServices::RemoveChartDataSource(const std::string& chartPath) {}
bool IUiServices::IsDataSourceInUse(const std::string& dataSource, const void* document) { return false; }
void IUiServices::EmptyDocumentPanes(const void* document) {}
DocumentOpenState IUiServices::GetDocumentOpenState() { return {}; }

bool ScriptedUiServices::PromptSaveFileName(std::string& path, const std::string& title,
                                            const std::vector<std::string>& filters, const std::string& folder,
                                            int& filterIndex)
{
    // Keeps the proposed name before an OK answer replaces it with the full path; the incoming
    // filter index is not recorded.
    savePrompts.push_back({path, title, filters, folder});
    if (saveAnswers.empty())
        return false;
    const SaveAnswer answer = saveAnswers.front();
    saveAnswers.pop_front();
    if (!answer.ok)
        return false;
    path = answer.path;
    filterIndex = answer.filterIndex;
    return true;
}

bool ScriptedUiServices::BrowseForDataFile(std::string& path, const std::vector<std::string>& filters,
                                           int filterIndex)
{
    browsePrompts.push_back(path);
    if (browseAnswers.empty())
        return false;
    const std::string answer = browseAnswers.front();
    browseAnswers.pop_front();
    if (answer.empty())
        return false;
    path = answer;
    return true;
}

// Unlike the other dialogs' fallback, this one is OK, so an import without a window goes on with
// the caller's values.
bool IUiServices::ShowTextImportOptions(int& language, int& dateOrder) { return true; }

bool ScriptedUiServices::ShowTextImportOptions(int& language, int& dateOrder)
{
    // The record's cancel flag stays false, as it describes what the dialog was given and not how
    // it ended.
    textImportPrompts.push_back({language, dateOrder});
    if (textImportAnswers.empty())
        return true;
    const TextImportOptions answer = textImportAnswers.front();
    textImportAnswers.pop_front();
    if (answer.cancel)
        return false;
    language = answer.language;
    dateOrder = answer.dateOrder;
    return true;
}

bool ScriptedUiServices::ChooseCheckedItems(const std::string& caption, const std::vector<std::string>& titles,
                                            std::vector<int>& checks)
{
    checkListPrompts.push_back({caption, titles, checks});
    if (checkListAnswers.empty())
        return false;
    CheckListAnswer answer = checkListAnswers.front();
    checkListAnswers.pop_front();
    // The whole list is replaced and its length is not checked, so a queued answer needs one entry
    // per title.
    if (answer.ok)
        checks = answer.checks;
    return answer.ok;
}

bool ScriptedUiServices::ShowTaskInformation(TaskInformationRequest& request)
{
    taskInformationRequests.push_back(request);
    if (taskInformationAnswers.empty())
        return false;
    TaskInformationAnswer answer = taskInformationAnswers.front();
    taskInformationAnswers.pop_front();
    // The queued changes replace those in the request; they are not appended.
    if (answer.ok)
        request.changes = answer.changes;
    return answer.ok;
}

bool ScriptedUiServices::ShowCodeDefinition(CodeDefinitionRequest& request)
{
    codeDefinitionRequests.push_back(request);
    if (codeDefinitionAnswers.empty())
        return false;
    CodeDefinitionAnswer answer = codeDefinitionAnswers.front();
    codeDefinitionAnswers.pop_front();
    if (answer.ok) {
        request.code = answer.code;
        request.description = answer.description;
    }
    return answer.ok;
}

bool ScriptedUiServices::ShowWbsOptions(WbsOptionsState& state)
{
    wbsOptionsPrompts.push_back(state);
    if (wbsOptionsAnswers.empty())
        return false;
    auto answer = wbsOptionsAnswers.front();
    wbsOptionsAnswers.pop_front();
    // The pair holds OK and the new state. The state is taken over whole, so an answer that should
    // change only the prefix must also carry the existing levels and flags.
    if (answer.first)
        state = answer.second;
    return answer.first;
}

bool ScriptedUiServices::ShowModifyCalendarDialog(CalendarDialogRequest& request)
{
    // The copy holds the calendar pointer, not the calendar's content, so an edit made below is
    // also visible through the recorded request.
    calendarDialogs.push_back(request);
    if (calendarAnswers.empty())
        return false;
    const CalendarAnswer answer = calendarAnswers.front();
    calendarAnswers.pop_front();
    if (!answer.ok)
        return false;
    // Without an edit function the calendar stays as it is, yet the dialog still ends with OK.
    if (answer.edit)
        answer.edit(request.calendar);
    // An empty name means the name was not touched, so a test cannot script clearing it.
    if (!answer.name.empty())
        request.name = answer.name;
    return true;
}

PageSetupOutcome ScriptedUiServices::ShowPageSetup(const void*)
{
    // Counts every opening, including those cancelled because nothing is queued.
    ++pageSetups;
    if (pageSetupAnswers.empty())
        return PageSetupOutcome::Cancel;
    const PageSetupOutcome answer = pageSetupAnswers.front();
    pageSetupAnswers.pop_front();
    return answer;
}

} // namespace tvplatform
