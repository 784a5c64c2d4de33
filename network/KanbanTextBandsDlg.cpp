/*
 * Reconciles a stored list of text bands with the values a field holds, and lets the user retitle,
 * resize and reorder the result. Four parallel lists hold the table, so one index must mean the
 * same band in each. The caller sets the field and format, calls InitDialog and then SetBands;
 * choosing another field later drops the bands and rebuilds them from that field.
 * RefreshFromFieldValues does the merging in both cases.
 */
#include "network/KanbanTextBandsDlg.h"

#include "platform/LogTarget.h"
#include "records/FieldChoices.h"
#include "records/ProjectRecords.h"
#include "values/NumberType.h"
#include "values/ProjectLocale.h"
#include "values/Utf8.h"

#include <algorithm>
#include <unordered_set>

const char* KanbanTextBandsDlg::HeaderText(int column)
{
    static const char* const kHeaders[kColumnCount] = {"Title", "Value", "WIP", "Columns"};
    return column >= 0 && column < kColumnCount ? kHeaders[column] : "";
}

void KanbanTextBandsDlg::SetBands(const STextBands& bands, int defaultColumns)
{
    const std::size_t count = std::min({bands.titles.size(), bands.values.size(), bands.wipLimits.size(),
                                        bands.columns.size()});
    TV_CHECK_IN("KanbanTextBandsDlg", count == bands.titles.size() && count == bands.values.size() &&
                                          count == bands.wipLimits.size() && count == bands.columns.size());
    m_titles.assign(bands.titles.begin(), bands.titles.begin() + count);
    m_values.assign(bands.values.begin(), bands.values.begin() + count);
    m_wipLimits.assign(bands.wipLimits.begin(), bands.wipLimits.begin() + count);
    m_columns.assign(bands.columns.begin(), bands.columns.begin() + count);
    // Set before the refresh, which gives this column count to the bands it adds.
    m_defaultColumns = defaultColumns;
    RefreshFromFieldValues();
}

void KanbanTextBandsDlg::GetBands(STextBands& bands) const
{
    bands.Clear();
    for (int band = 0; band < GetBandCount(); ++band)
        bands.Add(m_titles[band], m_values[band], m_wipLimits[band], m_columns[band]);
}

void KanbanTextBandsDlg::AddBand(std::size_t at, const std::string& title, const std::string& value, int wip,
                                 int columns)
{
    // The position may equal the band count, which appends the band.
    m_titles.insert(m_titles.begin() + at, title);
    m_values.insert(m_values.begin() + at, value);
    m_wipLimits.insert(m_wipLimits.begin() + at, wip);
    m_columns.insert(m_columns.begin() + at, columns);
}

void KanbanTextBandsDlg::RefreshFromFieldValues()
{
    std::vector<std::string> fieldValues;
    if (m_bandField >= 0 && FieldValueType(m_bandField) == FT_TEXT)
        m_records.ListTextFieldValues(fieldValues, m_bandField);

    // The blank band last is taken out while the new values are appended, then put back.
    bool blankTakenOut = false;
    std::string blankTitle;
    int blankWip = 0;
    int blankColumns = m_defaultColumns;
    // Only a blank band in the last row is taken out. One further up keeps its place and is found
    // by the loop below.
    if (!m_values.empty() && m_values.back().empty()) {
        blankTakenOut = true;
        blankTitle = m_titles.back();
        blankWip = m_wipLimits.back();
        blankColumns = m_columns.back();
        m_titles.pop_back();
        m_values.pop_back();
        m_wipLimits.pop_back();
        m_columns.pop_back();
    }
    // One set of folded values, so that many values cost one look-up each.
    std::unordered_set<std::string> known;
    known.reserve(m_values.size() + fieldValues.size());
    bool hasBlank = false;
    for (const std::string& value : m_values) {
        hasBlank = hasBlank || value.empty();
        known.insert(Utf8LowerCase(value));
    }
    // The insertion fails for a value already known, which skips both values that have a band and
    // repeats within the field's list. With bands High and then blank, field values high and Low
    // add only Low, giving High, Low, blank.
    for (const std::string& value : fieldValues)
        if (!value.empty() && known.insert(Utf8LowerCase(value)).second)
            AddBand(m_values.size(), std::string(), value, 0, m_defaultColumns);
    if (blankTakenOut) {
        AddBand(m_values.size(), blankTitle, std::string(), blankWip, blankColumns);
    } else if (!hasBlank) {
        const std::string title = m_bandField >= 0 ? m_records.FieldDisplayTitle(m_bandField, false) : std::string();
        AddBand(0, "No " + title, std::string(), 0, m_defaultColumns);
    }
}

void KanbanTextBandsDlg::ListBandFields(std::vector<std::string>& titles, std::vector<int>& ids) const
{
    SFieldChoiceOptions options;
    options.kind = 1;
    options.plainTexts = true;
    std::vector<std::string> allTitles;
    std::vector<int> allIds;
    CollectFieldChoices(allTitles, allIds, options, &m_records);
    titles.clear();
    ids.clear();
    for (std::size_t i = 0; i < allIds.size(); ++i) {
        // This is the type test RefreshFromFieldValues makes before listing values, so each field
        // offered here passes it there.
        if (FieldValueType(allIds[i]) != FT_TEXT)
            continue;
        titles.push_back(allTitles[i]);
        ids.push_back(allIds[i]);
    }
}

void KanbanTextBandsDlg::OnBandFieldChanged(int field, bool initialising)
{
    m_bandField = field;
    const int type = field >= 0 ? m_records.GetFieldInputType(field, false) : -1;
    const int slot = field >= 0 ? GetFieldSlot(field) : -1;
    // For an enum the formats are also rebuilt when the slot differs. For other types the list and
    // the chosen format are kept as long as the type is the same.
    if (type != m_lastValueType || (type == FT_ENUM && slot != m_lastSlot)) {
        m_lastValueType = type;
        m_lastSlot = slot;
        m_formats.clear();
        if (field >= 0)
            m_records.ListValueFormats(m_formats, type, field);
        // While setting up, the format index set by the caller is kept.
        if (!initialising)
            m_formatIndex = m_formats.empty() ? -1 : 0;
    }
    if (initialising)
        return;
    // The titles, limits and column counts belonged to the former field's values. With the lists
    // empty, the refresh puts the blank band first, followed by the new values.
    m_titles.clear();
    m_values.clear();
    m_wipLimits.clear();
    m_columns.clear();
    RefreshFromFieldValues();
}

std::string KanbanTextBandsDlg::GetCellText(int band, int column) const
{
    if (band < 0 || band >= GetBandCount())
        return {};
    switch (column) {
    case kTitle: return m_titles[band];
    // The word in brackets is for display only; the stored value stays empty, which is how
    // RefreshFromFieldValues recognises the blank band.
    case kValue: return m_values[band].empty() ? "(Blank)" : m_values[band];
    case kWip: return std::to_string(m_wipLimits[band]);
    case kColumns: return std::to_string(m_columns[band]);
    default: return {};
    }
}

bool KanbanTextBandsDlg::EndCellEdit(int band, int column, const std::string& text)
{
    if (band < 0 || band >= GetBandCount())
        return false;
    if (column == kTitle) {
        m_titles[band] = text;
        return true;
    }
    if (column != kWip && column != kColumns)
        return false;
    int value = 0;
    if (!ParsePercentEntry(m_records.Settings().DisplayNumbers(), text, value))
        return false;
    if (column == kWip) {
        m_wipLimits[band] = value;
        return true;
    }
    // A WIP limit of 0 is accepted above, but a band needs at least one column.
    if (value < 1)
        return false;
    m_columns[band] = value;
    return true;
}

void KanbanTextBandsDlg::SwapBands(int a, int b)
{
    // All four lists are swapped together, and the rows are not checked here; MoveUp and MoveDown
    // do that first.
    std::swap(m_titles[a], m_titles[b]);
    std::swap(m_values[a], m_values[b]);
    std::swap(m_wipLimits[a], m_wipLimits[b]);
    std::swap(m_columns[a], m_columns[b]);
}

int KanbanTextBandsDlg::MoveUp(int band)
{
    if (!CanMoveUp(band))
        return band;
    SwapBands(band, band - 1);
    return band - 1;
}

int KanbanTextBandsDlg::MoveDown(int band)
{
    if (!CanMoveDown(band))
        return band;
    SwapBands(band, band + 1);
    return band + 1;
}
