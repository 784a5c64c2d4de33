/*
 * Reads one lane header's cell style for the action to start from and writes a state back to the
 * same level, with IsValidIndex guarding both array accesses.
 */
#include "tasksheet/FormatSwimlaneSingleActionEx.h"

#include "document/ProjectUpdateHint.h"

namespace {

CSheetCellStyle HeaderOf(const CTaskSheetViewStyle& style, int index)
{
    // The base needs some state even for a bad level, so it gets a default cell style.
    if (!CFormatSwimlaneSingleActionEx::IsValidIndex(index))
        return CSheetCellStyle();
    return style.m_cellStyles[static_cast<std::size_t>(CTaskSheetViewStyle::SwimlaneHeaderCategory(index))];
}

} // namespace

// HeaderOf gets the parameter because m_index is not yet set while the base is constructed.
CFormatSwimlaneSingleActionEx::CFormatSwimlaneSingleActionEx(CTaskSheetViewStyle* style, int headerIndex)
    : TStyleStateAction<CTaskSheetViewStyle, CSheetCellStyle>(style, HeaderOf(*style, headerIndex)),
      m_index(headerIndex)
{
}

bool CFormatSwimlaneSingleActionEx::IsValidIndex(int headerIndex)
{
    return headerIndex >= 0 && headerIndex < CTaskSheetViewStyle::kSwimlaneHeaderCount;
}

int CFormatSwimlaneSingleActionEx::OwnCode() const { return HINT_STYLE_CHANGED; }

bool CFormatSwimlaneSingleActionEx::Write(CTaskSheetViewStyle& style, const CSheetCellStyle& header,
                                          CProjectDocument&) const
{
    if (!IsValidIndex(m_index))
        return false;
    style.m_cellStyles[static_cast<std::size_t>(CTaskSheetViewStyle::SwimlaneHeaderCategory(m_index))] = header;
    return true;
}
