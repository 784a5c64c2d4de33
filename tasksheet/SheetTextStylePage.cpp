/*
 * Keeps the category list, its selection and the shared values in step. Picking a policy rebuilds
 * the list, and this or a new selection ends in RecomputeValues; Apply goes the other way, from
 * the values to the selected styles. Selected items are positions in m_categories, whose entries
 * index the dialog's styles: with the default ranges, position 2 under policy 1 is category 9.
 */
#include "tasksheet/SheetTextStylePage.h"

#include "platform/LogTarget.h"
#include "tasksheet/SheetTextFormatDialog.h"

void CSheetTextStylePage::SelectPolicy(int policy)
{
    m_policy = policy;
    m_categories.clear();
    TV_CHECK(policy >= 0 && policy < kPolicyCount);
    // For a policy out of range both bounds are 0, so the loop adds nothing.
    if (TV_CHECK(m_sheet != nullptr))
        for (int category = m_sheet->FirstCategory(policy); category < m_sheet->EndCategory(policy); ++category)
            m_categories.push_back(category);
    m_selection.Reset(static_cast<int>(m_categories.size()));
    m_selection.Select({0});
    RecomputeValues();
}

std::vector<std::string> CSheetTextStylePage::ListTitles() const
{
    std::vector<std::string> titles;
    for (const int category : m_categories)
        titles.push_back(m_sheet ? m_sheet->CategoryTitle(category) : std::string());
    return titles;
}

void CSheetTextStylePage::OnSelectionChanged(const std::vector<int>& items)
{
    m_selection.Select(items);
    RecomputeValues();
}

void CSheetTextStylePage::OnSelectAll()
{
    m_selection.SelectAll();
    RecomputeValues();
}

void CSheetTextStylePage::RecomputeValues()
{
    std::vector<const CSheetCellStyle*> cells;
    for (const int item : m_selection.Items())
        if (const CSheetCellStyle* cell = m_sheet ? m_sheet->CellStyle(m_categories[static_cast<std::size_t>(item)]) : nullptr)
            cells.push_back(cell);
    m_values = CommonLaneFormat(cells);
}

void CSheetTextStylePage::Apply()
{
    if (!TV_CHECK(m_sheet != nullptr))
        return;
    // The derived page filters the shown values here, so a choice on the Text page does not carry
    // fill colours along.
    const SCellFormatValues values = ValuesToWrite();
    for (const int item : m_selection.Items())
        if (CSheetCellStyle* cell = m_sheet->CellStyle(m_categories[static_cast<std::size_t>(item)]))
            ApplyLaneFormat(values, *cell);
}
