#pragma once

#include "document/OverrideSnapshotAction.h"
#include "platform/Window.h"
#include "values/TaskKey.h"
#include "viewstyles/NetworkViewStyle.h"

#include <cstdint>
#include <vector>

class CZEZadoCtrl;

// "Reset All" of the network chart or Kanban board: every box back to the style's formats and,
// on a chart whose positions are locked, the lock taken off so that the layout places the boxes
// afresh. The boxes' own formats are kept as override snapshots (before under the action, after
// under the action plus one) and, for a locked chart, every cell, which Undo puts back with the
// lock. A style that is gone leaves everything as it is.
//
// The creator's steps: build the action over the chart, reset every box's border, then add the
// action.
class CFormatNetworkResetAllAction : public COverrideSnapshotAction
{
public:
    using Style = CNetworkViewStyle;

    // The shown boxes' formats written from the chart into the override text and moved under
    // the action (the style is left without overrides); every cell saved when the chart is
    // locked.
    CFormatNetworkResetAllAction(CNetworkViewStyle* style, CProjectDocument& document, const CZEZadoCtrl& chart);

    void Do(CProjectDocument* document) override;
    void Undo(CProjectDocument* document) override;
    const char* GetName() override { return "Reset All"; }

private:
    tvplatform::WindowHandle m_chart; // the chart the boxes' formats are read from; may be gone
    int m_keepPositionsBefore;
    int m_first = 1;
    std::vector<TaskKey> m_keys; // the saved cells: key, row and column, parallel
    std::vector<int> m_rows;
    std::vector<int> m_columns;
};
