#pragma once

#include "records/FontSet.h"

// How a page layout asks for a legend's title: its font, where the legend stands in the
// rectangle it is given (horizontal 0 left, 1 centre, 2 right; vertical 0 top, 1 centre,
// 2 bottom), the gap between title and legend (the larger of two distances, twips) and
// whether the title stands below the legend (else above).
struct SLegendSettings
{
    CFontStyle titleFont;
    int horzAlign = 0;
    int vertAlign = 0;
    int distance1 = 0;
    int distance2 = 0;
    bool titleBelow = false;
};
