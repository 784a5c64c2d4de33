/*
 * Keeps a percentage split as parallel lists in which one index is one band, and edits them so
 * that the bands go on covering 0 to 100 without gaps. The ends are derived from the starts and
 * are not exchanged with the caller. SetBands comes first, then cell edits, insertions and
 * removals change the lists in place, and GetBands reads the outcome.
 */
#include "network/KanbanProgressBandsDlg.h"

#include "platform/LogTarget.h"
#include "values/NumberType.h"
#include "viewstyles/DefaultProgressBands.h"

#include <algorithm>

namespace {

constexpr const char* kSource = "KanbanProgressBandsDlg";

// Contiguous bands: lists of one length, at least one band, the first from 0, starts rising
// and within 0-100.
bool IsContiguous(const SProgressBands& bands)
{
    const std::size_t count = bands.titles.size();
    if (count == 0 || bands.starts.size() != count || bands.defaults.size() != count ||
        bands.wipLimits.size() != count || bands.columns.size() != count)
        return false;
    if (bands.starts.front() != 0)
        return false;
    // Starts 0, 30, 30 fail here, because the second band would be left without a percent.
    for (std::size_t i = 1; i < count; ++i)
        if (bands.starts[i] <= bands.starts[i - 1] || bands.starts[i] > 100)
            return false;
    return true;
}

} // namespace

const char* KanbanProgressBandsDlg::HeaderText(int column)
{
    static const char* const kHeaders[kColumnCount] = {"Title", "From", "To", "Default", "WIP", "Columns"};
    return column >= 0 && column < kColumnCount ? kHeaders[column] : "";
}

bool KanbanProgressBandsDlg::TakeTable(const SProgressBands& bands)
{
    if (!IsContiguous(bands))
        return false;
    m_titles = bands.titles;
    m_starts.assign(bands.starts.begin(), bands.starts.end());
    m_defaults.assign(bands.defaults.begin(), bands.defaults.end());
    m_wipLimits.assign(bands.wipLimits.begin(), bands.wipLimits.end());
    m_columns.assign(bands.columns.begin(), bands.columns.end());
    // The ends must exist before the defaults are checked, because KeepDefaultInBand reads both
    // limits of a band.
    DeriveEnds();
    for (int band = 0; band < GetBandCount(); ++band)
        KeepDefaultInBand(band, false);
    return true;
}

void KanbanProgressBandsDlg::DeriveEnds()
{
    const int count = GetBandCount();
    m_ends.resize(count);
    // Starts 0, 30 and 70 give ends 29, 69 and 100.
    for (int band = 0; band < count; ++band)
        m_ends[band] = band + 1 < count ? m_starts[band + 1] - 1 : 100;
}

void KanbanProgressBandsDlg::KeepDefaultInBand(int band, bool toMiddle)
{
    // Integer division rounds the middle down, so a band from 0 to 29 gets 14. The middle serves
    // for a default on either side of the range; one already inside is left alone.
    const int middle = (m_starts[band] + m_ends[band]) / 2;
    if (m_defaults[band] < m_starts[band])
        m_defaults[band] = toMiddle ? middle : m_starts[band];
    else if (m_defaults[band] > m_ends[band])
        m_defaults[band] = toMiddle ? middle : m_ends[band];
}

void KanbanProgressBandsDlg::SetBands(const SProgressBands& bands, const CNumberType& numbers, int defaultColumns)
{
    // Only the address is kept, so the number format must outlive the editing done with this
    // dialog.
    m_numbers = &numbers;
    m_defaultColumns = defaultColumns;
    if (TakeTable(bands))
        return;
    // A table with gaps or overlaps cannot be edited as ranges: the dialog starts from the
    // program's default table, and the board keeps its own unless the dialog ends with OK.
    tvplatform::LogLine(2, std::string(kSource) + ": the progress bands are not contiguous; the default bands are shown");
    Reset();
}

void KanbanProgressBandsDlg::GetBands(SProgressBands& bands) const
{
    bands.Clear();
    for (int band = 0; band < GetBandCount(); ++band)
        bands.Add(m_titles[band], SBandNumbers{m_starts[band], m_defaults[band], m_wipLimits[band], m_columns[band]});
}

void KanbanProgressBandsDlg::Reset()
{
    // The shared default table can itself fail the check, for example when it is empty; the
    // built-in bands then take its place.
    if (TakeTable(DefaultProgressBands()))
        return;
    SProgressBands builtIn;
    AppendBuiltInProgressBands(builtIn);
    TakeTable(builtIn);
}

void KanbanProgressBandsDlg::SetAsDefault() const
{
    GetBands(DefaultProgressBands());
}

std::string KanbanProgressBandsDlg::GetCellText(int band, int column) const
{
    if (band < 0 || band >= GetBandCount())
        return {};
    switch (column) {
    case kTitle: return m_titles[band];
    case kFrom: return FormatPercentInt(m_starts[band]);
    case kTo: return FormatPercentInt(m_ends[band]);
    case kDefault: return FormatPercentInt(m_defaults[band]);
    case kWip: return std::to_string(m_wipLimits[band]);
    case kColumns: return std::to_string(m_columns[band]);
    default: return {};
    }
}

bool KanbanProgressBandsDlg::IsCellReadOnly(int band, int column) const
{
    const int last = GetBandCount() - 1;
    if (band < 0 || band > last)
        return true;
    // EndCellEdit relies on the first two cases: with them refused, a From edit has a band before
    // it and a To edit has one after it.
    return (column == kFrom && band == 0) || (column == kTo && band == last) ||
           (column == kDefault && m_starts[band] == m_ends[band]);
}

bool KanbanProgressBandsDlg::ReadNumber(const std::string& text, int& value) const
{
    CNumberType fallback;
    return ParsePercentEntry(m_numbers ? *m_numbers : fallback, text, value);
}

bool KanbanProgressBandsDlg::EndCellEdit(int band, int column, const std::string& text)
{
    if (band < 0 || band >= GetBandCount() || IsCellReadOnly(band, column))
        return false;
    if (column == kTitle) {
        m_titles[band] = text;
        return true;
    }
    int value = 0;
    if (!ReadNumber(text, value))
        return false;
    switch (column) {
    case kFrom:
        // The previous band must keep at least one percent. With bands 0-49 and 50-100, a From of
        // 30 in the second makes the first 0-29, and a default of 40 there moves to 14.
        if (value < m_starts[band - 1] + 1 || value > m_ends[band])
            return false;
        m_starts[band] = value;
        m_ends[band - 1] = value - 1;
        KeepDefaultInBand(band - 1, true);
        KeepDefaultInBand(band, true);
        return true;
    case kTo:
        if (value < m_starts[band] || value > m_ends[band + 1] - 1)
            return false;
        m_ends[band] = value;
        m_starts[band + 1] = value + 1;
        KeepDefaultInBand(band + 1, true);
        KeepDefaultInBand(band, true);
        return true;
    case kDefault:
        if (value < m_starts[band] || value > m_ends[band])
            return false;
        m_defaults[band] = value;
        return true;
    case kWip:
        m_wipLimits[band] = value;
        return true;
    case kColumns:
        if (value < 1)
            return false;
        m_columns[band] = value;
        return true;
    default:
        return false;
    }
}

bool KanbanProgressBandsDlg::InsertBand(int band, int& focusBand, std::string& message)
{
    const int count = GetBandCount();
    if (band < 0 || band >= count)
        return false;
    int giver = band;
    bool giverBefore = band == 0;  // a band before the new one gives its last percent
    // A one-percent band has nothing to give, so the nearest wider band on either side is looked
    // for; at equal distance the later one gives.
    if (m_starts[band] == m_ends[band]) {
        int before = band - 1;
        while (before >= 0 && m_starts[before] >= m_ends[before])
            --before;
        int after = band + 1;
        while (after < count && m_starts[after] >= m_ends[after])
            ++after;
        const bool hasBefore = before >= 0;
        const bool hasAfter = after < count;
        if (!hasBefore && !hasAfter) {
            message = "Unable to insert";
            return false;
        }
        giverBefore = hasBefore && (!hasAfter || band - before < after - band);
        giver = giverBefore ? before : after;
    }
    int percent = 0;
    int at = 0;
    // With bands 0-49 and 50-100, inserting on the first adds 49-49 and leaves it 0-48; inserting
    // on the second adds 50-50 and leaves it 51-100.
    if (giverBefore) {
        percent = m_ends[giver];
        at = giver + 1;
    } else {
        percent = m_starts[giver];
        m_starts[giver] = percent + 1;
        at = giver;
    }
    m_titles.insert(m_titles.begin() + at, "New Band");
    m_starts.insert(m_starts.begin() + at, percent);
    m_defaults.insert(m_defaults.begin() + at, percent);
    m_wipLimits.insert(m_wipLimits.begin() + at, 0);
    m_columns.insert(m_columns.begin() + at, m_defaultColumns);
    DeriveEnds();
    // A giver after the new band has moved down one row by the insertion. Its default changes only
    // if it was the percent given away.
    KeepDefaultInBand(giverBefore ? giver : giver + 1, false);
    focusBand = band == 0 && giver == 0 && giverBefore ? 0 : at;
    return true;
}

bool KanbanProgressBandsDlg::RemoveBand(int band, int& focusBand, std::string& message)
{
    if (band < 0 || band >= GetBandCount())
        return false;
    if (!CanRemoveBand(band)) {
        message = "You cannot remove the first or last band";
        return false;
    }
    const bool lastButOne = band == GetBandCount() - 2;
    m_titles.erase(m_titles.begin() + band);
    m_starts.erase(m_starts.begin() + band);
    m_defaults.erase(m_defaults.begin() + band);
    m_wipLimits.erase(m_wipLimits.begin() + band);
    m_columns.erase(m_columns.begin() + band);
    // The band before takes over the removed range: without the middle one, starts 0, 30 and 70
    // leave 0-69 and 70-100. Its default needs no check, since its range only grows.
    DeriveEnds();
    // This index now holds the band that followed; if that is the last band, the focus goes to the
    // one before instead.
    focusBand = lastButOne ? band - 1 : band;
    return true;
}
