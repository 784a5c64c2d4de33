/*
 * Answers questions about the project's dependencies and changes them. The links themselves sit in
 * m_links and know only task keys; the methods here translate rows and indices into keys and leave
 * out ends that the project does not hold. A replaced link text arrives as an edit in ApplyEdit,
 * which either records it in a log or, while an earlier edit is being taken back, restores the old
 * links in their places. Loop search and summary copying receive this object along with the links,
 * for what they need to know about the tasks.
 */
#include "records/ProjectLinks.h"
#include "records/ProjectOutlineState.h"
#include "records/ProjectTaskList.h"

#include "records/ProjectRows.h"

#include "structure/LinkEditLog.h"
#include "structure/LinkReplacement.h"
#include "structure/SummaryLinkCopier.h"
#include "values/ProjectLocale.h"

#include "platform/LogTarget.h"

#include <algorithm>

// The project's dependencies live in m_links (CDependencyLinks); these members add what the
// records know, read from the rows: the outline, the rows of the working set and the hidden tasks.

int CProjectLinks::TaskPlace(TaskKey key) const { return m_taskList.FindTaskIndexByUid(key); }

int CProjectLinks::PlaceCount() const { return m_taskList.GetTaskCount(); }

// Gives kNoTaskKey for a place without a task, so the result has to be tested before it is used as
// a key.
TaskKey CProjectLinks::KeyAtPlace(int place) const
{
    const CTaskData* task = m_taskList.GetTaskDataAt(place);
    return task ? task->UniqueId() : kNoTaskKey;
}

// Makes no test of its own for a pair that is linked already; the readers of link texts ask
// LinkExists first.
void CProjectLinks::AddLink(TaskKey predecessor, TaskKey successor, std::int16_t type, PackedDuration lag)
{
    m_links.Add(predecessor, successor, type, lag);
}

void CProjectLinks::RemapLinkKeys(const std::vector<TaskKey>& oldKeys, const std::vector<TaskKey>& newKeys)
{
    m_links.RemapKeys(oldKeys, newKeys);
}

// Takes the new keys first, the reverse of RemapLinkKeys. Both vectors have the same type, so the
// compiler does not notice a swap.
void CProjectLinks::CopyLinksAmongTasks(const std::vector<TaskKey>& newKeys, const std::vector<TaskKey>& oldKeys)
{
    m_links.CopyLinksAmong(newKeys, oldKeys);
}

void CProjectLinks::GetLink(int index, TaskKey& predecessor, TaskKey& successor, int& type,
                              PackedDuration& lag) const
{
    // An index outside the list sets all four outputs to 0, so the caller does not go on with old
    // values.
    if (!TV_CHECK(index >= 0 && index < m_links.Count())) {
        predecessor = successor = 0;
        type = 0;
        lag = 0;
        return;
    }
    const DependencyLink& link = m_links.At(index);
    predecessor = link.m_predecessor;
    successor = link.m_successor;
    type = link.m_type;
    lag = link.m_lag;
}

void CProjectLinks::DeleteTaskLinks(int index)
{
    if (const CTaskData* task = m_taskList.GetTaskDataAt(index))
        m_links.RemoveLinksOf(task->UniqueId());
}

// ---- Queries -----------------------------------------------------------------------------

void CProjectLinks::GetLinksToTask(TaskKey key, std::vector<int>& indices) const
{
    // The key may belong to a row, while links are stored under the real task key, so it is
    // translated first. The positions are added to indices and hold only until the list changes.
    m_links.LinksTo(m_rows.GetRealTaskKey(key), indices);
}

void CProjectLinks::GetLinksFromTask(TaskKey key, std::vector<int>& indices) const
{
    m_links.LinksFrom(m_rows.GetRealTaskKey(key), indices);
}

void CProjectLinks::GetPredecessorKeys(TaskKey key, std::vector<TaskKey>& keys) const
{
    m_links.PredecessorsOf(m_rows.GetRealTaskKey(key), keys);
}

void CProjectLinks::GetSuccessorKeys(TaskKey key, std::vector<TaskKey>& keys) const
{
    m_links.SuccessorsOf(m_rows.GetRealTaskKey(key), keys);
}

// Expects a real task key; the row methods translate theirs before the call.
bool CProjectLinks::TaskKeyHasLinks(TaskKey key, bool visibleOnly) const
{
    // A link counts only if the task at its other end is in the project; with visibleOnly that
    // task must not be in the subset of the outline state either.
    const auto counts = [&](TaskKey other) {
        return m_taskList.FindTaskIndexByUid(other) >= 0 &&
               (!visibleOnly || !m_outlineState.IsInSubset(other));
    };
    std::vector<TaskKey> others;
    m_links.SuccessorsOf(key, others);
    if (std::any_of(others.begin(), others.end(), counts))
        return true;
    others.clear();
    m_links.PredecessorsOf(key, others);
    return std::any_of(others.begin(), others.end(), counts);
}

bool CProjectLinks::TaskHasLinks(int index) const
{
    const CTaskData* task = m_taskList.GetTaskDataAt(index);
    return task && TaskKeyHasLinks(task->UniqueId(), false);
}

bool CProjectLinks::TaskHasVisibleLinks(int index) const
{
    const CTaskData* task = m_taskList.GetTaskDataAt(index);
    return task && TaskKeyHasLinks(task->UniqueId(), true);
}

bool CProjectLinks::RowHasLinks(int row) const
{
    // Without working set rows a row number is also a task index. With them the row leads to a
    // key, and the key to the real task.
    if (!m_rows.HasWorkingSetRows())
        return TaskHasLinks(row);
    return m_rows.GetRowTask(row) && TaskKeyHasLinks(m_rows.GetRealTaskKey(m_rows.GetRowTaskKey(row)), false);
}

bool CProjectLinks::RowHasVisibleLinks(int row) const
{
    if (!m_rows.HasWorkingSetRows())
        return TaskHasVisibleLinks(row);
    return m_rows.GetRowTask(row) && TaskKeyHasLinks(m_rows.GetRealTaskKey(m_rows.GetRowTaskKey(row)), true);
}

// A predecessor outside the project does not count, so a task whose links all come from elsewhere
// gives false.
bool CProjectLinks::TaskHasPredecessor(TaskKey key) const
{
    std::vector<TaskKey> predecessors;
    m_links.PredecessorsOf(key, predecessors);
    return std::any_of(predecessors.begin(), predecessors.end(),
                       [&](TaskKey other) { return m_taskList.FindTaskIndexByUid(other) >= 0; });
}

// ---- Loops and summary links -------------------------------------------------------------

bool CProjectLinks::FindLinkLoop(std::vector<TaskKey>& keys) const { return m_links.FindLoop(*this, keys); }

// Searches a list passed by the caller, so that one which is not the project's can be tested as
// well.
bool CProjectLinks::FindLinkLoop(const CDependencyLinks& links, std::vector<TaskKey>& keys) const
{
    return links.FindLoop(*this, keys);
}

namespace {

// Compares the lag as well: the links it is used on never went through a text, so nothing was
// rounded.
bool SameLink(const DependencyLink& a, const DependencyLink& b)
{
    return a.m_predecessor == b.m_predecessor && a.m_successor == b.m_successor && a.m_type == b.m_type &&
           a.m_lag == b.m_lag;
}

// A link read back from the text written for it: its lag went through the text (rounded to the
// places shown, a lag of nothing left out and read in the default unit).
bool SameLinkAsText(const DependencyLink& read, const DependencyLink& link)
{
    return read.m_predecessor == link.m_predecessor && read.m_successor == link.m_successor &&
           read.m_type == link.m_type;
}

} // namespace

void CProjectLinks::ApplyEdit(const CLinkReplacement& edit)
{
    // The positions in an edit fit only the list it was tried on. If that has changed, neither log
    // is touched.
    if (!edit.TriedOn(m_links)) {
        edit.ApplyTo(m_links); // the assertion line
        return;
    }
    // Asked before recording, so that an edit which takes back an earlier one is not logged as a
    // new one.
    if (m_takenBack && TakeBackEdit(edit))
        return;
    if (m_recording) {
        CLinkEditLog::SEdit record;
        record.m_key = edit.Key();
        record.m_ownIsSuccessor = edit.OwnIsSuccessor();
        record.m_positions = edit.LeftOut();
        // The removed links are copied while they are still in the list; after ApplyTo the
        // positions would name other links.
        record.m_removed.reserve(record.m_positions.size());
        for (int position : record.m_positions)
            record.m_removed.push_back(m_links.At(position));
        record.m_added.assign(edit.Added().begin(), edit.Added().end());
        m_recording->Record(std::move(record));
    }
    edit.ApplyTo(m_links);
}

// The edit takes the pending edit back when it is that edit's task and end, leaves out exactly the
// links that edit appended (the last of the list) and adds the links it took out, in their order,
// as the old text names them (the links put back keep their exact lags). Anything else (the list
// changed otherwise since) ends the taking back: the edit is made as any other.
bool CProjectLinks::TakeBackEdit(const CLinkReplacement& edit)
{
    // With nothing pending the edit is made as any other, and the log is not told to stop.
    const CLinkEditLog::SEdit* pending = m_takenBack->Pending();
    if (!pending)
        return false;
    const std::vector<int>& leftOut = edit.LeftOut();
    const int appended = static_cast<int>(pending->m_added.size());
    // Appended links sit at the end of the list. With 10 links of which 2 were appended, first is
    // 8 and the edit must leave out exactly the positions 8 and 9.
    const int first = m_links.Count() - appended;
    // The counts are compared first because the loops below index one vector by the size of the
    // other.
    bool undoes = pending->m_key == edit.Key() && pending->m_ownIsSuccessor == edit.OwnIsSuccessor() &&
                  static_cast<int>(leftOut.size()) == appended &&
                  edit.Added().Count() == static_cast<int>(pending->m_removed.size());
    for (int i = 0; undoes && i < appended; ++i)
        undoes = leftOut[static_cast<std::size_t>(i)] == first + i &&
                 SameLink(m_links.At(first + i), pending->m_added[static_cast<std::size_t>(i)]);
    for (int i = 0; undoes && i < edit.Added().Count(); ++i)
        undoes = SameLinkAsText(edit.Added().At(i), pending->m_removed[static_cast<std::size_t>(i)]);
    // PutBack is reached only if everything matched, and its own refusal ends the taking back as
    // well.
    if (!undoes || !m_links.PutBack(appended, pending->m_positions, pending->m_removed)) {
        m_takenBack->StopTakingBack();
        return false;
    }
    // Moves the log on only after the list has been restored, since pending points into the log.
    m_takenBack->TakeBack();
    return true;
}

void CProjectLinks::AddSummaryLinksToChildren(int index) { AddSummaryLinksToChildren(index, m_links); }

void CProjectLinks::CollectLeafKeys(int index, std::vector<TaskKey>& leaves) const
{
    leaves.clear();
    const int level = m_taskList.GetTaskLevelAt(index);
    // The tasks below a summary follow it directly with a deeper level, and the first one that is
    // not deeper ends the run. With levels 1, 2, 3, 3, 2, 1 and a start at index 0, the indices 1
    // to 4 are visited; if index 1 is a summary, the leaves are 2, 3 and 4.
    for (int i = index + 1; i < m_taskList.GetTaskCount() && m_taskList.GetTaskLevelAt(i) > level; ++i) {
        if (!m_taskList.IsSummaryAt(i))
            leaves.push_back(m_taskList.GetTaskUidAt(i));
    }
}

void CProjectLinks::AddSummaryLinksToChildren(int index, CDependencyLinks& links) const
{
    const CTaskData* summary = m_taskList.GetTaskDataAt(index);
    if (!summary || !summary->GetFlag(FID_SUMMARY))
        return;
    const TaskKey key = summary->UniqueId();
    // Saves the walk over the tasks below when the summary has no links to pass on.
    if (!links.HasLinks(key))
        return;
    std::vector<TaskKey> leaves;
    CollectLeafKeys(index, leaves);
    links.CopySummaryLinks(key, leaves, *this);
}

void CProjectLinks::AddAllSummaryLinksToChildren(CDependencyLinks& links) const
{
    // One copier serves all summaries of the run. It is asked for links in place of the list, and
    // Finish follows once after the last Copy.
    CSummaryLinkCopier copier(links, *this);
    std::vector<TaskKey> leaves;
    for (int index = 0; index < m_taskList.GetTaskCount(); ++index) {
        const CTaskData* summary = m_taskList.GetTaskDataAt(index);
        if (!summary || !summary->GetFlag(FID_SUMMARY) || !copier.HasLinks(summary->UniqueId()))
            continue;
        CollectLeafKeys(index, leaves);
        copier.Copy(summary->UniqueId(), leaves);
    }
    copier.Finish();
}
