#pragma once

#include "chartviews/ChartMenus.h"

#include <vector>

// The task sheet's drop menu (578), shown for a drag entered with the right button: move or copy
// the dragged rows or columns before the drop place, or cancel the drop.
enum : int {
    kMenuSheetDrop = 578,
    kDropMoveBefore = 32956,
    kDropCopyBefore = 32957,
    kDropCancel = 32958,
};

const std::vector<SChartMenuEntry>& SheetDropMenuEntries();
