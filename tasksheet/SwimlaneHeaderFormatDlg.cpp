/*
 * Edits working copies of the lane header styles. Load fills them, OnInitDialog then selects the
 * first lane, and each change of selection recomputes the shared values, which a choice writes
 * back into the selected lanes.
 */
#include "tasksheet/SwimlaneHeaderFormatDlg.h"

#include "platform/LogTarget.h"

const std::vector<std::string>& CSwimlaneHeaderFormatDlg::RotationNames()
{
    static const std::vector<std::string> names{"0°", "90°", "270°"};
    return names;
}

std::vector<std::string> CSwimlaneHeaderFormatDlg::LaneNames()
{
    std::vector<std::string> names{"Project Summary"};
    // Lane 0 is the summary, so a column's number is also its index.
    for (int lane = 1; lane < kLaneCount; ++lane)
        names.push_back("Column " + std::to_string(lane));
    return names;
}

void CSwimlaneHeaderFormatDlg::Load(const std::vector<CSheetCellStyle>& lanes, bool horizontalText)
{
    TV_CHECK(lanes.size() == static_cast<std::size_t>(kLaneCount));
    // The size is fixed whatever the caller passes, as selected lanes index this vector directly:
    // a list of 5 leaves 16 defaults.
    m_lanes.assign(static_cast<std::size_t>(kLaneCount), CSheetCellStyle());
    for (std::size_t i = 0; i < lanes.size() && i < m_lanes.size(); ++i)
        m_lanes[i] = lanes[i];
    m_horizontalText = horizontalText;
}

void CSwimlaneHeaderFormatDlg::OnInitDialog()
{
    m_selection.Reset(kLaneCount);
    m_selection.Select({0});
    RecomputeValues();
}

void CSwimlaneHeaderFormatDlg::OnSelectionChanged(const std::vector<int>& lanes)
{
    m_selection.Select(lanes);
    RecomputeValues();
}

void CSwimlaneHeaderFormatDlg::OnSelectAll()
{
    m_selection.SelectAll();
    RecomputeValues();
}

void CSwimlaneHeaderFormatDlg::OnEmphasisClicked(int emphasis)
{
    if (m_boxes.Click(m_values, emphasis))
        Apply();
}

void CSwimlaneHeaderFormatDlg::RecomputeValues()
{
    std::vector<const CSheetCellStyle*> cells;
    for (const int lane : m_selection.Items())
        cells.push_back(&m_lanes[static_cast<std::size_t>(lane)]);
    m_values = CommonLaneFormat(cells);
}

void CSwimlaneHeaderFormatDlg::Apply()
{
    // All of m_values goes out, not just the latest choice, so a size typed earlier is written
    // here too.
    for (const int lane : m_selection.Items())
        ApplyLaneFormat(m_values, m_lanes[static_cast<std::size_t>(lane)]);
}
