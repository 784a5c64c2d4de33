#pragma once

#include "netlayout/NetworkChains.h"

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
void PlaceKanbanCards(CNetworkViewStyle& style, RecordOrder& positions);
