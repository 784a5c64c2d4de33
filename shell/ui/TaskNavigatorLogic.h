#pragma once

#include "platform/CommandIds.h"
#include "values/TaskKey.h"

#include <string>
#include <vector>

class CGroupSpec;
class CProjectRecords;

// The decisions of the Tasks pane, apart from its windows.

// Code modes of the labels (the project's navigator code mode).
enum NavigatorCodeMode : int { NAV_NO_CODES = 0, NAV_FULL_CODES = 1, NAV_SHORT_CODES = 2 };

// One item of the tree, in insertion order: the index of its parent item (-1 for the top),
// the task key (none for the "..." placeholder under a summary without child rows), the row it
// shows (-1 for a placeholder), bold for a summary task, expanded unless its row is collapsed.
struct NavigatorItem {
    int parent = -1;
    TaskKey key = 0;
    int row = -1;
    bool placeholder = false;
    bool bold = false;
    bool expanded = true;
};

// The tree of one rebuild: its items, the item of the current row (-1 when none is shown) and
// the keys of the tasks with hidden subtasks, each once.
struct NavigatorTree {
    std::vector<NavigatorItem> items;
    int currentItem = -1;
    std::vector<TaskKey> keysWithHiddenSubtasks;
};

// The text of a placeholder item.
const char* NavigatorPlaceholderText();

// The tree of the working task set as the view's grouping shows it: its current, focus,
// collapsed and hidden keys, with the records' own hidden keys hidden too. A hidden row is left
// out; a parent whose child rows are all hidden shows collapsed with them, and a parent that is
// collapsed keeps its hidden children, so that expanding it in the tree can unhide them. With a
// focus task only its branch is shown, the focus task at the top. Linear in the rows.
NavigatorTree PlanNavigatorTree(const CProjectRecords& records, const CGroupSpec& grouping);

// After the tree expanded the task: when the key has hidden subtasks it leaves the list, every
// child row's key leaves the grouping's hidden keys, and true tells the caller to rebuild.
bool UnhideSubtasks(const CProjectRecords& records, CGroupSpec& grouping, std::vector<TaskKey>& keysWithHiddenSubtasks,
                    TaskKey key);

// The label of an item: the task's label in the code mode; the placeholder's text.
std::string NavigatorItemLabel(const CProjectRecords& records, const NavigatorItem& item, int codeMode);
// The text a label edit starts with: the Name alone (the project's name for the project
// summary task), whatever the code mode.
std::string NavigatorEditText(const CProjectRecords& records, TaskKey key);

// The code mode of a codes-menu command; -1 for another command.
int CodeModeOfCommand(int id);

// What a key pressed in the tree (outside a label edit) does.
enum class NavigatorKeyAction { Default, SendDelete, SendInsert, EditLabel, Swallow };
NavigatorKeyAction DecideNavigatorKey(int keyCode, bool control);

// Which menu a context menu opens: the task menu sent to the document's view (an item was
// clicked and the document has a view), else the codes menu kept by the pane.
enum class NavigatorMenu { Codes, TaskActions };
NavigatorMenu DecideNavigatorMenu(bool onItem, bool documentHasView);

// The entries of the two menus: command id, text and the entries of a submenu (id 0).
struct NavigatorMenuEntry {
    int id = 0;
    const char* text = "";
    std::vector<NavigatorMenuEntry> submenu;
};
const std::vector<NavigatorMenuEntry>& NavigatorCodesMenu();
const std::vector<NavigatorMenuEntry>& NavigatorTaskMenu();
