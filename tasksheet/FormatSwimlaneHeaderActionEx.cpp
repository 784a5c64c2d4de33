/*
 * Takes a snapshot of a style's lane header formats for the action to start from, and writes such
 * a snapshot back into a style.
 */
#include "tasksheet/FormatSwimlaneHeaderActionEx.h"

#include "document/ProjectUpdateHint.h"

namespace {

SSwimlaneHeaders HeadersOf(const CTaskSheetViewStyle& style)
{
    SSwimlaneHeaders state;
    // Pushed in level order, so headers[n] belongs to SwimlaneHeaderCategory(n) when Write hands
    // the vector back.
    for (int level = 0; level < CTaskSheetViewStyle::kSwimlaneHeaderCount; ++level)
        state.headers.push_back(
            style.m_cellStyles[static_cast<std::size_t>(CTaskSheetViewStyle::SwimlaneHeaderCategory(level))]);
    state.horizontalText = style.m_horiztext;
    return state;
}

} // namespace

// The style is dereferenced here, so it must not be null.
CFormatSwimlaneHeaderActionEx::CFormatSwimlaneHeaderActionEx(CTaskSheetViewStyle* style)
    : TStyleStateAction<CTaskSheetViewStyle, SSwimlaneHeaders>(style, HeadersOf(*style))
{
}

int CFormatSwimlaneHeaderActionEx::OwnCode() const { return HINT_STYLE_CHANGED; }

bool CFormatSwimlaneHeaderActionEx::Write(CTaskSheetViewStyle& style, const SSwimlaneHeaders& state,
                                          CProjectDocument&) const
{
    style.SetSwimlaneHeaderStyles(state.headers);
    style.m_horiztext = state.horizontalText;
    return true;
}
