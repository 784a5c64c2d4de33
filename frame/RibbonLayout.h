#pragma once

#include <string>
#include <vector>

// The ribbon's content: categories (pages) with their panels and commands, the File menu, the
// quick access tool bar and the keyboard accelerators. Plain data; the main frame builds the
// ribbon from it.

enum class RibbonItemKind { Button, Check, DropDownList, Spin, Label, Separator };

struct RibbonItem {
    int id = 0;               // command id; 0 for a label or a menu button without a command
    std::string text;         // "" for an unlabelled control
    RibbonItemKind kind = RibbonItemKind::Button;
    std::vector<RibbonItem> menu;       // drop-down items of a button with menu
    std::vector<std::string> choices;   // entries of a drop-down list
};

struct RibbonPanel {
    std::string name;
    std::vector<RibbonItem> items;
};

struct RibbonCategory {
    std::string name;
    int contextId = 0; // a context's "Format" page: the context's id; 0 for the main pages
    std::vector<RibbonPanel> panels;
};

// "Home", "View", "Project", then the six contexts' "Format" pages.
const std::vector<RibbonCategory>& RibbonCategories();
// The key tips: the File tab's, and a category's (H, V, P; a context's Format page W, N or T).
constexpr char kFileKeyTip = 'F';
char RibbonKeyTip(const RibbonCategory& category);
// The File menu's items in order (a Separator item between groups); "Exit" last.
const std::vector<RibbonItem>& FileMenuItems();
// New, Open, Save, Print, Print Preview, Undo, Redo.
const std::vector<RibbonItem>& QuickAccessItems();

struct Accelerator {
    int flags;   // wxACCEL_* bits
    int keyCode; // wx key code
    int command;
};
const std::vector<Accelerator>& FrameAccelerators();

// Command ids the frame and the application know by name.
enum FrameCommand : int {
    ID_APP_ABOUT = 57664, ID_APP_EXIT = 57665, ID_HELP_FINDER = 57667,
    ID_FILE_NEW = 57600, ID_FILE_OPEN = 57601, ID_FILE_CLOSE = 57602, ID_FILE_SAVE = 57603,
    ID_FILE_SAVE_AS = 57604, ID_FILE_PAGE_SETUP = 57605, ID_FILE_PRINT_SETUP = 57606, ID_FILE_PRINT = 57607,
    ID_FILE_PRINT_PREVIEW = 57609, ID_FILE_MRU_FIRST = 57616, ID_FILE_MRU_LAST = 57631,
    ID_EDIT_FIND = 57636, ID_TOOLS_OPTIONS = 223, ID_TOOLS_MSPROJECT_SETUP = 559, ID_MSPROJECT_DESETUP_CO = 33111,
    ID_FILE_OPEN_PROJECT = 33001, ID_FILE_CHECK_UPDATES = 33170, ID_WINDOW_MANAGER = 131,
    ID_SHOW_VIEWS_PANE = 32803, ID_SHOW_TASK_PANE = 32871, ID_SHOW_NOTES_PANE = 33113,
    ID_VIEW_HORIZONTAL = 33122, ID_VIEW_VERTICAL = 33123, ID_VIEW_FULLSCREEN = 33124,
    ID_VIEW_SEL_WBS = 32799, ID_VIEW_SEL_ND = 32800, ID_VIEW_SEL_SHEET = 32801, ID_VIEW_SEL_GANTT = 32802,
    ID_VIEW_SEL_SWIMLANE = 33186, ID_VIEW_SEL_KANBAN = 33208, ID_TOOLS_CALENDAR = 32972,
    ID_VIEW_LIST_FIRST = 32834, ID_VIEW_LIST_LAST = 32855, ID_VIEW_NEW = 32832, ID_CALENDAR_MORE = 33184,
    ID_INDICATOR_STATUS = 124, ID_INDICATOR_FILTERED = 33218, ID_INDICATOR_LOCKED = 33034,
    ID_INDICATOR_TRACE = 33038, ID_INDICATOR_SCALE = 32964, ID_ZOOM_SLIDER = 585,
    ID_STATUS_WBS = 586, ID_STATUS_ND = 587, ID_STATUS_SHEET = 588, ID_STATUS_GANTT = 615, ID_STATUS_KANBAN = 620,
};
