/*
 * Answers the two pages' lookups into the category ranges, titles and style copies, with a
 * harmless result for an index out of range. A static carries the last active page from one dialog
 * to the next.
 */
#include "tasksheet/SheetTextFormatDialog.h"

#include <algorithm>

int CSheetTextFormatDialog::s_lastPage = CSheetTextFormatDialog::kTextPage;

CSheetTextFormatDialog::CSheetTextFormatDialog()
    : m_startPage(s_lastPage >= 0 && s_lastPage < kPageCount ? s_lastPage : static_cast<int>(kTextPage))
{
}

void CSheetTextFormatDialog::OnDestroy(int activePage)
{
    m_textPolicy = m_fontPage.GetPolicy();
    m_fillPolicy = m_fillPage.GetPolicy();
    // Stored unchecked: the next constructor falls back to the Text page for an index outside the
    // pages.
    s_lastPage = activePage;
}

int CSheetTextFormatDialog::FirstCategory(int policy) const
{
    if (policy < 0 || policy >= kPolicyCount)
        return 0;
    return std::clamp(m_ranges[static_cast<std::size_t>(policy)], 0, kStyleCategoryCount);
}

int CSheetTextFormatDialog::EndCategory(int policy) const
{
    if (policy < 0 || policy >= kPolicyCount)
        return 0;
    // The end is exclusive and never below the start, so descending range entries give an empty
    // range. With the default ranges policy 1 runs from 7 to 29, categories 7 through 28.
    return std::clamp(m_ranges[static_cast<std::size_t>(policy) + 1], FirstCategory(policy), kStyleCategoryCount);
}

std::string CSheetTextFormatDialog::CategoryTitle(int category) const
{
    return category >= 0 && category < static_cast<int>(m_titles.size()) ? m_titles[static_cast<std::size_t>(category)]
                                                                          : std::string();
}

CSheetCellStyle* CSheetTextFormatDialog::CellStyle(int category)
{
    return category >= 0 && category < kStyleCategoryCount ? &m_cellStyles[static_cast<std::size_t>(category)] : nullptr;
}
