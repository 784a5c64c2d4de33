#pragma once

#include "document/CustomBoxSettingsAction.h"
#include "fielddefs/GroupSpec.h"
#include "viewstyles/NetworkViewStyle.h"

#include <memory>

// "Format Outline Structure" of a network chart or Kanban board: the grouping (the chart's own,
// or the document's) before and after, with the box formats of the rows the change takes away
// kept as snapshots. The new grouping shows its swim lanes and unlocks the box positions; Undo
// hides the lanes again when they were hidden and, on a chart whose positions were locked,
// locks them again at the cells they had. Every Do (the first one too) and every Undo assigns
// one grouping and rebuilds the view.
class CFormatNetworkDiagramGroupsAction : public CCustomBoxSettingsAction
{
public:
    using Style = CNetworkViewStyle;

    // The lanes' "show" before from the style and, when its positions are locked, every cell.
    CFormatNetworkDiagramGroupsAction(CNetworkViewStyle* style, CGroupSpec before, CGroupSpec after,
                                      std::vector<TaskKey> tasks = {}, std::vector<TaskKey> select = {});
    // The Group By result for the style (MakeGroupingAction).
    static std::unique_ptr<CFormatNetworkDiagramGroupsAction> ForGrouping(CNetworkViewStyle* style,
                                                                          CProjectDocument& document, CGroupSpec after);

    const CGroupSpec& Before() const { return m_before; }
    const CGroupSpec& After() const { return m_after; }

    void Do(CProjectDocument* document) override { Apply(*document, true); }
    void Undo(CProjectDocument* document) override { Apply(*document, false); }
    const char* GetName() override { return "Format Outline Structure"; }

private:
    CNetworkViewStyle* Begin(CProjectDocument& document);
    // One grouping, the lanes' "show" and the lock of its side (after or before), then the
    // view rebuilt.
    void Apply(CProjectDocument& document, bool after);

    CGroupSpec m_before;
    CGroupSpec m_after;
    int m_showBefore;
    int m_showAfter = 1;
    int m_lockedAfter = 0;
    std::vector<TaskKey> m_keys; // the saved cells: key, row and column, parallel
    std::vector<int> m_rows;
    std::vector<int> m_columns;
};
