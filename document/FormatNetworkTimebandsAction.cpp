/*
 * Swaps the band settings of a network style and decides whether locked positions survive the
 * change. CapturePositionsIfChanged compares the two copies of the settings, so it has to run
 * after the caller has finished editing the after copy and before Do. Do and Undo activate the
 * style's view first; if that switched views they send a full rebuild, otherwise the code that
 * fits the change.
 */
#include "document/FormatNetworkTimebandsAction.h"

#include "document/NetworkStyleActivation.h"
#include "document/ProjectDocument.h"
#include "document/ProjectUpdateHint.h"
#include "netlayout/NetworkLayout.h"
#include "viewstyles/NetworkPositions.h"
#include "viewstyles/NetworkViewStyle.h"

CFormatNetworkTimebandsAction::CFormatNetworkTimebandsAction(CNetworkViewStyle* style)
    : m_keepPositionsAfter(style->m_locked ? 1 : 0), m_style(style)
{
    m_before = style->m_bandStyle;
    m_after = style->m_bandStyle;
}

bool CFormatNetworkTimebandsAction::LayoutUnchanged() const
{
    // Raising m_count from 3 to 4 makes this false, and Code() then gives 16 instead of 21.
    return m_before.m_show == m_after.m_show && m_before.m_field == m_after.m_field &&
           m_before.m_units == m_after.m_units && m_before.m_count == m_after.m_count;
}

void CFormatNetworkTimebandsAction::CapturePositionsIfChanged(const CNetworkViewStyle& style)
{
    if (!style.m_locked)
        return;
    if (LayoutUnchanged()) {
        m_keepPositionsAfter = 1;
        return;
    }
    m_keepPositionsAfter = 0;
    SavePositions(style, m_keys, m_rows, m_columns);
    m_positionsSaved = true;
}

void CFormatNetworkTimebandsAction::Do(CProjectDocument* document)
{
    CNetworkViewStyle* style = m_style.Find<CNetworkViewStyle>(document);
    if (!style)
        return;
    // The style made current when it is not (then code 1 follows instead).
    const bool switched = ActivateStyleView(document, style);
    if (!switched)
        document->BroadcastUpdate(HINT_COMMIT_EDIT);
    style->m_bandStyle = m_after;
    style->m_locked = m_keepPositionsAfter != 0;
    document->BroadcastUpdate(switched ? HINT_REBUILD_VIEW : Code());
}

void CFormatNetworkTimebandsAction::Undo(CProjectDocument* document)
{
    CNetworkViewStyle* style = m_style.Find<CNetworkViewStyle>(document);
    if (!style)
        return;
    const bool switched = ActivateStyleView(document, style);
    if (!switched)
        document->BroadcastUpdate(HINT_COMMIT_EDIT);
    style->m_bandStyle = m_before;
    // Cells are saved only from a locked style, so their presence also says that the lock must
    // come back.
    if (m_positionsSaved) {
        style->m_locked = true;
        // This broadcast precedes the restore, so the saved cells are written after the views have
        // been told of the band change.
        if (!switched && m_before.m_show != m_after.m_show)
            document->BroadcastUpdate(Code());
        RestorePositions(m_keys, *style, m_rows, m_columns);
        StorePositions(*style, m_keys, m_rows, m_columns);
    }
    document->BroadcastUpdate(switched ? HINT_REBUILD_VIEW : Code());
}
