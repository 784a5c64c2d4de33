#pragma once

#include <cstdint>
#include <vector>

// The codes of the document's update broadcasts. A view handles the codes that concern it;
// codes 23, 26, 33, 37, 38 and 39 are queries that the active view answers in the record.
// Codes 25 and 34 to 36 are not assigned.
enum ProjectUpdateHintCode : int {
    HINT_FULL_UPDATE = 0,
    HINT_REBUILD_VIEW = 1,
    HINT_COMMIT_EDIT = 2,
    HINT_TASK_CHANGED = 3,
    HINT_RECALCULATE = 4,
    HINT_ROWS_CHANGED = 5,
    HINT_ROLLUP_FIELD_CHANGED = 6,
    HINT_TASK_INSERTED = 7,
    HINT_TASKS_MOVED = 8,
    HINT_TASKS_COPIED = 9,
    HINT_PAGE_SETTINGS_CHANGED = 10,
    HINT_STYLE_CHANGED = 11,
    HINT_BOX_FORMAT_CHANGED = 12,
    HINT_LINE_FORMAT_CHANGED = 13,
    HINT_BOX_POSITION_CHANGED = 14,
    HINT_TASKS_PASTED = 15,
    HINT_TIMESCALE_CHANGED = 16,
    HINT_REGROUP = 17,
    HINT_NETWORK_POSITIONS_CHANGED = 18,
    HINT_RESOURCES_CHANGED = 19,
    HINT_COLUMNS_CHANGED = 20,
    HINT_TIMEBANDS_CHANGED = 21,
    HINT_PROJECT_ROW_CHANGED = 22,
    HINT_QUERY_ITEM_COUNT = 23,
    HINT_KEEP_GROUP_ROWS = 24,
    HINT_QUERY_CURRENT_TASK = 26,
    HINT_SELECT_TASK = 27,
    HINT_EXPAND_TASK = 28,
    HINT_NEXT_TASK = 29,
    HINT_PREVIOUS_TASK = 30,
    HINT_INDEPENDENT_GROUPING = 31,
    HINT_SELECT_CELLS = 32,
    HINT_QUERY_SELECTED_ROWS = 33,
    HINT_QUERY_DISPLAY_ORDER = 37,
    HINT_QUERY_TASK_BOX_STYLE = 38,
    HINT_QUERY_COLUMNS = 39,
    HINT_END_EDIT = 40,
    HINT_CHART_ARRANGEMENT_CHANGED = 41,
};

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
};

// The packed form of a task-sheet cell in a code-32 record: the row in the low 32 bits, the
// column part (grid column minus header columns) in the high 32 bits.
constexpr std::uint64_t PackSheetCell(int row, int column)
{
    return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(column)) << 32) | static_cast<std::uint32_t>(row);
}
