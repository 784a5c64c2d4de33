/*
 * Turns the project's rows and a view's grouping into a flat list of tree items, and maps keys,
 * commands and clicks to what the pane should do. PlanNavigatorTree first settles which rows are
 * hidden or collapsed, then walks the rows once and links every item to an earlier one by index.
 * The keys it reports as having hidden subtasks are what UnhideSubtasks later checks, after which
 * the caller must plan again. The menu tables and code-mode lookup serve the pane's menus.
 */
#include "shell/ui/TaskNavigatorLogic.h"

#include "fielddefs/GroupSpec.h"
#include "platform/LogTarget.h"
#include "records/ProjectRecords.h"

#include <wx/defs.h>

#include <algorithm>
#include <unordered_set>

namespace {

// The outline of the rows as parent and sibling links: the parent of a row is the nearest
// earlier row with a lower level. Built in one pass with a stack of open rows.
struct RowOutline {
    std::vector<int> parent, firstChild, nextSibling, childCount;

    explicit RowOutline(const CProjectRecords& records, int rowCount)
        : parent(rowCount, -1), firstChild(rowCount, -1), nextSibling(rowCount, -1), childCount(rowCount, 0)
    {
        std::vector<int> open, lastChild(rowCount, -1), levels(rowCount, 0);
        for (int row = 0; row < rowCount; ++row) {
            levels[row] = records.GetRowLevel(row);
            // Levels on the stack rise strictly, so after popping, the top is the parent. With
            // levels 0, 1, 2, 2, 1 the last row pops rows 3 and 1 and gets parent 0, as next
            // sibling of row 1. A row is pushed once and popped at most once, which keeps the pass
            // linear.
            while (!open.empty() && levels[open.back()] >= levels[row])
                open.pop_back();
            if (!open.empty()) {
                const int p = open.back();
                parent[row] = p;
                if (lastChild[p] < 0)
                    firstChild[p] = row;
                else
                    nextSibling[lastChild[p]] = row;
                lastChild[p] = row;
                ++childCount[p];
            }
            open.push_back(row);
        }
    }
};

// The hidden rows after normalisation, and the parents whose subtasks the view hides.
struct HiddenRows {
    // Indexed by row; nonzero means the row is left out of the tree.
    std::vector<char> hidden;
    std::vector<TaskKey> parentKeys;
};

// Settles each hidden row against its parent and changes the caller's collapsed flags on the way.
// With two of three children hidden, the parent stays as it is and those two are left out; with
// all three hidden, the parent becomes collapsed and its children are put back as items inside it.
// Hidden rows without a parent simply stay hidden.
HiddenRows NormaliseHiddenRows(const CProjectRecords& records, const CGroupSpec& grouping, int rowCount,
                               std::vector<char>& collapsed)
{
    HiddenRows result;
    result.hidden.assign(rowCount, 0);
    std::vector<int> order;
    auto addHidden = [&](TaskKey key) {
        const int row = key == CGroupSpec::kNoKey ? -1 : records.FindRowOfTaskKey(key);
        // Keys without a row are ignored, and a key found in both lists counts once. Counting it
        // twice would make one hidden child of two look like both, and collapse the parent
        // wrongly.
        if (row >= 0 && row < rowCount && !result.hidden[row]) {
            result.hidden[row] = 1;
            order.push_back(row);
        }
    };
    for (std::uint32_t key : grouping.GetHiddenKeys())
        addHidden(key);
    for (TaskKey key : records.OutlineState().HiddenKeys())
        addHidden(key);
    if (order.empty())
        return result;

    const RowOutline outline(records, rowCount);
    std::vector<int> hiddenChildren(rowCount, 0);
    for (int row : order)
        if (outline.parent[row] >= 0)
            ++hiddenChildren[outline.parent[row]];
    std::vector<char> listed(rowCount, 0);
    auto listParent = [&](int p) {
        if (!listed[p]) {
            listed[p] = 1;
            result.parentKeys.push_back(records.GetRowTaskKey(p));
        }
    };
    for (int row : order) {
        const int p = outline.parent[row];
        if (!result.hidden[row] || p < 0)
            continue;
        // The parent is listed before its case is decided, so it is known to have hidden subtasks
        // whether it is collapsed already, gets collapsed here or stays open.
        listParent(p);
        if (collapsed[p]) {
            // Shown inside the collapsed parent; expanding the parent unhides it.
            result.hidden[row] = 0;
            --hiddenChildren[p];
        } else if (hiddenChildren[p] == outline.childCount[p]) {
            collapsed[p] = 1;
            for (int c = outline.firstChild[p]; c >= 0; c = outline.nextSibling[c])
                result.hidden[c] = 0;
            hiddenChildren[p] = 0;
        }
    }
    return result;
}

const NavigatorMenuEntry kSelectMenu[] = {
    {ID_SELECT_ALL, "All", {}}, {ID_SELECT_SUMMARYTASKS, "Summary Tasks", {}}, {ID_SELECT_TASKS, "Tasks", {}},
    {ID_SELECT_BRANCH, "Branch", {}}, {ID_SELECT_SUBORDS, "Subtasks", {}}, {ID_SELECT_LEVEL, "Level", {}},
};

} // namespace

const char* NavigatorPlaceholderText() { return "..."; }

NavigatorTree PlanNavigatorTree(const CProjectRecords& records, const CGroupSpec& grouping)
{
    NavigatorTree tree;
    const int rowCount = records.Rows().GetRowCount();
    if (rowCount <= 0)
        return tree;
    auto rowOf = [&](std::uint32_t key) { return key == CGroupSpec::kNoKey ? -1 : records.FindRowOfTaskKey(key); };

    // Without a usable current key, the first row stands in as the current one.
    int currentRow = rowOf(grouping.GetCurrentKey());
    if (currentRow < 0)
        currentRow = rowOf(records.GetRowTaskKey(0));
    const int focusRow = rowOf(grouping.GetFocusKey());
    std::vector<char> collapsed(rowCount, 0);
    for (std::uint32_t key : grouping.GetCollapsedKeys()) {
        const int row = rowOf(key);
        if (row >= 0 && row < rowCount)
            collapsed[row] = 1;
    }
    // This must come before the row loop: it may set further collapsed flags, which decide whether
    // an item starts expanded.
    HiddenRows hidden = NormaliseHiddenRows(records, grouping, rowCount, collapsed);
    tree.keysWithHiddenSubtasks = std::move(hidden.parentKeys);

    int first = grouping.GetProjectSummary() ? 0 : 1;
    int end = rowCount;
    int baseLevel = 0;
    // A focus on row 0 changes nothing. With levels 0, 1, 2, 2, 1 and the focus on row 1, the
    // branch ends before row 4, and rows 1 to 3 get depths 0, 1 and 1.
    if (focusRow >= 1) {
        first = focusRow;
        baseLevel = records.GetRowLevel(focusRow);
        end = focusRow + 1;
        while (end < rowCount && records.GetRowLevel(end) > baseLevel)
            ++end;
    }

    // The last item inserted at each depth; entries deeper than the last insertion are cleared,
    // so that a row never hangs under an item of an earlier branch.
    std::vector<int> lastAtLevel(20, -1);
    int deepest = -1;
    tree.items.reserve(static_cast<std::size_t>(end - first));
    for (int row = first; row < end; ++row) {
        if (hidden.hidden[row])
            continue;
        const int depth = records.GetRowLevel(row) - baseLevel;
        if (!TV_CHECK_IN("TaskNavigatorPane", depth >= 0))
            continue;
        // The parent is the last item of the level above; where a hidden row left that level
        // empty, the nearest shallower one (the top when none).
        int parent = -1;
        // When row 0 is left out, the first row has depth 1 while deepest is -1; the search then
        // starts at -1 and the row goes to the top. A following row of depth 2 finds it at level
        // 1.
        for (int level = std::min(depth, deepest + 1) - 1; level >= 0 && parent < 0; --level)
            parent = lastAtLevel[level];
        NavigatorItem item;
        item.parent = parent;
        item.key = records.GetRowTaskKey(row);
        item.row = row;
        item.bold = records.IsRowSummary(row);
        // A summary task without child rows starts closed over its placeholder item.
        const bool placeholder = item.bold && records.GetFirstChildRow(row) < 0;
        item.expanded = !placeholder && !collapsed[row];
        const int index = static_cast<int>(tree.items.size());
        tree.items.push_back(item);
        // A current row that is hidden or outside the focused branch never gets here, so
        // currentItem stays -1.
        if (row == currentRow)
            tree.currentItem = index;
        // The new size exceeds the depth for certain: depth 20 with 20 entries gives 60.
        if (static_cast<std::size_t>(depth) >= lastAtLevel.size())
            lastAtLevel.resize(lastAtLevel.size() * 2 + depth, -1);
        for (int level = depth + 1; level <= deepest; ++level)
            lastAtLevel[level] = -1;
        lastAtLevel[depth] = index;
        deepest = depth;
        if (placeholder) {
            // The placeholder keeps key 0 and row -1, so users of the list must test its flag
            // before using either. It is not entered in lastAtLevel, so no row can hang under it.
            NavigatorItem dots;
            dots.parent = index;
            dots.placeholder = true;
            tree.items.push_back(dots);
        }
    }
    return tree;
}

bool UnhideSubtasks(const CProjectRecords& records, CGroupSpec& grouping, std::vector<TaskKey>& keysWithHiddenSubtasks,
                    TaskKey key)
{
    const auto found = std::find(keysWithHiddenSubtasks.begin(), keysWithHiddenSubtasks.end(), key);
    if (found == keysWithHiddenSubtasks.end())
        return false;
    // Erasing the key first makes a second call for the same task return false, which spares the
    // caller another rebuild.
    keysWithHiddenSubtasks.erase(found);
    const int row = records.FindRowOfTaskKey(key);
    // Direct children only; deeper descendants keep their own hidden state.
    std::unordered_set<std::uint32_t> children;
    if (row >= 0)
        for (int c = records.GetFirstChildRow(row); c >= 0; c = records.GetNextSiblingRow(c))
            children.insert(records.GetRowTaskKey(c));
    grouping.Unhide(children);
    return true;
}

std::string NavigatorItemLabel(const CProjectRecords& records, const NavigatorItem& item, int codeMode)
{
    if (item.placeholder)
        return NavigatorPlaceholderText();
    return records.FormatTaskLabel(item.key, codeMode);
}

std::string NavigatorEditText(const CProjectRecords& records, TaskKey key)
{
    return records.FormatTaskLabel(key, NAV_NO_CODES);
}

int CodeModeOfCommand(int id)
{
    // NAV_NO_CODES is 0, so "not a code command" has to be -1, and callers test for >= 0.
    switch (id) {
    case ID_NAVIGATOR_FULL_CODES: return NAV_FULL_CODES;
    case ID_NAVIGATOR_SHORT_CODES: return NAV_SHORT_CODES;
    case ID_NAVIGATOR_NO_CODES: return NAV_NO_CODES;
    default: return -1;
    }
}

NavigatorKeyAction DecideNavigatorKey(int keyCode, bool control)
{
    switch (keyCode) {
    case WXK_DELETE: return NavigatorKeyAction::SendDelete;
    case WXK_INSERT: return NavigatorKeyAction::SendInsert;
    case WXK_F2: return NavigatorKeyAction::EditLabel;
    // Key-down events report letters in upper case, so this covers both cases of the letter.
    case 'C': return control ? NavigatorKeyAction::Swallow : NavigatorKeyAction::Default;
    default: return NavigatorKeyAction::Default;
    }
}

NavigatorMenu DecideNavigatorMenu(bool onItem, bool documentHasView)
{
    return onItem && documentHasView ? NavigatorMenu::TaskActions : NavigatorMenu::Codes;
}

const std::vector<NavigatorMenuEntry>& NavigatorCodesMenu()
{
    static const std::vector<NavigatorMenuEntry> menu = {
        {ID_NAVIGATOR_FULL_CODES, "Full Codes", {}},
        {ID_NAVIGATOR_SHORT_CODES, "Short Codes", {}},
        {ID_NAVIGATOR_NO_CODES, "No Codes", {}},
    };
    return menu;
}

const std::vector<NavigatorMenuEntry>& NavigatorTaskMenu()
{
    // Built on the first call and kept, so the returned reference stays valid. Entries with id 0
    // only open a submenu and are never sent as commands.
    static const std::vector<NavigatorMenuEntry> menu = {
        {ID_EDIT_INSERT_BEFORE, "Insert Task Before", {}},
        {ID_EDIT_INSERT_AFTER, "Insert Task After", {}},
        {ID_EDIT_INSERT_PARENT, "Insert Summary Task", {}},
        {ID_EDIT_INSERT_CHILD, "Insert Subtask", {}},
        {ID_EDIT_DELETE_TASK, "Delete", {}},
        {ID_EDIT_CUT, "Cut", {}},
        {ID_EDIT_COPY, "Copy", {}},
        {ID_EDIT_PASTE_BEFORE, "Paste Before", {}},
        {ID_EDIT_PASTE_AFTER, "Paste After", {}},
        {ID_EDIT_PASTE_CHILD, "Paste as Subtask", {}},
        {0, "Select", {std::begin(kSelectMenu), std::end(kSelectMenu)}},
        {0, "Reset",
         {{ID_RESET_SELECTED_ALL, "All", {}},
          {ID_RESET_SELECTED_POSITIONS, "Custom Box Position", {}},
          {ID_RESET_SELECTED_ARRANGEMENTS, "Custom Subtask Arrangement", {}},
          {ID_RESET_SELECTED_STYLES, "Custom Box Style", {}}}},
        {ID_OUTLINE_FOCUS, "Focus", {}},
        {ID_EDIT_TASKINFO, "Task Information...", {}},
        {ID_CUSTOM_BOX_SETTINGS, "Custom Box Settings...", {}},
        {ID_ADD_LINKED_ANNOTATION, "Add Linked Callout", {}},
    };
    return menu;
}
