#pragma once

#include "values/ValueTypes.h"

#include <string>

// One band of a network chart or Kanban board: a range of columns shared by every group.
struct CBand
{
    int id = 0;                            // 1-based in list order for field bands; step offset + 1 for date bands
    DateValue start = DateValue::Empty();  // date range of a date band
    DateValue finish = DateValue::Empty();
    int columnCount = 0;                   // columns the band's boxes use
    int firstColumn = 0;                   // the band's first column in the whole chart
    std::string title;                     // text bands: the band value, empty for blank values
};
