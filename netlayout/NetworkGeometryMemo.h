#pragma once

#include "netlayout/ItemBoxTable.h"

#include "vandrel/ChartProtocol.h"

#include <vector>

struct CTaskPosition;

// What the last geometry pass of a network chart read of the chart and sent to it, kept so that
// the pass after an edit asks and sends only what the edit can have changed: the boxes' sizes
// as measured, the places sent, and the boxes the lines were routed on. It stands for the chart
// only until something else measures or moves the boxes; so a pass follows it only when the
// caller arms it for that one pass, naming the boxes measured since (ComputeChartGeometry), and
// only over the same records and items, units and spacing.
struct SNetworkGeometryMemo
{
    // The box (part -6) and its bounds with border and shadow (part -9) as the chart gave them.
    struct SBoxRects
    {
        ChartRect box, bounds;
        bool found = false;
    };

    bool valid = false;
    bool armed = false;
    std::vector<ChartItemHandle> measured; // while armed: the boxes measured since the last pass

    int units = 0, hSpace = 0, vSpace = 0;
    // By index of the style's records: the record, its item and its rectangles.
    std::vector<const CTaskPosition*> records;
    std::vector<ChartItemHandle> items;
    std::vector<SBoxRects> rects;
    std::vector<ChartItemPlaceRecord> places; // as sent, in the pass's order
    CItemBoxTable boxes;                      // every record's box after the places

    // The next pass may follow this one; the boxes of the items were measured since.
    void Arm(std::vector<ChartItemHandle> measuredSince)
    {
        armed = valid;
        measured = std::move(measuredSince);
    }
    void Clear() { *this = SNetworkGeometryMemo(); }
};
