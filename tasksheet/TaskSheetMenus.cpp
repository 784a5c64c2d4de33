/*
 * Keeps the fixed contents of three context menus as tables of command ids, texts and nested
 * entries, and looks one up by menu number. The tables carry no enabled or checked state and run
 * no command.
 */
#include "tasksheet/TaskSheetMenus.h"

#include "platform/CommandIds.h"

namespace {

const SChartMenuEntry kSeparator{};

std::vector<SChartMenuEntry> SummaryMenu()
{
    // An entry with id 0 and a filled third member is a submenu, such as "Fill" with Down and Up;
    // a command has its own id and an empty list.
    return {
        {ID_EDIT_INSERT_BEFORE, "Insert Task Before", {}},
        {ID_EDIT_INSERT_AFTER, "Insert Task After", {}},
        {ID_EDIT_INSERT_PARENT, "Insert Summary Task", {}},
        {ID_EDIT_INSERT_CHILD, "Insert Subtask", {}},
        kSeparator,
        {ID_INSERT_ROW, "Insert Blank Row", {}},
        kSeparator,
        {ID_EDIT_DELETE_TASK, "Delete", {}},
        kSeparator,
        {ID_EDIT_CUT, "Cut", {}},
        {ID_EDIT_COPY, "Copy", {}},
        {ID_EDIT_PASTE_MAIN, "Paste", {}},
        kSeparator,
        {0,
         "Select",
         {{ID_SELECT_ALL, "All", {}},
          {ID_SELECT_SUMMARYTASKS, "Summary Tasks", {}},
          {ID_SELECT_TASKS, "Tasks", {}},
          {ID_SELECT_BRANCH, "Branch", {}},
          {ID_SELECT_SUBORDS, "Subtasks", {}},
          {ID_SELECT_LEVEL, "Level", {}}}},
        {0, "Fill", {{ID_FILL_DOWN, "Down", {}}, {ID_FILL_UP, "Up", {}}}},
        {ID_CLEAR_SELECTION, "Clear Selection", {}},
        kSeparator,
        {ID_OUTLINE_FOCUS, "Focus", {}},
        kSeparator,
        {ID_EDIT_TASKINFO, "Task Information...", {}},
    };
}

} // namespace

const std::vector<SChartMenuEntry>* TaskSheetMenuEntries(int menu)
{
    // Each table is built once, on the first call, and lives until the program ends, so the
    // returned pointer stays valid and must not be deleted.
    static const std::vector<SChartMenuEntry> summary = SummaryMenu();
    static const std::vector<SChartMenuEntry> timescale = {
        {ID_COLUMN_INSERT, "Insert Column...", {}},
        {ID_GANTTTIMESCALE_TIMESCALE, "Timescale...", {}},
    };
    // "Clear Column" sends the same id as "Clear Selection" above; only the text differs.
    static const std::vector<SChartMenuEntry> column = {
        {ID_COLUMN_INSERT, "Insert Column...", {}},
        {ID_COLUMN_DEFINITION, "Column Definition...", {}},
        {ID_COLUMN_DELETE, "Hide Column", {}},
        kSeparator,
        {ID_CLEAR_SELECTION, "Clear Column", {}},
    };
    switch (menu) {
    case kMenuSheetSummary: return &summary;
    case kMenuGanttTimescale: return &timescale;
    case kMenuSheetColumn: return &column;
    // An unknown menu number gives null, not an empty list.
    default: return nullptr;
    }
}
