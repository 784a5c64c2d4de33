#pragma once

#include "platform/LegendTitles.h"

#include <cstdint>
#include <string>
#include <vector>

class CProjectRecords;
namespace tvplatform {
class IUiServices;
}

// The Legend Fields dialog's state without the toolkit: the project's style categories, each
// with its fixed name and the title the project gives it (the text the box-style legends show
// beside its box; empty when it has none), and the dialog's buttons over those titles. The
// window shows it in a grid under the heading "Name", "Title"; after OK the caller stores the
// titles into the project (ApplyTitles).
// Titles written to a linked Microsoft Project plan are left to the live link.
class CBorderTitlesDlg : public tvplatform::ILegendTitles
{
public:
    // The grid's heading row: "Name", "Title".
    static constexpr const char* kHeadings[2] = {"Name", "Title"};

    // The categories listed and their titles; without records the assertion line and none.
    void OnInitDialog();
    // The categories: all 78 in a task-kind project, 0-5 and 29-77 in an activity-kind one.
    const std::vector<std::uint16_t>& Categories() const { return m_categories; }

    std::string GetHeading(int column) const override { return column == 0 || column == 1 ? kHeadings[column] : ""; }
    int GetRowCount() const override { return static_cast<int>(m_categories.size()); }
    // The name of the row's category by the project's kind (an activity-kind project names
    // the outline-level categories as a task-kind one does); empty outside the rows.
    std::string GetName(int row) const override;
    std::string GetTitle(int row) const override;
    void SetTitle(int row, const std::string& title) override;
    // Each row takes the program-wide default title of its category.
    void OnReset() override;
    // Every title empty.
    void OnClearAll() override;
    // The program-wide default titles (the flag categories' default aliases too) replaced by
    // the rows' titles that are not empty; the project's titles stay.
    void OnSetAsDefault() override;
    // The project's category titles (the flag fields' aliases too) replaced by the rows' titles
    // that are not empty.
    void ApplyTitles();

    // The project (not owned), set before the dialog runs.
    CProjectRecords* m_records = nullptr;

private:
    bool IsRow(int row) const { return row >= 0 && row < GetRowCount(); }

    std::vector<std::uint16_t> m_categories;
    std::vector<std::string> m_titles; // by row
    bool m_activityKind = false;
};

// Legend Fields over a project's titles: the dialog through the user interface; OK stores the
// titles into the project and answers true. Cancel changes nothing.
bool EditLegendTitles(CProjectRecords& records, tvplatform::IUiServices& ui);
