/*
 * Holds the legend titles being edited as two parallel lists, the category and the title of each
 * row. OnInitDialog fills them from the records, so m_records must be set before it runs; the
 * edits then stay in m_titles until ApplyTitles writes them to the project. EditLegendTitles runs
 * these steps in order around the window.
 */
#include "viewstyles/BorderTitlesDlg.h"

#include "platform/LogTarget.h"
#include "platform/UiServices.h"
#include "records/ProjectDefaults.h"
#include "records/ProjectRecords.h"
#include "values/ProjectLocale.h"

namespace {

// The critical-path categories an activity-kind project has (its external task category, 6,
// and the flag categories are left out), then the progress and outline-level ones.
constexpr int kActivityCriticalEnd = 6;
constexpr int kProgressFirst = 29;

} // namespace

void CBorderTitlesDlg::OnInitDialog()
{
    // Cleared ahead of the check, so a dialog without records has no rows.
    m_categories.clear();
    m_titles.clear();
    if (!TV_CHECK(m_records != nullptr))
        return;
    m_activityKind = m_records->Settings().GetProjectKind() == 1;
    for (int category = 0; category < kStyleCategoryCount; ++category) {
        // From here row and category can differ: in an activity-kind project row 5 is category 5,
        // but row 6 is category 29. Other methods must therefore look the category up in
        // m_categories.
        if (m_activityKind && category >= kActivityCriticalEnd && category < kProgressFirst)
            continue;
        m_categories.push_back(static_cast<std::uint16_t>(category));
        m_titles.push_back(m_records->GetStyleCategoryAlias(category));
    }
}

std::string CBorderTitlesDlg::GetName(int row) const
{
    if (!IsRow(row))
        return {};
    const int category = m_categories[static_cast<std::size_t>(row)];
    if (m_activityKind && category < kActivityStyleCategoryCount)
        return kActivityStyleCategoryNames[category];
    return kStyleCategoryNames[category];
}

std::string CBorderTitlesDlg::GetTitle(int row) const
{
    return IsRow(row) ? m_titles[static_cast<std::size_t>(row)] : std::string();
}

void CBorderTitlesDlg::SetTitle(int row, const std::string& title)
{
    if (IsRow(row))
        m_titles[static_cast<std::size_t>(row)] = title;
}

void CBorderTitlesDlg::OnReset()
{
    for (std::size_t row = 0; row < m_categories.size(); ++row)
        m_titles[row] = GetGlobalStyleCategoryTitle(m_categories[row]);
}

void CBorderTitlesDlg::OnClearAll()
{
    for (std::string& title : m_titles)
        title.clear();
}

// Writes the program-wide defaults at once, without waiting for OK. The reset comes first because
// the loop skips empty titles, which would otherwise leave the earlier default standing.
void CBorderTitlesDlg::OnSetAsDefault()
{
    ResetGlobalStyleCategoryTitles();
    for (std::size_t row = 0; row < m_categories.size(); ++row)
        if (!m_titles[row].empty())
            SetGlobalStyleCategoryTitle(m_titles[row], m_categories[row]);
}

void CBorderTitlesDlg::ApplyTitles()
{
    if (!TV_CHECK(m_records != nullptr))
        return;
    // Without this reset, a title emptied in the dialog would keep its old alias, since the loop
    // below passes over it.
    m_records->ResetStyleCategoryAliases();
    for (std::size_t row = 0; row < m_categories.size(); ++row)
        if (!m_titles[row].empty())
            m_records->SetStyleCategoryAlias(m_categories[row], m_titles[row]);
}

bool EditLegendTitles(CProjectRecords& records, tvplatform::IUiServices& ui)
{
    CBorderTitlesDlg dialog;
    dialog.m_records = &records;
    dialog.OnInitDialog();
    if (!ui.ShowLegendTitles(dialog))
        return false;
    dialog.ApplyTitles();
    return true;
}
