/*
 * Supplies heading texts, WIP colours, column counts and drop dates for the bands of a chart. The
 * type of m_field decides how a band is looked up: for a percent field its id, counted from 1,
 * selects an entry of m_progressBands; for a text field its title is searched in m_textBands; for
 * other fields the heading is a timescale label made from its dates. Card counts come from
 * separate lists that use the same index as the band tables.
 */
#include "viewstyles/TimebandStyle.h"

#include "calendars/Calendar.h"
#include "records/ProjectRecords.h"
#include "records/StructureEdits.h"
#include "values/DateType.h"
#include "values/ProjectLocale.h"
#include "viewstyles/ChartDocument.h"

namespace {

constexpr double kOneSecondInDays = 1.0 / 86400.0;

bool IsPercentField(int field) { return FieldValueType(field) == FT_PERCENT; }
bool IsTextField(int field) { return FieldValueType(field) == FT_TEXT; }

// The entry of a 16-bit list, 0 outside it.
int EntryOf(const std::vector<std::uint16_t>& list, int index)
{
    return index >= 0 && static_cast<std::size_t>(index) < list.size() ? list[static_cast<std::size_t>(index)] : 0;
}

} // namespace

std::string CTimebandStyle::DecorateWithWip(const std::string& title, int cards, int limit) const
{
    // With title "Doing", 3 cards and a limit of 5, format 1 gives "Doing (3)", 2 gives "Doing
    // (5)" and 3 gives "Doing (3/5)". Formats 4 and 5 put the numbers on a second line, and any
    // other value returns the bare title.
    const std::string n = std::to_string(cards);
    const std::string w = std::to_string(limit);
    switch (m_kanbanwipformat) {
    case 1: return title + " (" + n + ")";
    case 2: return title + " (" + w + ")";
    case 3: return title + " (" + n + "/" + w + ")";
    case 4: return title + "\nCards: " + n + " - WIP: " + w;
    case 5: return title + "\nBoxes: " + n + " - WIP: " + w;
    default: return title;
    }
}

int CTimebandStyle::FindTextBand(const CBand& band) const { return FindStringNoCase(band.title, m_textBands.values); }

std::string CTimebandStyle::GetProgressBandDefaultText(const CBand& band) const
{
    // Band ids start at 1 and the tables at 0, so band 3 reads entry 2. An id outside the table
    // gives an empty text.
    const int i = band.id - 1;
    if (!m_progressBands.IsValidIndex(i))
        return {};
    return std::to_string(m_progressBands.defaults[static_cast<std::size_t>(i)]) + "%";
}

bool CTimebandStyle::GetBandFieldValue(const CBand& band, int& field, std::string& text) const
{
    // The field is set even when the result is false; the text is changed only when it is true.
    field = m_field;
    if (IsPercentField(m_field)) {
        text = "0%";
        return true;
    }
    if (IsTextField(m_field)) {
        text = band.title;
        return true;
    }
    return false;
}

std::string CTimebandStyle::GetProgressBandHeaderText(const CBand& band) const
{
    const int i = band.id - 1;
    if (!m_progressBands.IsValidIndex(i))
        return {};
    const std::string& title = m_progressBands.titles[static_cast<std::size_t>(i)];
    const int limit = m_progressBands.wipLimits[static_cast<std::size_t>(i)];
    // A limit of 0 means that the band has no limit, so the title stays plain even for the formats
    // that show only the card count.
    if (m_kanbanwipformat == 0 || limit == 0)
        return title;
    return DecorateWithWip(title, EntryOf(m_progressCardCounts, i), limit);
}

std::string CTimebandStyle::DecorateTextBandHeader(const CBand& band, const std::string& text) const
{
    if (!IsTextField(m_field))
        return text;
    const int i = FindTextBand(band);
    // A band without a card count entry keeps the given text, and its own title from the table is
    // not used either.
    if (i < 0 || !m_textBands.IsValidIndex(i) || static_cast<std::size_t>(i) >= m_textCardCounts.size())
        return text;
    const auto index = static_cast<std::size_t>(i);
    // A title set for the band replaces the value text; an empty one falls back to it.
    const std::string& title = m_textBands.titles[index].empty() ? text : m_textBands.titles[index];
    const int limit = m_textBands.wipLimits[index];
    if (m_kanbanwipformat == 0 || limit == 0)
        return title;
    return DecorateWithWip(title, m_textCardCounts[index], limit);
}

std::string CTimebandStyle::GetBandHeaderText(const CBand& band, const CChartDocument& document) const
{
    if (IsPercentField(m_field))
        return GetProgressBandHeaderText(band);
    const CProjectRecords& records = document.GetRecords();
    if (IsTextField(m_field)) {
        // An empty title stands for the cards without a value, so the heading becomes "No "
        // followed by the field's title.
        const std::string text = band.title.empty() ? "No " + records.FieldDisplayTitle(m_field, false)
                                                    : records.GetValueDisplayText(m_field, band.title, m_format);
        return DecorateTextBandHeader(band, text);
    }
    std::string text;
    // A range label needs the last unit as well: a band with id 5 and a count of 3 covers units 5
    // to 7. The inclusive end keeps the label from naming the day on which the next band starts.
    if (m_range)
        FormatTimescaleLabelRange(records.Settings().DisplayDates(), text, m_units, m_format, band.start, band.id,
                                  BandEndInclusive(band), band.id + m_count - 1);
    else
        FormatTimescaleLabel(m_units, records.Settings().DisplayDates(), text, band.start, band.id, m_format);
    return text;
}

std::int32_t CTimebandStyle::GetWipColor(int kind, const CBand& band) const
{
    // The result -1 means that no special colour applies. Besides other kinds, it is returned for
    // unknown bands, and for date bands, whose limit stays 0.
    if (kind != 1 && kind != 2)
        return -1;
    int limit = 0;
    int cards = 0;
    if (IsPercentField(m_field)) {
        const int i = band.id - 1;
        if (!m_progressBands.IsValidIndex(i))
            return -1;
        limit = m_progressBands.wipLimits[static_cast<std::size_t>(i)];
        cards = EntryOf(m_progressCardCounts, i);
    } else if (IsTextField(m_field)) {
        const int i = FindTextBand(band);
        if (!m_textBands.IsValidIndex(i))
            return -1;
        limit = m_textBands.wipLimits[static_cast<std::size_t>(i)];
        cards = EntryOf(m_textCardCounts, i);
    }
    // With a limit of 4, 3 cards give -1, 4 cards the warning colour and 5 or more the alarm
    // colour.
    if (limit == 0 || cards < limit)
        return -1;
    return static_cast<std::int32_t>(cards == limit ? m_kanbanwarningcolor : m_kanbanalarmcolor);
}

int CTimebandStyle::GetBandColumns(const CBand& band) const
{
    if (IsPercentField(m_field)) {
        const int i = band.id - 1;
        return m_progressBands.IsValidIndex(i) ? m_progressBands.columns[static_cast<std::size_t>(i)] : 3;
    }
    // Every field that is not a percent field goes through the title search; a title that is not
    // in the list gets m_count columns.
    const int i = FindTextBand(band);
    return m_textBands.IsValidIndex(i) ? m_textBands.columns[static_cast<std::size_t>(i)] : m_count;
}

// Gives the date for something dropped on a band. A project scheduled from its start uses the
// band's start, moved forward to working time; one scheduled from its finish uses the band's
// finish, moved back. Without a project calendar the band's date is returned as it is.
DateValue GetBandDropDate(const CBand& band, CChartDocument& document)
{
    CProjectRecords& records = document.GetRecords();
    const CCalendar* calendar = records.GetProjectCalendar();
    // The snapping steps over non-working time of any length; the duration only has to be working time.
    constexpr PackedDuration kWorkingStep = MakePackedDuration(1, DU_MINUTES);
    if (records.Settings().GetScheduleFromStart()) {
        DateValue date = band.start;
        if (calendar)
            calendar->SnapForwardToWorkStart(kWorkingStep, date);
        return date;
    }
    DateValue date = band.finish;
    if (calendar)
        calendar->SnapBackToWorkEnd(kWorkingStep, date);
    return date;
}

// A band's finish is the moment the next one begins, so one second is taken off: a finish at
// midnight on 1 June becomes 23:59:59 on 31 May. An invalid finish is returned unchanged.
DateValue BandEndInclusive(const CBand& band)
{
    DateValue end = band.finish;
    if (end.IsValid())
        end.m_dt -= kOneSecondInDays;
    return end;
}
