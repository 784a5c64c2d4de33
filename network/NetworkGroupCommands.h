#pragma once

class CNetworkViewStyle;
class CProjectDocument;
class CProjectNetworkView;

// The swim-lane commands of a network chart that exist so far: Grouped (lanes on or off, one
// "Format Groups" undo action) and Expand All (every lane open and shown again).

// Grouping shown or hidden through a "Format Groups" action; a locked chart whose lanes change
// saves its cells for Undo.
void ToggleGroups(CNetworkViewStyle& style, CProjectDocument& document);
// Empties the trace-hidden keys and, while lanes are shown, opens and shows every lane with its
// header (the first lane of an outline grouping only with the project summary). True when
// something may have changed; the caller lays out.
bool ExpandAll(CNetworkViewStyle& style);

// Grouped: the lanes on or off; a current lane item gives way to the first box.
void ToggleGroups(CProjectNetworkView& view);
// Expand All: every lane open and shown again, the trace off, the boxes placed again.
void ExpandAllLanes(CProjectNetworkView& view);
