#pragma once

#include "values/TaskKey.h"

#include <vector>

class CNetworkViewStyle;
class CXMLInputStream;
class CXMLOutputStream;
struct CTaskPosition;

// The cells of network boxes that outlive a layout pass: the stored positions (read from the
// view element or put back by undo, used up by the next pass) and the parked positions (boxes
// that left a locked chart get their cell back when they return).

// The stored positions := the triples whose row and column are both 0 or more, in order. Lists
// of unequal length write the assertion line; the indices all three have are used.
void StorePositions(CNetworkViewStyle& style, const std::vector<TaskKey>& keys, const std::vector<int>& rows,
                    const std::vector<int>& columns);
// Every layout record, and on a Kanban board every key of the card order, takes the new key
// at the index of its first old key; a key without a new one stays. Lists of unequal length
// write the assertion line.
void RenumberPositions(CNetworkViewStyle& style, const std::vector<TaskKey>& oldKeys, const std::vector<TaskKey>& newKeys);
// Remembers the record's cell under its key, replacing an earlier entry of that key.
void ParkPosition(const CTaskPosition& record, CNetworkViewStyle& style);
// A parked key's cell moves to the end of the stored positions.
void UnparkPosition(CNetworkViewStyle& style, TaskKey key);

// Largest row or column a "pos" element may give: rows and columns size the layout's arrays.
inline constexpr int kMaxStoredCell = 999999;
// A locked style's "positions" element: one "pos" ("uid", "r", "c") per stored triple, or,
// with none stored, per layout record that has a cell. Nothing when the style is not locked.
void WritePositions(const CNetworkViewStyle& style, CXMLOutputStream& stream);
// One "pos" element: the triple is stored and the style locked. "uid" must be a whole decimal
// task key, "r" (default 0) and "c" (default the row) 0-999,999; otherwise the element is
// ignored with a log line and changes nothing.
void ReadPosition(CXMLInputStream& input, CNetworkViewStyle& style);
