/*
 * Moves a callout between the style's list and m_held. Do needs m_held empty and fills it; Undo
 * needs it full and empties it, so the two must alternate.
 */
#include "chartviews/CalloutDeleteAction.h"

#include "document/ProjectDocument.h"
#include "document/ProjectUpdateHint.h"
#include "platform/LogTarget.h"
#include "platform/UiServices.h"
#include "styles/Annotation.h"
#include "styles/BaseViewStyle.h"

namespace {
constexpr const char* kSource = "Action.cpp";
}

CCalloutDeleteAction::CCalloutDeleteAction(CBaseViewStyle* style, int index) : CCalloutAction(style, index) {}

CCalloutDeleteAction::~CCalloutDeleteAction() = default;

void CCalloutDeleteAction::Do(CProjectDocument* document)
{
    Activate(*document);
    TV_CHECK_IN(kSource, !m_held);
    if (m_held || !IsValidIndex()) {
        document->Services().Ui().SetStatusText("Ready");
        return;
    }
    auto& callouts = m_style->GetCallouts();
    const auto at = callouts.begin() + m_index;
    // Ownership leaves the slot first, so erasing the slot does not destroy the callout.
    m_held = std::move(*at);
    callouts.erase(at);
    int item = 0;
    if (m_held) {
        // The item is kept for the broadcast before the callout forgets its item and chart.
        item = static_cast<int>(m_held->m_item);
        m_held->m_item = 0;
        m_held->m_chart = 0;
    }
    Broadcast(*document, HINT_REBUILD_VIEW, kRemoved, item);
}

void CCalloutDeleteAction::Undo(CProjectDocument* document)
{
    Activate(*document);
    TV_CHECK_IN(kSource, m_held != nullptr);
    // An index equal to the size is allowed: deleting the last of 3 leaves 2 entries and m_index
    // 2, which inserts at the end.
    if (!m_held || !m_style || m_index < 0 || m_index > static_cast<int>(m_style->GetCallouts().size())) {
        document->Services().Ui().SetStatusText("Ready");
        return;
    }
    auto& callouts = m_style->GetCallouts();
    callouts.insert(callouts.begin() + m_index, std::move(m_held));
    Broadcast(*document, HINT_REBUILD_VIEW, kAdded, 0);
}
