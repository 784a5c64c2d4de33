/*
 * Builds and replays a margin change of one box in the WBS chart. Send writes no margin itself: it
 * looks the style up again on each run and passes the value to the view in an update hint.
 */
#include "document/SetBoxMarginAction.h"

#include "document/NetworkStyleActivation.h"
#include "document/ProjectDocument.h"
#include "document/ProjectUpdateHint.h"
#include "platform/LogTarget.h"

#include <algorithm>

CSetBoxMarginAction::CSetBoxMarginAction(CWBSViewStyle* style, TaskKey task, int property, int before, int after)
    : m_style(style), m_task(task), m_property(property), m_before(before), m_after(after)
{
}

std::unique_ptr<CSetBoxMarginAction> CSetBoxMarginAction::ForNudge(CWBSViewStyle* style, TaskKey task, int property,
                                                                   int value, int step)
{
    if (!TV_CHECK_IN("Action.cpp", property == kSpacingBefore || property == kAdjust))
        return nullptr;
    // From 20 with a step of -50, a spacing ends at 0 while an adjust offset becomes -30. A
    // spacing already at 0 stays there, so no action is made.
    int after = value + step;
    if (property == kSpacingBefore)
        after = std::max(after, 0);
    if (after == value)
        return nullptr;
    return std::make_unique<CSetBoxMarginAction>(style, task, property, value, after);
}

void CSetBoxMarginAction::Send(CProjectDocument& document, int value)
{
    CWBSViewStyle* style = m_style.Find<CWBSViewStyle>(&document);
    if (!style)
        return;
    // When the style change calls for a rebuild, that goes out first, so the position hint reaches
    // a view already showing this style.
    if (BeginStyleChange(&document, style, HINT_BOX_POSITION_CHANGED) == HINT_REBUILD_VIEW)
        document.BroadcastUpdate(HINT_REBUILD_VIEW);
    CProjectUpdateHint hint(HINT_BOX_POSITION_CHANGED, static_cast<int>(m_task), -1);
    hint.m_count = m_property;
    hint.m_result = value;
    document.BroadcastUpdate(HINT_BOX_POSITION_CHANGED, &hint);
}
