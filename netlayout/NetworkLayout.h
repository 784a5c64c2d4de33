#pragma once

#include "netlayout/NetworkChains.h"
#include "netlayout/NetworkEditLayout.h"

#include <vector>

// The layout passes of a network chart or Kanban board: every task box gets a group, a band
// and a cell. PositionBoxes is the pass that most changes run; LayoutNetwork first uses up
// the stored positions and the chain anchor; a locked chart keeps the boxes that have cells
// and places only new ones. The background grid of the chart is built by the caller after a
// pass (the geometry).

// Records, groups and their assignment, partition, chains, bands, cells; then the extents of
// groups and bands and, with a chart, the selection.
// With a memo, a whole pass that an edit's pass may follow is noted in it (else it is cleared).
void PositionBoxes(CNetworkViewStyle& style, const SNetworkLayoutContext& context, SNetworkLayoutMemo* memo = nullptr);
void LayoutNetwork(CNetworkViewStyle& style, const SNetworkLayoutContext& context, SNetworkLayoutMemo* memo = nullptr);
// PositionBoxes after a field or link edit of the keys' tasks, following the memo's pass: only the lanes
// the edit reached are placed again (NetworkEditLayout.h). False, with the memo cleared, when
// that cannot be shown to give the whole pass's result: the caller lays the chart out whole.
bool PositionBoxesAfterEdit(CNetworkViewStyle& style, const SNetworkLayoutContext& context, SNetworkLayoutMemo& memo,
                            const std::vector<TaskKey>& keys, bool linksChanged, SEditLayoutChanges& changes);
// PositionBoxes on a Kanban board after tasks were inserted, removed or moved in the outline
// (the keys: every task the edit and its reschedule changed): only the lanes the edit reached
// are placed again (KanbanStructureLayout.h). False when that cannot be shown to give the whole
// pass's result: the caller lays the board out whole.
bool PositionCardsAfterStructureEdit(CNetworkViewStyle& style, const SNetworkLayoutContext& context,
                                     SNetworkLayoutMemo& memo, const std::vector<TaskKey>& keys);
// Tests: with the check on, every pass after an edit is compared with a whole pass over a copy
// of the style; the mismatches (each also an assertion line) and the passes after edits are
// counted from the last switch.
void SetEditLayoutCheck(bool on);
int EditLayoutMismatches();
int EditLayoutPasses();
// The same check of the geometry passes that follow the last one (NetworkGeometry.h): whether
// the check is on, a pass compared (a mismatch also counts among the mismatches above), and the
// passes that followed since the switch.
bool EditLayoutCheckOn();
void CountEditGeometry(bool mismatch);
int EditGeometryPasses();
// The same check of the board's per-task formats written from its watched boxes alone: a text
// compared with a walk over every box (a mismatch also counts among the mismatches above), and
// the texts compared since the switch.
void CountEditFormats(bool mismatch);
int EditFormatPasses();
// The pass of a locked chart: vanished boxes are parked, boxes whose group or band changed
// and new ones are placed, every other box keeps its cell.
void LayoutUnlockedOnly(CNetworkViewStyle& style, const SNetworkLayoutContext& context);

// ---- Cells for undo and commands ----------------------------------------------------------------
// One entry per layout record, in list order; the count.
int SavePositions(const CNetworkViewStyle& style, std::vector<TaskKey>& keys, std::vector<int>& rows,
                  std::vector<int>& columns);
// Each index whose row and column are both 0 or more gives the first record of its key that
// cell; other indices are skipped.
void RestorePositions(const std::vector<TaskKey>& keys, CNetworkViewStyle& style, const std::vector<int>& rows,
                      const std::vector<int>& columns);
// Row, column, group and band of the first record of each key; -1 each without one.
void GetCellsOfKeys(std::vector<int>& groups, const std::vector<TaskKey>& keys, const CNetworkViewStyle& style,
                    std::vector<int>& rows, std::vector<int>& columns, std::vector<int>& bands);
void GetRowsColumnsOfKeys(std::vector<int>& columns, const std::vector<TaskKey>& keys, const CNetworkViewStyle& style,
                          std::vector<int>& rows);

// New records for the keys that have a row (a locked chart gets their parked cells back into
// the stored positions), appended to the list; the count.
int MakeTaskPositionsForKeys(CNetworkViewStyle& style, const std::vector<TaskKey>& keys,
                             const CChartDocument& document, PositionList& list);
// The records of the keys are placed anew after every other record; the others keep their cells.
void ReplaceRecordsOfKeys(CNetworkViewStyle& style, const std::vector<TaskKey>& keys,
                          const SNetworkLayoutContext& context);
// Places the records (taken over) after the style's records, keeping their groups and bands.
void PlaceRecords(PositionList& records, CNetworkViewStyle& style, const SNetworkLayoutContext& context);

// Whether a layout pass over the same outline and links would place every box and route every
// line as the last one did although the tasks of the keys changed: their layout records hold
// what the records give now (dates, critical and milestone flags, band values), no filter or
// working set may take a box away, and no line shows a text that follows a task's fields (WBS
// codes on the lines, connectors to hidden tasks) or takes its colour from its boxes.
bool LayoutReadsAsBefore(const CNetworkViewStyle& style, const CChartDocument& document,
                         const std::vector<TaskKey>& keys);
// The same for a Kanban board: its layout reads the changed tasks' band values and milestone
// flags, and their dates and critical flags when the cards go by dates; no filter or working set
// may take a card away, and no stored cell or chain anchor waits for the next pass. After a
// change of links (the keys name the tasks at both ends) the tasks must also keep whether they
// have a card: a summary shows one while it has links.
bool BoardReadsAsBefore(const CNetworkViewStyle& style, const CChartDocument& document,
                        const std::vector<TaskKey>& keys, bool linksChanged);
// Whether the lines follow only their links and their boxes' cells and critical flags: neither
// texts of tasks' fields (WBS codes on the lines, connectors to hidden tasks) nor colours of their
// boxes, and no filter or working set takes a box away.
bool LinesFollowTheirCells(const CNetworkViewStyle& style, const CChartDocument& document);

// The row stays when its box has a cell, or when it has no record and is a summary row;
// otherwise the row of the first record with a cell, -1 when none.
void SelectFirstPlaced(const CChartDocument& document, const CNetworkViewStyle& style, int& row);
