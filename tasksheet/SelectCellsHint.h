#pragma once

#include <cstdint>
#include <vector>

class CProjectDocument;

// The task sheet selects the cells (PackSheetCell) again: HINT_SELECT_CELLS with them; nothing
// is sent for none.
void BroadcastCellSelection(CProjectDocument& document, const std::vector<std::uint64_t>& cells);
