/*
 * Keeps the titles of one category group, a selection flag per title and the values shown for the
 * selection. Choosing a group rebuilds the list, and a new selection reloads the values from the
 * sheet's bar styles. Edits go the other way, straight into the bar styles of the selected items.
 */
#include "tasksheet/GanttBarStylePage.h"

#include "platform/LogTarget.h"
#include "tasksheet/GanttBarFormatDialog.h"

#include <algorithm>

namespace {

constexpr const char* kSource = "GanttBarStylePage.cpp";

} // namespace

void CGanttBarStylePage::Open()
{
    m_open = true;
    const int policy = m_sheet.m_barPolicy;
    if (policy >= 0 && policy < kGroupCount) {
        OnGroupChanged(policy);
        return;
    }
    // With an empty list and selection, a later Change finds no bar style to write to.
    m_group = -1;
    m_items.clear();
    m_selected.clear();
    m_removeThreeState = false;
}

int CGanttBarStylePage::FirstCategory() const
{
    return m_group >= 0 ? CGanttBarFormatDialog::kGroupBounds[static_cast<std::size_t>(m_group)] : 0;
}

void CGanttBarStylePage::OnGroupChanged(int group)
{
    if (!TV_CHECK_IN(kSource, group >= 0 && group < kGroupCount))
        return;
    m_group = group;
    m_items.clear();
    // The bounds hold one entry more than there are groups, so group + 1 gives the exclusive end:
    // group 1 lists categories 7 to 28.
    const int first = CGanttBarFormatDialog::kGroupBounds[static_cast<std::size_t>(group)];
    const int end = CGanttBarFormatDialog::kGroupBounds[static_cast<std::size_t>(group) + 1];
    for (int category = first; category < end; ++category)
        m_items.push_back(m_sheet.m_titles[static_cast<std::size_t>(category)]);
    m_selected.assign(m_items.size(), false);
    if (!m_selected.empty())
        m_selected.front() = true;
    Load();
}

void CGanttBarStylePage::SetSelection(std::vector<bool> selected)
{
    // Missing flags count as unselected and surplus ones are dropped, so no index can run past the
    // group's categories.
    selected.resize(m_items.size(), false);
    m_selected = std::move(selected);
    Load();
}

void CGanttBarStylePage::SelectAll()
{
    m_selected.assign(m_items.size(), true);
    Load();
}

void CGanttBarStylePage::Load()
{
    bool first = true;
    for (std::size_t i = 0; i < m_selected.size(); ++i) {
        if (!m_selected[i])
            continue;
        // Item i is offset by the group's first category: item 2 of group 1 is bar style 7 + 2 =
        // 9.
        const CGanttBarStyle& bar = m_sheet.m_barStyles[static_cast<std::size_t>(FirstCategory()) + i];
        if (first)
            m_values = SGanttBarStyleValues::Of(bar);
        else
            m_values.MixWith(bar);
        first = false;
    }
    m_removeThreeState = m_values.removeFromLegend == SGanttBarStyleValues::kMixedCheck;
}

void CGanttBarStylePage::Change(const SGanttBarStyleValues& read)
{
    m_values = read;
    for (std::size_t i = 0; i < m_selected.size(); ++i)
        if (m_selected[i])
            m_values.WriteInto(m_sheet.m_barStyles[static_cast<std::size_t>(FirstCategory()) + i]);
}

void CGanttBarStylePage::OnRemoveFromLegendClicked(int state)
{
    m_values.removeFromLegend = state;
    if (state == SGanttBarStyleValues::kMixedCheck)
        return;
    // The selected bars now agree, so the box no longer needs its third state.
    m_removeThreeState = false;
    for (std::size_t i = 0; i < m_selected.size(); ++i)
        if (m_selected[i])
            m_sheet.m_barStyles[static_cast<std::size_t>(FirstCategory()) + i].m_removeFromLegend = state;
}
