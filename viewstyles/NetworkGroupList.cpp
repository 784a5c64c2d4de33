/*
 * Builds the group list of a network chart or board, from summary tasks or from the values of up
 * to three grouping fields, and finds the group of a task in it. RebuildGroups picks the way; for
 * fields it then assigns the positions through CGroupFinder, which goes by milestone, field path
 * or parent summary. The list is flat, so a subtree is the run of deeper groups after its head,
 * and the functions for the groups' state work on such runs. Rebuilding carries the user's state
 * over, by id for summary groups and by name path for field groups.
 */
#include "viewstyles/NetworkGroupList.h"

#include "platform/LogTarget.h"
#include "records/ProjectRecords.h"
#include "records/StructureEdits.h"
#include "structure/AssignmentText.h"
#include "values/FieldIds.h"
#include "values/ProjectLocale.h"
#include "values/TextHelpers.h"
#include "values/Utf8.h"
#include "viewstyles/ChartDocument.h"
#include "viewstyles/NetworkViewStyle.h"

#include <algorithm>
#include <array>
#include <list>
#include <unordered_set>

namespace {

constexpr const char* kSource = "NetworkPosition";
constexpr char kPathSeparator = '\x1f';

std::string FoldName(const std::string& name) { return Utf8LowerCase(name); }

// Joins at most three trimmed, lower-cased names, so " Design" and "Ann" give "design", the
// separator and "ann". The separator is a control character, which keeps a name such as "A/B" one
// level. CGroupPathIndex must use the same separator and case folding, or its lookups fail.
std::string PathKey(const std::vector<std::string>& path)
{
    std::string key;
    for (std::size_t i = 0; i < path.size() && i < 3; ++i) {
        if (i > 0)
            key += kPathSeparator;
        key += FoldName(TrimWhiteSpace(path[i]));
    }
    return key;
}

} // namespace

int FindGroupIndex(const GroupList& groups, int id)
{
    for (std::size_t i = 0; i < groups.size(); ++i)
        if (groups[i]->id == id)
            return static_cast<int>(i);
    return -1;
}

// Returns the last index of the subtree, not one past it. With levels 0, 1, 2, 1, 0 the subtree of
// index 0 ends at 3 and that of index 1 at 2. A group without subgroups gives its own index, and
// an invalid index comes back unchanged.
int GroupSubtreeEnd(const GroupList& groups, int index)
{
    if (index < 0 || index >= static_cast<int>(groups.size()))
        return index;
    const int level = groups[static_cast<std::size_t>(index)]->level;
    int end = index;
    while (end + 1 < static_cast<int>(groups.size()) && groups[static_cast<std::size_t>(end + 1)]->level > level)
        ++end;
    return end;
}

// Matches the path in a single forward pass, where depth counts the names already matched. For the
// path A, B over A (level 0), X (1), B (1), index 0 matches A, X is passed over and index 2 is
// returned. At most three names are used.
int FindGroupByPath(const GroupList& groups, const std::vector<std::string>& path)
{
    if (path.empty())
        return -1;
    std::size_t depth = 0;
    std::string wanted = FoldName(TrimWhiteSpace(path[0]));
    for (std::size_t i = 0; i < groups.size(); ++i) {
        const CGroup& group = *groups[i];
        // A level above the one wanted means the matched parent's subtree has ended. The search
        // doesn't go back to a later group of the same name.
        if (group.level < static_cast<int>(depth))
            return -1;
        if (group.level != static_cast<int>(depth) || FoldName(group.name) != wanted)
            continue;
        ++depth;
        if (depth >= path.size() || depth > 2)
            return static_cast<int>(i);
        wanted = FoldName(TrimWhiteSpace(path[depth]));
    }
    return -1;
}

CGroupPathIndex::CGroupPathIndex(const GroupList& groups)
{
    // A group is found by its path only below the first group of each name on the path, as
    // the walk of FindGroupByPath finds it.
    std::vector<std::string> prefixes; // key of the nearest group of each level 0-2 above
    std::vector<int> ancestors;
    for (std::size_t i = 0; i < groups.size(); ++i) {
        const CGroup& group = *groups[i];
        const int level = group.level;
        if (level < 0 || level > 2)
            continue;
        // Cutting both arrays to this level drops the entries of the branch just left, so no later
        // group can take one of them as its parent.
        prefixes.resize(static_cast<std::size_t>(level) + 1);
        ancestors.resize(static_cast<std::size_t>(level) + 1, -1);
        std::string key;
        if (level > 0) {
            const int parent = ancestors[static_cast<std::size_t>(level) - 1];
            // A group without a usable parent, as when level 2 directly follows level 0, is left
            // out. Its own entry becomes -1, which leaves its subgroups out too.
            if (parent < 0) {
                ancestors[static_cast<std::size_t>(level)] = -1;
                continue;
            }
            const auto parentEntry = m_paths.find(prefixes[static_cast<std::size_t>(level) - 1]);
            // The parent must be the group its path leads to. With A, B, a second A and C below
            // that one, the key of A gives index 0 while C's parent is 2, so C is not indexed.
            if (parentEntry == m_paths.end() || parentEntry->second != parent) {
                ancestors[static_cast<std::size_t>(level)] = -1;
                continue;
            }
            key = prefixes[static_cast<std::size_t>(level) - 1] + kPathSeparator;
        }
        key += FoldName(group.name);
        prefixes[static_cast<std::size_t>(level)] = key;
        ancestors[static_cast<std::size_t>(level)] = static_cast<int>(i);
        // A deeper level restarts below this group.
        for (std::size_t deeper = static_cast<std::size_t>(level) + 1; deeper < ancestors.size(); ++deeper)
            ancestors[deeper] = -1;
        // emplace keeps an existing entry, so of two groups with one path the first stays.
        m_paths.emplace(key, static_cast<int>(i));
    }
}

int CGroupPathIndex::Find(const std::vector<std::string>& path) const
{
    if (path.empty())
        return -1;
    const auto found = m_paths.find(PathKey(path));
    return found == m_paths.end() ? -1 : found->second;
}

// Makes deep copies, so the two lists share no group. The target is emptied first: it must not be
// the source list itself, and pointers to its former groups become invalid.
void CopyGroups(const GroupList& source, GroupList& target)
{
    target.clear();
    for (const auto& group : source)
        target.push_back(std::make_unique<CGroup>(*group));
}

// ---- Groups from summary tasks ------------------------------------------------------------------

void BuildGroups(const CChartDocument& document, GroupList& groups, bool milestones, bool showProjectSummary)
{
    // The state is saved by id before the list is cleared, because the new groups are made from
    // the summary rows alone. Ids that no longer have a group are passed over further down. The
    // header flag isn't saved; collapsing and focusing set it again.
    int focusId = -1;
    std::vector<int> closedIds, hiddenIds, closedContentIds;
    for (const auto& group : groups) {
        if (group->focus)
            focusId = group->id;
        if (group->closed)
            closedIds.push_back(group->id);
        if (group->hide)
            hiddenIds.push_back(group->id);
        if (!group->cont)
            closedContentIds.push_back(group->id);
    }
    groups.clear();

    const CProjectRecords& records = document.GetRecords();
    const int rows = records.Rows().GetRowCount();
    for (int row = 0; row < rows; ++row) {
        if (records.GetRowFlag(row, FID_SUMMARY) == 0)
            continue;
        auto group = std::make_unique<CGroup>(static_cast<int>(records.GetRowTaskKey(row)),
                                              records.GetRowFieldText(row, FID_NAME, 0));
        group->level = document.GetRowLevel(row);
        const bool projectRow = row == 0;
        if (projectRow && !showProjectSummary)
            group->hdr = false;
        groups.push_back(std::move(group));
        // "Milestones" goes right behind the project row's group at level 1, as the first group in
        // its subtree. It is made only when row 0 is a summary row.
        if (projectRow && milestones) {
            auto milestoneGroup = std::make_unique<CGroup>(kMilestoneGroupId, "Milestones");
            milestoneGroup->level = 1;
            groups.push_back(std::move(milestoneGroup));
        }
    }

    std::unordered_map<int, int> indexOfId;
    // Runs backwards so that the lowest index is stored last and wins when an id occurs twice,
    // which agrees with FindGroupIndex.
    for (std::size_t i = groups.size(); i-- > 0;)
        indexOfId[groups[i]->id] = static_cast<int>(i);
    const auto indexOf = [&](int id) {
        const auto found = indexOfId.find(id);
        return found == indexOfId.end() ? -1 : found->second;
    };
    // Collapsing changes flags and moves no group, so the indexes stay right through all these
    // loops.
    for (auto id = closedIds.rbegin(); id != closedIds.rend(); ++id)
        if (const int index = indexOf(*id); index >= 0)
            CollapseGroup(groups, index);
    for (auto id = hiddenIds.rbegin(); id != hiddenIds.rend(); ++id)
        if (const int index = indexOf(*id); index >= 0)
            groups[static_cast<std::size_t>(index)]->hide = true;
    for (auto id = closedContentIds.rbegin(); id != closedContentIds.rend(); ++id)
        if (const int index = indexOf(*id); index >= 0)
            groups[static_cast<std::size_t>(index)]->cont = false;
    if (focusId >= 0)
        if (const int index = indexOf(focusId); index >= 0)
            FocusGroup(groups, index);
}

// ---- Groups from grouping fields ----------------------------------------------------------------

namespace {

bool IsResourceValueField(int field)
{
    return field == FID_RESOURCE_NAMES || field == FID_RESOURCE_INITIALS || field == FID_RESOURCE_GROUP;
}

// Order 0 sorts ascending and 1 descending, both without regard to case; another value leaves the
// order in which the values were found. Values that compare equal keep their order.
void SortValues(std::vector<std::string>& values, int order)
{
    if (order == 0)
        std::stable_sort(values.begin(), values.end(),
                         [](const std::string& a, const std::string& b) { return CompareTextNoCase(&a, &b) < 0; });
    else if (order == 1)
        std::stable_sort(values.begin(), values.end(),
                         [](const std::string& a, const std::string& b) { return CompareTextNoCase(&a, &b) > 0; });
}

// The names, initials or groups of the project's resources, each once; with a filter only of
// the resources in that group (a blank filter: the resources without group). False for a
// field that is not one of the three.
bool CollectResourceValues(const CChartDocument& document, int field, int order, std::vector<std::string>& list,
                           const std::string* groupFilter)
{
    list.clear();
    if (!IsResourceValueField(field))
        return false;
    const CProjectResourceSet& resources = document.GetRecords().Resources();
    std::unordered_set<std::string> seen;
    for (int i = 0; i < resources.GetCount(); ++i) {
        if (groupFilter && !EqualNoCase(TrimWhiteSpace(resources.GetGroup(i)), TrimWhiteSpace(*groupFilter)))
            continue;
        const std::string value = TrimWhiteSpace(field == FID_RESOURCE_NAMES      ? resources.GetName(i)
                                                 : field == FID_RESOURCE_INITIALS ? resources.GetInitials(i)
                                                                                  : resources.GetGroup(i));
        // Seen holds the lower-cased text while the list gets the first spelling met, so "Dev"
        // followed by "dev" gives only "Dev".
        if (!value.empty() && seen.insert(FoldName(value)).second)
            list.push_back(value);
    }
    SortValues(list, order);
    // The blank value is added after sorting and so stands last in either order. Under a named
    // resource group it is left out.
    if (!groupFilter || groupFilter->empty())
        list.emplace_back();
    return true;
}

using GroupChain = std::list<std::unique_ptr<CGroup>>;

// The group list while it is built or updated: insertions anywhere and lookups by path in
// constant time.
class CGroupBuilder
{
public:
    // Takes the groups out of the caller's list, which stays empty until Finish gives them back.
    // The map can hold iterators because inserting into a std::list leaves existing ones valid; a
    // vector would not allow that.
    CGroupBuilder(GroupList& groups, int nextId) : m_nextId(nextId)
    {
        for (auto& group : groups)
            m_chain.push_back(std::move(group));
        groups.clear();
        // Paths of the groups kept from before (levels 0-2 under their first-named parents).
        std::vector<std::string> prefixes;
        for (auto it = m_chain.begin(); it != m_chain.end(); ++it) {
            const int level = (*it)->level;
            if ((*it)->id == kMilestoneGroupId)
                m_milestones = it;
            if (level < 0 || level > 2 || (*it)->id == kMilestoneGroupId)
                continue;
            prefixes.resize(static_cast<std::size_t>(level) + 1);
            std::string key = level > 0 ? prefixes[static_cast<std::size_t>(level) - 1] + kPathSeparator : "";
            key += FoldName((*it)->name);
            prefixes[static_cast<std::size_t>(level)] = key;
            m_paths.emplace(key, it);
        }
    }

    // Clears the stale mark of an existing group or makes a new one at the head, which is not
    // stale from the start. When this isn't called, an old "Milestones" stays stale and Finish
    // drops it.
    void KeepMilestones()
    {
        if (m_milestones != m_chain.end()) {
            (*m_milestones)->stale = false;
            return;
        }
        auto group = std::make_unique<CGroup>(kMilestoneGroupId, "Milestones");
        m_milestones = m_chain.insert(m_chain.begin(), std::move(group));
    }

    // The group of the path: kept when it exists, else a new one after the subtree of the
    // previous value's group, or right after the parent (the head, or after "Milestones").
    GroupChain::iterator Place(const std::string& parentKey, const std::string& previousKey, const std::string& value,
                               int level)
    {
        // Must be built exactly as KeyOf builds it, since callers pass keys from KeyOf as
        // parentKey and previousKey.
        const std::string key = (level > 0 ? parentKey + kPathSeparator : std::string()) + FoldName(TrimWhiteSpace(value));
        if (const auto found = m_paths.find(key); found != m_paths.end()) {
            (*found->second)->stale = false;
            return found->second;
        }
        GroupChain::iterator place;
        if (const auto previous = m_paths.find(previousKey); !previousKey.empty() && previous != m_paths.end()) {
            // Steps over the previous group's subgroups. With A (level 0), A1 (1), B (0) in the
            // chain, a new value that follows A goes in before B, not between A and A1.
            place = std::next(previous->second);
            while (place != m_chain.end() && (*place)->level > (*previous->second)->level)
                ++place;
        } else if (level > 0) {
            // The parent must have been placed before its subgroups; at throws for a key it
            // doesn't hold.
            place = std::next(m_paths.at(parentKey));
        } else {
            place = m_milestones != m_chain.end() ? std::next(m_milestones) : m_chain.begin();
        }
        auto group = std::make_unique<CGroup>(m_nextId++, value);
        group->level = level;
        const auto it = m_chain.insert(place, std::move(group));
        m_paths.emplace(key, it);
        return it;
    }

    static std::string KeyOf(const std::string& parentKey, const std::string& value, int level)
    {
        return (level > 0 ? parentKey + kPathSeparator : std::string()) + FoldName(TrimWhiteSpace(value));
    }

    // Groups still marked stale are not moved out and are destroyed with the chain. The builder is
    // of no use afterwards, as its chain then holds null pointers.
    void Finish(GroupList& groups)
    {
        for (auto& group : m_chain)
            if (!group->stale)
                groups.push_back(std::move(group));
    }

private:
    GroupChain m_chain;
    // Members are initialized in the order they are declared, so m_chain has to stay above this
    // line. The end iterator means that there is no "Milestones" group.
    GroupChain::iterator m_milestones = m_chain.end();
    std::unordered_map<std::string, GroupChain::iterator> m_paths;
    int m_nextId;
};

} // namespace

// Works in three steps: mark the old groups stale, collect the values of each level, then place
// one group for each combination of values. Placing clears the mark on a group that already
// exists, which thereby keeps its id and its closed, hidden and focus state; those left marked are
// dropped.
void BuildGroupsFromFields(const CChartDocument& document, GroupList& groups, bool milestones, int field0, int field1,
                           int field2, int order0, int order1, int order2)
{
    for (auto& group : groups) {
        group->stale = true;
        group->empty = false;
        group->hasHidden = false;
        group->rowCount = 0;
    }
    std::array<int, 3> fields{field0, field1, field2};
    const std::array<int, 3> orders{order0, order1, order2};
    // Noted before the code below sets entries of fields to FID_BLANK. There a blank only says
    // that the level needs no values from the task rows, while used still tells whether the level
    // has groups.
    std::array<bool, 3> used{field0 != FID_BLANK, field1 != FID_BLANK, field2 != FID_BLANK};
    std::array<std::vector<std::string>, 3> values;
    int sub1 = FID_BLANK, sub2 = FID_BLANK;
    const auto isNameField = [](int field) { return field == FID_RESOURCE_NAMES || field == FID_RESOURCE_INITIALS; };

    if (CollectResourceValues(document, fields[0], orders[0], values[0], nullptr)) {
        if (fields[0] == FID_RESOURCE_GROUP) {
            // Names or initials below resource groups depend on the group, so the field moves to
            // sub1 or sub2 and its list is made anew for each group value in the loops at the end.
            if (isNameField(fields[1])) {
                sub1 = fields[1];
                fields[1] = FID_BLANK;
            }
            if (isNameField(fields[2])) {
                sub2 = fields[2];
                fields[2] = FID_BLANK;
            }
        }
        // The values came from the resource list, so the pass over the rows must not add to them.
        fields[0] = FID_BLANK;
    }
    if (CollectResourceValues(document, fields[1], orders[1], values[1], nullptr)) {
        if (fields[1] == FID_RESOURCE_GROUP && isNameField(fields[2])) {
            sub2 = fields[2];
            fields[2] = FID_BLANK;
        }
        fields[1] = FID_BLANK;
    }
    if (CollectResourceValues(document, fields[2], orders[2], values[2], nullptr))
        fields[2] = FID_BLANK;

    if (fields[0] != FID_BLANK || fields[1] != FID_BLANK || fields[2] != FID_BLANK) {
        // Every row of the working set (the whole task list when it has no rows) gives its values.
        const CProjectRecords& records = document.GetRecords();
        std::array<std::unordered_set<std::string>, 3> seen;
        const int rows = records.Rows().GetRowCount();
        for (int row = 0; row < rows; ++row) {
            if (records.GetRowFlag(row, FID_SUMMARY) != 0 && !records.RowHasLinks(row))
                continue;
            for (std::size_t level = 0; level < 3; ++level) {
                if (fields[level] == FID_BLANK)
                    continue;
                std::string text = TrimWhiteSpace(records.GetRowFieldText(row, fields[level], 0));
                if (!text.empty() && seen[level].insert(FoldName(text)).second)
                    values[level].push_back(std::move(text));
            }
        }
        for (std::size_t level = 0; level < 3; ++level) {
            if (fields[level] == FID_BLANK)
                continue;
            SortValues(values[level], orders[level]);
            // The blank value makes the group for tasks without a value. It is added after
            // sorting, so it stands last in either order.
            values[level].emplace_back();
        }
    }
    // A level without a field has no groups; a level under a missing one neither.
    if (!TV_CHECK_IN(kSource, used[0]))
        values[0].clear();
    // Matches OfTaskByFields, which looks at the third field only when the second is set. If the
    // two differed, lookups would ask for paths of another depth than the groups have.
    if (!used[1])
        used[2] = false;

    int nextId = 0;
    // New ids start above the highest one in use, stale groups included: ids 0, 2 and 4 give 5. A
    // new group therefore can't take the id of a former one that positions may still carry.
    for (const auto& group : groups)
        nextId = std::max(nextId, group->id + 1);
    CGroupBuilder builder(groups, nextId);
    if (milestones)
        builder.KeepMilestones();

    std::string previous0;
    // Each value is placed after the one before it at its level, so the previous key starts out
    // empty for every new parent. Parents are placed before their subgroups, as Place requires.
    for (const std::string& value0 : values[0]) {
        builder.Place("", previous0, value0, 0);
        const std::string key0 = CGroupBuilder::KeyOf("", value0, 0);
        previous0 = key0;
        if (!used[1])
            continue;
        // A copy, because the filtered list replaces it for this parent alone.
        std::vector<std::string> level1 = values[1];
        if (sub1 != FID_BLANK)
            CollectResourceValues(document, sub1, orders[1], level1, &value0);
        std::string previous1;
        for (const std::string& value1 : level1) {
            builder.Place(key0, previous1, value1, 1);
            const std::string key1 = CGroupBuilder::KeyOf(key0, value1, 1);
            previous1 = key1;
            if (!used[2])
                continue;
            std::vector<std::string> level2 = values[2];
            if (sub2 != FID_BLANK)
                CollectResourceValues(document, sub2, orders[2], level2,
                                      field0 == FID_RESOURCE_GROUP ? &value0 : &value1);
            std::string previous2;
            for (const std::string& value2 : level2) {
                builder.Place(key1, previous2, value2, 2);
                previous2 = CGroupBuilder::KeyOf(key1, value2, 2);
            }
        }
    }
    builder.Finish(groups);
}

// A groupby of 1 groups by fields and anything else by summary tasks. The positions are assigned
// only after the groups are built, since the finder indexes the finished list, and only for field
// grouping.
void RebuildGroups(const CChartDocument& document, CNetworkViewStyle& style)
{
    const CGroupStyle& groupStyle = style.m_groupStyle;
    if (groupStyle.m_groupby == 1) {
        BuildGroupsFromFields(document, style.m_groups, groupStyle.m_milestones, groupStyle.m_fields[0],
                              groupStyle.m_fields[1], groupStyle.m_fields[2], groupStyle.m_orders[0],
                              groupStyle.m_orders[1], groupStyle.m_orders[2]);
        AssignGroups(style.m_positions, document, style, style.m_groups, true, groupStyle.m_milestones);
    } else {
        BuildGroups(document, style.m_groups, groupStyle.m_milestones, style.GetShowProjectSummary());
    }
}

// ---- The group of a task ----------------------------------------------------------------------

CGroupFinder::CGroupFinder(const CChartDocument& document, const CNetworkViewStyle& style, const GroupList& groups,
                           bool byFields, bool milestones)
    : m_document(document), m_style(style), m_groups(groups), m_byFields(byFields), m_milestones(milestones),
      m_paths(groups)
{
    // Going backwards lets the first of several groups with one id win. The map holds plain
    // pointers and m_paths holds indexes, so the group list must not change while the finder is in
    // use.
    for (auto it = groups.rbegin(); it != groups.rend(); ++it)
        m_byId[(*it)->id] = it->get();
}

CGroup* CGroupFinder::OfParentRow(int row) const
{
    const CProjectRecords& records = m_document.GetRecords();
    if (row < 0)
        return nullptr;
    const int parent = ParentRow(row);
    if (parent < 0)
        return nullptr;
    const auto found = m_byId.find(static_cast<int>(records.GetRowTaskKey(parent)));
    return found == m_byId.end() ? nullptr : found->second;
}

int CGroupFinder::ParentRow(int row) const
{
    const CProjectRecords& records = m_document.GetRecords();
    if (records.Rows().HasWorkingSetRows())
        return records.GetParentRow(row);
    // Without working-set rows the rows are the tasks: each one's parent is the nearest task
    // before it on a lower outline level, found for all of them in one pass over the levels
    // (asking the records walks back from every row, which is quadratic in the tasks).
    const int count = records.TaskList().GetTaskCount();
    // The table is built at the first call and again only when the number of tasks changes. A
    // change of levels alone isn't noticed, so a finder should not be kept across outline edits.
    if (m_parentRows.size() != static_cast<std::size_t>(count)) {
        m_parentRows.assign(static_cast<std::size_t>(count), -1);
        std::vector<std::pair<int, int>> open; // row, level; levels rise from the bottom
        for (int task = 0; task < count; ++task) {
            const int level = records.GetTaskLevelAt(task);
            // Tasks at the same or a deeper level can't be parents of this one or of a later one,
            // so they are dropped for good. Levels 1, 2, 2, 1 give the parents -1, 0, 0, -1.
            while (!open.empty() && open.back().second >= level)
                open.pop_back();
            if (!open.empty())
                m_parentRows[static_cast<std::size_t>(task)] = open.back().first;
            open.emplace_back(task, level);
        }
    }
    return row < count ? m_parentRows[static_cast<std::size_t>(row)] : -1;
}

// A milestone goes to the "Milestones" group ahead of every other rule. If the list has no such
// group, it is treated like any other task.
CGroup* CGroupFinder::OfRecord(const CTaskPosition& record) const
{
    if (m_milestones && record.milestone)
        if (const auto found = m_byId.find(kMilestoneGroupId); found != m_byId.end())
            return found->second;
    if (m_byFields)
        return OfTaskByFields(record.uid);
    return OfParentRow(record.rowIndex);
}

CGroup* CGroupFinder::OfTaskKey(TaskKey key) const
{
    const CProjectRecords& records = m_document.GetRecords();
    const int row = records.FindRowOfTaskKey(key);
    // The row's flag is read here because there is no position record to ask, as OfRecord does.
    if (m_milestones && row >= 0 && records.GetRowFlag(row, FID_MILESTONE) != 0)
        if (const auto found = m_byId.find(kMilestoneGroupId); found != m_byId.end())
            return found->second;
    if (m_byFields)
        return OfTaskByFields(key);
    return OfParentRow(row);
}

CGroup* CGroupFinder::OfTaskByFields(TaskKey key) const
{
    const CProjectRecords& records = m_document.GetRecords();
    const int row = records.FindRowOfTaskKey(key);
    if (row < 0)
        return nullptr;
    const auto& fields = m_style.m_groupStyle.m_fields;
    if (!TV_CHECK_IN(kSource, fields[0] != FID_BLANK))
        return nullptr;
    const auto valueText = [&](int field) {
        std::string text = records.GetRowFieldText(row, field, 0);
        // A task with several resources belongs to the group of the first one, without its units.
        // With "," as the separator, "Ann,Bob" is looked up as "Ann".
        if (FieldValueType(field) == FT_RESOURCE_LIST && !text.empty()) {
            const std::string separator = Utf8Encode(records.Settings().GetDisplayListSeparator());
            const std::size_t end = text.find(separator);
            const std::string first = end == std::string::npos ? text : text.substr(0, end);
            std::string name, units;
            SplitResourceUnits(first, name, units);
            text = TrimWhiteSpace(name);
        }
        return text;
    };
    std::vector<std::string> path{valueText(fields[0])};
    // The path gets one name for each field in use, blank values included, so a task without a
    // value finds the blank group of that level.
    if (fields[1] != FID_BLANK) {
        path.push_back(valueText(fields[1]));
        if (fields[2] != FID_BLANK)
            path.push_back(valueText(fields[2]));
    }
    const int index = m_paths.Find(path);
    return index < 0 ? nullptr : m_groups[static_cast<std::size_t>(index)].get();
}

void AssignGroups(PositionList& records, const CChartDocument& document, const CNetworkViewStyle& style,
                  const GroupList& groups, bool byFields, bool milestones)
{
    const CGroupFinder finder(document, style, groups, byFields, milestones);
    // One finder serves all records, so its indexes are built once. A record for which no group is
    // found keeps the group id it had.
    for (auto& record : records)
        if (const CGroup* group = finder.OfRecord(*record))
            record->group = group->id;
}

void AssignGroups(std::vector<CTaskPosition*>& records, const CChartDocument& document,
                  const CNetworkViewStyle& style, const GroupList& groups, bool byFields, bool milestones)
{
    const CGroupFinder finder(document, style, groups, byFields, milestones);
    for (CTaskPosition* record : records)
        if (const CGroup* group = finder.OfRecord(*record))
            record->group = group->id;
}

// ---- Group state --------------------------------------------------------------------------------

namespace {

bool ValidIndex(const GroupList& groups, int index)
{
    return index >= 0 && index < static_cast<int>(groups.size());
}

CGroup& At(GroupList& groups, int index) { return *groups[static_cast<std::size_t>(index)]; }

} // namespace

// Opens the group and shows the headers of its direct subgroups, then does the same within each
// subgroup that isn't closed. With a closed B inside A, opening A shows B's header but leaves the
// groups inside B as they are.
void ExpandGroup(GroupList& groups, int index)
{
    if (!ValidIndex(groups, index))
        return;
    CGroup& group = At(groups, index);
    group.cont = true;
    group.closed = false;
    const int level = group.level;
    const int end = GroupSubtreeEnd(groups, index);
    for (int i = index + 1; i <= end; ++i) {
        // Deeper groups are reached by the recursion through their own parent, so that a closed
        // parent keeps them hidden.
        if (At(groups, i).level != level + 1)
            continue;
        At(groups, i).hdr = true;
        if (!At(groups, i).closed)
            ExpandGroup(groups, i);
    }
}

// Only the group itself is marked closed; the subgroups just lose header and contents. ExpandGroup
// relies on this to tell subgroups the user closed from those hidden along with their parent.
void CollapseGroup(GroupList& groups, int index)
{
    if (!ValidIndex(groups, index))
        return;
    CGroup& group = At(groups, index);
    group.cont = false;
    group.closed = true;
    const int end = GroupSubtreeEnd(groups, index);
    for (int i = index + 1; i <= end; ++i) {
        At(groups, i).hdr = false;
        At(groups, i).cont = false;
    }
}

// Leaves a single focused group and hides everything outside its subtree, its parents included.
// Flags inside the subtree stay as they were, and an invalid index changes nothing.
void FocusGroup(GroupList& groups, int index)
{
    if (!ValidIndex(groups, index))
        return;
    const int end = GroupSubtreeEnd(groups, index);
    for (int i = 0; i < static_cast<int>(groups.size()); ++i) {
        CGroup& group = At(groups, i);
        group.focus = i == index;
        if (i < index || i > end) {
            group.hdr = false;
            group.cont = false;
        }
    }
}

// Looks for the first focused group, because its subtree tells which groups were hidden by the
// focus. With no focus set, nothing changes.
void UnfocusGroups(GroupList& groups)
{
    int focused = -1;
    for (int i = 0; i < static_cast<int>(groups.size()) && focused < 0; ++i)
        if (At(groups, i).focus)
            focused = i;
    if (focused < 0)
        return;
    const int end = GroupSubtreeEnd(groups, focused);
    for (int i = 0; i < static_cast<int>(groups.size()); ++i) {
        CGroup& group = At(groups, i);
        group.focus = false;
        // The flags from before the focus aren't stored, so each group outside the subtree gets
        // both header and contents turned on. The closed and hide flags are left alone.
        if (i < focused || i > end) {
            group.hdr = true;
            group.cont = true;
        }
    }
}

// The list keeps ownership of the group returned; null means that none has the focus.
CGroup* GetFocusedGroup(const GroupList& groups)
{
    for (const auto& group : groups)
        if (group->focus)
            return group.get();
    return nullptr;
}

// Also true for a group the user didn't close, when the layout found boxes hidden by its state.
bool IsGroupCollapsed(const CGroup& group) { return group.closed || group.hasHidden; }

// Looks only at direct subgroups, so nested groups have to be handled from the deepest level up
// for their empty flags to be settled. The group's own boxes aren't looked at.
void MarkEmptyParentGroup(GroupList& groups, int index)
{
    if (!ValidIndex(groups, index))
        return;
    // Stays true when there are no direct subgroups, so such a group is marked empty as well. The
    // flag is only ever set here and not cleared.
    bool allEmpty = true;
    const int level = At(groups, index).level;
    const int end = GroupSubtreeEnd(groups, index);
    for (int i = index + 1; i <= end; ++i)
        if (At(groups, i).level == level + 1 && !At(groups, i).empty)
            allEmpty = false;
    if (allEmpty)
        At(groups, index).empty = true;
}

// One direct subgroup that isn't empty is enough to clear the flag. The subgroups' empty flags
// must be up to date before this is called.
void ClearHiddenIfChildShown(GroupList& groups, int index)
{
    if (!ValidIndex(groups, index))
        return;
    const int level = At(groups, index).level;
    const int end = GroupSubtreeEnd(groups, index);
    for (int i = index + 1; i <= end; ++i)
        if (At(groups, i).level == level + 1 && !At(groups, i).empty)
            At(groups, index).hasHidden = false;
}
