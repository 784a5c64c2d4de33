#pragma once

#include "values/TaskKey.h"

class CNetworkViewStyle;

// Where a task inserted from a network chart goes: beside a reference task in the outline
// (an InsertPosition mode, after a predecessor when one is given), and into a cell of the
// chart. Groups, bands, rows and columns are the ids and cells of the chart's layout; the row
// and column inserted first (-1 none) are inserted within that group and band.
struct SNetworkTaskPlace {
    const CNetworkViewStyle* style = nullptr; // the chart; its document's view manager holds it
    TaskKey reference = 0;
    int position = 2;                         // IP_AFTER_SUBTREE
    TaskKey predecessor = 0;
    int group = -1;
    int band = -1;
    int row = -1;
    int column = -1;
    int insertRow = -1;
    int insertColumn = -1;
};
