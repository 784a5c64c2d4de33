/*
 * Adds a picture callout by letting the inherited Add Callout step append and link one, then
 * replacing its border, rectangle and image.
 */
#include "chartviews/CalloutAddImageAction.h"

#include "document/ProjectUpdateHint.h"
#include "platform/MemoryStream.h"
#include "styles/Annotation.h"
#include "values/ColorText.h"

namespace {
constexpr int kNullLine = 5;              // outline pen style "null": no outline
constexpr COLORREF kNoFill = 0xFFFFFFFFu; // background colour -1: no fill
} // namespace

// Subtracting the same half on both sides keeps odd sizes exact: x 10 and width 5 give left 8 and
// right 13, still 5 wide.
ChartRect CCalloutAddImageAction::CentredRect(int x, int y, int width, int height)
{
    ChartRect rect{};
    rect.left = x - width / 2;
    rect.top = y - height / 2;
    rect.right = x + width - width / 2;
    rect.bottom = y + height - height / 2;
    return rect;
}

void CCalloutAddImageAction::Do(CProjectDocument* document)
{
    m_fixed = 1;
    CAnnotation* callout = AppendLinkedCallout(*document);
    if (!callout)
        return;
    // The callout arrives with the default callout style, so its outline and fill are overridden
    // after the append.
    callout->m_border.Reset();
    callout->m_border.m_style = kNullLine;
    callout->m_border.m_bkcolor = kNoFill;
    callout->m_rect = m_rect;
    callout->SetImage(m_picture ? std::make_unique<tvplatform::MemoryStream>(*m_picture) : nullptr);
    Broadcast(*document, HINT_REBUILD_VIEW, kAdded, 0);
}
