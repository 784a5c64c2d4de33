#include "netlayout/NetworkEditLayout.h"

#include "netlayout/NetworkGridPlacement.h"
#include "records/ProjectRecords.h"
#include "values/FieldIds.h"
#include "viewstyles/ChartDocument.h"
#include "viewstyles/NetworkViewStyle.h"

#include <algorithm>
#include <functional>
#include <queue>
#include <unordered_map>

namespace {

SNetworkLayoutMemo::SGroupState StateOf(const CGroup& group)
{
    SNetworkLayoutMemo::SGroupState state;
    state.id = group.id;
    state.level = group.level;
    state.hdr = group.hdr;
    state.cont = group.cont;
    state.closed = group.closed;
    state.hide = group.hide;
    state.focus = group.focus;
    return state;
}

bool SameDate(const DateValue& a, const DateValue& b)
{
    return a.IsValid() == b.IsValid() && (!a.IsValid() || a.m_dt == b.m_dt);
}

// The records' row references: for each place, the record of the greatest working-set row below
// the record's own among the records before it. The rows of the order form a list by row; the
// places are walked from the last, each taking the row before its own in the list and leaving it,
// so that the list holds exactly the rows of the places before the one walked.
void FindRowReferences(const RecordOrder& order, int rowCount, std::vector<CTaskPosition*>& references)
{
    const std::size_t rows = static_cast<std::size_t>(std::max(rowCount, 0));
    std::vector<CTaskPosition*> atRow(rows, nullptr);
    for (CTaskPosition* record : order)
        atRow[static_cast<std::size_t>(record->rowIndex)] = record;
    std::vector<int> previous(rows, -1), next(rows, -1);
    int last = -1;
    for (std::size_t row = 0; row < rows; ++row) {
        if (!atRow[row])
            continue;
        previous[row] = last;
        if (last >= 0)
            next[static_cast<std::size_t>(last)] = static_cast<int>(row);
        last = static_cast<int>(row);
    }
    references.assign(order.size(), nullptr);
    for (std::size_t place = order.size(); place-- > 0;) {
        const int row = order[place]->rowIndex;
        const int before = previous[static_cast<std::size_t>(row)], after = next[static_cast<std::size_t>(row)];
        references[place] = before >= 0 ? atRow[static_cast<std::size_t>(before)] : nullptr;
        if (before >= 0)
            next[static_cast<std::size_t>(before)] = after;
        if (after >= 0)
            previous[static_cast<std::size_t>(after)] = before;
    }
}

// Groups of values by a key: the values of key k are values[start[k] ... start[k + 1]).
void Bucket(const std::vector<int>& keyOf, int keys, std::vector<int>& start, std::vector<int>& values)
{
    start.assign(static_cast<std::size_t>(keys) + 1, 0);
    for (const int key : keyOf)
        if (key >= 0)
            ++start[static_cast<std::size_t>(key) + 1];
    for (std::size_t k = 1; k < start.size(); ++k)
        start[k] += start[k - 1];
    values.assign(static_cast<std::size_t>(start.back()), 0);
    std::vector<int> fill(start.begin(), start.end() - 1);
    for (std::size_t i = 0; i < keyOf.size(); ++i)
        if (keyOf[i] >= 0)
            values[static_cast<std::size_t>(fill[static_cast<std::size_t>(keyOf[i])]++)] = static_cast<int>(i);
}

// Whether the memo still describes the style's records and the plan: same settings, links,
// rows, groups, and every record where the pass left it.
bool MemoStands(SNetworkLayoutMemo& memo, const CNetworkViewStyle& style, const CChartDocument& document,
                bool linksChanged)
{
    const CProjectRecords& records = document.GetRecords();
    if (!memo.valid || memo.arrangement != style.m_arrangement || memo.groupsShown != style.m_groupStyle.m_show ||
        memo.milestoneGroup != style.m_groupStyle.m_milestones || memo.bandField != style.m_bandStyle.m_field ||
        (!linksChanged && memo.linkStamp != records.Links().List().Stamp()))
        return false;
    const int rows = records.Rows().GetRowCount();
    if (rows != static_cast<int>(memo.rowKeys.size()))
        return false;
    for (int row = 0; row < rows; ++row)
        if (records.GetRowTaskKey(row) != memo.rowKeys[static_cast<std::size_t>(row)])
            return false;
    if (style.m_groups.size() != memo.groups.size())
        return false;
    for (std::size_t i = 0; i < style.m_groups.size(); ++i) {
        SNetworkLayoutMemo::SGroupState state = StateOf(*style.m_groups[i]);
        state.name = memo.groups[i].name;
        if (!(state == memo.groups[i]))
            return false;
    }
    if (style.m_positions.size() != memo.placed.size())
        return false;
    for (std::size_t place = 0; place < memo.placed.size(); ++place) {
        const CTaskPosition& record = *style.m_positions[place];
        const SNetworkLayoutMemo::SPlaced& noted = memo.placed[place];
        if (&record != noted.record || record.uid != noted.uid || record.rowIndex != noted.rowIndex ||
            record.row != noted.row || record.column != noted.column || record.group != noted.group ||
            record.band != noted.band)
            return false;
    }
    // Pass indices are scratch of every pass: they are the places again.
    for (std::size_t place = 0; place < memo.order.size(); ++place)
        memo.order[place]->passIndex = static_cast<int>(place);
    return true;
}

// What the memo derives from its order (each record's pass index its place) and its linked
// list: the cells noted, the linked indices, the row references and their referrers, the lanes.
void IndexOrder(SNetworkLayoutMemo& memo, int rows)
{
    const std::size_t count = memo.order.size();
    memo.placed.resize(count);
    for (std::size_t place = 0; place < count; ++place) {
        CTaskPosition* record = memo.order[place];
        memo.placed[place] = {record, record->uid, record->rowIndex, record->row, record->column, record->group,
                              record->band};
    }
    memo.linkedIndex.assign(count, -1);
    for (std::size_t i = 0; i < memo.linked.size(); ++i)
        memo.linkedIndex[static_cast<std::size_t>(memo.linked[i]->passIndex)] = static_cast<int>(i);
    FindRowReferences(memo.order, rows, memo.rowReferences);
    std::vector<int> referenceOf(count, -1);
    for (std::size_t place = 0; place < count; ++place)
        if (const CTaskPosition* reference = memo.rowReferences[place])
            referenceOf[place] = reference->passIndex;
    Bucket(referenceOf, static_cast<int>(count), memo.referrerStart, memo.referrers);
    memo.laneOfPlace.assign(count, -1);
    for (std::size_t place = 0; place < count; ++place) {
        const auto lane =
            memo.laneOfGroup.emplace(memo.order[place]->group, static_cast<int>(memo.laneOfGroup.size())).first;
        memo.laneOfPlace[place] = lane->second;
    }
    Bucket(memo.laneOfPlace, static_cast<int>(memo.laneOfGroup.size()), memo.laneStart, memo.lanePlaces);
}

// The date order the partition gives records that arrive by row, as CDateOrderedList inserts
// them: by start, equal starts in row order, with critical first the critical records ahead.
// Records without a start take the list's own inserts (where they land depends on the records
// before them).
void SortByDates(RecordOrder& records, bool criticalFirst)
{
    if (std::all_of(records.begin(), records.end(), [](const CTaskPosition* record) { return record->start.IsValid(); })) {
        std::stable_sort(records.begin(), records.end(), [criticalFirst](const CTaskPosition* a, const CTaskPosition* b) {
            if (criticalFirst && a->critical != b->critical)
                return a->critical;
            return a->start.m_dt < b->start.m_dt;
        });
        return;
    }
    CDateOrderedList list(criticalFirst, true);
    for (CTaskPosition* record : records)
        list.Insert(record);
    records = list.Take();
}

class CEditPlacement
{
public:
    CEditPlacement(CNetworkViewStyle& style, const SNetworkLayoutContext& context, SNetworkLayoutMemo& memo,
                   SEditLayoutChanges& changes, bool linksChanged)
        : m_style(style), m_context(context), m_records(context.document.GetRecords()), m_memo(memo),
          m_changes(changes), m_linksChanged(linksChanged)
    {
    }

    bool Run(const std::vector<TaskKey>& keys)
    {
        std::vector<CTaskPosition*> moved;
        bool reorder = m_linksChanged;
        if (!TakeNewValues(keys, moved, reorder))
            return false;
        if (reorder && !FollowNewOrder())
            return false;
        const auto seed = [this](int lane) { m_seeds.push_back(lane); };
        for (CTaskPosition* record : moved) {
            seed(LaneOf(record));
            ForReaders(record, seed);
        }
        if (!PlaceLanesAgain())
            return false;
        m_memo.linkStamp = m_records.Links().List().Stamp();
        return true;
    }

private:
    int LaneOf(const CTaskPosition* record) const
    {
        return m_memo.laneOfPlace[static_cast<std::size_t>(record->passIndex)];
    }

    // The lanes of the records whose placement reads the record's column or dates: its
    // successors, the record placed after it and those whose row reference it is (all of them
    // stand after it in the order).
    template <typename Add>
    void ForReaders(const CTaskPosition* record, Add add)
    {
        m_successors.clear();
        m_records.GetSuccessorKeys(record->uid, m_successors);
        for (const TaskKey key : m_successors)
            if (const CTaskPosition* successor = m_memo.keys.Find(key))
                add(LaneOf(successor));
        const std::size_t place = static_cast<std::size_t>(record->passIndex);
        if (place + 1 < m_memo.order.size())
            add(LaneOf(m_memo.order[place + 1]));
        for (int i = m_memo.referrerStart[place]; i < m_memo.referrerStart[place + 1]; ++i)
            add(m_memo.laneOfPlace[static_cast<std::size_t>(m_memo.referrers[static_cast<std::size_t>(i)])]);
    }

    // Whether the pass leaves the row out: a summary without links, or the project's row
    // without links while the project summary is not shown (no filter, trace or closed lane
    // leaves a box out here).
    bool LeftOut(int row) const
    {
        return !m_records.RowHasVisibleLinks(row) && (m_records.GetRowFlag(row, FID_SUMMARY) != 0 ||
                                                       (row == 0 && !m_style.GetShowProjectSummary()));
    }

    // The keys' records take the values the whole pass would give them; `moved` gets those
    // whose dates changed (after a change of links, all of them: their links are read by their
    // own placements and their neighbours'), `reorder` whether the chains read a changed value
    // (a linked record's start, or its critical flag when critical records come first). False
    // when the change moves a record into another lane, or links give a box to a row without
    // one or take a box's away.
    bool TakeNewValues(const std::vector<TaskKey>& keys, std::vector<CTaskPosition*>& moved, bool& reorder)
    {
        const CChartDocument& document = m_context.document;
        TakeLaneNames(m_style, document, keys);
        const bool criticalFirst = m_style.m_arrangement == 1;
        for (const TaskKey key : keys) {
            // A row without a record was left out by the pass (a summary without links, the
            // project's row): a field edit leaves it out again.
            CTaskPosition* record = m_memo.keys.Find(key);
            if (!record) {
                if (m_linksChanged) {
                    const int row = m_records.FindRowOfTaskKey(key);
                    if (row >= 0 && !LeftOut(row))
                        return false;
                }
                continue;
            }
            if (m_linksChanged) {
                if (LeftOut(record->rowIndex))
                    return false;
                int& linkedIndex = m_memo.linkedIndex[static_cast<std::size_t>(record->passIndex)];
                linkedIndex = m_records.RowHasVisibleLinks(record->rowIndex) ? std::max(linkedIndex, 0) : -1;
            }
            CTaskPosition now;
            FillTaskPosition(document, record->rowIndex, m_style.m_bandStyle.m_field, now);
            const bool linked = m_memo.linkedIndex[static_cast<std::size_t>(record->passIndex)] >= 0;
            if (now.milestone != record->milestone && m_memo.milestoneGroup && m_memo.groupsShown)
                return false;
            const bool startMoved = !SameDate(now.start, record->start);
            if (linked && (startMoved || (criticalFirst && now.critical != record->critical)))
                reorder = true;
            if (m_linksChanged || startMoved || !SameDate(now.finish, record->finish))
                moved.push_back(record);
            if (now.critical != record->critical)
                m_changes.criticalChanged = true;
            record->start = now.start;
            record->finish = now.finish;
            record->bandValue = now.bandValue;
            record->milestone = now.milestone;
            record->critical = now.critical;
            record->percent = now.percent;
            record->bandText = now.bandText;
        }
        return true;
    }

    // The partition and the chains run again over the same records; where the order they give
    // differs from the last one, the records of the stretch that differs (and the one after it,
    // which is placed from the last of them) stand before other records than they did: their
    // lanes are placed again.
    bool FollowNewOrder()
    {
        // The partition gives what it gave: the records with links (links and rows are as they
        // were) in the date order their starts give now, the others by row.
        RecordOrder linked, unlinked;
        for (CTaskPosition* record : m_memo.byRow)
            (m_memo.linkedIndex[static_cast<std::size_t>(record->passIndex)] >= 0 ? linked : unlinked).push_back(record);
        SortByDates(linked, m_style.m_arrangement == 1);
        RecordOrder order;
        order.reserve(m_memo.order.size());
        RecordOrder chainsFrom = linked;
        BuildChains(m_style, order, chainsFrom, unlinked, m_context.document);
        if (order.size() != m_memo.order.size())
            return false;
        std::size_t first = 0;
        while (first < order.size() && order[first] == m_memo.order[first])
            ++first;
        if (first == order.size()) {
            // The same order: only the linked list's own order changed.
            for (std::size_t place = 0; place < order.size(); ++place)
                order[place]->passIndex = static_cast<int>(place);
            m_memo.linked = std::move(linked);
            for (std::size_t i = 0; i < m_memo.linked.size(); ++i)
                m_memo.linkedIndex[static_cast<std::size_t>(m_memo.linked[i]->passIndex)] = static_cast<int>(i);
            return true;
        }
        std::size_t last = order.size();
        while (last > first && order[last - 1] == m_memo.order[last - 1])
            --last;
        // The style's list takes the new order (each record owned once in both).
        for (auto& record : m_style.m_positions)
            record.release();
        m_style.m_positions.clear();
        for (CTaskPosition* record : order)
            m_style.m_positions.emplace_back(record);
        for (std::size_t place = 0; place < order.size(); ++place)
            order[place]->passIndex = static_cast<int>(place);
        m_memo.order = std::move(order);
        m_memo.linked = std::move(linked);
        IndexOrder(m_memo, static_cast<int>(m_memo.rowKeys.size()));
        for (std::size_t place = first; place <= last && place < m_memo.order.size(); ++place)
            m_seeds.push_back(m_memo.laneOfPlace[place]);
        return true;
    }

    // The lanes to place again are placed in one sweep through the order, each record after
    // every record before it, so that what it reads of other lanes is final. A lane joins the
    // sweep once: the seeds from the start, a lane that reads a record whose column changed when
    // the sweep passes that record (its records before that place read nothing that changed and
    // are placed again as they were, to give the lane's cells). False, to lay out whole, when
    // such a record comes out otherwise.
    bool PlaceLanesAgain()
    {
        const std::size_t lanes = m_memo.laneStart.empty() ? 0 : m_memo.laneStart.size() - 1;
        CLaneReplay replay(m_context, m_style, m_memo.order, m_memo.keys, m_memo.rowReferences);
        std::vector<int> next(lanes, -1); // by lane: index in lanePlaces of its next record, -1 not joined
        std::vector<std::pair<int, int>> before(m_memo.order.size()); // by place: row and column before
        using Entry = std::pair<int, int>;                           // (place, lane)
        std::priority_queue<Entry, std::vector<Entry>, std::greater<Entry>> sweep;
        bool sound = true;
        // A record's column is final once placed; its row may still move while later records of
        // its lane are placed (a chain straightened, an emptied row closed).
        const auto placeRecord = [&](CTaskPosition* record) {
            replay.Place(record);
            return record->column != before[static_cast<std::size_t>(record->passIndex)].second;
        };
        const auto join = [&](int lane, int from) {
            if (lane < 0 || next[static_cast<std::size_t>(lane)] >= 0)
                return;
            const int first = m_memo.laneStart[static_cast<std::size_t>(lane)];
            const int end = m_memo.laneStart[static_cast<std::size_t>(lane) + 1];
            for (int i = first; i < end; ++i) {
                CTaskPosition* record = m_memo.order[static_cast<std::size_t>(m_memo.lanePlaces[static_cast<std::size_t>(i)])];
                before[static_cast<std::size_t>(record->passIndex)] = {record->row, record->column};
                record->row = record->column = -1;
            }
            int i = first;
            for (; i < end && m_memo.lanePlaces[static_cast<std::size_t>(i)] < from; ++i)
                if (placeRecord(m_memo.order[static_cast<std::size_t>(m_memo.lanePlaces[static_cast<std::size_t>(i)])]))
                    sound = false;
            next[static_cast<std::size_t>(lane)] = i;
            if (i < end)
                sweep.emplace(m_memo.lanePlaces[static_cast<std::size_t>(i)], lane);
        };
        for (const int lane : m_seeds)
            join(lane, 0);
        while (!sweep.empty() && sound) {
            // Plain copies: a lambda below reads the place, and structured bindings cannot be
            // captured by every compiler this builds with.
            const int place = sweep.top().first;
            const int lane = sweep.top().second;
            sweep.pop();
            CTaskPosition* record = m_memo.order[static_cast<std::size_t>(place)];
            if (placeRecord(record))
                ForReaders(record, [&](int reader) { join(reader, place + 1); });
            int& i = next[static_cast<std::size_t>(lane)];
            if (++i < m_memo.laneStart[static_cast<std::size_t>(lane) + 1])
                sweep.emplace(m_memo.lanePlaces[static_cast<std::size_t>(i)], lane);
        }
        if (!sound)
            return false;
        for (std::size_t lane = 0; lane < lanes; ++lane) {
            if (next[lane] < 0)
                continue;
            for (int i = m_memo.laneStart[lane]; i < m_memo.laneStart[lane + 1]; ++i) {
                const std::size_t place = static_cast<std::size_t>(m_memo.lanePlaces[static_cast<std::size_t>(i)]);
                const CTaskPosition* record = m_memo.order[place];
                if (record->row != before[place].first || record->column != before[place].second)
                    m_changes.cellsMoved = true;
                m_memo.placed[place].row = record->row;
                m_memo.placed[place].column = record->column;
            }
        }
        return true;
    }

    CNetworkViewStyle& m_style;
    const SNetworkLayoutContext& m_context;
    const CProjectRecords& m_records;
    SNetworkLayoutMemo& m_memo;
    std::vector<int> m_seeds; // lanes to place again from their first records
    SEditLayoutChanges& m_changes;
    bool m_linksChanged;
    std::vector<TaskKey> m_successors;
};

} // namespace

bool EditLayoutEligible(const CNetworkViewStyle& style, const CChartDocument& document)
{
    const CProjectRecords& records = document.GetRecords();
    if (style.m_locked || style.m_kanban || (style.m_arrangement != 0 && style.m_arrangement != 1) ||
        style.m_bandStyle.m_show || !style.m_bands.empty() || style.m_trace != 0 || !style.m_traceHiddenKeys.empty() ||
        !style.m_storedPositions.IsEmpty() || style.m_chainAnchor >= 0 ||
        (style.m_groupStyle.m_show && style.m_groupStyle.m_groupby != 0) || records.IsFilterActive() ||
        records.Rows().HasWorkingSetRows() || !records.OutlineState().HiddenKeys().empty())
        return false;
    if (style.m_groupStyle.m_show)
        for (const auto& group : style.m_groups)
            if (!group->cont || group->hide || group->closed || group->focus)
                return false;
    return true;
}

void RecordLayoutMemo(SNetworkLayoutMemo& memo, const CNetworkViewStyle& style, const CChartDocument& document,
                      const RecordOrder& linked)
{
    memo.Clear();
    if (!EditLayoutEligible(style, document))
        return;
    const CProjectRecords& records = document.GetRecords();
    memo.arrangement = style.m_arrangement;
    memo.groupsShown = style.m_groupStyle.m_show;
    memo.milestoneGroup = style.m_groupStyle.m_milestones;
    memo.bandField = style.m_bandStyle.m_field;
    memo.linkStamp = records.Links().List().Stamp();
    const int rows = records.Rows().GetRowCount();
    memo.rowKeys.resize(static_cast<std::size_t>(std::max(rows, 0)));
    for (int row = 0; row < rows; ++row)
        memo.rowKeys[static_cast<std::size_t>(row)] = records.GetRowTaskKey(row);
    for (const auto& group : style.m_groups) {
        memo.groups.push_back(StateOf(*group));
        memo.groups.back().name = group->name;
    }

    const std::size_t count = style.m_positions.size();
    memo.order.reserve(count);
    std::vector<CTaskPosition*> atRow(memo.rowKeys.size(), nullptr);
    for (std::size_t place = 0; place < count; ++place) {
        CTaskPosition* record = style.m_positions[place].get();
        // Every record stands for its own row of the plan, once.
        if (record->rowIndex < 0 || record->rowIndex >= rows ||
            memo.rowKeys[static_cast<std::size_t>(record->rowIndex)] != record->uid ||
            record->passIndex != static_cast<int>(place) || atRow[static_cast<std::size_t>(record->rowIndex)]) {
            memo.Clear();
            return;
        }
        atRow[static_cast<std::size_t>(record->rowIndex)] = record;
        memo.order.push_back(record);
    }
    for (CTaskPosition* record : atRow)
        if (record)
            memo.byRow.push_back(record);
    memo.keys.Assign(memo.order);
    for (const CTaskPosition* record : linked)
        if (record->passIndex < 0 || static_cast<std::size_t>(record->passIndex) >= count ||
            memo.order[static_cast<std::size_t>(record->passIndex)] != record) {
            memo.Clear();
            return;
        }
    memo.linked = linked;
    IndexOrder(memo, rows);
    memo.valid = true;
}

bool TakeLaneNames(CNetworkViewStyle& style, const CChartDocument& document, const std::vector<TaskKey>& keys)
{
    if (!style.m_groupStyle.m_show || style.m_groupStyle.m_groupby != 0 || style.m_groups.empty() || keys.empty())
        return false;
    const CProjectRecords& records = document.GetRecords();
    std::unordered_map<int, CGroup*> groups;
    for (auto it = style.m_groups.rbegin(); it != style.m_groups.rend(); ++it)
        groups[(*it)->id] = it->get();
    bool renamed = false;
    for (const TaskKey key : keys) {
        const auto group = groups.find(static_cast<int>(key));
        const int row = group != groups.end() ? records.FindRowOfTaskKey(key) : -1;
        if (row < 0)
            continue;
        std::string name = records.GetRowFieldText(row, FID_NAME, 0);
        if (name != group->second->name) {
            group->second->name = std::move(name);
            renamed = true;
        }
    }
    return renamed;
}

bool PlaceAfterFieldEdit(CNetworkViewStyle& style, const SNetworkLayoutContext& context, SNetworkLayoutMemo& memo,
                         const std::vector<TaskKey>& keys, bool linksChanged, SEditLayoutChanges& changes)
{
    changes = SEditLayoutChanges();
    if (!EditLayoutEligible(style, context.document) || !MemoStands(memo, style, context.document, linksChanged))
        return false;
    return CEditPlacement(style, context, memo, changes, linksChanged).Run(keys);
}
