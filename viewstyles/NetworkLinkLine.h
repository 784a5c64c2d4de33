#pragma once

#include "values/TaskKey.h"

#include "vandrel/ChartProtocol.h"

#include <string>

// One channel stretch of a routed dependency line: the track, the row or column index of the
// channel, the channel (1 above a row, 2 below a row, 3 left of a column, 4 right of a column,
// 0 unused) and the extent along it (column or row indexes).
struct SLinkSegment
{
    int track = 0;
    int index = 0;
    int channel = 0;
    int from = 0;
    int to = 0;
};

// One dependency line of a network chart between two boxes (or a box and an off-page connector).
struct CLinkLine
{
    TaskKey predecessor = 0;
    TaskKey successor = 0;
    ChartItemHandle predecessorItem = 0; // 0 on the hidden side of a connector
    ChartItemHandle successorItem = 0;
    std::string label;
    int labelWidth = 0;
    std::string connector;
    int connectorWidth = 0;
    int slot = -1;
    int type = 1;        // 0 finish-to-finish, 1 finish-to-start, 2 start-to-finish, 3 start-to-start
    int kind = 0;        // route kind
    bool critical = false;
    bool hiddenCritical = false;
    int predecessorRow = -1, predecessorColumn = -1;
    int successorRow = -1, successorColumn = -1;
    SLinkSegment segments[3];
};
