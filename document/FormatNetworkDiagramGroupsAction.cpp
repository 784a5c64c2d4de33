/*
 * Applies one side of a grouping change to a network chart or board. Do and Undo share Apply,
 * which begins the change through the base class, assigns the grouping, sets lane visibility and
 * the position lock, and ends with that side's box-format snapshot.
 */
#include "document/FormatNetworkDiagramGroupsAction.h"

#include "document/EffectiveGrouping.h"
#include "document/GroupingActionMaker.h"
#include "document/ProjectDocument.h"
#include "netlayout/NetworkLayout.h"
#include "viewstyles/NetworkPositions.h"

CFormatNetworkDiagramGroupsAction::CFormatNetworkDiagramGroupsAction(CNetworkViewStyle* style, CGroupSpec before,
                                                                     CGroupSpec after, std::vector<TaskKey> tasks,
                                                                     std::vector<TaskKey> select)
    : CCustomBoxSettingsAction(style, std::move(tasks), std::move(select), "Format Groups"),
      m_before(std::move(before)), m_after(std::move(after)), m_showBefore(style->m_groupStyle.m_show ? 1 : 0)
{
    // Cells are saved only from a locked style; an empty key list later makes Undo leave the lock
    // alone.
    if (style->m_locked)
        SavePositions(*style, m_keys, m_rows, m_columns);
}

std::unique_ptr<CFormatNetworkDiagramGroupsAction>
CFormatNetworkDiagramGroupsAction::ForGrouping(CNetworkViewStyle* style, CProjectDocument& document, CGroupSpec after)
{
    return MakeGroupingAction<CFormatNetworkDiagramGroupsAction>(style, document, std::move(after));
}

CNetworkViewStyle* CFormatNetworkDiagramGroupsAction::Begin(CProjectDocument& document)
{
    // A style of another class gives null here, which Apply treats like a missing style.
    return dynamic_cast<CNetworkViewStyle*>(CCustomBoxSettingsAction::Begin(document));
}

void CFormatNetworkDiagramGroupsAction::Apply(CProjectDocument& document, bool after)
{
    CNetworkViewStyle* style = Begin(document);
    if (!style)
        return;
    // True in both directions, so undoing to a grouping without a manual sequence clears the
    // working set's flag too.
    AssignEffectiveGrouping(*style, document, after ? m_after : m_before, true);
    style->m_groupStyle.m_show = (after ? m_showAfter : m_showBefore) != 0;
    if (after) {
        style->m_locked = m_lockedAfter != 0;
    } else if (!m_keys.empty()) {
        // Locked again: the boxes take their cells back, and the next layout pass keeps them.
        style->m_locked = true;
        RestorePositions(m_keys, *style, m_rows, m_columns);
        StorePositions(*style, m_keys, m_rows, m_columns);
    }
    ApplySnapshot(document, *style, after ? AfterKey() : BeforeKey());
}
