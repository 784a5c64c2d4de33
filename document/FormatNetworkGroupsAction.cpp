/*
 * Switches a network chart's swim-lane settings and lane list between two stored sides. The caller
 * edits the after settings and then calls CapturePositionsIfChanged, while the style still has its
 * old cells; that call decides whether the chart stays locked and whether Undo has cells to
 * return. Do and Undo write their side and ask for a rebuild.
 */
#include "document/FormatNetworkGroupsAction.h"

#include "document/NetworkStyleActivation.h"
#include "document/ProjectDocument.h"
#include "document/ProjectUpdateHint.h"
#include "netlayout/NetworkLayout.h"
#include "viewstyles/NetworkGroupList.h"
#include "viewstyles/NetworkPositions.h"
#include "viewstyles/NetworkViewStyle.h"

CFormatNetworkGroupsAction::CFormatNetworkGroupsAction(CNetworkViewStyle* style)
    : m_keepPositionsAfter(style->m_locked ? 1 : 0), m_style(style)
{
    m_before = style->m_groupStyle;
    m_after = style->m_groupStyle;
    CopyGroups(style->m_groups, m_groupsBefore);
    CopyGroups(style->m_groups, m_groupsAfter);
}

bool CFormatNetworkGroupsAction::GroupingUnchanged() const
{
    if (m_before.m_show != m_after.m_show || m_before.m_groupby != m_after.m_groupby)
        return false;
    // Field lists count only when the grouping kind is 1. Kind 1 with other fields is a change,
    // while kind 2 with other fields is not.
    return m_after.m_groupby != 1 || m_before.m_fields == m_after.m_fields;
}

void CFormatNetworkGroupsAction::CapturePositionsIfChanged(const CNetworkViewStyle& style)
{
    // An unlocked style saves no cells, so Undo then leaves the lock as it is.
    if (!style.m_locked)
        return;
    if (GroupingUnchanged()) {
        m_keepPositionsAfter = 1;
        return;
    }
    m_keepPositionsAfter = 0;
    SavePositions(style, m_keys, m_rows, m_columns);
    m_positionsSaved = true;
}

void CFormatNetworkGroupsAction::Do(CProjectDocument* document)
{
    CNetworkViewStyle* style = m_style.Find<CNetworkViewStyle>(document);
    if (!style)
        return;
    const bool switched = ActivateStyleView(document, style);
    if (!switched)
        document->BroadcastUpdate(HINT_COMMIT_EDIT);
    style->m_groupStyle = m_after;
    style->m_locked = m_keepPositionsAfter != 0;
    CopyGroups(m_groupsAfter, style->m_groups);
    document->BroadcastUpdate(HINT_REBUILD_VIEW);
}

void CFormatNetworkGroupsAction::Undo(CProjectDocument* document)
{
    CNetworkViewStyle* style = m_style.Find<CNetworkViewStyle>(document);
    if (!style)
        return;
    const bool switched = ActivateStyleView(document, style);
    if (!switched)
        document->BroadcastUpdate(HINT_COMMIT_EDIT);
    style->m_groupStyle = m_before;
    CopyGroups(m_groupsBefore, style->m_groups);
    if (m_positionsSaved) {
        style->m_locked = true;
        const CGroupStyle& groups = style->m_groupStyle;
        // The old settings and lane list must be back in the style by now, since both are passed
        // in here; the saved cells follow once the lanes are assigned.
        AssignGroups(style->m_positions, *document, *style, style->m_groups, groups.m_groupby == 1,
                     groups.m_milestones);
        RestorePositions(m_keys, *style, m_rows, m_columns);
        StorePositions(*style, m_keys, m_rows, m_columns);
    }
    document->BroadcastUpdate(HINT_REBUILD_VIEW);
}
