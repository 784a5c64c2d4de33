// What lies behind the Gantt bars: shaded non-working time, row and timescale lines and the
// vertical marks of the project start, finish, status date and current time.
#include "tasksheet/ProjectTaskSheetView.h"

#include "calendars/Calendar.h"
#include "document/ProjectDocument.h"
#include "platform/LogTarget.h"
#include "records/ProjectRecords.h"
#include "tasksheet/GanttNonWorkingTime.h"
#include "values/DateType.h"
#include "viewstyles/TaskSheetViewStyle.h"

#include <algorithm>
#include <unordered_set>

namespace {

// Sends the chart its background in two passes: SetNonWorkingTime replaces the shaded regions and
// SetGanttGridlines replaces the lines. Each empties its own part of the chart before it tests
// what the style shows, so that something switched off does not stay in view. The line pass sends
// row lines, then timescale lines, then the date marks, and each line goes out through SendLine.
// Positions are worked out at the moment of sending from the row tables and m_ganttGeometry, so
// these must be current first.
constexpr int kPenNone = 5;
// A tier never sends more lines than this (ten years of minute columns would be millions).
constexpr int kMaxTierLines = 1000000;

// The position is a chart y for kind 0 (row lines) and a chart x for kinds 1 and 3 (timescale
// lines and date marks).
void SendLine(const CZEZadoCtrl& chart, const CLineStyle& line, int kind, int position)
{
    ChartBackgroundLineRecord record;
    record.color = line.m_color;
    record.lineStyle = line.m_style;
    record.width = line.m_width;
    record.flags = kind;
    record.position = position;
    chart.Send(CCM_ADDBKLINE, 0, &record);
}

// A date moved by days, held to the valid years.
DateValue AddDaysClamped(const DateValue& date, int days)
{
    // OLE dates before 30 December 1899 count their time of day away from zero, so days are added
    // on the linear scale and converted back. 10 January 100 moved by -30 stops at 1 January 100.
    const double linear = CGanttDateGeometry::LinearDays(date.m_dt) + days;
    const double first = static_cast<double>(DaysFromCivil(100, 1, 1));
    const double last = static_cast<double>(DaysFromCivil(9999, 12, 31));
    return {CGanttDateGeometry::OleDate(std::clamp(linear, first, last)), DATE_VALID};
}

} // namespace

void CProjectTaskSheetView::SetNonWorkingTime()
{
    CTaskSheetViewStyle* style = GetTaskSheetViewStyle();
    if (!m_pGanttPane || !style)
        return;
    m_pGanttPane->Send(CCM_CLEARBKREGIONS);
    if (!style->m_timescale.m_shownonworking)
        return;
    CProjectRecords& records = m_document.GetRecords();
    const CCalendar* calendar = records.GetProjectCalendar();
    if (!calendar)
        return;
    CGanttNonWorkingTime shading(m_ganttGeometry, style->m_timescale.m_tiers[0].count,
                                 style->m_timescale.m_nonworkingcolor);
    for (const ChartBackgroundRegionRecord& region : shading.Compute(*calendar, records.Status().GetProjectStart()))
        m_pGanttPane->Send(CCM_ADDBKREGION, 0, &region);
}

// The order matters: SetGanttGridlines reads the start as element 0 and the finish as element 1,
// and pairs all four with their line styles by index.
std::array<DateValue, 4> CProjectTaskSheetView::GanttLineDates()
{
    CProjectRecords& records = m_document.GetRecords();
    return {records.Status().GetProjectStart(), records.Status().GetProjectFinish(), records.Settings().GetMarkerDate(),
            records.ResolveRangeDate(DateValue::Empty(), DateValue::Empty(), 4, true)};
}

void CProjectTaskSheetView::SetGanttGridlines(bool printing)
{
    CTaskSheetViewStyle* style = GetTaskSheetViewStyle();
    if (!m_pGanttPane || !style)
        return;
    const CZEZadoCtrl& chart = *m_pGanttPane;
    chart.Send(CCM_CLEARBKLINES);
    CProjectRecords& records = m_document.GetRecords();

    const CLineStyle& rowLine = style->m_gridlines[CTaskSheetViewStyle::kLineRow];
    if (rowLine.m_style != kPenNone) {
        const int n = static_cast<int>(m_RowPositions.size());
        const int lines = static_cast<int>(m_RowID.size());
        const bool beforeSummary = style->m_rowLineBeforeSummary != 0;
        // A frequency of 0 would divide by zero in the remainder below.
        const int freq = std::max(1, style->m_rowLineFrequency);
        const bool lanes = !m_SpanFirstRows.empty();
        const std::unordered_set<int> laneFirstLines(m_SpanFirstRows.begin(), m_SpanFirstRows.end());
        const int swimEnd = lines + (beforeSummary ? 1 : 0);
        // Stopping at n - 2 keeps c + 1 a valid index into m_RowPositions. Grid row 0 is the
        // heading, so c stands for the line at m_RowID[c - 1].
        for (int c = 1, b = 1; c < n - 1; ++c, ++b) {
            if (style->m_swimlanechart && c >= swimEnd)
                break;
            int gridRow = -1;
            if (beforeSummary) {
                // The first line has nothing above it to be parted from.
                if (c == 1)
                    continue;
                if (c == lines + 1) {
                    gridRow = lines + 1;
                } else if (c <= lines) {
                    const int entry = m_RowID[static_cast<std::size_t>(c - 1)];
                    // With lanes, the first line of each lane is marked instead of the summaries.
                    // A negative entry is a blank line without a row, so no flag may be read for
                    // it.
                    const bool mark = lanes ? laneFirstLines.count(c - 1) != 0
                                            : entry >= 0 && records.GetRowFlag(entry, FID_SUMMARY) != 0;
                    if (mark)
                        gridRow = c;
                }
            } else if (b % freq == 0) {
                // The line goes under every freq-th row, which is the top of the next one: with a
                // frequency of 3, c = 3 gives grid row 4.
                gridRow = c + 1;
            }
            if (gridRow >= 0)
                SendLine(chart, rowLine, 0, GetRowTop(gridRow) - (printing ? 0 : 1));
        }
    }

    m_GanttLineDates = GanttLineDates();
    const DateValue& start = m_GanttLineDates[0];
    if (start.IsValid()) {
        const DateValue from = AddDaysClamped(start, -30);
        // A project without a valid finish still gets timescale lines around its start.
        const DateValue finish = m_GanttLineDates[1].IsValid() ? m_GanttLineDates[1] : start;
        // For a project from 1 to 31 March 2025 the lines cover 30 January to 30 April 2025 on
        // screen, and run on to 24 February 2026 in print.
        const DateValue to = AddDaysClamped(finish, printing ? 330 : 30);
        AddTimescaleGridlines(from, to, 0);
        if (style->m_timescale.m_twotiers)
            AddTimescaleGridlines(from, to, 1);
    }

    struct SMark { int line; DateValue date; } marks[] = {
        {CTaskSheetViewStyle::kLineStart, m_GanttLineDates[0]},
        {CTaskSheetViewStyle::kLineFinish, m_GanttLineDates[1]},
        {CTaskSheetViewStyle::kLineStatus, m_GanttLineDates[2]},
        {CTaskSheetViewStyle::kLineCurrent, m_GanttLineDates[3]},
    };
    for (const SMark& mark : marks) {
        const CLineStyle& line = style->m_gridlines[static_cast<std::size_t>(mark.line)];
        if (line.m_style != kPenNone && mark.date.IsValid())
            SendLine(chart, line, 3, DateToChartX(mark.date));
    }
}

void CProjectTaskSheetView::AddTimescaleGridlines(const DateValue& from, const DateValue& to, int tier)
{
    CTaskSheetViewStyle* style = GetTaskSheetViewStyle();
    if (!m_pGanttPane || !style || tier < 0 || tier > 1)
        return;
    const CLineStyle& line =
        style->m_gridlines[tier == 0 ? CTaskSheetViewStyle::kLineTimescale : CTaskSheetViewStyle::kLineUpperTimescale];
    CProjectRecords& records = m_document.GetRecords();
    if (line.m_style == kPenNone || !records.Status().GetProjectStart().IsValid())
        return;
    const CGanttTimescale::STier& settings = style->m_timescale.m_tiers[tier];
    const int units = CGanttDateGeometry::NormalUnit(settings.units);
    const int count = std::max(1, settings.count);
    // The lines mark the columns the header labels: they step from the labels' base.
    DateValue base = m_ganttGeometry.GetOrigin();
    if (!base.IsValid())
        return;
    // Every line is stepped from base, so for weeks base must first be moved to a week's start.
    if (units == TSU_WEEK)
        records.SnapDateToWeekStart(base, settings.origin, DU_WEEKS, settings.format >= 1 && settings.format <= 3);
    // An open end stands for the limit of the valid dates; kMaxTierLines then bounds the work.
    const DateValue first = from.IsValid() ? from : MakeDateValue(100, 1, 1);
    const DateValue last = to.IsValid() ? to : MakeDateValue(9999, 12, 31, 23, 59, 59);
    const std::int64_t lastSeconds = CGanttDateGeometry::LinearSeconds(last);
    // k must stay a multiple of count, or the lines would fall between the labelled columns. With
    // a unit index of 7 and a count of 3 it starts at 6, then goes to 9 and 12, so the first line
    // can lie a little before the range.
    long long k = static_cast<long long>(count) * (m_ganttGeometry.UnitIndexOfDate(first, units) / count);
    int sent = 0;
    for (;; k += count) {
        DateValue date;
        StepDateByTimescaleUnit(base, date, static_cast<int>(std::clamp<long long>(k, INT32_MIN, INT32_MAX)), units);
        // A step that yields no valid date ends the run just as passing the last date does.
        if (!date.IsValid() || CGanttDateGeometry::LinearSeconds(date) > lastSeconds)
            break;
        if (sent == kMaxTierLines) {
            tvplatform::LogLine(2, "Timescale lines of tier " + std::to_string(tier) + " cut at " +
                                       std::to_string(kMaxTierLines) + ".");
            break;
        }
        SendLine(*m_pGanttPane, line, 1, DateToChartX(date));
        ++sent;
    }
}
