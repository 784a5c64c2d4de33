#pragma once

#include "structure/DependencyLinks.h"
#include "values/TaskKey.h"
#include "values/ValueTypes.h"

#include <cstdint>
#include <utility>
#include <vector>

class CLinkEditLog;
class CLinkReplacement;
class CProjectOutlineState;
class CProjectRows;
class CProjectTaskList;

// The project's dependency links (CDependencyLinks) with what the records know about them: the
// outline (the task list), the rows of the working set and the hidden tasks (the outline state).
// A part of the records.
class CProjectLinks : protected ITaskPlaces
{
public:
    CProjectLinks(const CProjectTaskList& taskList, const CProjectOutlineState& outlineState, const CProjectRows& rows)
        : m_taskList(taskList), m_outlineState(outlineState), m_rows(rows)
    {
    }
    CProjectLinks(const CProjectLinks&) = delete;
    CProjectLinks& operator=(const CProjectLinks&) = delete;

    // The list itself, for readers that walk it or run on a copy of it (the scheduler).
    const CDependencyLinks& List() const { return m_links; }
    int Count() const { return m_links.Count(); }
    bool Empty() const { return m_links.Empty(); }
    const DependencyLink& At(int index) const { return m_links.At(index); }
    CDependencyLinks::const_iterator begin() const { return m_links.begin(); }
    CDependencyLinks::const_iterator end() const { return m_links.end(); }

    // The four queries and the row tests let a dummy row key answer for its real task.
    void AddLink(TaskKey predecessor, TaskKey successor, std::int16_t type, PackedDuration lag);
    // A position outside the list writes the assertion line and gives zeros.
    void GetLink(int index, TaskKey& predecessor, TaskKey& successor, int& type, PackedDuration& lag) const;
    void DeleteAllLinks() { m_links.Clear(); }
    void TruncateLinks(int first) { m_links.Truncate(first); }
    // Deletes every link with the task at this full-list index at either end.
    void DeleteTaskLinks(int index);
    // Deletes every link with one of these tasks at either end, in one pass.
    void DeleteLinksOfTasks(const std::vector<TaskKey>& keys) { m_links.RemoveLinksOf(keys); }
    void GetLinksToTask(TaskKey key, std::vector<int>& indices) const;
    void GetLinksFromTask(TaskKey key, std::vector<int>& indices) const;
    void GetPredecessorKeys(TaskKey key, std::vector<TaskKey>& keys) const;
    void GetSuccessorKeys(TaskKey key, std::vector<TaskKey>& keys) const;
    bool LinkExists(TaskKey predecessor, TaskKey successor) const { return m_links.Contains(predecessor, successor); }
    void RemapLinkKeys(const std::vector<TaskKey>& oldKeys, const std::vector<TaskKey>& newKeys);
    void CopyLinksAmongTasks(const std::vector<TaskKey>& newKeys, const std::vector<TaskKey>& oldKeys);
    void DuplicateTaskLinks(TaskKey oldKey, TaskKey newKey) { m_links.DuplicateLinksOf(oldKey, newKey); }
    // Keeps the first link of each ordered pair of tasks (an activity plan links a pair once).
    void RemoveDuplicatePairs() { m_links.RemoveDuplicatePairs(); }
    // Some link joins the task to a task of the project (not hidden, for the visible forms).
    bool TaskHasLinks(int index) const;
    bool TaskHasVisibleLinks(int index) const;
    bool RowHasLinks(int row) const;
    bool RowHasVisibleLinks(int row) const;
    // Some link leads into the task from a task of the project.
    bool TaskHasPredecessor(TaskKey key) const;
    // CDependencyLinks::FindLoop over the project's tasks; the second form checks another list,
    // such as an edit tried on a copy.
    bool FindLinkLoop(std::vector<TaskKey>& keys) const;
    bool FindLinkLoop(const CDependencyLinks& links, std::vector<TaskKey>& keys) const;
    // Where the project's tasks stand, for an edit tried against the list (CLinkReplacement).
    const ITaskPlaces& Places() const { return *this; }
    // Makes an edit that was tried against the list (CLinkReplacement::ApplyTo). While a log
    // records, the edit goes into it; while a log is taken back, an edit that takes back its
    // pending edit exactly (the links that edit added, still last, replaced by those it took out)
    // puts them back at their places instead.
    void ApplyEdit(const CLinkReplacement& edit);
    // The log that records the edits (null: none), and the one that is taken back (null: none).
    void SetRecordingLog(CLinkEditLog* log) { m_recording = log; }
    void SetTakenBackLog(CLinkEditLog* log) { m_takenBack = log; }
    // Copies a summary task's links onto the detail tasks beneath it and deletes the summary's
    // own links (CDependencyLinks::CopySummaryLinks); nothing for a task that is no summary. The
    // second form works on another list, such as the scheduler's copy for a run.
    void AddSummaryLinksToChildren(int index);
    void AddSummaryLinksToChildren(int index, CDependencyLinks& links) const;
    // The same for every summary task in outline order, on another list, in one pass over it
    // (CSummaryLinkCopier): the scheduler's copying for a run.
    void AddAllSummaryLinksToChildren(CDependencyLinks& links) const;

    // Hands the list out to be added to as a whole (links read from texts) and takes it back,
    // or takes another list's place (an edit tried on a copy and applied).
    CDependencyLinks TakeList()
    {
        CDependencyLinks list;
        std::swap(list, m_links);
        return list;
    }
    void ReplaceList(CDependencyLinks links) { m_links = std::move(links); }
    // Exchanges the lists with another project's (an import taken over whole).
    void SwapLinks(CProjectLinks& other) noexcept { std::swap(m_links, other.m_links); }

private:
    int TaskPlace(TaskKey key) const override;
    int PlaceCount() const override;
    TaskKey KeyAtPlace(int place) const override;
    bool TaskKeyHasLinks(TaskKey key, bool visibleOnly) const;
    // The keys of the detail tasks (not summaries) beneath the task at `index`, in outline order.
    void CollectLeafKeys(int index, std::vector<TaskKey>& leaves) const;
    // Puts back the links of the taken-back log's pending edit when the edit undoes it.
    bool TakeBackEdit(const CLinkReplacement& edit);

    const CProjectTaskList& m_taskList;
    const CProjectOutlineState& m_outlineState;
    const CProjectRows& m_rows;
    CDependencyLinks m_links;
    CLinkEditLog* m_recording = nullptr;
    CLinkEditLog* m_takenBack = nullptr;
};
