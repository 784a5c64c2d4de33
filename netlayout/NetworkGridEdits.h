#pragma once

class CNetworkViewStyle;

// Rows and columns inserted into and deleted from a network chart's grid: the layout records
// move and the row heights or column widths get room (or lose it). The undo actions of the
// row and column commands call them from Do and Undo.

// The row in the whole chart: a row of a lane plus the lane's first row while grouping is
// shown and the group exists, else the row itself.
int GlobalRow(const CNetworkViewStyle& style, int groupId, int row);
// The column in the whole chart: plus the band's first column while bands are shown and the
// band exists.
int GlobalColumn(const CNetworkViewStyle& style, int bandId, int column);

// Records of the group (and of the band unless it is -1) at or after the row move down by
// count; the row heights get count empty rows there.
void InsertNetworkRows(int row, int bandId, CNetworkViewStyle& style, int groupId, int count);
// Records of the band (and of the group unless it is -1) at or after the column move right.
void InsertNetworkColumns(int groupId, CNetworkViewStyle& style, int bandId, int column, int count);
// Records of the group (and band) below the row move up by count; the row heights lose count
// rows there, as far as they exist.
void DeleteNetworkRows(int row, int groupId, int bandId, CNetworkViewStyle& style, int count);
void DeleteNetworkColumns(int groupId, CNetworkViewStyle& style, int bandId, int column, int count);
