#include "frame/RibbonLayout.h"

#include <wx/accel.h>
#include <wx/defs.h>

namespace {

using Items = std::vector<RibbonItem>;

RibbonItem B(int id, const char* text) { return {id, text, RibbonItemKind::Button, {}, {}}; }
RibbonItem M(int id, const char* text, Items menu) { return {id, text, RibbonItemKind::Button, std::move(menu), {}}; }
RibbonItem C(int id, const char* text) { return {id, text, RibbonItemKind::Check, {}, {}}; }
RibbonItem L(int id, const char* text, std::vector<std::string> choices)
{
    return {id, text, RibbonItemKind::DropDownList, {}, std::move(choices)};
}
RibbonItem S(int id) { return {id, "", RibbonItemKind::Spin, {}, {}}; }
RibbonItem Label(const char* text) { return {0, text, RibbonItemKind::Label, {}, {}}; }
RibbonItem Sep() { return {0, "", RibbonItemKind::Separator, {}, {}}; }

Items InsertMenu(bool callouts)
{
    Items menu = {B(32807, "Task Before  -  (Alt+Left)"), B(32808, "Task After  -  (Insert, Alt+Right)"),
                  B(32809, "Summary Task  -  (Alt+Up)"), B(32795, "Subtask  -  (Alt+Down)")};
    if (callouts) {
        menu.push_back(Sep());
        menu.push_back(B(33126, "Callout"));
        menu.push_back(B(33127, "Linked Callout"));
    }
    return menu;
}

Items SelectMenu(bool accessKeys)
{
    if (accessKeys)
        return {B(32771, "&All"), B(32772, "&Summary Tasks"), B(32773, "&Tasks"), B(32774, "&Branch"),
                B(32777, "Su&btasks"), B(32776, "&Level")};
    return {B(32771, "All"), B(32772, "Summary Tasks"), B(32773, "Tasks"), B(32774, "Branch"), B(32777, "Subtasks"),
            B(32776, "Level")};
}

Items Indicators()
{
    return {C(32909, "Progress"), C(33191, "Notes"), C(33192, "Constraints"), C(32917, "Hyperlinks"),
            C(33193, "Complete"), C(32920, "WBS Codes")};
}

const std::vector<std::string> kMatchChoices = {"Don't Match", "Match All", "Match Summary Tasks and Tasks Independently",
                                                "Match Summary Tasks Only", "Match Tasks Only"};
const std::vector<std::string> kHeaderChoices = {"None", "Small", "Medium", "Large"};

RibbonPanel SheetEditPanel()
{
    return {"Edit", {B(32950, "Text"), M(0, "Select", SelectMenu(true)), M(0, "Fill", {B(33051, "&Down"), B(33052, "&Up")}),
                     B(33050, "Clear")}};
}

std::vector<RibbonCategory> BuildCategories()
{
    std::vector<RibbonCategory> categories;
    categories.push_back(
        {"Home", 0,
         {{"Views",
           {M(32799, "WBS Chart", {B(32857, "More...")}), M(32800, "Network Chart", {B(32858, "More...")}),
            M(32802, "Gantt Chart", {B(33167, "More...")}), M(33208, "Kanban Chart", {B(33209, "More...")}),
            M(32801, "Task Sheet", {B(32859, "More...")})}},
          {"Clipboard",
           {M(32793, "Paste", {B(32789, "Paste Before"), B(32790, "Paste After"), B(32791, "Paste Subtask")}),
            B(57635, "Cut"), B(57634, "Copy"), B(32918, "Copy Picture")}},
          {"Tasks",
           {M(32808, "Insert", InsertMenu(true)), B(32792, "Delete"), B(32949, "Task Info"),
            M(0, "Select", SelectMenu(false)), B(33181, "Scroll to"), B(33213, "Filter Tasks")}},
          {"Dependencies", {B(32905, "Link"), B(32906, "Unlink"), B(32908, "One to Many"), B(32907, "Many to One")}},
          {"Outlining",
           {B(32942, "Indent"), B(32943, "Outdent"), B(32911, "Expand"), B(32910, "Collapse"), B(32912, "Expand All"),
            B(32913, "Summary Only"), B(32866, "Focus")}},
          {"Grouping",
           {B(32951, "Edit Groups"), C(32901, "Grouped"), C(32864, "Project Summary Task"), C(32902, "Independent")}},
          {"Edit",
           {B(57636, "Find"), B(32965, "Goto"),
            M(32996, "Spelling", {B(33154, "Spell Check Options"), B(33155, "Fields to Spell Check")})}},
          {"Go to",
           {M(32933, "Microsoft Project",
              {B(32933, "Goto Microsoft Project"), B(33001, "Display Chart of Active Project"),
               B(33137, "Calculate Project"), Sep(), B(559, "Setup Microsoft Project"),
               B(33111, "Remove from Microsoft Project")})}}}});
    categories.push_back({"View", 0,
                          {{"Zoom", {B(32962, "Zoom In"), B(32963, "Zoom Out"), B(32786, "Zoom Custom")}},
                           {"Display", {B(32914, "Normal"), B(32915, "Print Layout")}},
                           {"Panes", {B(32871, "Task Pane"), B(32803, "Views Pane"), B(33113, "Notes Pane")}},
                           {"Windows", {B(33122, "Horizontal Split"), B(33123, "Vertical Split"), B(33124, "Full Screen")}}}});
    categories.push_back(
        {"Project", 0,
         {{"File", {B(223, "Options"), B(33184, "Organizer"), B(32985, "Unlink")}},
          {"Export",
           {M(32980, "Excel", {B(32980, "Export to Excel"), B(601, "Setup Excel")}), B(32932, "Word")}},
          {"Edit",
           {B(32960, "Resources"), M(32972, "Calendars", {B(33184, "More...")}), B(33166, "Baseline"),
            B(33158, "WBS Codes")}},
          {"Customize", {B(33092, "Fields")}},
          {"Edits", {B(57643, "Undo"), B(57644, "Redo")}}}});
    categories.push_back(
        {"Format", 33042,
         {{"  Modify Styles  ",
           {M(0, "Fields", {B(32987, "Summary Tasks"), B(32988, "Tasks")}), B(32899, "Lines"), B(32806, "Boxes")}},
          {"Default Arrangement",
           {L(33055, "Overall Style", {"Org Chart", "WBS Chart", "List All", "WBS 2 Columns", "List All 2 Columns"}),
            L(33056, "Orientation", {"Top Down", "Bottom Up", "Left to Right", "Right to Left"})}},
          {"Default Spacing",
           {Label("Between Summaries"), Label("Between Tasks"), Label("To Subtasks"), S(33059), S(33060), S(33061)}},
          {"Individually Arrange Subtasks",
           {B(32921, "Org Chart Style"), B(32922, "WBS Chart Style"), B(32923, "List All Style"),
            B(32924, "WBS Style 2 Columns"), B(32925, "List All Style 2 Columns")}},
          {"Reset",
           {M(0, "Reset",
              {B(33064, "All"), B(33065, "All Custom Box Positions"), B(33066, "All Custom Subtask Arrangements"),
               B(33067, "All Custom Box Settings")})}},
          {"Align",
           {B(32926, "Left"), B(32927, "Center"), B(32928, "Right"), B(32931, "Align"), B(32880, "Align Boxes")}},
          {"Match Boxes", {L(33062, "Height", kMatchChoices), L(33063, "Width", kMatchChoices)}},
          {"Indicators", Indicators()}}});
    categories.push_back(
        {"Format", 33043,
         {{"Modify Styles",
           {B(32986, "Fields"), B(32983, "Link Lines"), B(32833, "Boxes"), B(33072, "Group Headers")}},
          {"Boxes",
           {L(33070, "Arrange",
              {"Top Down from Left", "Top Down from Left, Critical First", "Centered around Critical Path"}),
            M(0, "Reset",
              {B(33064, "All"), B(33065, "All Custom Box Positions"), B(33067, "All Custom Box Settings")})}},
          {"Spacing", {Label("Rows"), Label("Columns"), S(33068), S(33069)}},
          {"Display", {C(186, "Timescale"), B(185, "Format Timescale")}},
          {"Trace Dependencies", {C(33039, "Trace"), B(32935, "Trace Options")}},
          {"Box Positioning", {B(32874, "Locked"), B(32876, "Auto Layout"), B(32878, "Layout Selected")}},
          {"Rows/Columns", {B(32919, "Insert Row"), B(32829, "Insert Column")}},
          {"Match Boxes", {C(33040, "Match Height"), C(33041, "Match Width")}},
          {"Indicators", Indicators()}}});
    categories.push_back({"Format", 33044,
                          {SheetEditPanel(),
                           {"Tasks", {M(32808, "Insert", InsertMenu(false)), B(32792, "Delete")}},
                           {"Outlining", {B(32942, "Indent"), B(32943, "Outdent")}},
                           {"Rows", {B(32919, "Insert Blank"), B(158, "Delete")}},
                           {"Columns", {B(32953, "Insert"), B(32954, "Hide")}},
                           {"Show", {C(32920, "WBS Codes"), L(33188, "Extended Headers", kHeaderChoices)}}}});
    const Items barText = {B(33180, "Summary Tasks"), B(33171, "Tasks"), B(33172, "Milestones")};
    categories.push_back(
        {"Format", 33045,
         {{"  Modify Styles  ", {B(33173, "Bar Styles"), M(0, "Bar Text", barText)}},
          SheetEditPanel(),
          {"Tasks", {M(32808, "Insert", InsertMenu(true)), B(32792, "Delete")}},
          {"Outlining", {B(32942, "Indent"), B(32943, "Outdent")}},
          {"Chart", {B(33168, "Gridlines"), B(33174, "Timescale"), B(33176, "Layout")}},
          {"Rows", {B(32919, "Insert Blank"), B(158, "Delete")}},
          {"Columns", {B(32953, "Insert"), B(32954, "Hide")}},
          {"Show", {C(32909, "Progress"), C(32920, "WBS Codes"), L(33188, "Extended Headers", kHeaderChoices)}}}});
    categories.push_back(
        {"Format", 33206,
         {{"Modify Styles", {B(32986, "Fields"), B(32833, "Boxes"), B(33072, "Group Headers")}},
          {"Boxes",
           {L(33070, "Arrange",
              {"ID Order", "Start Order", "Start Order, Critical First", "Finish Order", "Finish Order, Critical First"}),
            M(0, "Reset", {B(33064, "All Custom Box Settings"), B(33065, "Selected Custom Box Settings")})}},
          {"Spacing", {Label("Rows"), Label("Columns"), S(33068), S(33069)}},
          {"Display", {B(33210, "Format Kanban")}},
          {"Box Layout", {B(32874, "Locked"), B(32876, "Auto Layout")}},
          {"Match Boxes", {C(33040, "Match Height"), C(33041, "Match Width")}},
          {"Indicators", Indicators()}}});
    categories.push_back(
        {"Format", 33046,
         {{"  Modify Styles  ", {B(33173, "Bar Styles"), M(0, "Bar Text", barText), B(33189, "Swim Lane Columns")}},
          {"Tasks", {M(32808, "Insert", InsertMenu(false)), B(32792, "Delete")}},
          {"Chart", {B(33168, "Gridlines"), B(33174, "Timescale"), B(33176, "Layout")}},
          {"Show", {C(32909, "Progress Marks")}}}});
    return categories;
}

} // namespace

const std::vector<RibbonCategory>& RibbonCategories()
{
    static const std::vector<RibbonCategory> categories = BuildCategories();
    return categories;
}

const std::vector<RibbonItem>& FileMenuItems()
{
    static const std::vector<RibbonItem> items = {
        B(ID_FILE_NEW, "New"), B(ID_FILE_OPEN, "Open"), B(ID_FILE_CLOSE, "Close"), B(ID_FILE_SAVE, "Save"),
        B(ID_FILE_SAVE_AS, "Save As"), B(33022, "Save As Picture"), B(ID_FILE_PRINT, "Print"),
        B(ID_FILE_PRINT_PREVIEW, "Print Preview"), B(ID_FILE_PAGE_SETUP, "Page Setup"), B(ID_TOOLS_OPTIONS, "Options"),
        B(ID_CALENDAR_MORE, "Organizer"), Sep(), B(ID_FILE_CHECK_UPDATES, "Check For Updates"),
        B(ID_APP_ABOUT, "About"), B(ID_APP_EXIT, "Exit")};
    return items;
}

const std::vector<RibbonItem>& QuickAccessItems()
{
    static const std::vector<RibbonItem> items = {B(ID_FILE_NEW, "New"), B(ID_FILE_OPEN, "Open"),
                                                  B(ID_FILE_SAVE, "Save"), B(ID_FILE_PRINT, "Print"),
                                                  B(ID_FILE_PRINT_PREVIEW, "Print Preview"), B(57643, "Undo"),
                                                  B(57644, "Redo")};
    return items;
}

const std::vector<Accelerator>& FrameAccelerators()
{
    static const std::vector<Accelerator> table = {
        {wxACCEL_CTRL, 'N', 57600}, {wxACCEL_CTRL, 'O', 57601}, {wxACCEL_CTRL, 'S', 57603},
        {wxACCEL_CTRL, 'P', 57607}, {wxACCEL_CTRL, 'Z', 57643}, {wxACCEL_CTRL, 'Y', 57644},
        {wxACCEL_CTRL | wxACCEL_SHIFT, 'Z', 57644}, // the desktop's own key for Redo
        {wxACCEL_CTRL, 'X', 57635}, {wxACCEL_CTRL, 'C', 57634}, {wxACCEL_CTRL, WXK_INSERT, 57634},
        {wxACCEL_CTRL, 'V', 32789}, {wxACCEL_SHIFT, WXK_INSERT, 32789}, {wxACCEL_CTRL, 'A', 32771},
        {wxACCEL_CTRL, 'F', 57636}, {wxACCEL_CTRL, WXK_F3, 57636}, {wxACCEL_NORMAL, WXK_F3, 32982},
        {wxACCEL_CTRL, 'G', 32965}, {wxACCEL_NORMAL, WXK_INSERT, 32808}, {wxACCEL_ALT, WXK_RIGHT, 32808},
        {wxACCEL_ALT, WXK_LEFT, 32807}, {wxACCEL_ALT, WXK_UP, 32809}, {wxACCEL_ALT, WXK_DOWN, 32795},
        {wxACCEL_ALT | wxACCEL_SHIFT, WXK_RIGHT, 32942}, {wxACCEL_ALT | wxACCEL_SHIFT, WXK_LEFT, 32943},
        {wxACCEL_ALT | wxACCEL_SHIFT, WXK_NUMPAD_SUBTRACT, 32910}, {wxACCEL_ALT | wxACCEL_SHIFT, WXK_NUMPAD_ADD, 32911},
        {wxACCEL_ALT | wxACCEL_SHIFT, WXK_NUMPAD_MULTIPLY, 32912}, {wxACCEL_CTRL, 'D', 33051},
        {wxACCEL_CTRL, 'U', 33052}, {wxACCEL_CTRL, 'L', 33053}, {wxACCEL_CTRL, 'R', 33054},
        {wxACCEL_NORMAL, WXK_F4, 33212}, {wxACCEL_NORMAL, WXK_F7, 32996}, {wxACCEL_NORMAL, WXK_F9, 33137},
        {wxACCEL_NORMAL, WXK_F1, 57667}, {wxACCEL_NORMAL, WXK_F6, 57680}, {wxACCEL_SHIFT, WXK_F6, 57681},
        {wxACCEL_CTRL | wxACCEL_ALT, WXK_UP, 32997}, {wxACCEL_CTRL | wxACCEL_ALT, WXK_DOWN, 32998},
        {wxACCEL_CTRL | wxACCEL_ALT, WXK_LEFT, 32999}, {wxACCEL_CTRL | wxACCEL_ALT, WXK_RIGHT, 33000}};
    return table;
}

char RibbonKeyTip(const RibbonCategory& category)
{
    switch (category.contextId) {
    case 0:
        return category.name.empty() ? '\0' : category.name[0]; // Home, View, Project
    case 33042:
        return 'W'; // WBS chart
    case 33043:
    case 33206:
        return 'N'; // network chart, Kanban board
    default:
        return 'T'; // task sheet, Gantt chart, swim lanes
    }
}
