#pragma once

#include "document/ProjectInfoAction.h"
#include "shell/TemplateFolder.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

class CApplicationState;
class CProjectRecords;

// The decisions of the Options sheet, apart from its windows: which pages it shows, what its
// pages read from the application's settings and the document and where they write back.

// The sheet's pages.
enum OptionsPage : int { OPTIONS_FILES_VIEWS = 1, OPTIONS_PROPERTIES = 2, OPTIONS_SCHEDULE = 3, OPTIONS_ADVANCED = 4 };
// The page caption ("Files && Views", "Properties", "Settings", "Advanced"; the ampersand
// doubled as in a control label).
const char* OptionsPageCaption(int page);
// The pages for a page selection (-1 all; 0 Files && Views; 1 Properties; 2 the schedule page)
// in order. Properties and the schedule page need a document.
std::vector<int> OptionsPagesFor(int selection, bool hasDocument);

// ---- Files && Views --------------------------------------------------------------------------

// The seven lists of view names, in the page's order.
enum ViewNameList : int {
    VL_WBS, VL_MS_PROJECT, VL_NETWORK, VL_GANTT, VL_KANBAN, VL_TASK_SHEET, VL_EXTERNAL, VL_COUNT,
};
using ViewNameLists = std::array<std::vector<std::string>, VL_COUNT>;
// The control id and label of a list.
int ViewListControlId(int list);
const char* ViewListLabel(int list);
// The application's default view name that a list edits (CApplicationState::DefaultView).
int ViewListSetting(int list);
// The name a list selects when it does not hold the stored one (if it holds this).
const char* ViewListFallback(int list);

// Sorts the views of a folder into the lists by kind (every name also into Created from
// External Data); a list left empty gets its default name, which also goes into Created from
// External Data.
ViewNameLists SortViewsIntoLists(const std::vector<std::string>& names, const std::vector<int>& kinds);
// Scans the folder (none when it is empty) and sorts its views, with the status texts of the
// user interface.
ViewNameLists FillViewLists(tvplatform::IUiServices& ui, const std::string& folder, const ViewFolderScanner& scan);
// The index a list selects: the stored name, else the fallback, else -1.
int SelectViewName(const std::vector<std::string>& list, const std::string& stored, int whichList);

// The "Initial View Type:" items: text and view kind, in the list's order.
struct ViewTypeItem {
    const char* text;
    int kind;
};
const std::vector<ViewTypeItem>& ViewTypeItems();
// The item of a kind; the first item when none has it.
int ViewTypeItemOfKind(int kind);

// The "When closing a chart:" choices.
const std::vector<const char*>& SaveViewsChoices();

struct FilesViewsValues {
    std::string documentFolder;
    std::string templateFolder;
    int saveViews = 0;
    int viewType = 0;
    std::array<std::string, VL_COUNT> viewNames;
};
FilesViewsValues ReadFilesViews(const CApplicationState& app);
// The settings take the page's values; the last-used folder and the template folder as loaded
// follow the two folders.
void StoreFilesViews(CApplicationState& app, const FilesViewsValues& values);

// The question when a chosen Views && Layouts folder holds no view.
const char* NoViewsQuestion();

// ---- Advanced --------------------------------------------------------------------------------

struct AdvancedValues {
    int outlineDataFetch = 2;
    bool autoRecover = true;
    int minutes = 5;
    bool tooltips = true;
    bool diagnostics = false;
};
AdvancedValues ReadAdvanced(const CApplicationState& app);
void StoreAdvanced(CApplicationState& app, const AdvancedValues& values);
constexpr int kMinAutoRecoverMinutes = 1;
constexpr int kMaxAutoRecoverMinutes = 30;
// Reads the minutes as typed: a whole number from 1 to 30; false otherwise.
bool ParseAutoRecoverMinutes(const std::string& text, int& minutes);
// One step of the spin control, kept within 1 to 30.
int StepAutoRecoverMinutes(int minutes, int delta);
// The refusal of minutes outside the range.
const char* AutoRecoverRangeMessage();

// ---- Properties ------------------------------------------------------------------------------

// Every tab becomes a blank.
std::string TabsToBlanks(std::string text);
// The seven summary texts of the project, in the action's order.
CProjectInfoAction::Texts ReadProjectTexts(const CProjectRecords& records);
// The "Project Information" action of the sheet's OK: the records' values before, the page's
// texts (tabs as blanks) after, and the schedule page's values when it was shown (else the
// schedule values are carried unchanged); the viewer permissions are always carried unchanged.
std::unique_ptr<CProjectInfoAction> MakeProjectInfoAction(const CProjectRecords& records,
                                                          const CProjectInfoAction::Texts& texts,
                                                          const CProjectInfoAction::Settings* settings = nullptr);
