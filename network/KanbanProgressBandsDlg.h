#pragma once

#include "viewstyles/BandTables.h"

#include <string>
#include <vector>

class CNumberType;

// The Progress Bands dialog's table and rules without the toolkit: the bands of a Kanban
// board's percent field as one grid row each (title, from, to, default, WIP limit, columns).
// The ranges are contiguous and cover 0-100: each band ends one below the next band's start,
// the last at 100. The window shows the cells and hands every typed cell and button here.
class KanbanProgressBandsDlg
{
public:
    enum Column : int { kTitle = 0, kFrom, kTo, kDefault, kWip, kColumns, kColumnCount };
    // Read-only cells are drawn in this grey (RGB 128, 128, 128), editable ones black.
    static constexpr unsigned kReadOnlyColor = 0x808080;

    // A copy of the board's table, its number format (read when numbers are typed) and the
    // columns of a new band. A table that is not contiguous (empty, a first start other than 0,
    // starts that do not rise, lists of different lengths) is replaced by the program's
    // default table with a log line; a default outside its band is moved into it.
    void SetBands(const SProgressBands& bands, const CNumberType& numbers, int defaultColumns);
    // After OK: the table (the ends are not part of it).
    void GetBands(SProgressBands& bands) const;

    int GetBandCount() const { return static_cast<int>(m_titles.size()); }
    static const char* HeaderText(int column);
    std::string GetCellText(int band, int column) const;
    // "From" of the first band, "To" of the last and "Default" of a one-percent band.
    bool IsCellReadOnly(int band, int column) const;

    // The end of a cell edit: true when the text is accepted and stored (a change of From or
    // To moves the neighbour's range and may reset both defaults: show the three rows again);
    // false leaves the table as it was.
    bool EndCellEdit(int band, int column, const std::string& text);
    // A typed number: blanks, no leading '%', the number format's number, not negative, then
    // blanks, one optional '%' and blanks; rounded half up, at most 100.
    bool ReadNumber(const std::string& text, int& value) const;

    // Insert Band on the focused band: false with the message when no band can give a percent;
    // else the band row the focus goes to.
    bool InsertBand(int band, int& focusBand, std::string& message);
    // Remove Band: false with the message for the first and the last band.
    bool RemoveBand(int band, int& focusBand, std::string& message);
    bool CanRemoveBand(int band) const { return band > 0 && band < GetBandCount() - 1; }
    // The dialog's table becomes the program's default table.
    void SetAsDefault() const;
    // The program's default table replaces the dialog's.
    void Reset();

    std::vector<std::string> m_titles;
    std::vector<int> m_starts, m_ends, m_defaults, m_wipLimits, m_columns;

private:
    // The table from a band table, when it is contiguous; false leaves it as it was.
    bool TakeTable(const SProgressBands& bands);
    void DeriveEnds();
    // A band's default into its range: a value above the end goes to the middle when
    // `toMiddle`, else to the nearer edge.
    void KeepDefaultInBand(int band, bool toMiddle);

    const CNumberType* m_numbers = nullptr;
    int m_defaultColumns = 3;
};
