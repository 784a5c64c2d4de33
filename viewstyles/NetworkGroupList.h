#pragma once

#include "values/TaskKey.h"
#include "viewstyles/NetworkLayoutRecords.h"

#include <string>
#include <unordered_map>
#include <vector>

// The swim-lane group list of a network chart or Kanban board: a pre-order walk of the group
// tree, built from the summary tasks or from up to three grouping fields, and the collapse,
// hide and focus state that survives its rebuilds (groups keep their ids).

// Index of the first group with the id; -1 when none.
int FindGroupIndex(const GroupList& groups, int id);
// Index of the last group of the subtree of the group at the index (its own when it has none).
int GroupSubtreeEnd(const GroupList& groups, int index);
// Index of the group whose names along levels 0, 1 and 2 equal the names (trimmed, ignoring
// case); a path of one or two names stops there. -1 when none.
int FindGroupByPath(const GroupList& groups, const std::vector<std::string>& path);

// The group paths of a list, for constant-time lookups while the list does not change.
class CGroupPathIndex
{
public:
    explicit CGroupPathIndex(const GroupList& groups);
    // As FindGroupByPath.
    int Find(const std::vector<std::string>& path) const;

private:
    std::unordered_map<std::string, int> m_paths;
};

void CopyGroups(const GroupList& source, GroupList& target);

// Groups from the summary rows of the working set (outline grouping).
void BuildGroups(const CChartDocument& document, GroupList& groups, bool milestones, bool showProjectSummary);
// Groups from the grouping fields (244: no field at that level); orders 0 ascending,
// 1 descending, 2 as found. Kept groups keep their ids and flags.
void BuildGroupsFromFields(const CChartDocument& document, GroupList& groups, bool milestones, int field0, int field1,
                           int field2, int order0, int order1, int order2);
// By fields: the field groups, then each record's group; else the summary-task groups.
void RebuildGroups(const CChartDocument& document, CNetworkViewStyle& style);

// Finds groups of records and tasks over one list; build it after the groups are rebuilt.
class CGroupFinder
{
public:
    CGroupFinder(const CChartDocument& document, const CNetworkViewStyle& style, const GroupList& groups,
                 bool byFields, bool milestones);
    // The milestone group for a milestone (when it exists), else by fields the group of the
    // task's values, else the group of the parent row's summary task.
    CGroup* OfRecord(const CTaskPosition& record) const;
    CGroup* OfTaskKey(TaskKey key) const;
    // The group of the values of the task's first assigned resource (units stripped) and fields.
    CGroup* OfTaskByFields(TaskKey key) const;

private:
    CGroup* OfParentRow(int row) const;
    int ParentRow(int row) const;

    const CChartDocument& m_document;
    const CNetworkViewStyle& m_style;
    const GroupList& m_groups;
    bool m_byFields;
    bool m_milestones;
    std::unordered_map<int, CGroup*> m_byId;
    CGroupPathIndex m_paths;
    mutable std::vector<int> m_parentRows; // each task's parent task, filled on first use
};

// Each record whose group is found takes its id; the others keep theirs.
void AssignGroups(PositionList& records, const CChartDocument& document, const CNetworkViewStyle& style,
                  const GroupList& groups, bool byFields, bool milestones);
void AssignGroups(std::vector<CTaskPosition*>& records, const CChartDocument& document,
                  const CNetworkViewStyle& style, const GroupList& groups, bool byFields, bool milestones);

// ---- Group state -----------------------------------------------------------------------------
void ExpandGroup(GroupList& groups, int index);
void CollapseGroup(GroupList& groups, int index);
void FocusGroup(GroupList& groups, int index);
void UnfocusGroups(GroupList& groups);
CGroup* GetFocusedGroup(const GroupList& groups);
bool IsGroupCollapsed(const CGroup& group);
void MarkEmptyParentGroup(GroupList& groups, int index);
void ClearHiddenIfChildShown(GroupList& groups, int index);
