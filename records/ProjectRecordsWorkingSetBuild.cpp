/*
 * Rebuilds the rows of a grouped or outlined view from a group specification. The tasks are
 * pre-sorted once, and one of two builders turns them into group records and rows; both begin by
 * clearing the old set and end by dropping empty groups and calculating group values. A single
 * counter, passed by reference through every step, hands out the dummy keys, so group records and
 * repeated task rows draw from the same sequence. After the build, keys remembered in the
 * specification are restored, the new state is saved back to it, and only then are the manual
 * sequence and the filter applied.
 */
#include "records/ProjectRecords.h"
#include "records/FilterHits.h"
#include "records/StructureEdits.h"
#include "fielddefs/GroupSpec.h"
#include "values/ProjectLocale.h"
#include "values/Utf8.h"
#include "structure/ValueList.h"
#include "platform/LogTarget.h"
#include "platform/UiServices.h"

#include <algorithm>
#include <map>
#include <memory>
#include <unordered_map>
#include <tuple>
#include <unordered_set>

// Building the working task set: the tasks sorted, group rows made from field values (one
// hierarchical code field or up to ten grouping levels), every task placed under its group, the
// remembered dummy keys given back, the manual sequence applied and filtered rows dropped.
//
// Placement works on a tree of the groups that occur instead of searching the rows for each
// task, so a build stays linear in the tasks; without show-empty only the groups whose value path
// some task has are made (every combination of three levels of a thousand values each would
// be a billion rows).

namespace {

// Divides the entries inside one value of a resource level. IndexValue makes every part findable,
// while childValuesOf takes the resource group from the first part.
constexpr char kAssignmentSeparator = '\x07';
constexpr int kMaxShowEmptyCombinations = 2000;

void ShowStatusText(tvplatform::IUiServices& ui, const char* text) { ui.SetStatusText(text); }

// Removes spaces and tabs at the end only; leading blanks stay and still count when codes are
// compared.
std::string TrimRight(std::string text)
{
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.pop_back();
    return text;
}

// One grouping level's values and how a task's value finds its place among them.
struct SLevelValues {
    std::vector<std::string> values;
    // Lower-cased value (or resource entry) -> first value index.
    std::unordered_map<std::string, int> index;
};

// A group of the multi-field tree: its value index at its level, its children by value index
// (so the rows come in the levels' value order) and the task placements beneath it.
struct SGroupNode {
    // Children are held by unique_ptr, so a node keeps its address while siblings are added. The
    // stacks, placedAt and firstTaskRow rely on that when they store plain node pointers.
    int value = -1;
    std::string text;  // the level's value
    std::map<int, std::unique_ptr<SGroupNode>> children;
    // Points into the level table or the cache of dependent values and does not own them. It stays
    // null for nodes of the deepest level, which have no children.
    const SLevelValues* childValues = nullptr;          // the values of the level below
    std::unique_ptr<SLevelValues> ownChildValues;       // a dependent level's values
    std::vector<std::pair<CTaskData*, int>> tasks;      // placed task, its entry index (-1 single)
    // A plain pointer: the record was handed over to the row set when it was made.
    CTaskData* record = nullptr;
};

// Summary tasks are not placed; a task whose flag-group field is set goes to the flag group.
// True for both: the task needs no group of its own.
bool SkipOrGatherFlagged(CTaskData* task, bool hasFlagGroup, int flagField, std::vector<CTaskData*>& flagged)
{
    // Summaries are tested first, so a summary with the flag set is skipped and does not appear in
    // the flag group.
    if (task->GetFlag(FID_SUMMARY))
        return true;
    if (!hasFlagGroup || !task->GetFlag(flagField))
        return false;
    flagged.push_back(task);
    return true;
}

} // namespace

void CProjectRecords::PreSortTasks(std::vector<CTaskData*>& tasks, int field1, bool descending1, int field2,
                                   bool descending2, int field3, bool descending3) const
{
    // Leaves out the entry at index 0, because StartBuiltSet places it as the first row itself.
    // The emptiness test keeps the start from moving past the end of an empty list.
    tasks.assign(TaskList().Tasks().begin() + (TaskList().Tasks().empty() ? 0 : 1), TaskList().Tasks().end());
    // Sorting by ID alone is the order the task list already has, so it needs no sort, only a
    // reversal when descending.
    if (field1 == FID_ID && field2 == FID_BLANK && field3 == FID_BLANK) {
        if (descending1)
            std::reverse(tasks.begin(), tasks.end());
        return;
    }
    SortTaskRecords(tasks, this, field1, descending1, field2, descending2, field3, descending3);
}

// The specification is both input and output: it says how to group, and afterwards it holds the
// keys and duplicate rows of the set just built.
void CProjectRecords::CreateWorkingTaskSet(CGroupSpec& spec)
{
    // Row data is reset before the mode is looked at, so tasks carry none from an earlier set even
    // when no new set is built.
    for (CTaskData* task : TaskList().Tasks())
        task->SetRowData(0);
    const bool outline = spec.GetMode() == CGroupSpec::MODE_OUTLINE;
    // No rows are built for mode none, for a mode out of range, or for an outline by generated WBS
    // codes in a project that is neither linked nor has a data source path. With no rows, row
    // numbers mean positions in the full task list. An active filter is then handled by hiding the
    // unmatched summaries.
    if (spec.GetMode() == CGroupSpec::MODE_NONE || spec.GetMode() < 0 || spec.GetMode() > CGroupSpec::MODE_GROUP ||
        (outline && spec.GetOutlineField() == FID_WBS && Settings().GetGenerateWbsCodes() && !IsLinkedToMsProject() &&
         Settings().GetDataSourcePath().empty())) {
        ClearWorkingTaskSet();
        if (outline)
            Rows().WorkingSet().Rows().SetOutlineField(spec.GetOutlineField());
        if (m_filterActive)
            HideUnmatchedSummaries(*this);
        return;
    }
    ShowStatusText(m_services.Ui(), "Creating working task set");
    const std::uint32_t next = spec.GetNextDummyKey();
    // The stored value may be a full key or just an offset; both are brought to an offset.
    // kFirstDummyTaskKey + 5 and plain 5 both give 5, and the first record then gets the key
    // kFirstDummyTaskKey + 5.
    int counter = static_cast<int>(next >= kFirstDummyTaskKey ? next - kFirstDummyTaskKey : next);

    ShowStatusText(m_services.Ui(), "Pre-Sorting");
    std::vector<CTaskData*> sorted;
    PreSortTasks(sorted, spec.GetSortField(0), spec.IsSortDescending(0), spec.GetSortField(1),
                 spec.IsSortDescending(1), spec.GetSortField(2), spec.IsSortDescending(2));
    ShowStatusText(m_services.Ui(), "Creating working task set");

    int flagField = spec.GetFlagGroupField();
    // The range is checked before the type is asked for, so FieldValueType is not called here with
    // an id outside the field table. An unusable field is replaced by FID_BLANK, which means no
    // flag group.
    if (flagField != FID_BLANK && (flagField < 0 || flagField >= kFieldCount || FieldValueType(flagField) != FT_FLAG)) {
        TV_CHECK(false);
        flagField = FID_BLANK;
    }
    if (outline) {
        BuildCodeFieldOutline(sorted, spec.GetOutlineField(), spec.GetOutlineBlankLabel(), spec.GetShowEmpty(), counter,
                              flagField);
        Rows().WorkingSet().Rows().SetOutlineField(spec.GetOutlineField());
    } else {
        BuildMultiFieldGrouping(sorted, spec.GetGroupFields(), spec.GetGroupOrders(), spec.GetBlankLabels(), spec.GetShowEmpty(),
                                counter, flagField);
        Rows().WorkingSet().Rows().SetOutlineField(FID_OUTLINE_NUMBER);
    }

    ShowStatusText(m_services.Ui(), "restoring manual sequence");
    RestoreRememberedGroupKeys(spec);
    std::vector<std::size_t> setAside;
    RestoreRememberedDuplicateKeys(spec, setAside);

    ShowStatusText(m_services.Ui(), "identifying dummy uids");
    // The indices in setAside refer to the specification's duplicate lists as they stand before
    // the save. These copies keep the entries reachable afterwards, so the ones set aside can be
    // added again behind the newly saved ones.
    const std::vector<std::uint32_t> dupKeys = spec.GetDuplicateRowDummyKeys();
    const std::vector<std::uint32_t> dupTasks = spec.GetDuplicateRowTaskKeys();
    const std::vector<std::uint32_t> dupParents = spec.GetDuplicateRowParentKeys();
    SaveGroupRowsToGroupSpec(spec);
    for (const std::size_t i : setAside)
        spec.AddDuplicateRow(dupKeys[i], dupTasks[i], dupParents[i]);
    spec.DropDuplicatedTasksFromSequence();

    // The manual sequence is applied while all rows are still there; filtered rows go only after
    // that.
    RestoreManualSequence(spec.GetSequence());
    RemoveFilteredRows();
    ShowStatusText(m_services.Ui(), "");
}

// The counter advances with each record, so no two records of a build share a key. The row set
// owns the record from here on, and the pointer returned is for use only. The record is not yet a
// row: the caller must append it at the position it wants.
CTaskData* CProjectRecords::NewGroupRecord(const std::string& name, int level, int& counter)
{
    auto record = std::make_unique<CTaskData>(Settings().GetDefaultDurationUnit(), DU_HOURS);
    record->SetUniqueId(kFirstDummyTaskKey + static_cast<TaskKey>(counter++));
    record->SetOutlineLevel(level);
    record->SetFlag(FID_SUMMARY, 1);
    record->SetText(FID_NAME, name);
    return Rows().WorkingSet().Rows().AdoptGroupRecord(std::move(record));
}

// Both builders must call this before making any group record, because it clears the previous set.
// The task list must hold its entry at index 0, which becomes the first row at level 0. The flag
// group's record is made here, ahead of the other groups, but the caller appends it. Null means
// there is no flag group.
CTaskData* CProjectRecords::StartBuiltSet(const std::vector<std::uint16_t>& fields, int flagField, int& counter)
{
    ClearWorkingTaskSet();
    Rows().WorkingSet().Rows().SetGroupFields(fields);
    Rows().WorkingSet().Rows().AppendRow(TaskList().Tasks()[0], 0);
    if (flagField == FID_BLANK)
        return nullptr;
    std::string title = GetFieldAlias(flagField);
    if (title.empty())
        title = DefaultFieldTitleRef(flagField);
    CTaskData* group = NewGroupRecord(title, 1, counter);
    // The group record has the flag set itself, so its row shows the same value as the tasks
    // gathered under it.
    group->SetFlag(flagField, 1);
    Rows().WorkingSet().Rows().SetFlagGroup(flagField, group->UniqueId());
    return group;
}

// Call this once all rows are appended. Empty groups go before the values are calculated, so no
// work is spent on rows that will not be shown.
void CProjectRecords::FinishBuiltSet(bool showEmpty)
{
    Rows().WorkingSetRowsChanged();
    if (!showEmpty)
        RemoveEmptyGroupRows();
    Rollups().CalculateGroupRowValues();
    // The roll-up over all group rows is skipped unless at least one field has a rule other than
    // 0.
    if (std::any_of(Settings().RollupRules().begin(), Settings().RollupRules().end(), [](std::uint8_t rule) { return rule != 0; }))
        Rollups().RollUpAllGroupRows();
}

void CProjectRecords::BuildCodeFieldOutline(const std::vector<CTaskData*>& sorted, int field,
                                            const std::string& blankLabel, bool showEmpty, int& counter,
                                            int flagField)
{
    ShowStatusText(m_services.Ui(), "Creating working task set from individual encoded field");
    // Works on a local list: a stored code list with a mask is copied, and in other cases the
    // values are collected from the tasks. The project's own list is not changed either way.
    CValueList list(field);
    const CValueList* stored = FindValueList(field);
    if (stored && stored->GetCodeList() && stored->HasMask())
        list.CopyFrom(stored);
    else
        CollectValueListEntries(false, list);

    CTaskData* flagGroup = StartBuiltSet({static_cast<std::uint16_t>(field)}, flagField, counter);
    ShowStatusText(m_services.Ui(), "from valuelist");
    const int count = list.ValueCount();
    // groups, codes and under share the list's value index, so one number i leads to a value's
    // record, its code and its tasks.
    std::vector<CTaskData*> groups(static_cast<std::size_t>(count));
    std::unordered_map<std::string, int> byCode;
    std::vector<std::string> codes;
    list.GetFullCodes(codes);
    for (int i = 0; i < count; ++i) {
        const std::string& code = codes[static_cast<std::size_t>(i)];
        std::string name = list.GetDescription(i);
        if (name.empty())
            name = code.empty() ? blankLabel : code;
        // Value levels start at 0 while row level 0 belongs to the project's first row, so a
        // top-level code gets row level 1. Its tasks come one level deeper, at 2.
        CTaskData* group = NewGroupRecord(name, list.GetValueLevel(i) + 1, counter);
        SetGroupRowField(field, group, code);
        groups[static_cast<std::size_t>(i)] = group;
        // Does nothing if the code is already there, so a code listed twice sends its tasks to the
        // first group.
        byCode.emplace(code, i);
    }
    // Made whether or not a task lacks a code, since that is not yet known. Without show-empty,
    // FinishBuiltSet is left to drop it if it got no tasks.
    CTaskData* blank = NewGroupRecord(blankLabel, 1, counter);

    // The tasks of each group in pre-sorted order.
    std::vector<CTaskData*> top, flagged, blankTasks;
    std::vector<std::vector<CTaskData*>> under(static_cast<std::size_t>(count));
    std::unordered_map<const CTaskData*, int> indexOf;
    // The task's position is looked up only for the two fields whose code text may depend on it.
    // For other fields the map stays empty and -1 is passed below.
    if (field == FID_WBS || field == FID_OUTLINE_NUMBER) {
        for (std::size_t i = 0; i < TaskList().Tasks().size(); ++i)
            indexOf.emplace(TaskList().Tasks()[i], static_cast<int>(i));
    }
    for (CTaskData* task : sorted) {
        if (SkipOrGatherFlagged(task, flagGroup != nullptr, flagField, flagged))
            continue;
        const auto found = indexOf.find(task);
        std::string code = GetTaskCodeText(task, field, found == indexOf.end() ? -1 : found->second);
        if (code.empty()) {
            blankTasks.push_back(task);
            continue;
        }
        // A task belongs under the code of its parent, not under its own. With dot-separated
        // codes, 1.2.3 would be looked up as 1.2. The empty test comes first, so only tasks that
        // have no code at all go to the blank group.
        if (field == FID_WBS)
            code = GetParentCode(code);
        const auto group = byCode.find(TrimRight(code));
        // A code that is not in the list does not lose the task: it is shown at level 1, ahead of
        // all groups.
        if (group == byCode.end())
            top.push_back(task);
        else
            under[static_cast<std::size_t>(group->second)].push_back(task);
    }

    // The rows come in a fixed order: tasks without a matching group, the flag group, the groups
    // in list order, and the blank group last. Nesting is expressed only by order and level, so a
    // group's own tasks must follow it directly, before the groups beneath it.
    const auto append = [this](CTaskData* record, int level) { Rows().WorkingSet().Rows().AppendRow(record, level); };
    for (CTaskData* task : top)
        append(task, 1);
    if (flagGroup) {
        append(flagGroup, 1);
        for (CTaskData* task : flagged)
            append(task, 2);
    }
    for (int i = 0; i < count; ++i) {
        const int level = list.GetValueLevel(i) + 1;
        append(groups[static_cast<std::size_t>(i)], level);
        for (CTaskData* task : under[static_cast<std::size_t>(i)])
            append(task, level + 1);
    }
    append(blank, 1);
    for (CTaskData* task : blankTasks)
        append(task, 2);
    FinishBuiltSet(showEmpty);
    ShowStatusText(m_services.Ui(), "Task Set creation complete");
}

namespace {

// Makes a value findable in folded form. On a resource level each entry inside the value leads to
// the same index: a value at index 3 holding A and B is found by "a" and by "b". If two values
// share a key, the lower index wins.
void IndexValue(SLevelValues& level, int index, bool resourceLevel)
{
    const std::string& value = level.values[static_cast<std::size_t>(index)];
    // An empty value is stored under the empty key even on a resource level, which is how tasks
    // without an entry find the blank group.
    if (!resourceLevel || value.empty()) {
        level.index.emplace(Utf8LowerCase(value), index);
        return;
    }
    std::size_t start = 0;
    // When no separator is left, end is the text's size and start becomes size + 1, which ends the
    // loop. A separator at the very end leaves an empty part, and empty parts are not indexed.
    while (start <= value.size()) {
        std::size_t end = value.find(kAssignmentSeparator, start);
        if (end == std::string::npos)
            end = value.size();
        if (end > start)
            level.index.emplace(Utf8LowerCase(value.substr(start, end - start)), index);
        start = end + 1;
    }
}

void IndexValues(SLevelValues& level, bool resourceLevel)
{
    level.index.clear();
    for (int i = 0; i < static_cast<int>(level.values.size()); ++i)
        IndexValue(level, i, resourceLevel);
}

} // namespace

// The entry begins with the resource's unique id in digits, and reading stops at the first other
// character: an entry starting with "12" and a non-digit looks up resource 12. An unknown resource
// gives an empty group name, the same as a resource without a group.
std::string CProjectRecords::ResourceGroupOfEntry(const std::string& entry) const
{
    if (entry.empty())
        return {};
    int uid = 0;
    for (const char ch : entry) {
        if (ch < '0' || ch > '9')
            break;
        uid = uid * 10 + (ch - '0');
    }
    const int index = Resources().FindByUID(uid);
    return index < 0 ? std::string() : TrimRight(Resources().GetGroup(index));
}

// Works in three passes: the values of each level are collected and ordered, each task is walked
// down the tree by its values, and the finished tree is written out as rows. Rows are not touched
// while tasks are placed, so no row has to be moved.
void CProjectRecords::BuildMultiFieldGrouping(const std::vector<CTaskData*>& sorted,
                                              const std::vector<std::uint16_t>& fields,
                                              const std::vector<std::uint16_t>& orders,
                                              const std::vector<std::string>& blankLabels, bool showEmpty,
                                              int& counter, int flagField)
{
    ShowStatusText(m_services.Ui(), "Creating working task set (multi-field)");
    TV_CHECK(orders.size() == fields.size());
    TV_CHECK(fields.size() <= static_cast<std::size_t>(CGroupSpec::kMaxGroupLevels));
    CTaskData* flagGroup = StartBuiltSet(fields, flagField, counter);
    const int levelCount = static_cast<int>(fields.size());
    // A level without an order of its own counts as 0, which sorts ascending.
    const auto orderOf = [&](int level) {
        return level < static_cast<int>(orders.size()) ? static_cast<int>(orders[static_cast<std::size_t>(level)]) : 0;
    };
    const auto isResourceLevel = [&](int level) { return IsResourceListField(fields[static_cast<std::size_t>(level)]); };
    // Resource names or initials directly below the resource group list only the resources of that
    // group, so their values cannot be collected once for the whole level.
    const auto isDependent = [&](int level) {
        const int field = fields[static_cast<std::size_t>(level)];
        return level > 0 && (field == FID_RESOURCE_NAMES || field == FID_RESOURCE_INITIALS) &&
               fields[static_cast<std::size_t>(level - 1)] == FID_RESOURCE_GROUP;
    };

    if (showEmpty && levelCount > 1) {
        // Multiplies the sizes of the stored lists; a field without a list or with one value
        // counts as 1. Lists of 20, 10 and 15 values give 200 and then 3000, which is over 2000,
        // so only the groups in use are shown. Stopping at the first excess also keeps the product
        // from growing without bound.
        long long combinations = 1;
        for (const std::uint16_t field : fields) {
            const CValueList* list = FindValueList(field);
            if (list && list->ValueCount() > 1)
                combinations *= list->ValueCount();
            if (combinations > kMaxShowEmptyCombinations)
                break;
        }
        if (combinations > kMaxShowEmptyCombinations)
            showEmpty = false;
    }

    // The values of each level (a dependent level per group value, below). Each task's text of
    // a field level is read and folded once, for the level's values and for its placement.
    std::vector<SLevelValues> levels(static_cast<std::size_t>(levelCount));
    // The inner vectors run parallel to sorted, so the placement loop can read the text of task t
    // at level l as foldedTexts[l][t]. They are therefore filled for summaries and flagged tasks
    // too, although those are not placed. Resource levels leave theirs empty.
    std::vector<std::vector<std::string>> foldedTexts(static_cast<std::size_t>(levelCount));
    for (int l = 0; l < levelCount; ++l) {
        if (isDependent(l))
            continue;
        SLevelValues& level = levels[static_cast<std::size_t>(l)];
        const int field = fields[static_cast<std::size_t>(l)];
        if (isResourceLevel(l)) {
            CollectResourceGroupValues(field, orderOf(l), level.values, nullptr);
            IndexValues(level, true);
            continue;
        }
        std::unordered_set<std::string> seen;
        if (showEmpty) {
            if (const CValueList* list = FindValueList(field)) {
                std::vector<std::string> codes;
                list->GetFullCodes(codes);
                // The list's codes go in first and are marked as seen, so a task with the same
                // text in another case does not add a second group. Codes no task uses stay in and
                // become the empty groups.
                for (std::string& code : codes) {
                    code = TrimRight(std::move(code));
                    seen.insert(Utf8LowerCase(code));
                    level.values.push_back(std::move(code));
                }
            }
        }
        std::string text;
        std::vector<std::string>& folded = foldedTexts[static_cast<std::size_t>(l)];
        folded.reserve(sorted.size());
        for (const CTaskData* task : sorted) {
            TaskFieldText(text, task, field, 0, -1);
            folded.push_back(Utf8LowerCase(text));
            if (!text.empty() && seen.insert(folded.back()).second)
                level.values.push_back(text);
        }
        // Order 0 sorts ascending and 1 descending. Any other order keeps the collected one: the
        // list's codes when empty groups are shown, then texts as they first occur in the
        // pre-sorted tasks. Being stable, the sort leaves values that compare equal in that order
        // as well.
        const int order = orderOf(l);
        if (order == 0 || order == 1) {
            std::stable_sort(level.values.begin(), level.values.end(), [order](const std::string& a, const std::string& b) {
                return order == 0 ? CompareNoCase(a, b) < 0 : CompareNoCase(a, b) > 0;
            });
        }
        // Added after the sort, so the blank group gets the highest index and comes last in both
        // directions. It must be there before indexing, or a task with an empty text would find no
        // match. An empty code that came from the list takes precedence.
        level.values.emplace_back();
        IndexValues(level, false);
    }
    // A dependent level's values within each resource group, made once per group name.
    std::vector<std::map<std::string, std::unique_ptr<SLevelValues>>> dependentValues(
        static_cast<std::size_t>(levelCount));
    const auto childValuesOf = [&](int childLevel, const std::string& parentValue) -> const SLevelValues* {
        if (!isDependent(childLevel))
            return &levels[static_cast<std::size_t>(childLevel)];
        // A parent value may hold several entries, and the first decides the group. Without a
        // separator, cut is npos and the whole value is used.
        const std::size_t cut = parentValue.find(kAssignmentSeparator);
        const std::string group = ResourceGroupOfEntry(parentValue.substr(0, cut));
        // Cached under the folded group name, so parents whose group names differ only in case
        // share one set of values. The set sits behind a unique_ptr and keeps its address as the
        // map grows, which the nodes' childValues pointers need.
        auto& slot = dependentValues[static_cast<std::size_t>(childLevel)][Utf8LowerCase(group)];
        if (!slot) {
            slot = std::make_unique<SLevelValues>();
            CollectResourceGroupValues(fields[static_cast<std::size_t>(childLevel)], orderOf(childLevel), slot->values,
                                       &group);
            IndexValues(*slot, true);
        }
        return slot.get();
    };

    SGroupNode root;
    if (levelCount > 0)
        root.childValues = &levels[0];
    // Finds or makes the child for a value index. The parent must have childValues, so childLevel
    // has to be a real level, and value must be an index into them. The values for the next level
    // are attached at once, so a walk can go on down from any node it gets back.
    const auto childNode = [&](SGroupNode& parent, int childLevel, int value) -> SGroupNode& {
        auto& slot = parent.children[value];
        if (!slot) {
            slot = std::make_unique<SGroupNode>();
            slot->value = value;
            slot->text = parent.childValues->values[static_cast<std::size_t>(value)];
            if (childLevel + 1 < levelCount)
                slot->childValues = childValuesOf(childLevel + 1, slot->text);
        }
        return *slot;
    };
    // Show-empty makes every combination, in the levels' value order.
    if (showEmpty && levelCount > 0) {
        // Uses its own stack instead of recursion. The order in which nodes are made does not
        // matter, because each parent's map keeps its children by value index. Placement later
        // finds these nodes ready and adds tasks to them.
        std::vector<std::pair<SGroupNode*, int>> stack{{&root, 0}};
        while (!stack.empty()) {
            auto [node, level] = stack.back();
            stack.pop_back();
            for (int v = static_cast<int>(node->childValues->values.size()) - 1; v >= 0; --v) {
                SGroupNode& child = childNode(*node, level, v);
                if (level + 1 < levelCount)
                    stack.emplace_back(&child, level + 1);
            }
        }
    }

    // Placements, in pre-sorted task order.
    std::vector<CTaskData*> flagged;
    // The first resource level supplies the entries for every resource level of a task. A task
    // with two resources, grouped by resource group and then by name, is thus walked down twice,
    // once per resource, and not once for each combination of group and name.
    int resourceField = -1;
    for (int l = 0; l < levelCount && resourceField < 0; ++l) {
        if (isResourceLevel(l))
            resourceField = fields[static_cast<std::size_t>(l)];
    }
    std::vector<std::string> entries;
    std::vector<const SGroupNode*> placedAt;
    bool anyDuplicate = false;
    std::string key;
    for (std::size_t t = 0; t < sorted.size(); ++t) {
        CTaskData* task = sorted[t];
        if (SkipOrGatherFlagged(task, flagGroup != nullptr, flagField, flagged))
            continue;
        entries.clear();
        if (resourceField >= 0)
            GetFieldValueList(resourceField, task, entries);
        // One empty entry lets a task without resources go through the loop once and reach the
        // blank groups. With no resource level at all, it likewise gives each task exactly one
        // walk.
        if (entries.empty())
            entries.emplace_back();
        const bool duplicate = entries.size() > 1;
        placedAt.clear();
        for (std::size_t e = 0; e < entries.size(); ++e) {
            const std::string& entry = entries[e];
            SGroupNode* node = &root;
            bool matched = levelCount > 0;
            for (int l = 0; l < levelCount && matched; ++l) {
                // Field levels use the text folded earlier. On a group level, a resource that has
                // no group gets the empty key and so lands in the blank group. In the remaining
                // cases the entry itself is the key, folded like the keys in the index.
                if (!isResourceLevel(l))
                    key = foldedTexts[static_cast<std::size_t>(l)][t];
                else if (fields[static_cast<std::size_t>(l)] == FID_RESOURCE_GROUP && ResourceGroupOfEntry(entry).empty())
                    key.clear();
                else
                    key = Utf8LowerCase(entry);
                const auto found = node->childValues->index.find(key);
                if (found == node->childValues->index.end()) {
                    matched = false;
                    break;
                }
                // The node is made only now that a task needs it, which is why unused value paths
                // leave no groups when empty ones are not shown.
                node = &childNode(*node, l, found->second);
            }
            if (!TV_CHECK(matched))
                continue;
            // A task is a direct child of a group once.
            if (std::find(placedAt.begin(), placedAt.end(), node) != placedAt.end())
                continue;
            placedAt.push_back(node);
            anyDuplicate = anyDuplicate || duplicate;
            // The second number is the entry's position when the task has several entries, and -1
            // when it has one. The key assignment at the end uses it to tell which rows need a
            // dummy key and in what order.
            node->tasks.emplace_back(task, duplicate ? static_cast<int>(e) : -1);
        }
    }

    // Group records in tree order, then the rows with the placed tasks.
    const auto append = [this](CTaskData* record, int level) {
        return Rows().WorkingSet().Rows().AppendRow(record, level);
    };
    if (flagGroup) {
        append(flagGroup, 1);
        for (CTaskData* task : flagged)
            append(task, 2);
    }
    std::vector<std::string> path;
    std::vector<std::pair<SGroupNode*, int>> stack;
    // Pushed in reverse, so the lowest value index is popped first. Since a node's children go on
    // top of its siblings, each group's whole subtree is written before the next group.
    for (auto it = root.children.rbegin(); it != root.children.rend(); ++it)
        stack.emplace_back(it->second.get(), 1);
    std::unordered_map<const SGroupNode*, int> firstTaskRow;
    while (!stack.empty()) {
        auto [node, level] = stack.back();
        stack.pop_back();
        // Cuts the path back to the node's ancestors before its own text is added. With A, B, C on
        // the path and D next at level 2, it is cut to A and becomes A, D.
        path.resize(static_cast<std::size_t>(level - 1));
        path.push_back(node->text);
        const std::size_t l = static_cast<std::size_t>(level - 1);
        std::string name = node->text;
        if (name.empty())
            name = l < blankLabels.size() ? blankLabels[l] : std::string();
        CTaskData* record = NewGroupRecord(name, level, counter);
        // The record takes the values of its ancestors as well as its own, so a group at level 3
        // carries all three fields and not just the last.
        for (std::size_t k = 0; k <= l; ++k)
            SetGroupRowField(fields[k], record, path[k]);
        // A resource value is an internal entry text, so the name is read back from the record in
        // its displayed form. This has to follow the loop above, which sets the field being read.
        if (isResourceLevel(level - 1) && !node->text.empty())
            TaskFieldText(name, record, fields[l], 0, -1), record->SetText(FID_NAME, name);
        node->record = record;
        append(record, level);
        if (level == levelCount) {
            // The count before appending is the row number the first task will get: with 7 rows
            // present, the tasks start at row 7. Tasks are found only at the deepest level, since
            // placement walks through every level.
            firstTaskRow[node] = Rows().WorkingSet().Rows().Count();
            for (const auto& placed : node->tasks)
                append(placed.first, level + 1);
        }
        for (auto it = node->children.rbegin(); it != node->children.rend(); ++it)
            stack.emplace_back(it->second.get(), level + 1);
    }
    // Every appearance of a task placed more than once has a dummy key of its own, handed out
    // in placement order.
    if (anyDuplicate) {
        // Placement order: the tasks' pre-sorted order, each task's entries in turn.
        std::unordered_map<const CTaskData*, std::size_t> rank;
        for (std::size_t i = 0; i < sorted.size(); ++i)
            rank.emplace(sorted[i], i);
        std::vector<std::tuple<std::size_t, int, int>> order;  // task rank, entry order, row
        // The map is visited in no particular order, so the rows are collected with their rank and
        // sorted before keys are given. For example (4, 0, 12) comes before (4, 1, 9): the task's
        // first entry gets the lower key although its row is further down.
        for (const auto& [node, first] : firstTaskRow) {
            for (std::size_t i = 0; i < node->tasks.size(); ++i) {
                // Tasks with a single entry carry -1 and keep showing their own key.
                if (node->tasks[i].second >= 0)
                    order.emplace_back(rank[node->tasks[i].first], node->tasks[i].second, first + static_cast<int>(i));
            }
        }
        std::sort(order.begin(), order.end());
        // Continues the counter used for the group records, so these keys cannot coincide with a
        // group's key from the same build.
        for (const auto& item : order)
            Rows().WorkingSet().Rows().AppendEntry(std::get<2>(item),
                                                   kFirstDummyTaskKey + static_cast<TaskKey>(counter++));
    }
    // Has to come after the keys are assigned: the row numbers used above were taken while
    // appending, and removing empty groups would shift them.
    FinishBuiltSet(showEmpty);
    ShowStatusText(m_services.Ui(), tvplatform::ReadyStatusText());
}
