#pragma once

#include "document/Action.h"
#include "document/ViewStyleRef.h"
#include "values/TaskKey.h"
#include "viewstyles/TimebandStyle.h"

#include <vector>

class CNetworkViewStyle;

// "Format Timescale": the band settings of a network chart or Kanban board before and after a
// change. A change of the band layout ("show", field, units or count) of a locked chart unlocks
// it for the new layout and saves every cell, which Undo puts back. A style that is gone leaves
// everything as it is.
class CFormatNetworkTimebandsAction : public CAction
{
public:
    // The style's band settings as before; the caller changes After() before the action is done.
    explicit CFormatNetworkTimebandsAction(CNetworkViewStyle* style);
    CTimebandStyle& After() { return m_after; }
    // For a locked style (the one the action was made for): when the band layout changed, the
    // action unlocks and saves the cells.
    void CapturePositionsIfChanged(const CNetworkViewStyle& style);
    bool LayoutUnchanged() const;

    void Do(CProjectDocument* document) override;
    void Undo(CProjectDocument* document) override;
    const char* GetName() override { return "Format Timescale"; }

private:
    int Code() const { return LayoutUnchanged() ? 21 : 16; }

    CTimebandStyle m_before;
    CTimebandStyle m_after;
    int m_keepPositionsAfter;
    bool m_positionsSaved = false;
    std::vector<TaskKey> m_keys;
    std::vector<int> m_rows, m_columns;
    CViewStyleRef m_style;
};
