#pragma once

#include "values/TaskKey.h"

#include <vector>

struct SNetworkLayoutContext;
class CNetworkViewStyle;

// The cards of a Kanban board after tasks were inserted, removed or moved in the outline (an
// insert, its undo, an indent or an outdent), following the board's last pass instead of
// laying every card out again: the records of the tasks the edit did not name are kept, each
// taking its new row and lane; the named tasks get new records; the lanes that gained, lost or
// reordered a card are placed again, every other card keeps its cell; the bands are made again
// and the card counts taken afresh. The result is the whole pass's (records in the pass's
// order with every value, the groups), without the extents and the selection, which the
// caller takes as after a whole pass.
//
// Only for a board whose cards go by rows, with its bands shown, no lanes by fields, locks,
// stored cells, manual card order, trace, filter or working set, and whose records stand in
// row order. False, with the style's records taken away, wherever the pass cannot be sure to
// give the whole pass's result (a card without a band, tasks that changed their order): the
// caller then lays the board out whole.
bool PlaceCardsAfterStructureEdit(CNetworkViewStyle& style, const SNetworkLayoutContext& context,
                                  const std::vector<TaskKey>& changedKeys);
