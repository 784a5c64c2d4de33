/*
 * Holds the project's dependency links in a list that owns them, beside a lazily built index that
 * finds links by either end's key and ranks the keys for loop tests. Key lookups go through
 * LinkPositions, which rebuilds an index out of step with the list; LinkOrder adds the ranking.
 * Edits either update list and index together or mark the index stale through LinksChanged. Slots
 * name links inside the index and positions name them in m_links, so a slot must be converted
 * before the list is touched. Spreading summary links over detail tasks combines these lookups,
 * loop tests and appends.
 */
#include "records/ProjectRecords.h"

#include "structure/DependencyLink.h"
#include "structure/LinkIndex.h"
#include "records/values/ProjectLocale.h"

#include "platform/core/LogTarget.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

// ---- The index kept beside the list ------------------------------------------------------

CLinkIndex& CProjectRecords::LinkPositions() const
{
    if (!m_linkIndex)
        m_linkIndex = std::make_shared<CLinkIndex>();
    CLinkIndex& index = *m_linkIndex;
    // A differing count reveals links added or removed without the index. A changed key leaves the
    // count as it was, so code that edits keys must call LinksChanged itself.
    if (!index.m_positionsValid || index.LiveCount() != m_links.size() || index.IsSparse())
        index.BuildPositions(m_links);
    return index;
}

// Positions are brought up to date first, as the order lives in the same index. With 100 links the
// order is rebuilt once it holds more than 1224 edges (2 * 100 + 1024); the constant spares short
// lists frequent rebuilds.
CLinkIndex& CProjectRecords::LinkOrder() const
{
    CLinkIndex& index = LinkPositions();
    // Deleted links may stay in the order (a link less never breaks it), but not too many.
    if (!index.m_orderValid || index.m_orderLinkCount != m_links.size() ||
        index.m_orderEdgeCount > 2 * m_links.size() + 1024)
        index.BuildOrder(m_links, [this](TaskKey key) {
            // Keys of other plans go before the project's tasks, which follow the outline.
            return static_cast<std::int64_t>(FindTaskIndexByUid(key));
        });
    return index;
}

void CProjectRecords::LinksChanged()
{
    // Only the flags drop, so the rebuild waits for the next LinkPositions or LinkOrder and
    // several edits in a row cost one.
    if (m_linkIndex) {
        m_linkIndex->m_positionsValid = false;
        m_linkIndex->m_orderValid = false;
    }
}

// ---- Adding, reading and deleting --------------------------------------------------------

void CProjectRecords::AddLink(TaskKey predecessor, TaskKey successor, std::int16_t type, PackedDuration lag)
{
    // Tested before the push: with 10 links on both sides, the list would hold 11 afterwards and
    // the counts would no longer agree. An index out of step gets no slot here and is left to
    // LinkPositions.
    const bool inStep = m_linkIndex && m_linkIndex->m_positionsValid && m_linkIndex->LiveCount() == m_links.size();
    m_links.push_back(new DependencyLink{predecessor, successor, type, lag});
    if (inStep)
        m_linkIndex->AppendLink(m_links.back());
    if (m_linkIndex)
        m_linkIndex->m_orderValid = false;
}

void CProjectRecords::AppendIndexedLink(TaskKey predecessor, TaskKey successor, std::int16_t type,
                                        PackedDuration lag)
{
    // Must run before the push. Afterwards, a rebuild would already take in the new link and
    // AppendLink would enter it a second time.
    CLinkIndex& index = LinkOrder();
    m_links.push_back(new DependencyLink{predecessor, successor, type, lag});
    index.AppendLink(m_links.back());
    // The link count follows the list, or LinkOrder would see a mismatch and rebuild after each
    // append. If the order cannot take the link, the next LinkOrder builds it anew.
    if (index.AddToOrder(predecessor, successor))
        index.m_orderLinkCount = m_links.size();
    else
        index.m_orderValid = false;
}

void CProjectRecords::GetLink(int index, TaskKey& predecessor, TaskKey& successor, int& type,
                              PackedDuration& lag) const
{
    // The outputs are set on the failing path too, so a caller never reads leftovers from an
    // earlier link.
    if (!TV_CHECK(index >= 0 && index < static_cast<int>(m_links.size()))) {
        predecessor = successor = 0;
        type = 0;
        lag = 0;
        return;
    }
    const DependencyLink& link = *m_links[static_cast<std::size_t>(index)];
    predecessor = link.m_predecessor;
    successor = link.m_successor;
    type = link.m_type;
    lag = link.m_lag;
}

void CProjectRecords::DeleteAllLinks()
{
    for (DependencyLink* link : m_links)
        delete link;
    m_links.clear();
    // Needed even with the list empty: after deleting 3 links and adding 3 others the counts would
    // agree again, and the index would pass for current while still describing deleted links.
    LinksChanged();
}

void CProjectRecords::TruncateLinks(int first)
{
    // A negative first empties the list; one at or past the end deletes nothing.
    const int start = std::max(first, 0);
    if (start >= static_cast<int>(m_links.size()))
        return;
    CLinkIndex& index = LinkPositions();
    // Going from the back keeps each position at the last element, so no remaining link moves. The
    // slot is given up while its link still exists.
    for (int position = static_cast<int>(m_links.size()) - 1; position >= start; --position) {
        index.RemoveSlot(index.SlotAtPosition(position));
        delete m_links.back();
        m_links.pop_back();
    }
    // Fewer links keep the order valid.
    if (index.m_orderValid)
        index.m_orderLinkCount = m_links.size();
}

void CProjectRecords::DeleteTaskLinks(int index)
{
    const CTaskData* task = GetTaskDataAt(index);
    if (!task)
        return;
    CLinkIndex& links = LinkPositions();
    std::vector<int> slots;
    links.SlotsFrom(task->m_uniqueId, slots);
    links.SlotsTo(task->m_uniqueId, slots);
    // Also guards positions.front() below, which needs at least one entry.
    if (slots.empty())
        return;
    // A link from the task to itself turns up in both lookups and would otherwise be deleted
    // twice.
    std::sort(slots.begin(), slots.end());
    slots.erase(std::unique(slots.begin(), slots.end()), slots.end());
    std::vector<int> positions;
    positions.reserve(slots.size());
    // All positions are read before the first slot is removed, so that they describe the list as
    // it still stands.
    for (int slot : slots)
        positions.push_back(links.PositionOfSlot(slot));
    for (int slot : slots)
        links.RemoveSlot(slot);
    // The blocks between deleted positions move down in one pass, keeping list order.
    std::sort(positions.begin(), positions.end());
    // With 6 links and positions 1 and 4 to delete, links 2 and 3 move to 1 and 2, link 5 moves to
    // 3, and the list is cut at 4. The pointers left in the tail are erased without a delete, as
    // they were either moved or freed already.
    auto kept = m_links.begin() + positions.front();
    for (std::size_t i = 0; i < positions.size(); ++i) {
        delete m_links[static_cast<std::size_t>(positions[i])];
        const auto blockEnd = i + 1 < positions.size() ? m_links.begin() + positions[i + 1] : m_links.end();
        kept = std::move(m_links.begin() + positions[i] + 1, blockEnd, kept);
    }
    m_links.erase(kept, m_links.end());
    if (links.m_orderValid)
        links.m_orderLinkCount = m_links.size();
}

// ---- Queries -----------------------------------------------------------------------------

void CProjectRecords::GetLinksToTask(TaskKey key, std::vector<int>& indices) const
{
    // Results are added to indices without clearing it. They are list positions, so deleting links
    // can make them stale.
    const CLinkIndex& index = LinkPositions();
    std::vector<int> slots;
    index.SlotsTo(GetRealTaskKey(key), slots);
    for (int slot : slots)
        indices.push_back(index.PositionOfSlot(slot));
}

void CProjectRecords::GetLinksFromTask(TaskKey key, std::vector<int>& indices) const
{
    const CLinkIndex& index = LinkPositions();
    std::vector<int> slots;
    index.SlotsFrom(GetRealTaskKey(key), slots);
    for (int slot : slots)
        indices.push_back(index.PositionOfSlot(slot));
}

void CProjectRecords::GetPredecessorKeys(TaskKey key, std::vector<TaskKey>& keys) const
{
    // Keys are added without clearing the vector. A predecessor linked twice appears twice, and
    // keys without a task in the project are included.
    const CLinkIndex& index = LinkPositions();
    std::vector<int> slots;
    index.SlotsTo(GetRealTaskKey(key), slots);
    for (int slot : slots)
        keys.push_back(index.LinkInSlot(slot)->m_predecessor);
}

void CProjectRecords::GetSuccessorKeys(TaskKey key, std::vector<TaskKey>& keys) const
{
    const CLinkIndex& index = LinkPositions();
    std::vector<int> slots;
    index.SlotsFrom(GetRealTaskKey(key), slots);
    for (int slot : slots)
        keys.push_back(index.LinkInSlot(slot)->m_successor);
}

bool CProjectRecords::LinkExists(TaskKey predecessor, TaskKey successor) const
{
    // Direction matters: a link from 5 to 8 does not answer for 8 to 5. The keys are used as
    // given, without GetRealTaskKey.
    const CLinkIndex& index = LinkPositions();
    std::vector<int> slots;
    index.SlotsFrom(predecessor, slots);
    return std::any_of(slots.begin(), slots.end(),
                       [&](int slot) { return index.LinkInSlot(slot)->m_successor == successor; });
}

bool CProjectRecords::TaskKeyHasLinks(TaskKey key, bool visibleOnly) const
{
    const CLinkIndex& index = LinkPositions();
    // A link counts only when the task at its other end is in the project and, with visibleOnly,
    // is not among the hidden keys.
    const auto counts = [&](TaskKey other) {
        return FindTaskIndexByUid(other) >= 0 &&
               (!visibleOnly || std::find(m_hiddenKeys.begin(), m_hiddenKeys.end(), other) == m_hiddenKeys.end());
    };
    std::vector<int> slots;
    index.SlotsFrom(key, slots);
    for (int slot : slots) {
        if (counts(index.LinkInSlot(slot)->m_successor))
            return true;
    }
    slots.clear();
    index.SlotsTo(key, slots);
    for (int slot : slots) {
        if (counts(index.LinkInSlot(slot)->m_predecessor))
            return true;
    }
    return false;
}

bool CProjectRecords::TaskHasLinks(int index) const
{
    const CTaskData* task = GetTaskDataAt(index);
    return task && TaskKeyHasLinks(task->m_uniqueId, false);
}

bool CProjectRecords::TaskHasVisibleLinks(int index) const
{
    const CTaskData* task = GetTaskDataAt(index);
    return task && TaskKeyHasLinks(task->m_uniqueId, true);
}

bool CProjectRecords::RowHasLinks(int row) const
{
    // Without working set rows the row number serves as the task index. Otherwise the row must
    // have a task before its key is mapped to the real one.
    if (!HasWorkingSetRows())
        return TaskHasLinks(row);
    return GetRowTask(row) && TaskKeyHasLinks(GetRealTaskKey(GetRowTaskKey(row)), false);
}

bool CProjectRecords::RowHasVisibleLinks(int row) const
{
    if (!HasWorkingSetRows())
        return TaskHasVisibleLinks(row);
    return GetRowTask(row) && TaskKeyHasLinks(GetRealTaskKey(GetRowTaskKey(row)), true);
}

bool CProjectRecords::TaskHasPredecessor(TaskKey key) const
{
    // Unlike GetPredecessorKeys, this ignores predecessors that have no task in the project.
    const CLinkIndex& index = LinkPositions();
    std::vector<int> slots;
    index.SlotsTo(key, slots);
    return std::any_of(slots.begin(), slots.end(),
                       [&](int slot) { return FindTaskIndexByUid(index.LinkInSlot(slot)->m_predecessor) >= 0; });
}

// ---- Changing keys and copying -----------------------------------------------------------

void CProjectRecords::RemapLinkKeys(const std::vector<TaskKey>& oldKeys, const std::vector<TaskKey>& newKeys)
{
    if (!TV_CHECK(oldKeys.size() == newKeys.size()))
        return;
    std::unordered_map<TaskKey, TaskKey> replacement;
    // For an old key given twice the first replacement wins, as emplace keeps the existing entry.
    for (std::size_t i = 0; i < oldKeys.size(); ++i)
        replacement.emplace(oldKeys[i], newKeys[i]);
    const CLinkIndex& index = LinkPositions();
    std::vector<int> slots;
    for (const auto& entry : replacement) {
        index.SlotsFrom(entry.first, slots);
        index.SlotsTo(entry.first, slots);
    }
    std::sort(slots.begin(), slots.end());
    slots.erase(std::unique(slots.begin(), slots.end()), slots.end());
    // Each link is visited once and each end replaced once, so keys can be exchanged: with 5 to 7
    // and 7 to 5, a link 5-7 becomes 7-5. The slots had to be gathered beforehand, because the
    // index still files links under their old keys until LinksChanged.
    for (int slot : slots) {
        DependencyLink* link = m_links[static_cast<std::size_t>(index.PositionOfSlot(slot))];
        if (const auto it = replacement.find(link->m_predecessor); it != replacement.end())
            link->m_predecessor = it->second;
        if (const auto it = replacement.find(link->m_successor); it != replacement.end())
            link->m_successor = it->second;
    }
    if (!slots.empty())
        LinksChanged();
}

void CProjectRecords::CopyLinksAmongTasks(const std::vector<TaskKey>& newKeys, const std::vector<TaskKey>& oldKeys)
{
    if (!TV_CHECK(oldKeys.size() == newKeys.size()))
        return;
    std::unordered_map<TaskKey, std::size_t> positionOfOld;
    for (std::size_t i = 0; i < oldKeys.size(); ++i)
        positionOfOld.emplace(oldKeys[i], i);
    const CLinkIndex& index = LinkPositions();
    std::vector<int> slots;
    for (const auto& entry : positionOfOld)
        index.SlotsFrom(entry.first, slots);
    // No duplicates to remove here: the lookup keys are distinct and a link has just one
    // predecessor.
    std::sort(slots.begin(), slots.end());
    std::vector<DependencyLink> copies;
    for (int slot : slots) {
        const DependencyLink& link = *index.LinkInSlot(slot);
        // Only links with both ends in the set are copied. For old keys 1, 2 and new keys 11, 12,
        // link 1-2 gives 11-12, while 1-9 gives nothing.
        const auto successor = positionOfOld.find(link.m_successor);
        if (successor == positionOfOld.end())
            continue;
        copies.push_back({newKeys[positionOfOld.at(link.m_predecessor)], newKeys[successor->second], link.m_type,
                          link.m_lag});
    }
    // Added only after the loop, since AddLink extends the list and the index that the loop reads.
    for (const DependencyLink& copy : copies)
        AddLink(copy.m_predecessor, copy.m_successor, copy.m_type, copy.m_lag);
}

void CProjectRecords::DuplicateTaskLinks(TaskKey oldKey, TaskKey newKey)
{
    const CLinkIndex& index = LinkPositions();
    std::vector<int> slots;
    index.SlotsFrom(oldKey, slots);
    index.SlotsTo(oldKey, slots);
    // Highest slot first, so the copies are appended in the reverse of slot order.
    std::sort(slots.begin(), slots.end(), std::greater<>());
    slots.erase(std::unique(slots.begin(), slots.end()), slots.end());
    std::vector<DependencyLink> copies;
    for (int slot : slots) {
        DependencyLink copy = *index.LinkInSlot(slot);
        // Duplicating task 4 as 9 turns link 3-4 into 3-9 and link 4-6 into 9-6.
        if (copy.m_predecessor == oldKey)
            copy.m_predecessor = newKey;
        else
            copy.m_successor = newKey;
        copies.push_back(copy);
    }
    for (const DependencyLink& copy : copies)
        AddLink(copy.m_predecessor, copy.m_successor, copy.m_type, copy.m_lag);
}

// ---- Loops -------------------------------------------------------------------------------

// Placing tasks whose predecessors are all placed, until none is left that can be placed: the
// tasks left over are on a loop or behind one. Predecessors outside the project hold nothing back.
bool CProjectRecords::FindLinkLoop(std::vector<TaskKey>& keys) const
{
    const int count = GetTaskCount();
    std::vector<int> waiting(static_cast<std::size_t>(count), 0);
    std::vector<std::vector<int>> successors(static_cast<std::size_t>(count));
    for (const DependencyLink* link : m_links) {
        const int successor = FindTaskIndexByUid(link->m_successor);
        const int predecessor = FindTaskIndexByUid(link->m_predecessor);
        if (successor < 0 || predecessor < 0)
            continue;
        // A doubled link is counted twice here and listed twice in successors, so placing the
        // predecessor takes off both counts.
        ++waiting[static_cast<std::size_t>(successor)];
        successors[static_cast<std::size_t>(predecessor)].push_back(successor);
    }
    std::vector<int> ready;
    for (int i = 0; i < count; ++i) {
        if (waiting[static_cast<std::size_t>(i)] == 0)
            ready.push_back(i);
    }
    while (!ready.empty()) {
        const int placed = ready.back();
        ready.pop_back();
        // With links A-B, B-C and C-B, B waits for 2 and C for 1. Placing A lowers B to 1, nothing
        // else becomes ready, and B and C are reported.
        for (int successor : successors[static_cast<std::size_t>(placed)]) {
            if (--waiting[static_cast<std::size_t>(successor)] == 0)
                ready.push_back(successor);
        }
    }
    keys.clear();
    for (int i = 0; i < count; ++i) {
        if (waiting[static_cast<std::size_t>(i)] > 0)
            keys.push_back(GetTaskUidAt(i));
    }
    return !keys.empty();
}

// A new link closes a loop exactly when its successor already reaches its predecessor through
// tasks of the project. The order of the keys rules most candidates out at once; otherwise the
// search goes only through keys ranked between the two.
bool CProjectRecords::LinkWouldCloseLoop(TaskKey predecessor, TaskKey successor) const
{
    if (FindTaskIndexByUid(predecessor) < 0 || FindTaskIndexByUid(successor) < 0)
        return false;
    if (predecessor == successor)
        return true;
    const CLinkIndex& index = LinkOrder();
    // Take links A-B and B-C, ranked A, B, C. A new link A-C starts above its target and is
    // answered at once; C-A starts below it and needs the search, which reaches C through B.
    std::int64_t target = 0, start = 0;
    // A key in no link neither leads anywhere nor is led to.
    if (!index.RankOf(predecessor, target) || !index.RankOf(successor, start) || start > target)
        return false;
    std::unordered_set<TaskKey> seen{successor};
    std::vector<TaskKey> pending{successor};
    std::vector<int> slots;
    while (!pending.empty()) {
        const TaskKey key = pending.back();
        pending.pop_back();
        slots.clear();
        index.SlotsFrom(key, slots);
        for (int slot : slots) {
            const TaskKey next = index.LinkInSlot(slot)->m_successor;
            if (next == predecessor)
                return true;
            // Ranks rise along links, so a key beyond the target cannot lead back to it.
            std::int64_t rank = 0;
            if (index.RankOf(next, rank) && rank > target)
                continue;
            // Paths through keys outside the project do not count. The seen set stops a key from
            // being searched twice, which also ends the search if the links already contain a
            // loop.
            if (FindTaskIndexByUid(next) < 0 || !seen.insert(next).second)
                continue;
            pending.push_back(next);
        }
    }
    return false;
}

// ---- Summary links onto detail tasks -----------------------------------------------------

void CProjectRecords::AppendSummaryCopies(const std::vector<int>& summaryLinks, const std::vector<TaskKey>& leaves,
                                          bool predecessorSide)
{
    // The summary's links as they are now, so that appending cannot move them.
    std::vector<DependencyLink> originals;
    for (int position : summaryLinks)
        originals.push_back(*m_links[static_cast<std::size_t>(position)]);
    const std::unordered_set<TaskKey> inner(leaves.begin(), leaves.end());
    std::vector<int> slots;
    for (TaskKey leaf : leaves) {
        // A leaf already led (or leading) by another leaf without a lead keeps to that chain.
        const CLinkIndex& index = LinkPositions();
        slots.clear();
        if (predecessorSide)
            index.SlotsTo(leaf, slots);
        else
            index.SlotsFrom(leaf, slots);
        // Say the leaves are 11, 12 and 13, 11 leads 12 with no lag, and the summary follows task
        // 5. Then 11 and 13 get a link from 5, while 12 is held through 11. With a negative lag
        // between 11 and 12, 12 would get its own link too.
        const bool chained = std::any_of(slots.begin(), slots.end(), [&](int slot) {
            const DependencyLink& link = *index.LinkInSlot(slot);
            return inner.count(predecessorSide ? link.m_predecessor : link.m_successor) > 0 &&
                   DurationAmount(link.m_lag) >= 0;
        });
        if (chained)
            continue;
        for (const DependencyLink& original : originals) {
            const TaskKey other = predecessorSide ? original.m_predecessor : original.m_successor;
            // A link already joining the pair keeps its own type and lag, and one in the opposite
            // direction would form a loop with the copy.
            if (LinkExists(leaf, other) || LinkExists(other, leaf))
                continue;
            const TaskKey from = predecessorSide ? other : leaf;
            const TaskKey to = predecessorSide ? leaf : other;
            if (LinkWouldCloseLoop(from, to))
                continue;
            // Entered in the index at once, so that the checks for the next original or leaf see
            // this link.
            AppendIndexedLink(from, to, original.m_type, original.m_lag);
        }
    }
}

void CProjectRecords::AddSummaryLinksToChildren(int index)
{
    const CTaskData* summary = GetTaskDataAt(index);
    if (!summary || !summary->GetFlag(FID_SUMMARY))
        return;
    const TaskKey key = summary->m_uniqueId;
    std::vector<TaskKey> leaves;
    bool leavesBuilt = false;
    // Run at most once, and only if the summary has links. The subtree is the run of deeper tasks
    // after it: below a level 1 summary, levels 2, 3, 2, 1 give three tasks, of which the first is
    // itself a summary and is passed over.
    const auto buildLeaves = [&] {
        if (leavesBuilt)
            return;
        leavesBuilt = true;
        const int level = GetTaskLevelAt(index);
        for (int i = index + 1; i < GetTaskCount() && GetTaskLevelAt(i) > level; ++i) {
            if (!IsSummaryAt(i))
                leaves.push_back(GetTaskUidAt(i));
        }
    };
    std::vector<int> predecessors;
    GetLinksToTask(key, predecessors);
    if (!predecessors.empty()) {
        buildLeaves();
        AppendSummaryCopies(predecessors, leaves, true);
    }
    // The second pass comes after the first has appended its links, so its loop tests take them
    // into account.
    std::vector<int> successors;
    GetLinksFromTask(key, successors);
    if (!successors.empty()) {
        buildLeaves();
        AppendSummaryCopies(successors, leaves, false);
    }
    // Comes last, because both passes copy from these links.
    DeleteTaskLinks(index);
}
