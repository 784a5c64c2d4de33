/*
 * Holds the ribbon, File menu, quick access and accelerator contents as tables that are built on
 * first use and then shared. Small helper functions each make one kind of item, and
 * BuildCategories nests them into panels and pages. Pieces used by more than one page, such as the
 * insert menu, the indicators and the sheet's Edit panel, come from functions or constants, so a
 * change there reaches each page that uses them. Page order matters beyond display: CRibbonKeyTips
 * maps page numbers to categories by position and takes letters from RibbonKeyTip.
 */
#include "frame/RibbonLayout.h"

#include <wx/accel.h>
#include <wx/defs.h>

namespace {

using Items = std::vector<RibbonItem>;

// A plain push button. The initialisers in these helpers follow the field order of RibbonItem (id,
// text, kind, menu, choices), so reordering that struct's fields means changing each of them.
RibbonItem B(int id, const char* text)
{
    return {id, text, RibbonItemKind::Button, {}, {}};
}
// A button with a drop-down menu. It has the same kind as a plain button; the non-empty menu is
// what tells them apart. An id of 0 means the button has no command of its own and is there for
// its menu. The menu is taken by value and moved in, so a caller may pass a temporary or a list it
// wants to keep.
RibbonItem M(int id, const char* text, Items menu)
{
    return {id, text, RibbonItemKind::Button, std::move(menu), {}};
}
// An item with an on/off state. The table holds no initial state for it, just the command id and
// the text.
RibbonItem C(int id, const char* text)
{
    return {id, text, RibbonItemKind::Check, {}, {}};
}
// A drop-down list whose entries are plain strings without command ids; the one id belongs to the
// list as a whole.
RibbonItem L(int id, const char* text, std::vector<std::string> choices)
{
    return {id, text, RibbonItemKind::DropDownList, {}, std::move(choices)};
}
// A spin control has no text of its own; the Spacing panels name their spin controls with separate
// Label items.
RibbonItem S(int id)
{
    return {id, "", RibbonItemKind::Spin, {}, {}};
}
// Labels and separators carry id 0, the same value as a menu button without a command, so code
// that walks the items has to look at the kind and not at the id alone.
RibbonItem Label(const char* text)
{
    return {0, text, RibbonItemKind::Label, {}, {}};
}
RibbonItem Sep()
{
    return {0, "", RibbonItemKind::Separator, {}, {}};
}

// The menu under the "Insert" buttons. The shortcuts in the texts are plain words that bind
// nothing: the keys come from FrameAccelerators, so a key changed there must be changed here as
// well. For example, "Task Before" says Alt+Left, and the table maps wxACCEL_ALT with WXK_LEFT to
// ID_EDIT_INSERT_BEFORE.
Items InsertMenu(bool callouts)
{
    Items menu = {B(ID_EDIT_INSERT_BEFORE, "Task Before  -  (Alt+Left)"),
                  B(ID_EDIT_INSERT_AFTER, "Task After  -  (Insert, Alt+Right)"),
                  B(ID_EDIT_INSERT_PARENT, "Summary Task  -  (Alt+Up)"),
                  B(ID_EDIT_INSERT_CHILD, "Subtask  -  (Alt+Down)")};
    // With callouts the menu has seven entries, counting the separator, and without them four.
    // Home and the Gantt page ask for callouts; the task sheet and swim lane pages don't.
    if (callouts) {
        menu.push_back(Sep());
        menu.push_back(B(ID_ADD_ANNOTATION2, "Callout"));
        menu.push_back(B(ID_ADD_LINKED_ANNOTATION, "Linked Callout"));
    }
    return menu;
}

// Both variants list the same six commands in the same order and differ just in the '&' that marks
// an access key. A command added to one should be added to the other, or the Home menu and the
// sheet's Edit panel will offer different selections.
Items SelectMenu(bool accessKeys)
{
    if (accessKeys)
        return {B(ID_SELECT_ALL, "&All"),          B(ID_SELECT_SUMMARYTASKS, "&Summary Tasks"),
                B(ID_SELECT_TASKS, "&Tasks"),      B(ID_SELECT_BRANCH, "&Branch"),
                B(ID_SELECT_SUBORDS, "Su&btasks"), B(ID_SELECT_LEVEL, "&Level")};
    return {B(ID_SELECT_ALL, "All"),       B(ID_SELECT_SUMMARYTASKS, "Summary Tasks"), B(ID_SELECT_TASKS, "Tasks"),
            B(ID_SELECT_BRANCH, "Branch"), B(ID_SELECT_SUBORDS, "Subtasks"),           B(ID_SELECT_LEVEL, "Level")};
}

// The last panel of the WBS, network and Kanban pages. Each call returns a new list, but the ids
// are the same, so one command id appears on several pages. ID_VIEW_PROGRESS and
// ID_VIEW_OUTLINE_SYMBOLS also appear in the "Show" panels of other pages.
Items Indicators()
{
    return {C(ID_VIEW_PROGRESS, "Progress"),
            C(ID_VIEW_NOTE_SYMBOLS, "Notes"),
            C(ID_VIEW_CONSTRAINT_SYMBOLS, "Constraints"),
            C(ID_VIEW_HYPERLINK_SYMBOLS, "Hyperlinks"),
            C(ID_VIEW_COMPLETE_SYMBOLS, "Complete"),
            C(ID_VIEW_OUTLINE_SYMBOLS, "WBS Codes")};
}

// Shared by the Height and Width lists of the WBS page. This and the next constant are set up
// during static initialisation, while the categories that copy them are built on the first call of
// RibbonCategories. That first call must therefore not come from a static initialiser in another
// source file, where the order isn't fixed and these lists might still be empty.
const std::vector<std::string> kMatchChoices = {"Don't Match", "Match All",
                                                "Match Summary Tasks and Tasks Independently",
                                                "Match Summary Tasks Only", "Match Tasks Only"};
const std::vector<std::string> kHeaderChoices = {"None", "Small", "Medium", "Large"};

// Used by both the task sheet and the Gantt page. "Select" and "Fill" have id 0, so they open a
// menu and have no command of their own.
RibbonPanel SheetEditPanel()
{
    return {"Edit",
            {B(ID_FORMAT_TEXTSTYLES, "Text"), M(0, "Select", SelectMenu(true)),
             M(0, "Fill", {B(ID_FILL_DOWN, "&Down"), B(ID_FILL_UP, "&Up")}), B(ID_CLEAR_SELECTION, "Clear")}};
}

// Builds the nine pages in ribbon order. A category's index plus one is its page number in the
// ribbon, because page 0 is the File tab: Home is page 1 and the WBS Format page, at index 3, is
// page 4. Inserting or moving a category shifts the numbers of those after it, so the ribbon's
// pages have to be created in this same order.
std::vector<RibbonCategory> BuildCategories()
{
    std::vector<RibbonCategory> categories;
    // The three pages with context id 0 get their key tip from the first letter of their name, so
    // Home answers to H. A new page of this sort needs an initial that differs from F, H, V, P and
    // from the context letters W, N and T, because CRibbonKeyTips::FindPage stops at the first
    // shown page with a matching letter.
    categories.push_back(
        {"Home",
         0,
         {{"Views",
           {M(ID_VIEW_SEL_WBS, "WBS Chart", {B(ID_VIEW_MOREVIEWS_WBS, "More...")}),
            M(ID_VIEW_SEL_ND, "Network Chart", {B(ID_VIEW_MOREVIEWS_ND, "More...")}),
            M(ID_VIEW_SEL_GANTT, "Gantt Chart", {B(ID_VIEW_MOREVIEWS_GANTT, "More...")}),
            M(ID_VIEW_SEL_KANBAN, "Kanban Chart", {B(ID_VIEW_MOREVIEWS_KANBAN, "More...")}),
            M(ID_VIEW_SEL_SHEET, "Task Sheet", {B(ID_VIEW_MOREVIEWS_TASKSHEET, "More...")})}},
          {"Clipboard",
           {M(ID_EDIT_PASTE_MAIN, "Paste",
              {B(ID_EDIT_PASTE_BEFORE, "Paste Before"), B(ID_EDIT_PASTE_AFTER, "Paste After"),
               B(ID_EDIT_PASTE_CHILD, "Paste Subtask")}),
            B(ID_EDIT_CUT, "Cut"), B(ID_EDIT_COPY, "Copy"), B(ID_COPYPICTURE, "Copy Picture")}},
          {"Tasks",
           {M(ID_EDIT_INSERT_AFTER, "Insert", InsertMenu(true)), B(ID_EDIT_DELETE_TASK, "Delete"),
            B(ID_EDIT_TASKINFO, "Task Info"), M(0, "Select", SelectMenu(false)), B(ID_EDIT_SCROLLTO, "Scroll to"),
            B(ID_MORE_FILTERS, "Filter Tasks")}},
          {"Dependencies",
           {B(ID_EDIT_LINK, "Link"), B(ID_EDIT_UNLINK, "Unlink"), B(ID_EDIT_LINKS, "One to Many"),
            B(ID_EDIT_LINKP, "Many to One")}},
          {"Outlining",
           {B(ID_OUTLINE_INDENT, "Indent"), B(ID_OUTLINE_OUTDENT, "Outdent"), B(ID_OUTLINE_EXPAND, "Expand"),
            B(ID_OUTLINE_COLLAPSE, "Collapse"), B(ID_OUTLINE_EXPANDALL, "Expand All"),
            B(ID_VIEW_HIDE_TERMINAL, "Summary Only"), B(ID_OUTLINE_FOCUS, "Focus")}},
          {"Grouping",
           {B(ID_FORMAT_GROUP, "Edit Groups"), C(ID_CHECK_GROUPED, "Grouped"), C(ID_VIEW_ROOT, "Project Summary Task"),
            C(ID_CHECK_INDEPENDENT, "Independent")}},
          {"Edit",
           {B(ID_EDIT_FIND, "Find"), B(ID_EDIT_GOTO, "Goto"),
            M(ID_SPELLING, "Spelling",
              {B(ID_SPELLING_OPTIONS, "Spell Check Options"), B(ID_SPELLING_FIELDS, "Fields to Spell Check")})}},
          {"Go to",
           {M(ID_FILE_GOTO_PROJECT, "Microsoft Project",
              {B(ID_FILE_GOTO_PROJECT, "Goto Microsoft Project"),
               B(ID_FILE_OPEN_PROJECT, "Display Chart of Active Project"),
               B(ID_CALCULATE_LINKED_PROJECT, "Calculate Project"), Sep(),
               B(ID_TOOLS_MSPROJECT_SETUP, "Setup Microsoft Project"),
               B(ID_MSPROJECT_DESETUP_CO, "Remove from Microsoft Project")})}}}});
    categories.push_back(
        {"View",
         0,
         {{"Zoom", {B(ID_VIEW_ZOOMIN, "Zoom In"), B(ID_VIEW_ZOOMOUT, "Zoom Out"), B(ID_VIEW_ZOOM, "Zoom Custom")}},
          {"Display", {B(ID_VIEW_NORMAL, "Normal"), B(ID_VIEW_PAGEBREAKS, "Print Layout")}},
          {"Panes",
           {B(ID_SHOW_TASK_PANE, "Task Pane"), B(ID_SHOW_VIEWS_PANE, "Views Pane"),
            B(ID_SHOW_NOTES_PANE, "Notes Pane")}},
          {"Windows",
           {B(ID_VIEW_HORIZONTAL, "Horizontal Split"), B(ID_VIEW_VERTICAL, "Vertical Split"),
            B(ID_VIEW_FULLSCREEN, "Full Screen")}}}});
    // ID_CALENDAR_MORE stands twice on this page, as "Organizer" and as "More..." under Calendars,
    // and again in the File menu. A command id therefore doesn't identify a single control, and a
    // state change for a command may concern several items.
    categories.push_back(
        {"Project",
         0,
         {{"File",
           {B(ID_TOOLS_OPTIONS, "Options"), B(ID_CALENDAR_MORE, "Organizer"), B(ID_TOOLS_MSPROJECT_UNLINK, "Unlink")}},
          {"Export",
           {M(ID_WIZARD_EXCEL_EXPORT, "Excel",
              {B(ID_WIZARD_EXCEL_EXPORT, "Export to Excel"), B(ID_TOOLS_EXCEL_SETUP, "Setup Excel")}),
            B(ID_WIZARD_MSWORD_EXPORT, "Word")}},
          {"Edit",
           {B(ID_EDIT_RESOURCES, "Resources"), M(ID_TOOLS_CALENDAR, "Calendars", {B(ID_CALENDAR_MORE, "More...")}),
            B(ID_TOOLS_BASELINE, "Baseline"), B(ID_TOOLS_WBS_CODES, "WBS Codes")}},
          {"Customize", {B(ID_TOOLS_CUSTOMIZE_FIELDS, "Fields")}},
          {"Edits", {B(ID_EDIT_UNDO, "Undo"), B(ID_EDIT_REDO, "Redo")}}}});
    // In "Default Spacing" the three labels come first and the three spin controls after them, so
    // they pair by position: the first label belongs to ID_SPACE_SUMMARIES, the second to
    // ID_SPACE_TASKS, the third to ID_SPACE_SUBTASKS. Adding a spacing means adding to both halves
    // in the same place. The spaces around "  Modify Styles  " are part of the panel's name, so a
    // lookup by name has to include them.
    categories.push_back(
        {"Format",
         ID_CONTEXT_FORMAT_WBS,
         {{"  Modify Styles  ",
           {M(0, "Fields", {B(ID_FORMAT_BOX_SUMMARY, "Summary Tasks"), B(ID_FORMAT_BOX_TASKS, "Tasks")}),
            B(ID_FORMAT_LINES, "Lines"), B(ID_FORMAT_BORDERS, "Boxes")}},
          {"Default Arrangement",
           {L(ID_COMBO_OVERALL_STYLE, "Overall Style",
              {"Org Chart", "WBS Chart", "List All", "WBS 2 Columns", "List All 2 Columns"}),
            L(ID_COMBO_ORIENTATION, "Orientation", {"Top Down", "Bottom Up", "Left to Right", "Right to Left"})}},
          {"Default Spacing",
           {Label("Between Summaries"), Label("Between Tasks"), Label("To Subtasks"), S(ID_SPACE_SUMMARIES),
            S(ID_SPACE_TASKS), S(ID_SPACE_SUBTASKS)}},
          {"Individually Arrange Subtasks",
           {C(ID_ARRANGE_NORMAL, "Org Chart Style"), C(ID_ARRANGE_LISTDETAIL_L, "WBS Chart Style"),
            C(ID_ARRANGE_LISTALL_L, "List All Style"), C(ID_ARRANGE_LISTDETAIL_C, "WBS Style 2 Columns"),
            C(ID_ARRANGE_LISTALL_C, "List All Style 2 Columns")}},
          {"Reset",
           {M(0, "Reset",
              {B(ID_RESET_ALL_ALIGNMENT, "All"), B(ID_RESET_BOX_POSITIONS, "All Custom Box Positions"),
               B(ID_RESET_ARRANGEMENTS, "All Custom Subtask Arrangements"),
               B(ID_RESET_BOX_STYLES, "All Custom Box Settings")})}},
          {"Align",
           {C(ID_PALIGN_LEFTORTOP, "Left"), C(ID_PALIGN_CENTER, "Center"), C(ID_PALIGN_BOTTOMORRIGHT, "Right"),
            C(ID_PALIGN_CONNECTORS, "Align"), B(ID_ALIGN_SET, "Align Boxes")}},
          {"Match Boxes",
           {L(ID_MATCH_BOX_HEIGHT, "Height", kMatchChoices), L(ID_MATCH_BOX_WIDTH, "Width", kMatchChoices)}},
          {"Indicators", Indicators()}}});
    // Shares many command ids with the Kanban page below, among them those for arranging,
    // resetting, spacing and matching boxes. "Spacing" pairs its labels and spin controls by
    // position, as on the WBS page: Rows with ID_SPACE_ROWS and Columns with ID_SPACE_COLS.
    categories.push_back(
        {"Format",
         ID_CONTEXT_FORMAT_NETWORK,
         {{"Modify Styles",
           {B(ID_FORMAT_FIELDS, "Fields"), B(ID_FORMAT_NETWORK_LINES, "Link Lines"),
            B(ID_FORMAT_NETWORK_BORDERS, "Boxes"), B(ID_FORMAT_GROUP_HEADERS, "Group Headers")}},
          {"Boxes",
           {L(ID_NETWORK_ARRANGE, "Arrange",
              {"Top Down from Left", "Top Down from Left, Critical First", "Centered around Critical Path"}),
            M(0, "Reset",
              {B(ID_RESET_ALL_ALIGNMENT, "All"), B(ID_RESET_BOX_POSITIONS, "All Custom Box Positions"),
               B(ID_RESET_BOX_STYLES, "All Custom Box Settings")})}},
          {"Spacing", {Label("Rows"), Label("Columns"), S(ID_SPACE_ROWS), S(ID_SPACE_COLS)}},
          {"Display", {C(ID_ND_TIMEBAND, "Timescale"), B(ID_FORMAT_TIMEBANDS, "Format Timescale")}},
          {"Trace Dependencies", {C(ID_ND_TRACE, "Trace"), B(ID_TOOLS_TRACE, "Trace Options")}},
          {"Box Positioning",
           {B(ID_ND_LOCK, "Locked"), B(ID_LAYOUT_NOW, "Auto Layout"), B(ID_LAYOUT_SELECTED, "Layout Selected")}},
          {"Rows/Columns", {B(ID_INSERT_ROW, "Insert Row"), B(ID_INSERT_COL, "Insert Column")}},
          {"Match Boxes", {C(ID_FORMAT_MATCHHEIGHT, "Match Height"), C(ID_FORMAT_MATCHWIDTH, "Match Width")}},
          {"Indicators", Indicators()}}});
    // The texts belong to the page and not to the command: ID_INSERT_ROW reads "Insert Blank" here
    // and on the Gantt page, but "Insert Row" on the network page.
    categories.push_back(
        {"Format",
         ID_CONTEXT_FORMAT_SHEET,
         {SheetEditPanel(),
          {"Tasks", {M(ID_EDIT_INSERT_AFTER, "Insert", InsertMenu(false)), B(ID_EDIT_DELETE_TASK, "Delete")}},
          {"Outlining", {B(ID_OUTLINE_INDENT, "Indent"), B(ID_OUTLINE_OUTDENT, "Outdent")}},
          {"Rows", {B(ID_INSERT_ROW, "Insert Blank"), B(ID_DELETE_ROW, "Delete")}},
          {"Columns", {B(ID_COLUMN_INSERT, "Insert"), B(ID_COLUMN_DELETE, "Hide")}},
          {"Show",
           {C(ID_VIEW_OUTLINE_SYMBOLS, "WBS Codes"), L(ID_EXTEND_HEADERS, "Extended Headers", kHeaderChoices)}}}});
    // Shared by the Gantt and swim lane pages. M takes its menu by value, so each page gets its
    // own copy and this list stays intact for the second use.
    const Items barText = {B(ID_GANTTMENU_SUMMARYFIELDS, "Summary Tasks"), B(ID_GANTTMENU_TASKFIELDS, "Tasks"),
                           B(ID_GANTTMENU_MILESTONEFIELDS, "Milestones")};
    categories.push_back(
        {"Format",
         ID_CONTEXT_FORMAT_GANTT,
         {{"  Modify Styles  ", {B(ID_GANTTMENU_BARSTYLES, "Bar Styles"), M(0, "Bar Text", barText)}},
          SheetEditPanel(),
          {"Tasks", {M(ID_EDIT_INSERT_AFTER, "Insert", InsertMenu(true)), B(ID_EDIT_DELETE_TASK, "Delete")}},
          {"Outlining", {B(ID_OUTLINE_INDENT, "Indent"), B(ID_OUTLINE_OUTDENT, "Outdent")}},
          {"Chart",
           {B(ID_GANTT_FORMAT_GRIDLINES, "Gridlines"), B(ID_GANTTTIMESCALE_TIMESCALE, "Timescale"),
            B(ID_GANTTMENU_LAYOUT, "Layout")}},
          {"Rows", {B(ID_INSERT_ROW, "Insert Blank"), B(ID_DELETE_ROW, "Delete")}},
          {"Columns", {B(ID_COLUMN_INSERT, "Insert"), B(ID_COLUMN_DELETE, "Hide")}},
          {"Show",
           {C(ID_VIEW_PROGRESS, "Progress"), C(ID_VIEW_OUTLINE_SYMBOLS, "WBS Codes"),
            L(ID_EXTEND_HEADERS, "Extended Headers", kHeaderChoices)}}}});
    // ID_NETWORK_ARRANGE has five choices here and three on the network page, so a position in the
    // list has no meaning without the page. Entry 1 is "Start Order" here, but "Top Down from
    // Left, Critical First" there. The reset commands likewise keep their ids and change their
    // texts.
    categories.push_back(
        {"Format",
         ID_CONTEXT_FORMAT_KANBAN,
         {{"Modify Styles",
           {B(ID_FORMAT_FIELDS, "Fields"), B(ID_FORMAT_NETWORK_BORDERS, "Boxes"),
            B(ID_FORMAT_GROUP_HEADERS, "Group Headers")}},
          {"Boxes",
           {L(ID_NETWORK_ARRANGE, "Arrange",
              {"ID Order", "Start Order", "Start Order, Critical First", "Finish Order",
               "Finish Order, Critical First"}),
            M(0, "Reset",
              {B(ID_RESET_ALL_ALIGNMENT, "All Custom Box Settings"),
               B(ID_RESET_BOX_POSITIONS, "Selected Custom Box Settings")})}},
          {"Spacing", {Label("Rows"), Label("Columns"), S(ID_SPACE_ROWS), S(ID_SPACE_COLS)}},
          {"Display", {B(ID_KANBAN_FORMAT, "Format Kanban")}},
          {"Box Layout", {B(ID_ND_LOCK, "Locked"), B(ID_LAYOUT_NOW, "Auto Layout")}},
          {"Match Boxes", {C(ID_FORMAT_MATCHHEIGHT, "Match Height"), C(ID_FORMAT_MATCHWIDTH, "Match Width")}},
          {"Indicators", Indicators()}}});
    categories.push_back(
        {"Format",
         ID_CONTEXT_FORMAT_SWIMLANE,
         {{"  Modify Styles  ",
           {B(ID_GANTTMENU_BARSTYLES, "Bar Styles"), M(0, "Bar Text", barText),
            B(ID_FORMAT_SWIMLANES, "Swim Lane Columns")}},
          {"Tasks", {M(ID_EDIT_INSERT_AFTER, "Insert", InsertMenu(false)), B(ID_EDIT_DELETE_TASK, "Delete")}},
          {"Chart",
           {B(ID_GANTT_FORMAT_GRIDLINES, "Gridlines"), B(ID_GANTTTIMESCALE_TIMESCALE, "Timescale"),
            B(ID_GANTTMENU_LAYOUT, "Layout")}},
          {"Show", {C(ID_VIEW_PROGRESS, "Progress Marks")}}}});
    return categories;
}

} // namespace

// Built once, on the first call, and kept until the program ends, so callers may hold references
// or pointers into it. The initialisation of a function's static is thread-safe, and the result is
// const.
const std::vector<RibbonCategory>& RibbonCategories()
{
    static const std::vector<RibbonCategory> categories = BuildCategories();
    return categories;
}

// The items reuse the ribbon's command ids, as with "Options" and "Organizer", which also stand on
// the Project page. The Separator has id 0 and must not be turned into a command.
const std::vector<RibbonItem>& FileMenuItems()
{
    static const std::vector<RibbonItem> items = {B(ID_FILE_NEW, "New"),
                                                  B(ID_FILE_OPEN, "Open"),
                                                  B(ID_FILE_CLOSE, "Close"),
                                                  B(ID_FILE_SAVE, "Save"),
                                                  B(ID_FILE_SAVE_AS, "Save As"),
                                                  B(ID_FILE_SAVEAS_PICTURE, "Save As Picture"),
                                                  B(ID_FILE_PRINT, "Print"),
                                                  B(ID_FILE_PRINT_PREVIEW, "Print Preview"),
                                                  B(ID_FILE_PAGE_SETUP, "Page Setup"),
                                                  B(ID_TOOLS_OPTIONS, "Options"),
                                                  B(ID_CALENDAR_MORE, "Organizer"),
                                                  Sep(),
                                                  B(ID_FILE_CHECK_UPDATES, "Check For Updates"),
                                                  B(ID_APP_ABOUT, "About"),
                                                  B(ID_APP_EXIT, "Exit")};
    return items;
}

// Each of these commands has an entry in CommandIconName, so its button can show a theme icon. A
// command added here without one gets a letter tile, and there Print and Print Preview, for
// instance, would both show P.
const std::vector<RibbonItem>& QuickAccessItems()
{
    static const std::vector<RibbonItem> items = {B(ID_FILE_NEW, "New"),
                                                  B(ID_FILE_OPEN, "Open"),
                                                  B(ID_FILE_SAVE, "Save"),
                                                  B(ID_FILE_PRINT, "Print"),
                                                  B(ID_FILE_PRINT_PREVIEW, "Print Preview"),
                                                  B(ID_EDIT_UNDO, "Undo"),
                                                  B(ID_EDIT_REDO, "Redo")};
    return items;
}

// Several keys may lead to one command, as Ctrl+Y and Ctrl+Shift+Z do for Redo, but each pair of
// flags and key stands here once, and a new entry should keep it so. Alt is combined with arrow
// and numpad keys and not with plain letters, because Alt plus a letter is what
// CRibbonKeyTips::HandleKey uses to choose a page.
const std::vector<Accelerator>& FrameAccelerators()
{
    static const std::vector<Accelerator> table = {
        {wxACCEL_CTRL, 'N', ID_FILE_NEW},
        {wxACCEL_CTRL, 'O', ID_FILE_OPEN},
        {wxACCEL_CTRL, 'S', ID_FILE_SAVE},
        {wxACCEL_CTRL, 'P', ID_FILE_PRINT},
        {wxACCEL_CTRL, 'Z', ID_EDIT_UNDO},
        {wxACCEL_CTRL, 'Y', ID_EDIT_REDO},
        {wxACCEL_CTRL | wxACCEL_SHIFT, 'Z', ID_EDIT_REDO}, // the desktop's own key for Redo
        {wxACCEL_CTRL, 'X', ID_EDIT_CUT},
        {wxACCEL_CTRL, 'C', ID_EDIT_COPY},
        {wxACCEL_CTRL, WXK_INSERT, ID_EDIT_COPY},
        {wxACCEL_CTRL, 'V', ID_EDIT_PASTE_BEFORE},
        {wxACCEL_SHIFT, WXK_INSERT, ID_EDIT_PASTE_BEFORE},
        {wxACCEL_CTRL, 'A', ID_SELECT_ALL},
        {wxACCEL_CTRL, 'F', ID_EDIT_FIND},
        {wxACCEL_CTRL, WXK_F3, ID_EDIT_FIND},
        {wxACCEL_NORMAL, WXK_F3, ID_FIND_NEXT},
        {wxACCEL_CTRL, 'G', ID_EDIT_GOTO},
        {wxACCEL_NORMAL, WXK_INSERT, ID_EDIT_INSERT_AFTER},
        {wxACCEL_ALT, WXK_RIGHT, ID_EDIT_INSERT_AFTER},
        {wxACCEL_ALT, WXK_LEFT, ID_EDIT_INSERT_BEFORE},
        {wxACCEL_ALT, WXK_UP, ID_EDIT_INSERT_PARENT},
        {wxACCEL_ALT, WXK_DOWN, ID_EDIT_INSERT_CHILD},
        {wxACCEL_ALT | wxACCEL_SHIFT, WXK_RIGHT, ID_OUTLINE_INDENT},
        {wxACCEL_ALT | wxACCEL_SHIFT, WXK_LEFT, ID_OUTLINE_OUTDENT},
        {wxACCEL_ALT | wxACCEL_SHIFT, WXK_NUMPAD_SUBTRACT, ID_OUTLINE_COLLAPSE},
        {wxACCEL_ALT | wxACCEL_SHIFT, WXK_NUMPAD_ADD, ID_OUTLINE_EXPAND},
        {wxACCEL_ALT | wxACCEL_SHIFT, WXK_NUMPAD_MULTIPLY, ID_OUTLINE_EXPANDALL},
        {wxACCEL_CTRL, 'D', ID_FILL_DOWN},
        {wxACCEL_CTRL, 'U', ID_FILL_UP},
        {wxACCEL_CTRL, 'L', ID_FILL_LEFT},
        {wxACCEL_CTRL, 'R', ID_FILL_RIGHT},
        {wxACCEL_NORMAL, WXK_F4, ID_CLEAR_FILTER},
        {wxACCEL_NORMAL, WXK_F7, ID_SPELLING},
        {wxACCEL_NORMAL, WXK_F9, ID_CALCULATE_LINKED_PROJECT},
        {wxACCEL_NORMAL, WXK_F1, ID_HELP_FINDER},
        {wxACCEL_NORMAL, WXK_F6, ID_NEXT_PANE},
        {wxACCEL_SHIFT, WXK_F6, ID_PREV_PANE},
        {wxACCEL_CTRL | wxACCEL_ALT, WXK_UP, ID_CTRL_ALT_UP},
        {wxACCEL_CTRL | wxACCEL_ALT, WXK_DOWN, ID_CTRL_ALT_DOWN},
        {wxACCEL_CTRL | wxACCEL_ALT, WXK_LEFT, ID_CTRL_ALT_LEFT},
        {wxACCEL_CTRL | wxACCEL_ALT, WXK_RIGHT, ID_CTRL_ALT_RIGHT}};
    return table;
}

// Letters for context pages come from the context id and not from the name, since all six are
// named "Format" and would otherwise share an F with the File tab.
char RibbonKeyTip(const RibbonCategory& category)
{
    switch (category.contextId) {
    case 0:
        return category.name.empty() ? '\0' : category.name[0]; // Home, View, Project
    case ID_CONTEXT_FORMAT_WBS:
        return 'W'; // WBS chart
    case ID_CONTEXT_FORMAT_NETWORK:
    // Kanban shares N with the network page. If both were shown, FindPage would pick the network
    // page, which comes first in the categories.
    case ID_CONTEXT_FORMAT_KANBAN:
        return 'N'; // network chart, Kanban board
    // Also catches a context id that has no case of its own, so a newly added context gets T until
    // it is given a letter here.
    default:
        return 'T'; // task sheet, Gantt chart, swim lanes
    }
}
