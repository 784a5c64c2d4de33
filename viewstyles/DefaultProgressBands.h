#pragma once

#include "viewstyles/BandTables.h"

#include <string>

// The program-wide default progress bands of Kanban boards: filled from the settings section
// "Kanban Progress Bands" at start-up and stored back at exit by the shell's settings (through
// CDefaultProgressBandTable), replaced by the Progress Bands dialog; a new Kanban board copies
// them (CTimebandStyle::LoadDefaultProgressBands).

// The table, held for the life of the program.
SProgressBands& DefaultProgressBands();

// Built-in bands: "Not Started" 0/0, "In Progress" 1/50, "Completed" 100/100, WIP limit 10,
// 3 columns each.
void AppendBuiltInProgressBands(SProgressBands& bands);
// Appends the built-in bands when the table is empty.
void InitDefaultProgressBands();

// Appends the band of a stored text "title,start,default[,wip,columns]" (the title may hold
// commas): with five or more parts the last two are the columns and the WIP limit, then the
// last two of the rest are the default and the start, and what remains is the title. A text
// of fewer than three parts, or whose numbers fail ReadBandNumbers, appends nothing (log line).
bool ParseDefaultBand(const std::string& text);
// "%s,%d,%d,%d,%d": title, start, default, WIP limit, columns; empty for an index outside the table.
std::string FormatDefaultProgressBand(int index);
