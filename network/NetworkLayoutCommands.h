#pragma once

class CCommandUpdate;
class CNetworkViewStyle;
class CProjectNetworkView;

// The layout commands of a network chart: Auto Layout (unlock and place every box again),
// Locked and Layout Selected, each an undo action of the document. Every one is disabled
// while the chart is not in network layout mode.

// Auto Layout's rule: a locked network chart; a Kanban board with a manual card order.
bool CanAutoLayout(const CNetworkViewStyle& style);
// The update of Auto Layout, Reset Box Positions, Layout Selected and Locked.
void UpdateLayoutCommand(CProjectNetworkView& view, CCommandUpdate& update);

void AutoLayout(CProjectNetworkView& view);
void ToggleLock(CProjectNetworkView& view);
void LayoutSelected(CProjectNetworkView& view);
