#pragma once

#include "document/ProjectDocument.h"
#include "fielddefs/GroupSpec.h"
#include "records/ProjectRecords.h"

#include <memory>
#include <utility>
#include <vector>

// The grouping action of a Group By result for a WBS or network style (Action is
// CFormatWBSGroupsAction or CFormatNetworkDiagramGroupsAction): before is the style's
// effective grouping. A grouping that groups the same way takes the remembered group rows and
// saves nothing; a changed one saves the box formats of the old grouping's group rows under the
// action's before key, to be put back by Undo.
template <class Action>
std::unique_ptr<Action> MakeGroupingAction(typename Action::Style* style, CProjectDocument& document, CGroupSpec after)
{
    const CGroupSpec& before = style->GetEffectiveGroupSpec(&document);
    const bool same = before.CopyGroupRowsIfSameGrouping(after, document.GetRecords());
    std::vector<TaskKey> groupRows;
    if (!same)
        before.GetDummyRowKeys(groupRows);
    auto action = std::make_unique<Action>(style, before, std::move(after), std::move(groupRows));
    if (!same)
        action->CaptureOverrides(document, false);
    return action;
}
