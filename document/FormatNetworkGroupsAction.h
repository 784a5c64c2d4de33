#pragma once

#include "document/Action.h"
#include "document/ViewStyleRef.h"
#include "values/TaskKey.h"
#include "viewstyles/GroupStyle.h"
#include "viewstyles/NetworkLayoutRecords.h"

#include <vector>

class CNetworkViewStyle;

// "Format Groups": the swim-lane settings of a network chart or Kanban board before and after
// a change, with the lanes as they stood. A change of the grouping (shown, kind or fields) of
// a locked chart unlocks it for the new lanes and saves every cell, which Undo puts back. A
// style that is gone leaves everything as it is.
class CFormatNetworkGroupsAction : public CAction
{
public:
    // The style's group settings and lanes as before; the caller changes After().
    explicit CFormatNetworkGroupsAction(CNetworkViewStyle* style);
    CGroupStyle& After() { return m_after; }
    // For a locked style (the one the action was made for): when the grouping changed, the
    // action unlocks and saves the cells.
    void CapturePositionsIfChanged(const CNetworkViewStyle& style);
    bool GroupingUnchanged() const;

    void Do(CProjectDocument* document) override;
    void Undo(CProjectDocument* document) override;
    const char* GetName() override { return "Format Groups"; }

private:
    CGroupStyle m_before;
    CGroupStyle m_after;
    GroupList m_groupsBefore;
    GroupList m_groupsAfter;
    int m_keepPositionsAfter;
    bool m_positionsSaved = false;
    std::vector<TaskKey> m_keys;
    std::vector<int> m_rows, m_columns;
    CViewStyleRef m_style;
};
