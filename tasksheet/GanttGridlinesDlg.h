#pragma once

#include "styles/LineStyle.h"
#include "tasksheet/GanttGridlineAction.h"

#include <array>
#include <string>
#include <vector>

class CTaskSheetViewStyle;

// The Gridlines dialog without the toolkit: the seven gridlines of a Gantt chart in a list of
// several selections ("Rows", "Current Date", "Status Date", "Project Start Date", "Project
// Finish Date", "Upper Timescale", "Lower Timescale"), each a record with the row options, and
// the values the controls show for the selection. The window shows them and tells the dialog
// what the user did; the Gridlines command fills the records and takes them back after OK.
class CGanttGridlinesDlg
{
public:
    static constexpr int kItemCount = CGanttGridlineAction::kLineCount;
    static constexpr int kRowsItem = 0;
    // The frequency that reaches the style (the Gantt build divides by it).
    static constexpr int kMinFrequency = 1;
    static constexpr int kMaxFrequency = 999;

    // One gridline: colour, pen style and width of its line, and the row options (only those
    // of "Rows" reach the style).
    struct SRecord
    {
        int frequency = 0;
        bool beforeSummary = false;
        CLineStyle line;
    };

    static const std::vector<std::string>& ItemNames();

    CGanttGridlinesDlg();

    // The style's lines in the list's order, each with the row line's frequency and
    // before-summary switch; "Rows" selected and shown.
    void Fill(const CTaskSheetViewStyle& style);
    const SRecord& Record(int item) const { return m_records[static_cast<std::size_t>(item)]; }
    // The lines of the records, in the gridline action's order (which is the list's).
    CGanttGridlineAction::LineSet Lines() const;

    // The list's selection changed (a flag per item): the selected records shown.
    void SetSelection(std::vector<bool> selected);
    const std::vector<bool>& Selection() const { return m_selected; }
    // "Select All": every item selected and shown.
    void SelectAll();
    // "Every", "Before Summary/Header" and the frequency apply to "Rows" selected alone.
    bool AreRowOptionsEnabled() const;

    // After a choice in either picker, a click on either radio, and on OK: the values shown
    // (the frequency as typed) go into every selected record. False with the message, and
    // nothing written, when the frequency is no integer in 1-999.
    bool Store(std::string& message);
    // An arrow of the frequency's spin button (+1 up, -1 down): the typed number (0 when it is
    // none) one step on, kept within 1-999; "Every" checked; then stored.
    bool Spin(int step, std::string& message);

    // The values the controls show.
    int m_choice = 0; // 0 "Every", 1 "Before Summary/Header"
    std::string m_frequencyText = "1";
    COLORREF m_color = 0;
    int m_penStyle = 5; // null: no line
    int m_width = 0;    // twips

private:
    // The first selected record gives the line and, for "Rows", the row options; each further
    // one that differs puts that value back to its plain one (colour 0, no line, width 0,
    // frequency 1, "Every").
    void Load();

    std::array<SRecord, kItemCount> m_records;
    std::vector<bool> m_selected;
    int m_frequency = 1; // the frequency last shown
};
