#pragma once

class CProjectNetworkView;

// Format Kanban's band step: copies of the board's band tables go to the Progress Bands dialog
// for a percent band field or to the Text Bands dialog for a text one (nothing for other
// fields); OK stores the table (text bands also their field and format) into a "Format
// Timescale" action, which is added and done. False when nothing was shown or it was cancelled.
bool FormatKanbanBands(CProjectNetworkView& view);
