#include "document/FormatNetworkTimebandsAction.h"

#include "document/NetworkStyleActivation.h"
#include "document/ProjectDocument.h"
#include "document/ProjectUpdateHint.h"
#include "views/NetworkLayout.h"
#include "views/NetworkPositions.h"
#include "views/NetworkViewStyle.h"

CFormatNetworkTimebandsAction::CFormatNetworkTimebandsAction(CNetworkViewStyle* style)
    : m_keepPositionsAfter(style->m_locked ? 1 : 0), m_style(style)
{
    m_before = style->m_bandStyle;
    m_after = style->m_bandStyle;
}

void CFormatNetworkTimebandsAction::TakeAfterFromStyle()
{
    m_after = m_style->m_bandStyle;
}

bool CFormatNetworkTimebandsAction::LayoutUnchanged() const
{
    return m_before.m_show == m_after.m_show && m_before.m_field == m_after.m_field &&
           m_before.m_units == m_after.m_units && m_before.m_count == m_after.m_count;
}

void CFormatNetworkTimebandsAction::CapturePositionsIfChanged()
{
    if (!m_style->m_locked)
        return;
    if (LayoutUnchanged()) {
        m_keepPositionsAfter = 1;
        return;
    }
    m_keepPositionsAfter = 0;
    SavePositions(*m_style, m_keys, m_rows, m_columns);
    m_positionsSaved = true;
}

bool CFormatNetworkTimebandsAction::Activate(CProjectDocument* document)
{
    return ActivateStyleView(document, m_style);
}

void CFormatNetworkTimebandsAction::Do(CProjectDocument* document)
{
    const bool switched = Activate(document);
    if (!switched)
        document->BroadcastUpdate(HINT_COMMIT_EDIT);
    m_style->m_bandStyle = m_after;
    m_style->m_locked = m_keepPositionsAfter != 0;
    document->BroadcastUpdate(switched ? HINT_REBUILD_VIEW : Code());
}

void CFormatNetworkTimebandsAction::Undo(CProjectDocument* document)
{
    const bool switched = Activate(document);
    if (!switched)
        document->BroadcastUpdate(HINT_COMMIT_EDIT);
    m_style->m_bandStyle = m_before;
    if (m_positionsSaved) {
        m_style->m_locked = true;
        if (!switched && m_before.m_show != m_after.m_show)
            document->BroadcastUpdate(Code());
        RestorePositions(m_keys, *m_style, m_rows, m_columns);
        StorePositions(*m_style, m_keys, m_rows, m_columns);
    }
    document->BroadcastUpdate(switched ? HINT_REBUILD_VIEW : Code());
}
