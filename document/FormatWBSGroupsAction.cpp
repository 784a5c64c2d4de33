/*
 * Switches a WBS style between two groupings together with the box formats stored for each. Do and
 * Undo share Apply and differ only in the grouping and snapshot key they pass.
 */
#include "document/FormatWBSGroupsAction.h"

#include "document/EffectiveGrouping.h"
#include "document/GroupingActionMaker.h"
#include "document/ProjectDocument.h"

CFormatWBSGroupsAction::CFormatWBSGroupsAction(CWBSViewStyle* style, CGroupSpec before, CGroupSpec after,
                                               std::vector<TaskKey> tasks, std::vector<TaskKey> select)
    : CCustomBoxSettingsAction(style, std::move(tasks), std::move(select), "Format Groups"),
      m_before(std::move(before)), m_after(std::move(after))
{
}

std::unique_ptr<CFormatWBSGroupsAction>
CFormatWBSGroupsAction::ForGrouping(CWBSViewStyle* style, CProjectDocument& document, CGroupSpec after)
{
    return MakeGroupingAction<CFormatWBSGroupsAction>(style, document, std::move(after));
}

void CFormatWBSGroupsAction::Apply(CProjectDocument& document, const CGroupSpec& grouping, std::uintptr_t key)
{
    CBaseViewStyle* found = Begin(document);
    // The cast gives null for a null pointer as well, so one test covers a missing style and a
    // style of another type.
    auto* style = dynamic_cast<CWBSViewStyle*>(found);
    if (!style)
        return;
    AssignEffectiveGrouping(*style, document, grouping, true);
    ApplySnapshot(document, *style, key);
}
