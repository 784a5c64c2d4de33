#pragma once

#include "netlayout/NetworkChains.h"

#include <memory>
#include <unordered_set>
#include <vector>

class CKeyedRecords;

// The last step of every layout pass: each record of the order after the kept ones gets its
// row (inside its group) and column (inside its band). Network boxes go beside their best
// predecessor or by their dates next to the box placed before them, chains are straightened
// and with the arrangement CenteredCritical the critical path is brought into line; Kanban
// cards fill the columns of their band row by row.

// keptCount: the records at the head of the order that carry stored cells (0 none). A kept
// record whose cell another kept record already holds moves to the end and is placed anew.
void PlaceInGrid(const SNetworkLayoutContext& context, CNetworkViewStyle& style, RecordOrder& positions,
                 int keptCount);

// Every card of the order, kept ones too, row by row through the columns of its band, the
// groups in the order their first cards come; the band style's card counts are recounted. A
// card whose band is not in the list (one log line per pass) is placed on columns of its own.
// With `lanes`, only the cards of those groups are placed; the others keep their cells (the
// counts still take every card).
void PlaceKanbanCards(CNetworkViewStyle& style, RecordOrder& positions,
                      const std::unordered_set<int>* lanes = nullptr);

// Lanes placed again after an edit, each as the whole pass (without kept records, centring or
// a locked chart) would place it. The order holds every record of the pass with its place as
// its pass index; the records not placed again stand where the pass left them. `rowReferences`
// holds, by place, the record of the greatest working-set row below the record's own among
// the records before it (null: none), which the placement by dates starts from.
class CLaneReplay
{
public:
    CLaneReplay(const SNetworkLayoutContext& context, CNetworkViewStyle& style, RecordOrder& order,
                const CKeyedRecords& keys, const std::vector<CTaskPosition*>& rowReferences);
    ~CLaneReplay();
    CLaneReplay(const CLaneReplay&) = delete;
    CLaneReplay& operator=(const CLaneReplay&) = delete;
    // Places the record again. Each lane placed again has its records placed in the order's
    // sequence, from its first (their cells taken away first), each after every record before
    // it that is placed again; a record counts its lane's records placed so far and every other
    // record before it in the order as placed, with the column it holds.
    void Place(CTaskPosition* record);

private:
    struct SState;
    std::unique_ptr<SState> m_state;
};
