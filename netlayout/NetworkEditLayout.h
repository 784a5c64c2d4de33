#pragma once

#include "netlayout/NetworkLayoutMemo.h"

#include <vector>

// The cell pass after an edit of a few tasks' fields: the partition and the chains run again over
// the kept records when the edit moved a record they read (else the order stands), and only the
// lanes the edit reached are placed again.
//
// A box's placement reads, besides its own lane's cells, only three things of other lanes: the
// columns and finish dates of its predecessors, the column and dates of the box its dates are
// placed from (the box of the nearest row above it placed before it, or without one the box
// placed just before it) and whether that box has a placed successor. Columns never change once
// placed and rows are read only inside a lane, so a lane placed again alone, reading the other
// lanes' records as they stand before each of its boxes in the order, gets what the whole pass
// gives it. The lanes placed again are those of records whose dates changed, of the records
// that read them, and of a stretch of the order that changed; the sweep through them goes in the
// order's sequence, and a lane that reads a record whose column changed joins it there.

// Whether the chart's settings and the plan let the pass after an edit follow the last whole
// pass: network charts without bands, trace, locked boxes, stored cells, filters, working sets
// or collapsed rows, in the date order (0) or critical first (1), their lanes (by outline) all
// open and shown.
bool EditLayoutEligible(const CNetworkViewStyle& style, const CChartDocument& document);

// Notes the whole pass that just ran (the style's records in order; the records with links in
// the date order the chains started from); the memo is cleared when the pass is not eligible.
void RecordLayoutMemo(SNetworkLayoutMemo& memo, const CNetworkViewStyle& style, const CChartDocument& document,
                      const RecordOrder& linked);

// The lanes (by outline) of the keys' summary tasks take their tasks' names, as a rebuild of the
// groups gives them; whether a name changed (the lanes' headers then change their texts).
bool TakeLaneNames(CNetworkViewStyle& style, const CChartDocument& document, const std::vector<TaskKey>& keys);

// The cell pass after an edit that changed fields of the keys' tasks (their dates, names,
// flags; neither rows nor the outline) or, with linksChanged, links between them (the keys
// name the tasks at both ends of every link added or removed): their records take their new
// values, the order is found again where it may have changed, and the lanes the change reaches
// are placed again. False, with the cells to be laid out whole (some records may hold new
// values), when the memo does not stand for the style's records and the plan, a milestone
// changed with a milestone lane shown, or links give a box to a row without one or take one away.
// What the pass after an edit changed for the geometry: whether a record took another cell, and
// whether one took another critical flag (its lines take another style and place in the list).
struct SEditLayoutChanges
{
    bool cellsMoved = false;
    bool criticalChanged = false;
};
bool PlaceAfterFieldEdit(CNetworkViewStyle& style, const SNetworkLayoutContext& context, SNetworkLayoutMemo& memo,
                         const std::vector<TaskKey>& keys, bool linksChanged, SEditLayoutChanges& changes);
