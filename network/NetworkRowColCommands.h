#pragma once

#include "vandrel/ChartProtocol.h"

class CNetworkViewStyle;
class CProjectNetworkView;

// Insert Row, Insert Column, Delete Row and Delete Column of a network chart, each an undo
// action. They act at the remembered grid point (the last right click) or, for the inserts
// only, at the current box; a Kanban board has none of them.

// The cell a command acts on: group, band, row inside the group and column inside the band.
struct SCommandCell
{
    int row = -1;
    int column = -1;
    int groupId = -1;
    int bandId = -1;
};
// The cell under a client point; a point below (right of) the box in that cell means the next
// row (column). False outside the lanes' and bands' used rows and columns.
bool CommandCell(const CNetworkViewStyle& style, const CProjectNetworkView& view, ChartPoint point,
                 SCommandCell& cell);
bool CanEditRowColumn(const CProjectNetworkView& view, bool rows, bool remove);
void InsertRowOrColumn(CProjectNetworkView& view, bool rows);
void DeleteRowOrColumn(CProjectNetworkView& view, bool rows);

