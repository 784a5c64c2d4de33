/*
 * Gives the boxes of a network chart their rows and columns, in one of two ways. For a Kanban
 * board the cards of a lane simply fill the columns of their bands in order. Otherwise a placer
 * takes the records one after another and sets each beside its predecessors or by its dates,
 * reading the cells of those placed before, so the order of the records decides the result. The
 * same placer also serves the lane replay, which feeds it single records along with lookup tables
 * prepared by the caller. Rows and columns live in the records themselves, and the cell map has to
 * be kept in step whenever one moves.
 */
#include "netlayout/NetworkGridPlacement.h"

#include "netlayout/NetworkCellMap.h"
#include "netlayout/NetworkKeyedRecords.h"
#include "platform/LogTarget.h"
#include "records/ProjectRecords.h"
#include "values/LogStream.h"
#include "values/ProjectLocale.h"
#include "values/Utf8.h"
#include "viewstyles/ChartDocument.h"
#include "viewstyles/NetworkViewStyle.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory_resource>
#include <sstream>
#include <unordered_map>
#include <unordered_set>

namespace {

constexpr const char* kSource = "NetworkPosition";

struct SLinkEnd
{
    TaskKey predecessor = 0;
    TaskKey successor = 0;
    int type = 1;
};

// The lag has to be taken because GetLink hands it out, but placement does not use it; only the
// two ends and the type count.
SLinkEnd LinkAt(const CProjectRecords& records, int index)
{
    SLinkEnd link;
    PackedDuration lag = 0;
    records.GetLink(index, link.predecessor, link.successor, link.type, lag);
    return link;
}

// An invalid date on either side gives false, and so do equal dates, so a missing date never
// counts as earlier.
bool Before(const DateValue& a, const DateValue& b) { return a.IsValid() && b.IsValid() && a.m_dt < b.m_dt; }

// Adds to ranges of columns and answers the sum at one column (the row shifts of the
// centring), each in logarithmic time.
class CColumnShifts
{
public:
    // A binary indexed tree over the differences between neighbouring columns. Column c sits at
    // index c + 1, index 0 stays unused, and one more slot takes the closing difference after the
    // last column: 4 columns make 6 slots, and Last() is 3.
    explicit CColumnShifts(int columns) : m_tree(static_cast<std::size_t>(std::max(columns, 1)) + 2, 0) {}
    int Last() const { return static_cast<int>(m_tree.size()) - 3; }
    void Add(int first, int last, int amount)
    {
        first = std::max(first, 0);
        last = std::min(last, Last());
        if (first > last)
            return;
        // The amount starts at the first column and is taken back just after the last. Add(1, 2,
        // 5) makes At(1) and At(2) return 5, while At(0) and At(3) stay 0.
        Update(first, amount);
        Update(last + 1, -amount);
    }
    int At(int column) const
    {
        if (column < 0)
            return 0;
        int sum = 0;
        // i & (~i + 1) is the lowest set bit of i. Reading takes it away, so 6 goes to 4 and then
        // 0, while Update adds it, so 6 goes to 8. A column past the last one reads as the last.
        for (std::size_t i = static_cast<std::size_t>(std::min(column, Last())) + 1; i > 0; i -= i & (~i + 1))
            sum += m_tree[i];
        return sum;
    }

private:
    void Update(int index, int amount)
    {
        for (std::size_t i = static_cast<std::size_t>(index) + 1; i < m_tree.size(); i += i & (~i + 1))
            m_tree[i] += amount;
    }
    std::vector<int> m_tree;
};

// Places records one at a time and remembers the taken cells. It is driven either by one call of
// Run for a whole order, or by StartReplay followed by ReplayRecord for each record of a lane; one
// of the two has to set m_keys before a record can be looked up.
class CGridPlacer
{
public:
    CGridPlacer(const SNetworkLayoutContext& context, CNetworkViewStyle& style, RecordOrder& positions)
        : m_document(context.document), m_records(context.document.GetRecords()), m_style(style),
          m_positions(positions),
          m_duplicates(context.document, style.GetEffectiveGroupSpec(&context.document)), m_lookup(style),
          m_cells(&m_arena), m_rowIndexOrder(&m_arena), m_groupRecords(&m_arena)
    {
    }

    // The first keptCount records keep their cells where they can, and the rest are placed after
    // them. With nothing kept, the first record goes to cell 0, 0 and serves as the reference for
    // the second.
    void Run(int keptCount)
    {
        if (m_positions.empty())
            return;
        m_ownKeys.Assign(m_positions);
        m_keys = &m_ownKeys;
        int start = 0;
        CTaskPosition* reference = nullptr;
        if (keptCount <= 0) {
            CTaskPosition* first = m_positions.front();
            first->row = 0;
            first->column = 0;
            EnterRecord(first);
            reference = first;
            start = 1;
        } else {
            // Records that lose their cell move to the end of the order, so start can be smaller
            // than keptCount.
            start = EnterKept(keptCount);
            reference = start > 0 ? m_positions[static_cast<std::size_t>(start) - 1] : m_positions.front();
        }
        // Straightening may pick the last kept record and those after it, but none before: with 5
        // kept records the scan starts at place 4.
        m_scanStart = keptCount > 0 ? std::max(0, start - 1) : 0;
        for (int i = 0; i < start; ++i)
            m_rowIndexOrder.emplace(m_positions[static_cast<std::size_t>(i)]->rowIndex,
                                    m_positions[static_cast<std::size_t>(i)]);
        // Each record's place in the order is its pass index.
        for (std::size_t i = 0; i < m_positions.size(); ++i)
            m_positions[i]->passIndex = static_cast<int>(i);
        for (std::size_t i = static_cast<std::size_t>(start); i < m_positions.size(); ++i) {
            CTaskPosition* record = m_positions[i];
            // A record enters m_rowIndexOrder only after it has its cell, so the date placement
            // finds none but placed records there.
            PlaceOne(record, reference);
            reference = record;
            m_rowIndexOrder.emplace(record->rowIndex, record);
        }
        if (m_style.m_arrangement == 2)
            CenterCriticalRow();
    }

    // Replays place records of whole lanes again (CLaneReplay): the order's records carry their
    // places as pass indices, and the placer holds only the replayed records.
    void StartReplay(const CKeyedRecords& keys, const std::vector<CTaskPosition*>& rowReferences)
    {
        // Both tables are held by address and have to outlive the replay.
        m_keys = &keys;
        m_replay = true;
        m_rowReferences = &rowReferences;
    }

    // One record placed again as the whole pass places it: the records of its lane before it
    // were placed again before it, and every other record counts as placed when it stands before
    // it in the order, with the column it holds.
    void ReplayRecord(CTaskPosition* record)
    {
        // The place has to be set before anything else, since SeenColumn and SeenPlaced compare
        // against it.
        m_current = record->passIndex;
        if (m_current == 0) {
            record->row = 0;
            record->column = 0;
            EnterRecord(record);
            return;
        }
        // The record just before in the whole order is the fallback reference, even when it
        // belongs to another lane.
        PlaceOne(record, m_positions[static_cast<std::size_t>(m_current) - 1]);
    }

private:
    // A record's column as the placement of the record at the current place reads it: in a
    // replay a record after that place has none yet.
    int SeenColumn(const CTaskPosition* record) const
    {
        return m_replay && record->passIndex >= m_current ? -1 : record->column;
    }
    bool SeenPlaced(const CTaskPosition* record) const
    {
        // A whole pass tells an unplaced record by its negative row or column. A replay cannot,
        // because later records still hold cells from before, so it goes by their place in the
        // order.
        return m_replay ? record->passIndex < m_current : record->row >= 0 && record->column >= 0;
    }

    // Kept records take their stored cells; a later one whose cell is taken goes to the end.
    int EnterKept(int keptCount)
    {
        RecordOrder kept, moved;
        const int count = std::min(keptCount, static_cast<int>(m_positions.size()));
        for (int i = 0; i < count; ++i) {
            CTaskPosition* record = m_positions[static_cast<std::size_t>(i)];
            CTaskPosition* holder = m_cells.At(record->row, record->column, record->band, record->group);
            // Two records may share a cell when one of them is hidden by the trace. The second is
            // then kept too, but the map goes on naming the first holder.
            if (holder && !Hidden(holder) && !Hidden(record)) {
                moved.push_back(record);
                continue;
            }
            if (!holder)
                EnterRecord(record);
            kept.push_back(record);
        }
        // With A, B and C kept, B on A's cell and D new, the order becomes A, C, D, B and 2 is
        // returned. B is then placed like a new record.
        RecordOrder order = kept;
        order.insert(order.end(), m_positions.begin() + count, m_positions.end());
        order.insert(order.end(), moved.begin(), moved.end());
        // This is the caller's own list, so the new order is visible to it after the pass.
        m_positions = std::move(order);
        return static_cast<int>(kept.size());
    }

    bool Hidden(const CTaskPosition* record) const { return m_style.m_traceHiddenKeys.count(record->uid) != 0; }

    // Row and column have to be set before this call. The group list only ever gains records,
    // which lets MoveToRow reach those of a lane without searching the whole order.
    void EnterRecord(CTaskPosition* record)
    {
        m_cells.Enter(record);
        m_groupRecords[record->group].push_back(record);
    }

    CTaskPosition* Find(TaskKey key) const { return m_keys->Find(key); }

    bool Taken(int row, int column, const CTaskPosition* record) const
    {
        return !m_cells.IsFree(row, column, record->band, record->group);
    }

    // Finds a wanted cell from the links, or from dates when no predecessor is in the layout, then
    // goes down that column to the first free row. The record is entered last, so its own cell
    // cannot block it.
    void PlaceOne(CTaskPosition* c, CTaskPosition* reference)
    {
        // Best predecessor: the greatest band, then the greatest column, the later on a tie.
        std::vector<int> links;
        links.clear();
        m_records.GetLinksToTask(c->uid, links);
        CTaskPosition* best = nullptr;
        int bestType = 1;
        std::vector<TaskKey> keys;
        for (const int index : links) {
            const SLinkEnd link = LinkAt(m_records, index);
            // A predecessor can stand in the layout under several keys; each of them competes for
            // best.
            m_duplicates.Expand(link.predecessor, keys);
            for (const TaskKey key : keys) {
                CTaskPosition* found = Find(key);
                if (!found)
                    continue;
                if (!best || found->band > best->band ||
                    (found->band == best->band && SeenColumn(found) >= SeenColumn(best))) {
                    best = found;
                    bestType = link.type;
                }
            }
        }
        int row = 0, column = 0;
        bool straighten = false;
        if (best) {
            // The highest row of a predecessor in c's group with free cells up to e's column.
            int smallest = -1;
            // With a predecessor in column 2 and the best one in column 5, columns 3 and 4 of its
            // row have to be free for c's band and lane. The smallest row that passes wins, and
            // row 0 is used when none does.
            for (const int index : links) {
                const CTaskPosition* h = Find(LinkAt(m_records, index).predecessor);
                if (!h || h->group != c->group || h->row < 0)
                    continue;
                if ((smallest < 0 || h->row < smallest) &&
                    m_cells.IsRowSpanFree(h->row, h->column + 1, SeenColumn(best) - 1, c->band, c->group))
                    smallest = h->row;
            }
            const int r0 = std::max(smallest, 0);
            if (c->band == best->band) {
                const int ec = SeenColumn(best);
                const int r1 = r0 + 1;
                // True when c starts no later than the best predecessor finishes, so the two
                // overlap or touch. A missing date gives false and leads to the plain place to the
                // right.
                const bool startsInside = c->start.IsValid() && best->finish.IsValid() && c->start.m_dt <= best->finish.m_dt;
                switch (bestType) {
                case 0: // finish-to-finish
                    row = startsInside ? r1 : r0;
                    column = ec + 1;
                    // Say the predecessor is in column 3 and finishes on day 10. A task from day 8
                    // to 9 goes one row below r0 in column 3 if that cell is free; one from day 8
                    // to 12 goes to that row in column 4; one starting on day 11 goes to r0 in
                    // column 4.
                    if (startsInside && c->finish.IsValid() && c->finish.m_dt <= best->finish.m_dt && !Taken(r1, ec, c))
                        column = ec;
                    break;
                case 3: // start-to-start
                    if (startsInside) {
                        row = r1;
                        // Starting together, the two stand in the same column, one row apart; if
                        // that cell is taken, c moves one column to the right.
                        column = Taken(r1, ec, c) ? ec + 1 : ec;
                    } else {
                        row = r0;
                        column = ec + 1;
                    }
                    break;
                default:
                    row = r0;
                    column = ec + 1;
                    straighten = true;
                    break;
                }
            } else {
                // Columns are counted within a band, so a predecessor's column in another band
                // says nothing here and c begins at the band's first column.
                row = r0;
                column = 0;
            }
        } else {
            PlaceByDate(c, reference, row, column);
        }
        // A best predecessor without a cell yet (a record of a cycle) stands in column -1.
        column = std::max(column, 0);
        row = std::max(row, 0);
        // Only the row changes, so the column chosen from links or dates holds.
        while (Taken(row, column, c))
            ++row;
        c->row = row;
        c->column = column;
        EnterRecord(c);
        // Centring the critical path moves rows itself at the end of the pass, so arrangement 2
        // does no straightening on the way.
        if (straighten && m_style.m_arrangement != 2)
            StraightenChain(c);
    }

    // Takes a reference record and compares dates: after its finish c goes to its right, during it
    // c goes below, and in the remaining cases a search leads down and to the left. The cell found
    // may still be taken; PlaceOne then moves on down.
    void PlaceByDate(CTaskPosition* c, CTaskPosition* reference, int& row, int& column)
    {
        if (m_replay) {
            // A null entry means that no better reference exists, and the previous record in the
            // order stays.
            if (CTaskPosition* above = (*m_rowReferences)[static_cast<std::size_t>(m_current)])
                reference = above;
        } else if (c->rowIndex >= 0) {
            // The reference becomes the placed record with the nearest smaller rowIndex: with 2, 5
            // and 9 placed and c at 7, it is 5. When none is smaller, the record placed just
            // before is used.
            const auto below = m_rowIndexOrder.lower_bound(c->rowIndex);
            if (below != m_rowIndexOrder.begin())
                reference = std::prev(below)->second;
        }
        const bool sameGroup = reference->group == c->group;
        const bool sameBand = reference->band == c->band;
        row = sameGroup ? std::max(reference->row, 0) : 0;
        column = sameBand ? std::max(reference->column, 0) : 0;
        if (c->start.IsValid()) {
            // With the reference at row 2, column 3, c gets row 2, column 4. If the reference
            // already has a placed successor, c goes to row 3 instead and leaves that row to the
            // linked boxes.
            if (reference->finish.IsValid() && reference->finish.m_dt <= c->start.m_dt) {
                if (sameBand)
                    ++column;
                if (sameGroup && HasPlacedSuccessor(reference))
                    ++row;
                return;
            }
            if (reference->start.IsValid() && c->start.m_dt > reference->start.m_dt) {
                if (sameGroup)
                    ++row;
                return;
            }
        }
        if (sameGroup)
            ++row;
        const int startColumn = column;
        // Walks left from the reference's column, one row below it. It stops where the nearest box
        // above starts earlier than c, or the nearest box to the left finishes before c starts;
        // otherwise it ends at column 0. Without a start date neither test can hold, so the walk
        // runs on to column 0.
        while (column != 0) {
            if (Taken(row, column, c)) {
                ++row;
                column = startColumn;
                continue;
            }
            const CTaskPosition* above = m_cells.NearestAbove(row, column, c->band, c->group);
            const CTaskPosition* left = m_cells.NearestAtOrAbove(row, column - 1, c->band, c->group);
            if ((above && Before(above->start, c->start)) || (left && Before(left->finish, c->start)))
                break;
            // A blocked way to the left sends the search one row down and back to the column it
            // began in.
            if (Taken(row, column - 1, c)) {
                ++row;
                column = startColumn;
            } else {
                --column;
            }
        }
        const int taskRow = m_records.FindRowOfTaskKey(c->uid);
        // A task without links closes the gap above it: with the nearest box of the column in row
        // 4 and a found row of 7, it goes to row 5.
        if (!IsDummyTaskKey(m_records.GetRealTaskKey(c->uid)) && !m_records.RowHasLinks(taskRow))
            if (const CTaskPosition* above = m_cells.NearestAbove(row, column, c->band, c->group))
                row = above->row + 1;
    }

    bool HasPlacedSuccessor(const CTaskPosition* record) const
    {
        std::vector<TaskKey> successors;
        successors.clear();
        m_records.GetSuccessorKeys(record->uid, successors);
        for (const TaskKey key : successors) {
            const CTaskPosition* found = Find(key);
            int row = -1, column = -1;
            // A successor counts only when it has been placed and also resolves to a cell in the
            // style as it stands.
            if (found && SeenPlaced(found) && GetRecordCell(*found, m_style, row, column, m_document, m_lookup))
                return true;
        }
        return false;
    }

    bool HasCell(const CTaskPosition* record) const
    {
        int row = -1, column = -1;
        return record->row >= 0 && GetRecordCell(*record, m_style, row, column, m_document, m_lookup);
    }

    static bool Contains(const std::vector<TaskKey>& keys, TaskKey key)
    {
        return std::find(keys.begin(), keys.end(), key) != keys.end();
    }

    // Walks back from a newly placed record and pulls one predecessor per step into its row, or as
    // near to it as the free cells allow, then goes on from the one it moved. It ends when no
    // predecessor can be moved; the visited set ends it on a cycle of links.
    void StraightenChain(CTaskPosition* placed)
    {
        std::unordered_set<const CTaskPosition*> visited;
        CTaskPosition* r = placed;
        while (r && visited.insert(r).second) {
            if (!HasCell(r))
                return;
            std::vector<TaskKey> predecessors;
            predecessors.clear();
            m_records.GetPredecessorKeys(r->uid, predecessors);
            if (predecessors.empty())
                return;
            std::vector<std::pair<int, TaskKey>> order;
            std::vector<int> successorLinks;
            for (const TaskKey key : predecessors) {
                successorLinks.clear();
                m_records.GetLinksFromTask(key, successorLinks);
                order.emplace_back(static_cast<int>(successorLinks.size()), key);
            }
            // Predecessors with fewer outgoing links come first, since moving them disturbs fewer
            // other links. The stable sort keeps the given order on a tie: link counts 3, 1, 1
            // give the second, the third, then the first.
            std::stable_sort(order.begin(), order.end(),
                             [](const auto& a, const auto& b) { return a.first < b.first; });
            const int rIndex = IndexOf(r);
            CTaskPosition* next = nullptr;
            for (const auto& entry : order) {
                CTaskPosition* p = Find(entry.second);
                if (!p || p == r || p->group != r->group || !HasCell(p) || p->row == r->row)
                    continue;
                const int pIndex = IndexOf(p);
                // The upper bound also protects a replay, where records after the current place
                // still hold old cells and must not be moved.
                if (pIndex < m_scanStart || pIndex >= rIndex)
                    continue;
                std::vector<TaskKey> pSuccessors, pPredecessors;
                pSuccessors.clear();
                m_records.GetSuccessorKeys(p->uid, pSuccessors);
                // A record with one of its own successors right beside it stays, because moving it
                // would bend a link that is already straight.
                if (const CTaskPosition* right = m_cells.At(p->row, p->column + 1, p->band, p->group);
                    right && Contains(pSuccessors, right->uid))
                    continue;
                // When p would have to move up, it stays if the nearest box to its left is its own
                // predecessor, for the same reason.
                if (r->row < p->row) {
                    pPredecessors.clear();
                    m_records.GetPredecessorKeys(p->uid, pPredecessors);
                    const CTaskPosition* left = m_cells.NearestLeft(p->row, p->column, p->band, p->group);
                    if (left && Contains(pPredecessors, left->uid))
                        continue;
                }
                int target = -1;
                // If the nearest box to the left in r's row is already a predecessor of r, p would
                // come to stand between the two, so that row is not taken.
                const CTaskPosition* leftOfTarget = m_cells.NearestLeft(r->row, p->column, p->band, p->group);
                if (m_cells.IsFree(r->row, p->column, p->band, p->group) &&
                    !(leftOfTarget && Contains(predecessors, leftOfTarget->uid)))
                    target = r->row;
                else if (p->row > r->row) {
                    // The rows between are tried from r's side: with r in row 2 and p in row 6
                    // these are 3, 4 and 5. In the other direction, with r in row 6 and p in row
                    // 2, they are 5, 4 and 3. If none is free, p keeps its row and the next
                    // predecessor is tried.
                    for (int candidate = r->row + 1; candidate < p->row && target < 0; ++candidate)
                        if (m_cells.IsFree(candidate, p->column, p->band, p->group))
                            target = candidate;
                } else {
                    for (int candidate = r->row - 1; candidate > p->row && target < 0; --candidate)
                        if (m_cells.IsFree(candidate, p->column, p->band, p->group))
                            target = candidate;
                }
                if (target < 0)
                    continue;
                MoveToRow(target, p);
                next = p;
                break;
            }
            r = next;
        }
    }

    static int IndexOf(const CTaskPosition* record) { return record->passIndex; }

    // The record leaves the map before its row changes and enters it again afterwards, so the
    // map's entry always matches the cell the record holds.
    void MoveToRow(int row, CTaskPosition* record)
    {
        const int oldRow = record->row;
        m_cells.Leave(record);
        record->row = row;
        m_cells.Enter(record);
        if (m_style.m_locked || m_cells.CountInGroupRow(record->group, oldRow) != 0)
            return;
        // The row it left is empty: the group's rows below it move up one.
        RecordOrder below;
        // The moved record can be among these. If p goes from row 2 to r's row 5 and row 2 becomes
        // empty, both move up to row 4 and stay in line.
        for (CTaskPosition* other : m_groupRecords[record->group])
            if (other->row > oldRow)
                below.push_back(other);
        // All of them leave before the first one enters again; otherwise a record could move into
        // a cell whose holder has not left yet.
        for (CTaskPosition* other : below)
            m_cells.Leave(other);
        for (CTaskPosition* other : below) {
            --other->row;
            m_cells.Enter(other);
        }
    }

    // ---- Centring the critical path ------------------------------------------------------------

    CTaskPosition* CriticalPredecessor(const CTaskPosition* p, const CColumnShifts& shifts) const
    {
        std::vector<TaskKey> predecessors;
        predecessors.clear();
        m_records.GetPredecessorKeys(p->uid, predecessors);
        std::vector<CTaskPosition*> critical;
        int greatest = -1;
        for (const TaskKey key : predecessors) {
            CTaskPosition* found = Find(key);
            if (!found || !found->critical)
                continue;
            if (found->column > greatest) {
                greatest = found->column;
                critical.clear();
            }
            if (found->column == greatest)
                critical.push_back(found);
        }
        // A critical task without a critical predecessor in the layout (critical by its own
        // constraint, or its driving predecessor is not shown) is where the path begins.
        if (critical.empty())
            return nullptr;
        if (critical.size() == 1)
            return critical.front();
        const auto rowOf = [&](const CTaskPosition* record) { return record->row + shifts.At(record->column); };
        int lowest = rowOf(critical.front()), highest = lowest;
        for (const CTaskPosition* record : critical) {
            lowest = std::min(lowest, rowOf(record));
            highest = std::max(highest, rowOf(record));
        }
        CTaskPosition* chosen = nullptr;
        int chosenDistance = 0;
        for (CTaskPosition* record : critical) {
            // Rows 2, 3 and 6 have their middle at 2 + 5 / 2 = 4, so the distances are 2, 1 and 2
            // and row 3 is chosen. On a tie the later one wins.
            const int distance = std::abs(rowOf(record) - lowest - (highest - lowest + 1) / 2);
            if (!chosen || distance <= chosenDistance) {
                chosen = record;
                chosenDistance = distance;
            }
        }
        return chosen;
    }

    // Starts at the first critical record without outgoing links and walks back along critical
    // predecessors, bringing each into the row of the path. Shifts go by column number alone,
    // across bands and lanes, so boxes in one column keep their distance from each other.
    void CenterCriticalRow()
    {
        CTaskPosition* p = nullptr;
        std::vector<int> successors;
        for (CTaskPosition* record : m_positions) {
            if (!record->critical)
                continue;
            successors.clear();
            m_records.GetLinksFromTask(record->uid, successors);
            if (successors.empty()) {
                p = record;
                break;
            }
        }
        if (!p)
            return;
        // Rows move by whole column ranges: each record keeps its row at the start (its base)
        // and the shifts of its column are added at the end.
        int columns = 0;
        for (const CTaskPosition* record : m_positions)
            columns = std::max(columns, record->column + 1);
        CColumnShifts shifts(columns);
        const auto rowOf = [&](const CTaskPosition* record) { return record->row + shifts.At(record->column); };
        std::unordered_set<const CTaskPosition*> visited;
        // The shifts added below are always positive, so rows only move down and none can become
        // negative.
        while (p && visited.insert(p).second) {
            CTaskPosition* q = CriticalPredecessor(p, shifts);
            if (!q)
                break;
            const int d = rowOf(p) - rowOf(q);
            if (d > 0) {
                // The predecessor stands higher: with p in row 5 and q in row 2, column 3, columns
                // 0 to 3 move down by 3 and q arrives in row 5.
                shifts.Add(0, q->column, d);
            } else if (d < 0) {
                int start = p->column;
                const int target = rowOf(p) - d;
                // The map holds rows without the shifts, so the shift of p's column is taken off
                // before the cell is tested.
                const int base = target - shifts.At(p->column);
                // The predecessor stands lower: with p in row 2, q in row 5 and no shifts yet, p
                // moves alone to row 5 if that cell is free, and just the columns to its right
                // move down by 3. If it is taken, p's own column moves with them. Either way the
                // part of the path already in line on the right keeps up with p.
                if (m_cells.IsFree(base, p->column, p->band, p->group)) {
                    m_cells.Leave(p);
                    p->row = base;
                    m_cells.Enter(p);
                    start = p->column + 1;
                }
                shifts.Add(start, shifts.Last(), -d);
            }
            p = q;
        }
        // The cell map is not updated here and still holds the rows without shifts. This has to
        // remain the last step that moves records in a pass.
        for (CTaskPosition* record : m_positions)
            if (record->row >= 0 && record->column >= 0)
                record->row += shifts.At(record->column);
    }

    const CChartDocument& m_document;
    const CProjectRecords& m_records;
    CNetworkViewStyle& m_style;
    RecordOrder& m_positions;
    CDuplicateKeys m_duplicates;
    const CLayoutLookup m_lookup; // groups and bands by id: a box's cell is asked for often
    // The pass's own entries come from one arena, freed at once with the pass (one entry freed
    // at a time, the pass's tables took longer to go than the cells took to place).
    std::pmr::monotonic_buffer_resource m_arena;
    // This and the other containers on the arena have to be declared after it, so that they are
    // built later and destroyed earlier than the memory they use.
    CNetworkCellMap m_cells;
    CKeyedRecords m_ownKeys;              // the records of the order by key, in a whole pass
    // Points to m_ownKeys in a whole pass and to the caller's table in a replay.
    const CKeyedRecords* m_keys = nullptr; // the records looked up by key
    bool m_replay = false;                // one lane placed again (ReplayLane)
    int m_current = 0;                    // in a replay: the place of the record being placed
    const std::vector<CTaskPosition*>* m_rowReferences = nullptr; // in a replay: by place
    std::pmr::map<int, CTaskPosition*> m_rowIndexOrder; // placed records by working-set row
    std::pmr::unordered_map<int, RecordOrder> m_groupRecords;
    // The first place in the order that straightening may move; it stays 0 in a replay.
    int m_scanStart = 0;
};

} // namespace

// Holds the placer behind a pointer, so that its class can stay local to this source.
struct CLaneReplay::SState
{
    SState(const SNetworkLayoutContext& context, CNetworkViewStyle& style, RecordOrder& order)
        : placer(context, style, order)
    {
    }
    CGridPlacer placer;
};

// The document, style, order, keys and row references are all held by reference and have to live
// as long as the replay does.
CLaneReplay::CLaneReplay(const SNetworkLayoutContext& context, CNetworkViewStyle& style, RecordOrder& order,
                         const CKeyedRecords& keys, const std::vector<CTaskPosition*>& rowReferences)
    : m_state(std::make_unique<SState>(context, style, order))
{
    m_state->placer.StartReplay(keys, rowReferences);
}

// Defined here because destroying the state needs its complete type.
CLaneReplay::~CLaneReplay() = default;

// Records of a lane have to be given in the order of their pass indices, since each one reads the
// cells of those before it.
void CLaneReplay::Place(CTaskPosition* record) { m_state->placer.ReplayRecord(record); }

void PlaceInGrid(const SNetworkLayoutContext& context, CNetworkViewStyle& style, RecordOrder& positions, int keptCount)
{
    // A Kanban board has no kept cells: keptCount is ignored and the whole order is dealt out
    // again.
    if (style.m_kanban)
        return PlaceKanbanCards(style, positions);
    CGridPlacer(context, style, positions).Run(keptCount);
}

// Deals the cards out in the order of the positions, each lane and band filling its own rows from
// cell 0, 0. Without a set of lanes all are placed; with one, cards of other lanes keep their
// cells but still take part in the card counts.
void PlaceKanbanCards(CNetworkViewStyle& style, RecordOrder& positions, const std::unordered_set<int>* lanes)
{
    CTimebandStyle& bandStyle = style.m_bandStyle;
    bandStyle.ClearCardCounts();
    const int bandCount = static_cast<int>(style.m_bands.size());
    std::vector<int> columns(static_cast<std::size_t>(bandCount));
    // At least one column per band, so the step to the next row below works with a usable width.
    for (int b = 0; b < bandCount; ++b)
        columns[static_cast<std::size_t>(b)] = std::max(1, bandStyle.GetBandColumns(*style.m_bands[static_cast<std::size_t>(b)]));
    const int ownColumns = std::max(1, bandStyle.m_count);
    const bool range = bandStyle.m_range;

    std::vector<int> groupOrder;
    std::unordered_map<int, RecordOrder> byGroup;
    for (CTaskPosition* card : positions) {
        if (lanes && lanes->count(card->group) == 0)
            continue;
        auto& cards = byGroup[card->group];
        // An empty list means this is the lane's first card, so each lane is noted once, in order
        // of appearance.
        if (cards.empty())
            groupOrder.push_back(card->group);
        cards.push_back(card);
    }
    bool logged = false;
    for (const int group : groupOrder) {
        // The cursors begin again for each lane. Cards whose band is not on the board share one
        // extra cursor per lane.
        std::vector<int> nextRow(static_cast<std::size_t>(bandCount), 0), nextColumn(static_cast<std::size_t>(bandCount), 0);
        int ownRow = 0, ownColumn = 0;
        for (CTaskPosition* card : byGroup[group]) {
            // Card bands are counted from 1, the band list from 0.
            const int b = card->band - 1;
            int* row = &ownRow;
            int* column = &ownColumn;
            int width = ownColumns;
            if (b >= 0 && b < bandCount) {
                row = &nextRow[static_cast<std::size_t>(b)];
                column = &nextColumn[static_cast<std::size_t>(b)];
                width = columns[static_cast<std::size_t>(b)];
            } else {
                // Once per pass; such a card still gets a cell.
                if (!logged)
                    logged = !TV_CHECK_IN(kSource, false);
            }
            card->row = *row;
            card->column = *column;
            // In a band of 3 columns the fourth card goes to row 1, column 0. With a range the row
            // does not advance, so that card goes back to row 0, column 0 and shares the cell with
            // the first.
            if (++*column >= width) {
                *column = 0;
                if (!range)
                    ++*row;
            }
        }
    }

    const int field = bandStyle.m_field;
    const FieldTypeCode type = FieldValueType(field);
    std::unordered_map<std::string, int> textIndex;
    // Going backwards lets the first of several equal titles win: for Open, Done, OPEN the entry
    // "open" is set to 2 and then overwritten with 0.
    if (type == FT_TEXT)
        for (int i = bandStyle.TextBands().GetCount(); i-- > 0;)
            textIndex[Utf8LowerCase(bandStyle.TextBands().values[static_cast<std::size_t>(i)])] = i;
    std::unordered_map<int, const CBand*> bandById;
    for (const auto& band : style.m_bands)
        bandById.emplace(band->id, band.get());
    // An index outside the list is ignored, and a full counter stays at 65535 instead of wrapping
    // to 0.
    const auto count = [](std::vector<std::uint16_t>& counts, int index) {
        if (index >= 0 && index < static_cast<int>(counts.size()) && counts[static_cast<std::size_t>(index)] < 0xFFFF)
            ++counts[static_cast<std::size_t>(index)];
    };
    // The counts were cleared for the whole board above, so they are taken over all cards here,
    // even when only some lanes were placed.
    for (const CTaskPosition* card : positions) {
        if (type == FT_PERCENT) {
            count(bandStyle.ProgressCardCounts(), card->band - 1);
        } else if (type == FT_TEXT) {
            // A text band is matched by its title without regard to case, because the band's id is
            // not an index into the text values. A card with an unknown band or title is not
            // counted.
            const auto band = bandById.find(card->band);
            if (band == bandById.end())
                continue;
            const auto entry = textIndex.find(Utf8LowerCase(band->second->title));
            if (entry != textIndex.end())
                count(bandStyle.TextCardCounts(), entry->second);
        }
    }
}
