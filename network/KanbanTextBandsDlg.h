#pragma once

#include "viewstyles/BandTables.h"

#include <string>
#include <vector>

class CProjectRecords;

// The Text Bands dialog's table and rules without the toolkit: one band per value of a text
// field (title, value, WIP limit, columns) plus the blank band for tasks without a value, the
// "Band By" field with the display formats of its values, and the band order. Values are told
// apart without regard to case. The window shows the lists and the grid and hands every typed
// cell, choice and button here.
class KanbanTextBandsDlg
{
public:
    enum Column : int { kTitle = 0, kValue, kWip, kColumns, kColumnCount };

    explicit KanbanTextBandsDlg(const CProjectRecords& records) : m_records(records) {}

    // Set m_bandField and m_formatIndex first. A copy of the board's table, completed from
    // the field's values; lists of different lengths write the assertion line and are cut to
    // the shortest.
    void SetBands(const STextBands& bands, int defaultColumns);
    // After OK (the caller also takes m_bandField and m_formatIndex).
    void GetBands(STextBands& bands) const;
    // Appends a band for each value of the field that no band holds; the blank band stays
    // last when it was, else comes first when there is none.
    void RefreshFromFieldValues();

    // Setting up: the Format list for the caller's field (no band changes).
    void InitDialog() { OnBandFieldChanged(m_bandField, true); }
    // Another field in "Band By": the Format list for it (its first format chosen when the
    // list is rebuilt), then the bands of the new field only.
    void ChangeBandField(int field) { OnBandFieldChanged(field, false); }
    // The "Band By" choices: text fields, by title, with their ids.
    void ListBandFields(std::vector<std::string>& titles, std::vector<int>& ids) const;
    const std::vector<std::string>& GetFormats() const { return m_formats; }
    bool IsFormatEnabled() const { return m_bandField >= 0 && !m_formats.empty(); }

    int GetBandCount() const { return static_cast<int>(m_values.size()); }
    static const char* HeaderText(int column);
    std::string GetCellText(int band, int column) const;
    bool IsCellReadOnly(int /*band*/, int column) const { return column == kValue; }
    // The end of a cell edit: true when the text is accepted and stored.
    bool EndCellEdit(int band, int column, const std::string& text);

    bool CanMoveUp(int band) const { return band > 0 && band < GetBandCount(); }
    bool CanMoveDown(int band) const { return band >= 0 && band < GetBandCount() - 1; }
    // Swaps the band with its neighbour; the band's new row, or the row unchanged when it cannot move.
    int MoveUp(int band);
    int MoveDown(int band);

    int m_bandField = -1;   // the field the bands are made from
    int m_formatIndex = -1; // display format of its values, index into the Format list
    std::vector<std::string> m_titles, m_values;
    std::vector<int> m_wipLimits, m_columns;

private:
    void OnBandFieldChanged(int field, bool initialising);
    void AddBand(std::size_t at, const std::string& title, const std::string& value, int wip, int columns);
    void SwapBands(int a, int b);

    const CProjectRecords& m_records;
    std::vector<std::string> m_formats;
    int m_lastValueType = -1;
    int m_lastSlot = -1;
    int m_defaultColumns = 3;
};
