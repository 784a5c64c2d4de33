#pragma once

class CProjectNetworkView;

// Format Timescale on a network chart: the dialog loaded from the band settings; OK stores it
// into a "Format Timescale" undo action, which unlocks a locked chart whose band layout
// changed and saves its cells. False when cancelled (nothing changes).
bool FormatTimescale(CProjectNetworkView& view);
