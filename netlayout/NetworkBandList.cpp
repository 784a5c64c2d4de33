/*
 * Turns the band field of a chart into a list of bands and gives the records the ids of those
 * bands. BuildBands empties the list and refills it from percent starts, text values or a run of
 * date ranges; AssignBands then looks each record up through a CBandFinder and falls back on the
 * bands of its predecessors. The finder keeps pointers into the list, so the list must be complete
 * before a finder is made and stay unchanged while it is used. For dates the list order matters
 * too, as the lookup is a binary search over the finishes.
 */
#include "netlayout/NetworkBandList.h"

#include "platform/LogTarget.h"
#include "records/ProjectRecords.h"
#include "records/TaskData.h"
#include "values/DateType.h"
#include "values/LogStream.h"
#include "values/ProjectLocale.h"
#include "values/Utf8.h"
#include "viewstyles/ChartDocument.h"
#include "viewstyles/NetworkViewStyle.h"

#include <algorithm>
#include <sstream>
#include <unordered_set>

namespace {

// Dates count in days, so half a minute is 30 of the day's 86400 seconds, about 0.00035.
constexpr double kThirtySeconds = 30.0 / 86400.0;

// 0 date, 1 percent, 2 text.
int BandKind(int field)
{
    switch (FieldValueType(field)) {
    case FT_PERCENT: return 1;
    case FT_TEXT: return 2;
    default: return 0;
    }
}

void LogBandNote(const char* text)
{
    if (LogLevel() < LOG_WARNING)
        return;
    std::ostringstream line;
    LogLinePrefix(LOG_WARNING, line) << text;
    LogFlushLine(line);
}

bool TaskFilteredOut(const CProjectRecords& records, int row)
{
    const CTaskData* task = row >= 0 ? records.Rows().GetRowTask(row) : nullptr;
    return task && task->FilterHits() != 0;
}

// Makes ranges that each begin where the one before ends: forwards from an origin up to the latest
// value, then backwards from the same origin when a value lies before it. No band is made when no
// valid origin is found or when it lies after the latest value.
void BuildDateBands(BandList& bands, const std::vector<CTaskPosition*>& positions, const CNetworkViewStyle& style,
                    const CChartDocument& document)
{
    const CProjectRecords& records = document.GetRecords();
    const CTimebandStyle& bandStyle = style.m_bandStyle;
    const std::unordered_set<TaskKey> hidden(records.OutlineState().HiddenKeys().begin(), records.OutlineState().HiddenKeys().end());
    DateValue earliest = DateValue::Empty(), latest = DateValue::Empty();
    for (const CTaskPosition* record : positions) {
        // Records hidden by the outline, the trace or a filter do not stretch the range, though
        // AssignBands still gives a band to any of them in its list.
        if (!record->bandValue.IsValid() || style.m_traceHiddenKeys.count(record->uid) != 0 ||
            hidden.count(record->uid) != 0 || TaskFilteredOut(records, record->rowIndex))
            continue;
        if (!earliest.IsValid() || record->bandValue.m_dt < earliest.m_dt)
            earliest = record->bandValue;
        if (!latest.IsValid() || record->bandValue.m_dt > latest.m_dt)
            latest = record->bandValue;
    }
    // Formats 1 to 3 take their origin from the records' range rule even when there is an earliest
    // value, so the origin can lie after that value; only then is the backward run below needed.
    const bool rangeFormat = bandStyle.m_format >= 1 && bandStyle.m_format <= 3;
    DateValue origin = earliest.IsValid() && !rangeFormat
                           ? earliest
                           : records.ResolveRangeDate(earliest, latest, bandStyle.m_origin, true);
    if (!origin.IsValid())
        return;
    const int units = bandStyle.m_units;
    if (units == 3)
        records.SnapDateToWeekStart(origin, bandStyle.m_origin, DU_WEEKS, rangeFormat);
    // With no usable value the run covers just the origin.
    if (!latest.IsValid())
        latest = origin;
    if (!origin.IsValid() || origin.m_dt > latest.m_dt)
        return;
    int count = bandStyle.m_count;
    if (count < 1) {
        // A band of no units would never advance.
        LogBandNote("Date bands of fewer than one unit are made one unit wide");
        count = 1;
    }
    DateValue aligned;
    // Both runs start at this date, so the first forward band and the first backward band share it
    // as their boundary.
    StepDateByTimescaleUnit(origin, aligned, 0, units);
    if (!aligned.IsValid())
        return;
    std::vector<std::unique_ptr<CBand>> after, before;
    DateValue start = aligned;
    bool capped = false;
    // A band is still made when it starts up to 30 seconds after the latest value.
    for (int k = 0; start.IsValid() && start.m_dt <= latest.m_dt + kThirtySeconds; ++k) {
        if (static_cast<int>(after.size()) >= kMaxDateBands) {
            capped = true;
            break;
        }
        DateValue finish;
        StepDateByTimescaleUnit(start, finish, count, units);
        // A step that fails or does not advance ends the run; otherwise the same range would
        // repeat up to the cap.
        if (!finish.IsValid() || finish.m_dt <= start.m_dt)
            break;
        auto band = std::make_unique<CBand>();
        // With a count of 2 the ids go 1, 3, 5 forwards and -2, -4 backwards, so a negative id
        // marks a band before the origin.
        band->id = k * count + 1;
        band->start = start;
        band->finish = finish;
        after.push_back(std::move(band));
        start = finish;
    }
    if (earliest.IsValid() && earliest.m_dt < origin.m_dt) {
        DateValue end = aligned;
        for (int k = 1; end.m_dt > earliest.m_dt + kThirtySeconds; ++k) {
            // The cap covers both runs together: when the forward run has used it up, no backward
            // band is made.
            if (static_cast<int>(after.size() + before.size()) >= kMaxDateBands) {
                capped = true;
                break;
            }
            DateValue bandStart;
            StepDateByTimescaleUnit(end, bandStart, -count, units);
            if (!bandStart.IsValid() || bandStart.m_dt >= end.m_dt)
                break;
            auto band = std::make_unique<CBand>();
            band->id = -k * count;
            band->start = bandStart;
            band->finish = end;
            before.push_back(std::move(band));
            end = bandStart;
        }
    }
    if (capped)
        LogBandNote("Date bands stop at 10,000; later boxes take the band of their predecessors");
    // The backward bands were made nearest the origin first. Adding them in reverse puts the whole
    // list in date order, which the binary search in Find relies on.
    for (auto band = before.rbegin(); band != before.rend(); ++band)
        bands.push_back(std::move(*band));
    for (auto& band : after)
        bands.push_back(std::move(band));
}

} // namespace

void BuildBands(BandList& bands, const std::vector<CTaskPosition*>& positions, CNetworkViewStyle& style,
                const CChartDocument& document)
{
    bands.clear();
    CTimebandStyle& bandStyle = style.m_bandStyle;
    switch (BandKind(bandStyle.m_field)) {
    case 1: {
        const int count = bandStyle.GetProgressBands().GetCount();
        for (int i = 0; i < count; ++i) {
            auto band = std::make_unique<CBand>();
            band->id = i + 1;
            bands.push_back(std::move(band));
        }
        break;
    }
    case 2: {
        std::vector<std::string> values = bandStyle.TextBands().values;
        bool trailingBlank = false;
        // A blank last value asks for the untitled band at the end. It is taken off while the
        // field's values are listed, so that it stays behind whatever the listing adds.
        if (!values.empty() && values.back().empty()) {
            values.pop_back();
            trailingBlank = true;
        }
        document.GetRecords().ListTextFieldValues(values, bandStyle.m_field);
        int id = 1;
        const bool anyBlank = std::any_of(values.begin(), values.end(), [](const auto& v) { return v.empty(); });
        // Records without text need a band with an empty title. When no value is blank it comes
        // first: "A" and "B" give blank 1, A 2, B 3, whereas "A", "B" and a blank last value give
        // A 1, B 2, blank 3, if the listing adds nothing.
        if (!trailingBlank && !anyBlank) {
            auto band = std::make_unique<CBand>();
            band->id = id++;
            bands.push_back(std::move(band));
        }
        for (const std::string& value : values) {
            auto band = std::make_unique<CBand>();
            band->id = id++;
            band->title = value;
            bands.push_back(std::move(band));
        }
        if (trailingBlank) {
            auto band = std::make_unique<CBand>();
            band->id = id++;
            bands.push_back(std::move(band));
        }
        break;
    }
    default:
        BuildDateBands(bands, positions, style, document);
        break;
    }
}

CBandFinder::CBandFinder(const CTimebandStyle& bandStyle, const BandList& bands)
    : m_bandStyle(bandStyle), m_bands(bands)
{
    const int kind = BandKind(bandStyle.m_field);
    m_kind = kind;
    // Walking backwards lets earlier bands overwrite later ones, so of two titles that differ only
    // in case the first band in the list wins.
    for (auto band = bands.rbegin(); band != bands.rend(); ++band) {
        m_byId[(*band)->id] = band->get();
        if (kind == 2)
            m_byTitle[Utf8LowerCase((*band)->title)] = band->get();
    }
}

CBand* CBandFinder::Find(const CTaskPosition& record) const
{
    switch (m_kind) {
    case 1: {
        const SProgressBands& progress = m_bandStyle.ProgressBands();
        // The starts are taken to be ascending, as the last match wins. With starts 0, 50 and 100
        // a percent of 60 ends at index 1, which is id 2; a percent below every start asks for id
        // 0, which no percent band has.
        int index = -1;
        for (int i = 0; i < progress.GetCount(); ++i)
            if (progress.starts[static_cast<std::size_t>(i)] <= record.percent)
                index = i;
        const auto found = m_byId.find(index + 1);
        return found == m_byId.end() ? nullptr : found->second;
    }
    case 2: {
        const auto found = m_byTitle.find(Utf8LowerCase(record.bandText));
        return found == m_byTitle.end() ? nullptr : found->second;
    }
    default: {
        if (!record.bandValue.IsValid())
            return nullptr;
        const double value = record.bandValue.m_dt;
        // The bands run in date order without gaps: the first whose finish is after the value.
        const auto after = std::upper_bound(m_bands.begin(), m_bands.end(), value,
                                            [](double v, const auto& band) { return v < band->finish.m_dt; });
        // A value equal to a finish belongs to the next band, as the search wants a finish
        // strictly after it.
        if (after == m_bands.end())
            return nullptr;
        // As the bands have no gaps, this can only turn away a value that lies before the first
        // band by more than the tolerance.
        if ((*after)->start.m_dt > value + kThirtySeconds + kHalfSecondInDays)
            return nullptr;
        return after->get();
    }
    }
}

CBand* BandOfTaskPosition(const CTaskPosition& record, const CTimebandStyle& bandStyle, const BandList& bands)
{
    return CBandFinder(bandStyle, bands).Find(record);
}

void AssignBands(const std::vector<CTaskPosition*>& records, const CNetworkViewStyle& style,
                 const CChartDocument& document)
{
    const CProjectRecords& projectRecords = document.GetRecords();
    const CBandFinder finder(style.m_bandStyle, style.m_bands);
    std::unordered_map<TaskKey, CTaskPosition*> byKey;
    // Filled from the back, so that the first record of a key is the one found.
    for (auto it = records.rbegin(); it != records.rend(); ++it)
        byKey[(*it)->uid] = *it;
    std::vector<int> links;
    for (CTaskPosition* record : records) {
        if (const CBand* band = finder.Find(*record)) {
            record->band = band->id;
            continue;
        }
        int best = -1;
        links.clear();
        projectRecords.GetLinksToTask(record->uid, links);
        // A predecessor's band is read as it stands now: one earlier in the list has been assigned
        // in this call, a later one still holds what it held before.
        for (const int index : links) {
            TaskKey predecessor = 0, successor = 0;
            int type = 0;
            PackedDuration lag = 0;
            projectRecords.GetLink(index, predecessor, successor, type, lag);
            const auto found = byKey.find(predecessor);
            if (found != byKey.end() && found->second->band >= 0)
                best = std::max(best, found->second->band);
        }
        record->band = best >= 0 ? best : 1;
    }
}
