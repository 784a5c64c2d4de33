/*
 * Do and Undo both go through Place with their own rectangle and origin, under a recalculation
 * hint instead of the view rebuild.
 */
#include "chartviews/CalloutMoveSizeAction.h"

#include "chartviews/CalloutChartItem.h"
#include "document/ProjectUpdateHint.h"
#include "styles/Annotation.h"

void CCalloutMoveSizeAction::Do(CProjectDocument* document)
{
    ChangeCallout(*document, HINT_RECALCULATE, kContentChanged, [this](CAnnotation& callout) {
        Place(callout, m_newRect, m_newOriginX, m_newOriginY);
    });
}

void CCalloutMoveSizeAction::Undo(CProjectDocument* document)
{
    ChangeCallout(*document, HINT_RECALCULATE, kContentChanged, [this](CAnnotation& callout) {
        Place(callout, m_oldRect, m_oldOriginX, m_oldOriginY);
    });
}

const char* CCalloutMoveSizeAction::GetName()
{
    return "Move or Resize Callout";
}

// The origin and rectangle are stored before the offset is recomputed. The chart item is moved
// directly, but only if a chart shows the callout.
void CCalloutMoveSizeAction::Place(CAnnotation& callout, const ChartRect& rect, int originX, int originY)
{
    callout.m_offsetOriginX = originX;
    callout.m_offsetOriginY = originY;
    callout.m_rect = rect;
    if (callout.m_item && callout.m_chart)
        SetCalloutItemRect(callout.m_chart, callout.m_item, rect);
    // Only a relative callout follows its box, so a fixed one needs no new offset.
    if (!callout.m_fixed)
        callout.ComputeOffsetFromLinkedBox();
}
