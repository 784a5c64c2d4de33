#pragma once

#include "records/ProjectLinks.h"
#include "records/ProjectResources.h"
#include "records/ProjectRows.h"
#include "records/ProjectValueLists.h"
#include "structure/ValueList.h"
#include "values/TaskKey.h"
#include "values/ValueTypes.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CTaskData;

// The parts that hold the project's lists beside its tasks: the dependency links, the resources
// and the value lists. The layers above and the records reach them through Links(), Resources()
// and ValueLists(); the operations the records are known by stay callable on the records as
// one-line forwards. Changing a task's assignments joins the resources with the task list and
// the grouping, and is done here.
class CProjectListParts : public CProjectRows
{
public:
    const CProjectLinks& Links() const { return m_links; }
    CProjectLinks& Links() { return m_links; }
    const CProjectResources& Resources() const { return m_resources; }
    CProjectResources& Resources() { return m_resources; }
    const CProjectValueLists& ValueLists() const { return m_valueLists; }
    CProjectValueLists& ValueLists() { return m_valueLists; }

    // ---- The links (CProjectLinks) -----------------------------------------------------------
    void AddLink(TaskKey predecessor, TaskKey successor, std::int16_t type, PackedDuration lag)
    {
        m_links.AddLink(predecessor, successor, type, lag);
    }
    void GetLink(int index, TaskKey& predecessor, TaskKey& successor, int& type, PackedDuration& lag) const
    {
        m_links.GetLink(index, predecessor, successor, type, lag);
    }
    void DeleteAllLinks() { m_links.DeleteAllLinks(); }
    void TruncateLinks(int first) { m_links.TruncateLinks(first); }
    void DeleteTaskLinks(int index) { m_links.DeleteTaskLinks(index); }
    void GetLinksToTask(TaskKey key, std::vector<int>& indices) const { m_links.GetLinksToTask(key, indices); }
    void GetLinksFromTask(TaskKey key, std::vector<int>& indices) const { m_links.GetLinksFromTask(key, indices); }
    void GetPredecessorKeys(TaskKey key, std::vector<TaskKey>& keys) const { m_links.GetPredecessorKeys(key, keys); }
    void GetSuccessorKeys(TaskKey key, std::vector<TaskKey>& keys) const { m_links.GetSuccessorKeys(key, keys); }
    bool LinkExists(TaskKey predecessor, TaskKey successor) const { return m_links.LinkExists(predecessor, successor); }
    void RemapLinkKeys(const std::vector<TaskKey>& oldKeys, const std::vector<TaskKey>& newKeys)
    {
        m_links.RemapLinkKeys(oldKeys, newKeys);
    }
    void CopyLinksAmongTasks(const std::vector<TaskKey>& newKeys, const std::vector<TaskKey>& oldKeys)
    {
        m_links.CopyLinksAmongTasks(newKeys, oldKeys);
    }
    void DuplicateTaskLinks(TaskKey oldKey, TaskKey newKey) { m_links.DuplicateTaskLinks(oldKey, newKey); }
    bool TaskHasLinks(int index) const { return m_links.TaskHasLinks(index); }
    bool TaskHasVisibleLinks(int index) const { return m_links.TaskHasVisibleLinks(index); }
    bool RowHasLinks(int row) const { return m_links.RowHasLinks(row); }
    bool RowHasVisibleLinks(int row) const { return m_links.RowHasVisibleLinks(row); }
    bool TaskHasPredecessor(TaskKey key) const { return m_links.TaskHasPredecessor(key); }
    bool FindLinkLoop(std::vector<TaskKey>& keys) const { return m_links.FindLinkLoop(keys); }
    void AddSummaryLinksToChildren(int index) { m_links.AddSummaryLinksToChildren(index); }
    void AddSummaryLinksToChildren(int index, CDependencyLinks& links) const
    {
        m_links.AddSummaryLinksToChildren(index, links);
    }

    // ---- The resources (CProjectResources) and the tasks' assignments ------------------------
    bool CollectResourceGroupValues(int field, int order, std::vector<std::string>& values,
                                    const std::string* group) const
    {
        return m_resources.CollectResourceGroupValues(field, order, values, group);
    }
    std::string GetTaskAssignments(int index) const;
    void SetTaskAssignments(int index, const std::string& text);
    // Before a task's assignment changes in a set grouped by resource: the task's remembered
    // duplicate row under the group of the first resource it loses moves under the group of
    // the first resource it gains, keeping its dummy key.
    void UpdateSavedGroupRowsForResources(CTaskData* task, const std::string& assignments);
    // Removes the resources and their entries from every task's assignment (not in a linked plan).
    void RemoveResources(const std::vector<int>& uniqueIds);

    // ---- The value lists (CProjectValueLists) ------------------------------------------------
    CValueList* FindValueList(int field) const { return m_valueLists.FindValueList(field); }
    void ReplaceValueList(std::unique_ptr<CValueList> list) { m_valueLists.ReplaceValueList(std::move(list)); }
    CValueList* GetOrCreateValueList(int field) { return m_valueLists.GetOrCreateValueList(field); }
    void RemoveValueList(int field) { m_valueLists.RemoveValueList(field); }
    void DeleteValueLists(bool all) { m_valueLists.DeleteValueLists(all); }
    void ApplyValueListDefaults(CTaskData* task) const { m_valueLists.ApplyValueListDefaults(task); }
    bool UsesGeneratedWbsCodes() const { return m_valueLists.UsesGeneratedWbsCodes(); }

protected:
    explicit CProjectListParts(const CProjectServices& services) : CProjectRows(services) {}
    ~CProjectListParts() = default;

private:
    CProjectLinks m_links{*this};
    CProjectResources m_resources;
    CProjectValueLists m_valueLists{Settings()};
};
