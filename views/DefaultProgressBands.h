#pragma once

#include "views/BandTables.h"

#include <string>
#include <string_view>

namespace tvplatform {
class SettingsStore;
}

// The program-wide default progress bands of Kanban boards: filled from the settings at
// start-up (or with the built-in bands), stored back at exit, replaced by the Progress Bands
// dialog; a new Kanban board copies them (CTimebandStyle::LoadDefaultProgressBands).

// The settings section below the program's settings key: one text "Band0", "Band1", ... per band.
inline constexpr const char* kProgressBandsSection = "Kanban Progress Bands";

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

// Loading: the table is emptied, each text value of the section that is not empty is read by
// ParseDefaultBand, and the built-in bands fill a table that is still empty. profileKeyPath is
// the program's settings key ("Software\\...\\Torvanel").
void LoadDefaultProgressBandSettings(const tvplatform::SettingsStore& store, std::string_view profileKeyPath);
// Saving: the section is made again and holds one "Band%d" per band whose text is not empty.
// The caller saves the store. False when the store refused a change.
bool SaveDefaultProgressBandSettings(tvplatform::SettingsStore& store, std::string_view profileKeyPath);
