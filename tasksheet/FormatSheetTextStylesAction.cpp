/*
 * Saves and restores a sheet's text styles as one state: the two policies that go with them and
 * the complete set of cell styles.
 */
#include "tasksheet/FormatSheetTextStylesAction.h"

#include "document/ProjectUpdateHint.h"

namespace {

SSheetTextStyles TextStylesOf(const CTaskSheetViewStyle& style)
{
    SSheetTextStyles state;
    state.textPolicy = style.m_fonttextpolicy;
    state.fillPolicy = style.m_fontfillpolicy;
    state.cellStyles = style.m_cellStyles;
    return state;
}

} // namespace

// The state is read from the style here, so the pointer must not be null.
CFormatSheetTextStylesAction::CFormatSheetTextStylesAction(CTaskSheetViewStyle* style)
    : TStyleStateAction<CTaskSheetViewStyle, SSheetTextStyles>(style, TextStylesOf(*style))
{
}

int CFormatSheetTextStylesAction::OwnCode() const { return HINT_STYLE_CHANGED; }

bool CFormatSheetTextStylesAction::Write(CTaskSheetViewStyle& style, const SSheetTextStyles& state,
                                         CProjectDocument&) const
{
    style.m_fonttextpolicy = state.textPolicy;
    style.m_fontfillpolicy = state.fillPolicy;
    // Copies from the const state, which stays intact for a later undo or redo.
    style.m_cellStyles = state.cellStyles;
    return true;
}
