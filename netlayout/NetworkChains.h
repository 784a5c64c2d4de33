#pragma once

#include "viewstyles/NetworkLayoutRecords.h"

#include <vector>

class CGroupSpec;

// The order of the records of one layout pass: partition into kept, linked and unlinked
// records, the date order, the centring of critical successors and the chains that follow the
// dependencies from left to right. Lists hold records owned elsewhere (the pass's pool).
using RecordOrder = std::vector<CTaskPosition*>;

// A date-ordered list built by inserts: each record goes before the first entry whose date is
// valid and later than its own (equal dates keep their arrival order), a record without a
// valid date at the end; with critical first a critical record also stops before the first
// non-critical entry and a non-critical one passes every critical entry. Each insert takes
// logarithmic time.
class CDateOrderedList
{
public:
    CDateOrderedList(bool criticalFirst, bool byStart);
    ~CDateOrderedList();
    CDateOrderedList(const CDateOrderedList&) = delete;
    CDateOrderedList& operator=(const CDateOrderedList&) = delete;
    void Insert(CTaskPosition* record);
    RecordOrder Take();

private:
    struct SState;
    std::unique_ptr<SState> m_state;
};

// The keys a predecessor key stands for: its duplicate rows' keys while the working set has
// rows, else the key alone.
class CDuplicateKeys
{
public:
    CDuplicateKeys(const CChartDocument& document, const CGroupSpec& spec);
    void Expand(TaskKey key, std::vector<TaskKey>& keys) const;

private:
    const CGroupSpec* m_spec;
};

// What a partition does with the records (the kept ones take their stored cells).
struct SPartition
{
    RecordOrder kept;
    RecordOrder linked;
    RecordOrder unlinked;
    RecordOrder dropped;   // to be deleted by the caller
};

// Sorts the records into kept, linked and unlinked or drops them; the stored positions are
// used up. With filters, records of trace-hidden, hidden or filtered-out tasks and of groups
// not shown are excluded.
void PartitionLayoutRecords(CNetworkViewStyle& style, const SNetworkLayoutContext& context, const RecordOrder& records,
                            SPartition& partition, bool withFilters);

// Critical successors of each placed predecessor between its non-critical ones.
void CenterCriticalPath(RecordOrder& linked, const CChartDocument& document);

// Appends the records to the order: Kanban cards by the card order (with the chain anchor),
// network records as chains of their dependencies, unlinked ones by their rows; records that
// wait for each other (a cycle) after them, with the assertion line. Both lists are emptied.
void BuildChains(CNetworkViewStyle& style, RecordOrder& positions, RecordOrder& linked, RecordOrder& unlinked,
                 const CChartDocument& document);
