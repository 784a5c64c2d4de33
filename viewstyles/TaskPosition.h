#pragma once

#include "values/TaskKey.h"
#include "values/ValueTypes.h"

#include <string>

// The layout record of one box of a network chart or Kanban board. Row and column lie inside
// the box's group and band; the geometry adds the group's first row and the band's first column.
struct CTaskPosition
{
    int rowIndex = -1;                       // row in the working task set when filled
    TaskKey uid = 0;                         // the row's task key (a duplicate row's dummy key)
    DateValue start = DateValue::Empty();    // Start of the task
    DateValue finish = DateValue::Empty();   // Finish of the task
    DateValue bandValue = DateValue::Empty(); // the band field's value when it is a date
    int band = -1;                           // id of the box's band, -1 none
    int group = -1;                          // id of the box's swim-lane group, -1 none
    int row = -1;                            // row inside the group, -1 not placed
    int column = -1;                         // column inside the band, -1 not placed
    bool milestone = false;
    bool critical = false;
    bool stacked = false;                    // scratch flag of the Kanban geometry
    int passIndex = -1;                      // scratch: the record's place in a pass's own tables
    int percent = -1;                        // progress percent for a percent band field, else -1
    std::string bandText;                    // the band field's display text for a text band field
};
