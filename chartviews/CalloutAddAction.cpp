/*
 * Adds a linked callout to a view style and takes it out again on undo. Do appends the callout,
 * remembers its index, then sizes and places it before the views are told. Undo relies on that
 * index, so later additions to the list must be undone first.
 */
#include "chartviews/CalloutAddAction.h"

#include "document/ProjectDocument.h"
#include "document/ProjectUpdateHint.h"
#include "platform/UiServices.h"
#include "styles/Annotation.h"
#include "styles/AnnotationDefaultStyle.h"
#include "styles/BaseViewStyle.h"

#include <memory>

CAnnotation* CCalloutAddAction::AppendLinkedCallout(CProjectDocument& document)
{
    Activate(document);
    if (!m_style) {
        document.Services().Ui().SetStatusText("Ready");
        return nullptr;
    }
    auto& callouts = m_style->GetCallouts();
    callouts.push_back(std::make_unique<CAnnotation>(m_style, m_fixed != 0));
    // Kept for Undo and for the broadcast; appending to a list of four gives index 4.
    m_index = static_cast<int>(callouts.size()) - 1;
    CAnnotation& callout = *callouts.back();
    for (const TaskKey key : m_keys)
        callout.AddLink(key);
    // Zero or several links force the fixed state. The constructor has already received the
    // earlier value, so the callout's own flag is set again below.
    if (m_keys.size() != 1)
        m_fixed = 1;
    callout.m_fixed = m_fixed != 0;
    callout.m_foreground = m_foreground != 0;
    callout.m_offsetX = m_offsetX;
    callout.m_offsetY = m_offsetY;
    callout.m_offsetOriginX = m_originX;
    callout.m_offsetOriginY = m_originY;
    return &callout;
}

void CCalloutAddAction::Do(CProjectDocument* document)
{
    CAnnotation* added = AppendLinkedCallout(*document);
    if (!added)
        return;
    CAnnotation& callout = *added;
    const CAnnotationDefaultStyle& defaults = DefaultCalloutStyle();
    const int width = defaults.m_width < 1 ? 250 : defaults.m_width;
    const int height = defaults.m_height < 1 ? 150 : defaults.m_height;
    int x = m_x;
    int y = m_y;
    // The point is the middle of the callout here, otherwise its top left corner. With x 400,
    // width 250 and no offset, left is 275 and right 525.
    if (m_centre) {
        x -= width / 2;
        y -= height / 2;
    }
    callout.m_rect.left = m_offsetX + x;
    callout.m_rect.top = m_offsetY + y;
    callout.m_rect.right = callout.m_rect.left + width;
    callout.m_rect.bottom = callout.m_rect.top + height;
    Broadcast(*document, HINT_REBUILD_VIEW, kAdded, 0);
}

void CCalloutAddAction::Undo(CProjectDocument* document)
{
    Activate(*document);
    int item = 0;
    if (m_index >= 0) {
        if (!IsValidIndex()) {
            document->Services().Ui().SetStatusText("Ready");
            return;
        }
        auto& callouts = m_style->GetCallouts();
        const auto at = callouts.begin() + m_index;
        // The item is read before the erase, which destroys the callout; an empty entry reports 0
        // and is still erased.
        if (*at)
            item = static_cast<int>((*at)->m_item);
        callouts.erase(at);
    }
    Broadcast(*document, HINT_REBUILD_VIEW, kRemoved, item);
}
