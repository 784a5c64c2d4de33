/*
 * Holds the rules and texts of the Options sheet apart from its windows: which pages appear, which
 * views each list offers, how minutes are parsed and how values travel to and from the application
 * state. The Read functions copy settings into plain value structs and the Store functions write
 * them back, so nothing changes in the application until a Store call. Project properties take
 * another route and become an action built from the old and new texts.
 */
#include "shell/ui/OptionsLogic.h"

#include "platform/UiServices.h"
#include "records/ProjectRecords.h"
#include "shell/ApplicationState.h"

#include <algorithm>
#include <charconv>

namespace {

// One row per view list: its control, its label, the index of its setting in m_defaultViewNames
// and the view to select when the stored one is not found.
struct ViewListInfo {
    int controlId;
    const char* label;
    int setting;
    const char* fallback;
};

// Indexed directly by the VL_ number, so the rows must stay in the order of that enumeration.
const ViewListInfo kViewLists[VL_COUNT] = {
    {1012, "Default WBS Chart:", CApplicationState::DV_WBS, "WBS Planning View"},
    {447, "WBS Chart from MS Project:", CApplicationState::DV_MS_PROJECT, "WBS Chart View"},
    {442, "Default Network Chart:", CApplicationState::DV_NETWORK, "Network Chart View"},
    {448, "Default Gantt Chart:", CApplicationState::DV_GANTT, "Gantt View"},
    {449, "Default Kanban Chart:", CApplicationState::DV_KANBAN, "Kanban View"},
    {446, "Default Task Sheet:", CApplicationState::DV_TASK_SHEET, "Task Sheet View"},
    {445, "Created from External Data:", CApplicationState::DV_EXCEL, "Task Sheet View"},
};

// Guards the table lookups below, which answer 0 or an empty text for a number outside it.
bool ValidList(int list) { return list >= 0 && list < VL_COUNT; }

void AddOnce(std::vector<std::string>& list, const std::string& name)
{
    if (std::find(list.begin(), list.end(), name) == list.end())
        list.push_back(name);
}

} // namespace

const char* OptionsPageCaption(int page)
{
    switch (page) {
    // The doubled ampersand shows as a single one; alone it would mark a keyboard mnemonic.
    case OPTIONS_FILES_VIEWS: return "Files && Views";
    case OPTIONS_PROPERTIES: return "Properties";
    case OPTIONS_SCHEDULE: return "Settings";
    case OPTIONS_ADVANCED: return "Advanced";
    default: return "";
    }
}

// A selection of -1 asks for the whole sheet, 0 to 2 for a single page. Properties and schedule
// pages need a document: selection 1 without one gives an empty list, so callers must cope with no
// pages at all. The Advanced page comes only with the whole sheet.
std::vector<int> OptionsPagesFor(int selection, bool hasDocument)
{
    switch (selection) {
    case -1:
        if (hasDocument)
            return {OPTIONS_FILES_VIEWS, OPTIONS_PROPERTIES, OPTIONS_SCHEDULE, OPTIONS_ADVANCED};
        return {OPTIONS_FILES_VIEWS, OPTIONS_ADVANCED};
    case 0: return {OPTIONS_FILES_VIEWS};
    case 1: return hasDocument ? std::vector<int>{OPTIONS_PROPERTIES} : std::vector<int>{};
    case 2: return hasDocument ? std::vector<int>{OPTIONS_SCHEDULE} : std::vector<int>{};
    default: return {};
    }
}

int ViewListControlId(int list) { return ValidList(list) ? kViewLists[list].controlId : 0; }
const char* ViewListLabel(int list) { return ValidList(list) ? kViewLists[list].label : ""; }
int ViewListSetting(int list) { return ValidList(list) ? kViewLists[list].setting : 0; }
const char* ViewListFallback(int list) { return ValidList(list) ? kViewLists[list].fallback : ""; }

// Names and kinds are parallel arrays; if their lengths differ, the surplus entries are ignored. A
// view of an unlisted kind still goes into the external list, which takes every view in the order
// given.
ViewNameLists SortViewsIntoLists(const std::vector<std::string>& names, const std::vector<int>& kinds)
{
    ViewNameLists lists;
    const std::size_t count = std::min(names.size(), kinds.size());
    for (std::size_t i = 0; i < count; ++i) {
        const std::string& name = names[i];
        switch (kinds[i]) {
        // A WBS view is offered both as the default chart and for projects coming from MS Project.
        case CApplicationState::DV_WBS:
            lists[VL_WBS].push_back(name);
            lists[VL_MS_PROJECT].push_back(name);
            break;
        case CApplicationState::DV_NETWORK: lists[VL_NETWORK].push_back(name); break;
        case CApplicationState::DV_TASK_SHEET: lists[VL_TASK_SHEET].push_back(name); break;
        case CApplicationState::DV_GANTT: lists[VL_GANTT].push_back(name); break;
        case CApplicationState::DV_KANBAN: lists[VL_KANBAN].push_back(name); break;
        default: break;
        }
        lists[VL_EXTERNAL].push_back(name);
    }
    struct Default {
        std::vector<int> lists;
        const char* name;
    };
    const Default defaults[] = {
        {{VL_WBS, VL_MS_PROJECT}, "Default WBS View"}, {{VL_NETWORK}, "Default Network View"},
        {{VL_TASK_SHEET}, "Default Sheet View"},       {{VL_GANTT}, "Default Gantt View"},
        {{VL_KANBAN}, "Default Kanban View"},
    };
    // Gives each empty chart list a built-in name and offers that name in the external list too.
    // With no views at all, the external list ends up with the five default names.
    for (const Default& d : defaults) {
        bool added = false;
        for (int list : d.lists) {
            if (lists[list].empty()) {
                lists[list].push_back(d.name);
                added = true;
            }
        }
        // The flag keeps the WBS default from being added once for each of its two lists. AddOnce
        // covers a name already there, for example a network view called "Default Gantt View" in a
        // folder without Gantt views.
        if (added)
            AddOnce(lists[VL_EXTERNAL], d.name);
    }
    return lists;
}

ViewNameLists FillViewLists(tvplatform::IUiServices& ui, const std::string& folder, const ViewFolderScanner& scan)
{
    ui.SetStatusText("Composing list of available views");
    std::vector<std::string> names;
    std::vector<int> kinds;
    // An empty folder name or a missing scanner is no error: the lists are then built from the
    // default names alone.
    if (!folder.empty() && scan)
        scan(folder, names, kinds);
    ViewNameLists lists = SortViewsIntoLists(names, kinds);
    ui.SetStatusText(tvplatform::ReadyStatusText());
    return lists;
}

// Gives the index to select. The stored name wins, then the list's fallback, both compared
// exactly; -1 means neither is in the list. For the Gantt list, a stored "Old" that is gone
// selects "Gantt View" if present.
int SelectViewName(const std::vector<std::string>& list, const std::string& stored, int whichList)
{
    auto found = std::find(list.begin(), list.end(), stored);
    if (found == list.end())
        found = std::find(list.begin(), list.end(), std::string(ViewListFallback(whichList)));
    return found == list.end() ? -1 : static_cast<int>(found - list.begin());
}

// The order is that of the items on screen, not of the kinds, so an index must be translated
// through the kind field. The static vector keeps the returned reference valid.
const std::vector<ViewTypeItem>& ViewTypeItems()
{
    static const std::vector<ViewTypeItem> items = {
        {"WBS Chart", 0}, {"Network Chart", 1}, {"Gantt Chart", 3}, {"Kanban Chart", 5}, {"Task Sheet", 2},
    };
    return items;
}

// Kind 2 gives index 4, the task sheet; a kind without an item, such as 4, gives index 0.
int ViewTypeItemOfKind(int kind)
{
    const auto& items = ViewTypeItems();
    for (std::size_t i = 0; i < items.size(); ++i)
        if (items[i].kind == kind)
            return static_cast<int>(i);
    return 0;
}

const std::vector<const char*>& SaveViewsChoices()
{
    static const std::vector<const char*> choices = {
        "Save all changed Views and Layouts",
        "Do not save changed Views and Layouts",
        "Prompt to save changed Views and Layouts",
    };
    return choices;
}

FilesViewsValues ReadFilesViews(const CApplicationState& app)
{
    FilesViewsValues values;
    values.documentFolder = app.m_documentFolder;
    values.templateFolder = app.m_templateFolder;
    values.saveViews = app.m_saveViews;
    values.viewType = app.m_defaultViewType;
    // List numbers and settings are numbered separately, so ViewListSetting translates one into
    // the other here and in StoreFilesViews.
    for (int list = 0; list < VL_COUNT; ++list)
        values.viewNames[list] = app.m_defaultViewNames[ViewListSetting(list)];
    return values;
}

void StoreFilesViews(CApplicationState& app, const FilesViewsValues& values)
{
    app.m_documentFolder = values.documentFolder;
    // The last folder follows the document folder, and the as-loaded template folder follows the
    // template folder. Whatever these two held before is overwritten, even when the page's values
    // did not change.
    app.m_lastFolder = values.documentFolder;
    app.m_templateFolder = values.templateFolder;
    app.m_templateFolderAsLoaded = values.templateFolder;
    app.m_saveViews = values.saveViews;
    app.m_defaultViewType = values.viewType;
    for (int list = 0; list < VL_COUNT; ++list)
        app.m_defaultViewNames[ViewListSetting(list)] = values.viewNames[list];
}

const char* NoViewsQuestion() { return "No Views were found in this folder.\n\nWould you like to use this folder anyway?"; }

AdvancedValues ReadAdvanced(const CApplicationState& app)
{
    AdvancedValues values;
    // The page has three choices, so a stored 5 is read as 2 and -1 as 0. The minutes are passed
    // on as stored, without a range check.
    values.outlineDataFetch = std::clamp(app.m_outlineDataFetch, 0, 2);
    values.autoRecover = app.m_autoRecover != 0;
    values.minutes = app.m_autoRecoverInterval;
    values.tooltips = app.m_tooltips != 0;
    values.diagnostics = app.m_diagnostics != 0;
    return values;
}

void StoreAdvanced(CApplicationState& app, const AdvancedValues& values)
{
    app.m_outlineDataFetch = values.outlineDataFetch;
    // The application keeps its switches as integers, so they are written as plain 0 or 1; any
    // nonzero value reads back as true.
    app.m_autoRecover = values.autoRecover ? 1 : 0;
    app.m_autoRecoverInterval = values.minutes;
    app.m_tooltips = values.tooltips ? 1 : 0;
    app.m_diagnostics = values.diagnostics ? 1 : 0;
}

// Accepts a whole number in range with blanks around it, so " 15 " gives 15. On failure minutes
// keeps its old value, which OnSpin relies on for its starting point.
bool ParseAutoRecoverMinutes(const std::string& text, int& minutes)
{
    const std::size_t begin = text.find_first_not_of(' ');
    const std::size_t end = text.find_last_not_of(' ');
    // Both searches find nothing in an empty or all-blank text, so testing one is enough, and it
    // must come before the pointers are formed.
    if (begin == std::string::npos)
        return false;
    int value = 0;
    const char* first = text.data() + begin;
    const char* last = text.data() + end + 1;
    const auto result = std::from_chars(first, last, value);
    // The error code catches text without a leading number and numbers too large for int. The
    // pointer test catches leftovers: "12a" stops at the "a" and is refused, as is "1.5". A number
    // such as 31 parses but fails the range test.
    if (result.ec != std::errc() || result.ptr != last || value < kMinAutoRecoverMinutes || value > kMaxAutoRecoverMinutes)
        return false;
    minutes = value;
    return true;
}

int StepAutoRecoverMinutes(int minutes, int delta)
{
    // Stops at the limits instead of wrapping: 30 plus 1 stays 30, and an out-of-range 45 minus 1
    // comes down to 30.
    return std::clamp(minutes + delta, kMinAutoRecoverMinutes, kMaxAutoRecoverMinutes);
}

const char* AutoRecoverRangeMessage() { return "Please enter an integer between 1 and 30."; }

// Swaps each tab for one blank, so the length stays the same.
std::string TabsToBlanks(std::string text)
{
    std::replace(text.begin(), text.end(), '\t', ' ');
    return text;
}

// A text is known only by its position in this array, so the order must match the one
// CProjectInfoAction uses when it applies them.
CProjectInfoAction::Texts ReadProjectTexts(const CProjectRecords& records)
{
    return {records.Settings().GetTitle(),   records.Settings().GetSubject(),  records.Settings().GetAuthor(),  records.Settings().GetManager(),
            records.Settings().GetCompany(), records.Settings().GetKeywords(), records.Settings().GetComments()};
}

std::unique_ptr<CProjectInfoAction> MakeProjectInfoAction(const CProjectRecords& records,
                                                          const CProjectInfoAction::Texts& texts,
                                                          const CProjectInfoAction::Settings* settings)
{
    auto action = std::make_unique<CProjectInfoAction>();
    // Must run first: the permissions copied further down are read from the settings captured
    // here.
    action->CaptureBefore(records);
    for (std::size_t i = 0; i < texts.size(); ++i)
        action->m_after[i] = TabsToBlanks(texts[i]);
    // A null pointer means that just the texts are being edited; the after-settings are then not
    // touched here.
    if (settings) {
        // The viewer permissions are not the page's: they go through unchanged.
        const CProjectInfoAction::Settings& before = action->m_beforeSettings;
        CProjectInfoAction::Settings& after = action->m_afterSettings;
        // The whole struct is copied before the permissions are put back; the other way round, the
        // copy would overwrite them.
        after = *settings;
        after.unknownDateText = TabsToBlanks(after.unknownDateText);
        after.permitViewSwitch = before.permitViewSwitch;
        after.permitOutlining = before.permitOutlining;
        after.permitHyperlinks = before.permitHyperlinks;
        after.permitTaskInfo = before.permitTaskInfo;
    }
    // The action is only built here; the caller owns it and has to run it for the project to
    // change.
    return action;
}
