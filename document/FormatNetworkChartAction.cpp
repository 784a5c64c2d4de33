#include "document/FormatNetworkChartAction.h"

#include "document/NetworkStyleActivation.h"
#include "document/ProjectDocument.h"
#include "document/ProjectUpdateHint.h"
#include "platform/core/UiServices.h"
#include "views/NetworkViewStyle.h"

namespace {

CFormatNetworkChartAction::SValues ValuesOf(const CNetworkViewStyle& style)
{
    CFormatNetworkChartAction::SValues values;
    values.orient = style.m_orient;
    values.outlineSymbolPos = style.m_outlineSymbolPos;
    values.vspacing = style.m_vspacing;
    values.hspacing = style.m_hspacing;
    values.arrangement = style.m_arrangement;
    values.bkcolor = style.m_bkcolor;
    values.itemStyles[0] = style.m_itemStyles[0];
    values.itemStyles[1] = style.m_itemStyles[1];
    return values;
}

} // namespace

CFormatNetworkChartAction::CFormatNetworkChartAction(CNetworkViewStyle* style)
    : m_keepPositions(style->m_locked ? 1 : 0), m_before(ValuesOf(*style)), m_after(m_before), m_style(style)
{
}

CFormatNetworkChartAction::~CFormatNetworkChartAction()
{
    m_style->DeleteOverrideSnapshot(BeforeKey());
    m_style->DeleteOverrideSnapshot(AfterKey());
}

void CFormatNetworkChartAction::Activate(CProjectDocument* document)
{
    if (!ActivateStyleView(document, m_style))
        document->BroadcastUpdate(HINT_COMMIT_EDIT);
}

void CFormatNetworkChartAction::Apply(const SValues& values, bool clearOrder)
{
    m_style->m_itemStyles[0] = values.itemStyles[0];
    m_style->m_itemStyles[1] = values.itemStyles[1];
    m_style->m_orient = values.orient;
    m_style->m_vspacing = values.vspacing;
    m_style->m_hspacing = values.hspacing;
    // A board arranged another way lays its cards out afresh.
    if (m_style->m_kanban && (clearOrder || values.arrangement != m_style->m_arrangement))
        m_style->m_cardSequence.clear();
    m_style->m_arrangement = values.arrangement;
    m_style->m_bkcolor = values.bkcolor;
    m_style->m_outlineSymbolPos = values.outlineSymbolPos;
}

void CFormatNetworkChartAction::Do(CProjectDocument* document)
{
    if (m_skipFirst) {
        m_skipFirst = 0;
        return;
    }
    Activate(document);
    m_style->m_locked = m_keepPositions != 0;
    // The order this action took away stays away on every redo, whatever the arrangement.
    Apply(m_after, !m_manualOrderBefore.empty());
    m_style->RestoreOverridesFromSnapshot(AfterKey());
    document->BroadcastUpdate(HINT_REBUILD_VIEW);
    tvplatform::UiServices().SetStatusText("Ready");
}

void CFormatNetworkChartAction::Undo(CProjectDocument* document)
{
    Activate(document);
    Apply(m_before, false);
    if (m_style->m_kanban && !m_manualOrderBefore.empty())
        m_style->m_cardSequence = m_manualOrderBefore;
    m_style->RestoreOverridesFromSnapshot(BeforeKey());
    document->BroadcastUpdate(HINT_REBUILD_VIEW);
    tvplatform::UiServices().SetStatusText("Ready");
}
