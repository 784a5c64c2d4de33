/*
 * Keeps the gridlines as records and moves values between them and the controls for the current
 * selection. Fill takes the style's values, each selection change runs Load to show the selected
 * records, and Store writes the shown values back into them. The caller then reads the result
 * through Lines and Record. Text typed but not stored is lost when the selection changes, because
 * Load rewrites it from m_frequency.
 */
#include "tasksheet/GanttGridlinesDlg.h"

#include "tasksheet/GanttDialogNumbers.h"
#include "viewstyles/TaskSheetViewStyle.h"

#include <algorithm>

namespace {

constexpr int kPenNull = 5;

} // namespace

const std::vector<std::string>& CGanttGridlinesDlg::ItemNames()
{
    // The order has to match the action's lines, as an item's index also picks its record.
    static const std::vector<std::string> names{"Rows",          "Current Date",        "Status Date",
                                                "Project Start Date", "Project Finish Date", "Upper Timescale",
                                                "Lower Timescale"};
    return names;
}

CGanttGridlinesDlg::CGanttGridlinesDlg() : m_selected(kItemCount, false)
{
    for (SRecord& record : m_records) {
        record.line.m_color = 0;
        record.line.m_style = kPenNull;
        record.line.m_width = 0;
    }
}

void CGanttGridlinesDlg::Fill(const CTaskSheetViewStyle& style)
{
    const CGanttGridlineAction::LineSet lines = CGanttGridlineAction::ReadLines(style);
    for (std::size_t i = 0; i < m_records.size(); ++i) {
        m_records[i].line = lines[i];
        m_records[i].frequency = style.m_rowLineFrequency;
        m_records[i].beforeSummary = style.m_rowLineBeforeSummary != 0;
    }
    std::vector<bool> selected(kItemCount, false);
    selected[kRowsItem] = true;
    SetSelection(std::move(selected));
}

CGanttGridlineAction::LineSet CGanttGridlinesDlg::Lines() const
{
    CGanttGridlineAction::LineSet lines;
    for (std::size_t i = 0; i < m_records.size(); ++i)
        lines[i] = m_records[i].line;
    return lines;
}

void CGanttGridlinesDlg::SetSelection(std::vector<bool> selected)
{
    // Keeps one flag for each record, which the loops and AreRowOptionsEnabled index without a
    // check.
    selected.resize(kItemCount, false);
    m_selected = std::move(selected);
    Load();
}

void CGanttGridlinesDlg::SelectAll()
{
    m_selected.assign(kItemCount, true);
    Load();
}

bool CGanttGridlinesDlg::AreRowOptionsEnabled() const
{
    return m_selected[kRowsItem] && std::count(m_selected.begin(), m_selected.end(), true) == 1;
}

void CGanttGridlinesDlg::Load()
{
    bool first = true;
    for (std::size_t i = 0; i < m_records.size(); ++i) {
        if (!m_selected[i])
            continue;
        const SRecord& record = m_records[i];
        if (first) {
            m_color = record.line.m_color;
            m_penStyle = record.line.m_style;
            m_width = record.line.m_width;
            // When another line comes first, the frequency and choice shown before stay and are
            // what later records are compared with.
            if (i == kRowsItem) {
                m_frequency = record.frequency;
                m_choice = record.beforeSummary ? 1 : 0;
            }
            first = false;
            continue;
        }
        // A reset value stays reset: for colours 10, 20, 10 the second record gives 0, and the
        // third differs from 0 and sets it again.
        if (record.line.m_color != m_color)
            m_color = 0;
        if (record.line.m_style != m_penStyle)
            m_penStyle = kPenNull;
        if (record.line.m_width != m_width)
            m_width = 0;
        if (record.frequency != m_frequency)
            m_frequency = 1;
        if (record.beforeSummary != (m_choice == 1))
            m_choice = 0;
    }
    m_frequencyText = std::to_string(m_frequency);
}

bool CGanttGridlinesDlg::Store(std::string& message)
{
    int frequency = 0;
    // Checked before the loop, so a bad number leaves all the records as they were.
    if (!ReadDialogCount(m_frequencyText, kMinFrequency, kMaxFrequency, frequency, message))
        return false;
    m_frequency = frequency;
    for (std::size_t i = 0; i < m_records.size(); ++i) {
        if (!m_selected[i])
            continue;
        SRecord& record = m_records[i];
        record.frequency = frequency;
        record.beforeSummary = m_choice == 1;
        record.line.m_style = m_penStyle;
        record.line.m_color = m_color;
        record.line.m_width = m_width;
    }
    return true;
}

bool CGanttGridlinesDlg::Spin(int step, std::string& message)
{
    const int typed = ReadLeadingCount(m_frequencyText);
    const int next = typed + step;
    // A step up from 999 stays at 999 and a step down from 1 stays at 1. Text that is no number
    // counts as 0, so either arrow gives 1.
    m_frequencyText = std::to_string(next > 0 ? std::min(next, kMaxFrequency) : kMinFrequency);
    m_choice = 0;
    return Store(message);
}
