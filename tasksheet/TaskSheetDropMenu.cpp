/*
 * Builds the drop menu's entry table once, on first use, and hands out that same table.
 */
#include "tasksheet/TaskSheetDropMenu.h"

const std::vector<SChartMenuEntry>& SheetDropMenuEntries()
{
    static const std::vector<SChartMenuEntry> entries = {
        {kDropMoveBefore, "Move Before", {}},
        {kDropCopyBefore, "Copy Before", {}},
        {},
        {kDropCancel, "Cancel", {}},
    };
    return entries;
}
