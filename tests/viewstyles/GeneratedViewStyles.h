#pragma once

#include <random>

class CNetworkViewStyle;
class CTaskSheetViewStyle;
class CWBSViewStyle;

// View styles with random members within their ranges, callouts and per-task override entries,
// for the round trips of the style elements, the "views" element and view files.

void RandomizeNetworkStyle(CNetworkViewStyle& style, std::mt19937& random);
void RandomizeTaskSheetStyle(CTaskSheetViewStyle& style, std::mt19937& random);
void RandomizeWbsStyle(CWBSViewStyle& style, std::mt19937& random);
// A task-sheet style of a view manager's list made anew: the defaults of a plain sheet first,
// so that no default of its former kind stays behind when the kind is drawn.
void RandomizeSheet(CTaskSheetViewStyle& style, std::mt19937& random);
