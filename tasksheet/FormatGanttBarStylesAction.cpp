/*
 * Copies a Gantt chart's bar settings out of its style and back again for the action's before and
 * after states. The extra bars are owned, so each copy, in either direction, goes through
 * CopyFlexBars, while the policy and the category styles are plain assignments.
 */
#include "tasksheet/FormatGanttBarStylesAction.h"

#include "document/ProjectUpdateHint.h"
#include "tasksheet/GanttBarStylesHint.h"

namespace {

SGanttBarStyles BarStylesOf(const CTaskSheetViewStyle& style)
{
    SGanttBarStyles state;
    state.barPolicy = style.m_barpolicy;
    state.barStyles = style.m_barStyles;
    CopyFlexBars(state.flexBars, style.m_flexBars);
    return state;
}

} // namespace

SGanttBarStyles::SGanttBarStyles(const SGanttBarStyles& other) : barPolicy(other.barPolicy), barStyles(other.barStyles)
{
    CopyFlexBars(flexBars, other.flexBars);
}

SGanttBarStyles& SGanttBarStyles::operator=(const SGanttBarStyles& other)
{
    // Keeps the list of extra bars from being copied onto itself.
    if (this != &other) {
        barPolicy = other.barPolicy;
        barStyles = other.barStyles;
        CopyFlexBars(flexBars, other.flexBars);
    }
    return *this;
}

// Reads the snapshot through the pointer at once, so the style must not be null.
CFormatGanttBarStylesAction::CFormatGanttBarStylesAction(CTaskSheetViewStyle* style)
    : TStyleStateAction<CTaskSheetViewStyle, SGanttBarStyles>(style, BarStylesOf(*style))
{
}

int CFormatGanttBarStylesAction::OwnCode() const { return HINT_BOX_FORMAT_CHANGED; }

bool CFormatGanttBarStylesAction::Write(CTaskSheetViewStyle& style, const SGanttBarStyles& state,
                                        CProjectDocument&) const
{
    style.m_barpolicy = state.barPolicy;
    style.m_barStyles = state.barStyles;
    CopyFlexBars(style.m_flexBars, state.flexBars);
    return true;
}

void CFormatGanttBarStylesAction::Broadcast(CProjectDocument& document, int code) const
{
    // After the style's view was made current it is built anew: the plain code.
    if (code != HINT_BOX_FORMAT_CHANGED) {
        document.BroadcastUpdate(code);
        return;
    }
    // The hint is a local object, valid only until this method returns.
    CGanttBarStylesHint hint;
    document.BroadcastUpdate(code, &hint);
}
