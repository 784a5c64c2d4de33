#include "document/FormatNetworkGroupsAction.h"

#include "document/NetworkStyleActivation.h"
#include "document/ProjectDocument.h"
#include "document/ProjectUpdateHint.h"
#include "views/NetworkGroupList.h"
#include "views/NetworkLayout.h"
#include "views/NetworkPositions.h"
#include "views/NetworkViewStyle.h"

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
    return m_after.m_groupby != 1 || m_before.m_fields == m_after.m_fields;
}

void CFormatNetworkGroupsAction::CapturePositionsIfChanged()
{
    if (!m_style->m_locked)
        return;
    if (GroupingUnchanged()) {
        m_keepPositionsAfter = 1;
        return;
    }
    m_keepPositionsAfter = 0;
    SavePositions(*m_style, m_keys, m_rows, m_columns);
    m_positionsSaved = true;
}

void CFormatNetworkGroupsAction::Do(CProjectDocument* document)
{
    const bool switched = ActivateStyleView(document, m_style);
    if (!switched)
        document->BroadcastUpdate(HINT_COMMIT_EDIT);
    m_style->m_groupStyle = m_after;
    m_style->m_locked = m_keepPositionsAfter != 0;
    CopyGroups(m_groupsAfter, m_style->m_groups);
    document->BroadcastUpdate(HINT_REBUILD_VIEW);
}

void CFormatNetworkGroupsAction::Undo(CProjectDocument* document)
{
    const bool switched = ActivateStyleView(document, m_style);
    if (!switched)
        document->BroadcastUpdate(HINT_COMMIT_EDIT);
    m_style->m_groupStyle = m_before;
    CopyGroups(m_groupsBefore, m_style->m_groups);
    if (m_positionsSaved) {
        m_style->m_locked = true;
        const CGroupStyle& groups = m_style->m_groupStyle;
        AssignGroups(m_style->m_positions, *document, *m_style, m_style->m_groups, groups.m_groupby == 1,
                     groups.m_milestones);
        RestorePositions(m_keys, *m_style, m_rows, m_columns);
        StorePositions(*m_style, m_keys, m_rows, m_columns);
    }
    document->BroadcastUpdate(HINT_REBUILD_VIEW);
}
