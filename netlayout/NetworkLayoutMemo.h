#pragma once

#include "netlayout/NetworkChains.h"
#include "netlayout/NetworkKeyedRecords.h"

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

// What the last whole layout pass of a network chart decided and read, kept so that the pass
// after an edit of a few tasks can place again only the lanes the edit reached
// (NetworkEditLayout.h). It holds the style's records by pointer: it stands only while the
// style's list holds exactly the records, places and cells it noted, which the edit's pass
// checks before it trusts anything else here.
struct SNetworkLayoutMemo
{
    // One record of the order as the pass left it.
    struct SPlaced
    {
        CTaskPosition* record = nullptr;
        TaskKey uid = 0;
        int rowIndex = -1, row = -1, column = -1, group = -1, band = -1;
    };
    // One lane group as the pass found it (the state a rebuild of the groups gives back).
    struct SGroupState
    {
        int id = 0, level = 0;
        bool hdr = true, cont = true, closed = false, hide = false, focus = false;
        std::string name;
        bool operator==(const SGroupState&) const = default;
    };

    bool valid = false;
    // Settings the pass ran under.
    int arrangement = 0;
    bool groupsShown = false;
    bool milestoneGroup = false;
    int bandField = 0;
    std::uint64_t linkStamp = 0;
    std::vector<TaskKey> rowKeys;     // the key of every row of the working set
    std::vector<SGroupState> groups;  // the style's groups, in list order
    // The order: the style's records in list order (each record's place is its pass index).
    RecordOrder order;
    std::vector<SPlaced> placed;      // by place
    CKeyedRecords keys;               // the order's records by key
    RecordOrder byRow;                // the order's records by working-set row
    // The records with links in the date order the chains started from; by place, a record's
    // index there (-1 for records without links).
    RecordOrder linked;
    std::vector<int> linkedIndex;
    // By place: the record of the greatest row below the record's own among those before it.
    std::vector<CTaskPosition*> rowReferences;
    // The places whose row reference is the record at a place: referrers[referrerStart[p] ...
    // referrerStart[p + 1]).
    std::vector<int> referrerStart, referrers;
    // Lanes: the records of one group each, by place: lane of each place, and each lane's
    // places in ascending order (laneStart as referrerStart).
    std::vector<int> laneOfPlace, laneStart, lanePlaces;
    std::unordered_map<int, int> laneOfGroup; // lane index by group id

    void Clear() { *this = SNetworkLayoutMemo(); }
};
