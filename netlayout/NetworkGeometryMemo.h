#pragma once

#include "netlayout/ChannelTracks.h"
#include "netlayout/ItemBoxTable.h"

#include "vandrel/ChartProtocol.h"

#include <vector>

// What the last geometry pass of a network chart read of the chart and sent to it, kept so that
// the pass after an edit asks and sends only what the edit can have changed: the boxes' sizes
// as measured, the places sent, and the boxes the lines were routed on. It stands for the chart
// only until something else measures or moves the boxes; so a pass follows it only when the
// caller arms it for that one pass, naming the boxes measured since (ComputeChartGeometry), and
// only under the same units and spacing. Everything is kept by item, so that records placed in
// another order, or boxes made since (which are asked), change nothing of it.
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
    // By index of the style's records as the pass found them: each item and its rectangles; the
    // places as sent, in the pass's order. The next pass reads them by index while its records
    // hold the same items in the same order, else by item (sorted then).
    std::vector<ChartItemHandle> items;
    std::vector<SBoxRects> rects;
    std::vector<ChartItemPlaceRecord> places;
    CItemBoxTable boxes; // every record's box after the places
    SChannelTrackMemo channels; // the tracks of every channel

    // The next pass may follow this one; the boxes of the items were measured since.
    void Arm(std::vector<ChartItemHandle> measuredSince)
    {
        armed = valid;
        measured = std::move(measuredSince);
    }
    void Clear() { *this = SNetworkGeometryMemo(); }
};
