#pragma once

#include <cstdint>
#include <vector>

class CChangedTasks;

// The codes of the document's update broadcasts, each with what changed (or what is asked). A
// view handles the codes that concern it; the queries are answered by the active view in the
// record. The numbers are fixed; 25 and 34 to 36 are not assigned.
enum ProjectUpdateHintCode : int {
    HINT_FULL_UPDATE = 0,               // views, filters or groupings were reorganised: rebuild all
    HINT_REBUILD_VIEW = 1,              // the current view or its style changed (value -2: keep the current box)
    HINT_COMMIT_EDIT = 2,               // data is about to change: end edits, keep per-task formats
    HINT_TASK_CHANGED = 3,              // a field without roll-up changed on task value (field value2)
    HINT_RECALCULATE = 4,               // the structure or the schedule changed (value/value2: layout anchors)
    HINT_ROWS_CHANGED = 5,              // the rows changed (outline fields, blank lines, codes); ids to mark
    HINT_ROLLUP_FIELD_CHANGED = 6,      // a field that summaries roll up changed on task value
    HINT_TASK_INSERTED = 7,             // task value was inserted after task value2
    HINT_TASKS_MOVED = 8,               // tasks were moved, the first being value
    HINT_TASKS_COPIED = 9,              // tasks were copied
    HINT_PAGE_SETTINGS_CHANGED = 10,    // the page settings changed
    HINT_STYLE_CHANGED = 11,            // borders, text styles or group headers of the style changed
    HINT_BOX_FORMAT_CHANGED = 12,       // the box format of kind value changed (0 summaries, 1 tasks, 2 all)
    HINT_LINE_FORMAT_CHANGED = 13,      // the line format changed
    HINT_BOX_POSITION_CHANGED = 14,     // the current box's margin: count 0 before, 2 adjust; result the value
    HINT_TASKS_PASTED = 15,             // tasks were pasted, the first being value
    HINT_TIMESCALE_CHANGED = 16,        // the timescale changed, and with it the band layout
    HINT_REGROUP = 17,                  // a grouping field or the group format changed (keep task value)
    HINT_NETWORK_POSITIONS_CHANGED = 18, // network rows, columns or box cells changed (task value current)
    HINT_RESOURCES_CHANGED = 19,        // the resource list changed
    HINT_COLUMNS_CHANGED = 20,          // the task sheet's columns changed
    HINT_TIMEBANDS_CHANGED = 21,        // the network timescale changed but not its band layout
    HINT_PROJECT_ROW_CHANGED = 22,      // the project summary task (title, information) changed
    HINT_QUERY_ITEM_COUNT = 23,         // asks: count = boxes or rows shown, result = summary shown
    HINT_KEEP_GROUP_ROWS = 24,          // rows go into a grouped set: keep its group rows for the rebuild
    HINT_QUERY_CURRENT_TASK = 26,       // asks: result = the current row
    HINT_SELECT_TASK = 27,              // select task value (-1 none) or mark the ids; result the field found
    HINT_EXPAND_TASK = 28,              // expand or collapse task value (result: the expand action)
    HINT_NEXT_TASK = 29,                // select the next row or box
    HINT_PREVIOUS_TASK = 30,            // select the previous row or box
    HINT_INDEPENDENT_GROUPING = 31,     // the view groups on its own (result 1) or as the document (0)
    HINT_SELECT_CELLS = 32,             // select the task-sheet cells of the ids (PackSheetCell)
    HINT_QUERY_SELECTED_ROWS = 33,      // asks: ids = the selected rows
    HINT_QUERY_DISPLAY_ORDER = 37,      // asks: ids = every shown row in display order, result = current row
    HINT_QUERY_TASK_BOX_STYLE = 38,     // asks: result = the box style of row value's box (-1 none)
    HINT_QUERY_COLUMNS = 39,            // asks: ids = the task sheet's columns (field, text format)
    HINT_END_EDIT = 40,                 // a dialog opens: end an open edit
    HINT_CHART_ARRANGEMENT_CHANGED = 41, // the WBS chart's default or custom arrangement changed
};

// One more than the highest code.
constexpr int kHintCodeCount = 42;

// The record that travels with a broadcast: always a local of the sender, which reads the
// answers of a query from it after the broadcast returns (broadcasts are synchronous).
class CProjectUpdateHint
{
public:
    CProjectUpdateHint(int code, int value, int value2) : m_code(code), m_value(value), m_value2(value2) {}
    virtual ~CProjectUpdateHint() = default;

    int m_code;                   // the broadcast's hint code
    int m_value;                  // as a rule a task key; sometimes a row, a box kind or -1
    int m_value2;                 // a second value, -1 when not used
    // Task keys, rows or packed sheet cells (PackSheetCell); 64 bits so that a cell's row and
    // column each keep 32 bits.
    std::vector<std::uint64_t> m_ids;
    int m_count = 0;              // a query's answer; the selector of code 14
    int m_result = -1;            // a query's answer, or a third value
    // The tasks an edit or a reschedule changed, when the sender knows them (owned by the
    // sender); null: every task may have changed.
    const CChangedTasks* m_changed = nullptr;
};

// The packed form of a task-sheet cell in a code-32 record: the row in the low 32 bits, the
// column part (grid column minus header columns) in the high 32 bits.
constexpr std::uint64_t PackSheetCell(int row, int column)
{
    return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(column)) << 32) | static_cast<std::uint32_t>(row);
}
