#pragma once

#include <string>

class CProjectRecords;

// Outlines for imported task lists: from a key column and a parent-key column, or, for a flat
// list, from its WBS codes.

// Places every task under the task whose key column holds its parent-key text (tasks with an
// empty parent text at level 1; tasks whose parent is never found at level 1 at the end), in
// the order a repeated pass over the list would place them; IDs become the positions.
void BuildOutlineFromParentColumn(CProjectRecords& records, int keyColumn, int parentColumn);
// True and the records' current task line set to the first task whose field text equals the
// text exactly.
bool FindTaskByFieldText(CProjectRecords& records, int field, const std::string& text);
// For a list whose tasks all lie at level 1 or 0 with a WBS column: summary tasks for the WBS
// code prefixes that lead to a task (down to level 11), each task under the one of its code.
void BuildOutlineFromWbsCodes(CProjectRecords& records);
// True and the current task line moved to the child of the current task whose Name equals the
// text exactly.
bool FindChildByName(CProjectRecords& records, const std::string& text);
