// The Gantt chart's timescale: column width and origin from the style's tier 0, and the date
// geometry every bar, region, line and gesture goes through.
#include "tasksheet/ProjectTaskSheetView.h"

#include "document/ProjectDocument.h"
#include "grid/GridCellBase.h"
#include "grid/MyGridCtrl.h"
#include "platform/GdiTypes.h"
#include "platform/SystemMetrics.h"
#include "records/ProjectRecords.h"
#include "values/DateType.h"
#include "viewstyles/TaskSheetViewStyle.h"

#include <algorithm>

namespace {

// The origin date of a tier: an absolute format starts at the earliest shown Start; otherwise
// the tier's `origin` chooses, and week units move it to a week start.
DateValue ChooseTierOrigin(const CProjectRecords& records, const CGanttTimescale::STier& tier, bool relativeOnly,
                           const DateValue& earliest, const DateValue& latest)
{
    const bool relative = tier.format >= 1 && tier.format <= 3;
    DateValue origin = earliest.IsValid() && !relative && !relativeOnly
                           ? earliest
                           : records.ResolveRangeDate(earliest, latest, tier.origin, true);
    // The unit is normalised before the comparison, and an invalid origin skips the snap and is
    // returned as it is.
    if (origin.IsValid() && CGanttDateGeometry::NormalUnit(tier.units) == TSU_WEEK)
        records.SnapDateToWeekStart(origin, tier.origin, DU_WEEKS, relative || relativeOnly);
    return origin;
}

} // namespace

// Measures one sample label in the grid's last header cell and leaves all sizing to
// PrepareTimescaleFrom. Without a grid, a column or a valid cell both measures stay 0, so the
// column is sized from its padding alone.
void CProjectTaskSheetView::PrepareTimescale()
{
    CTaskSheetViewStyle* style = GetTaskSheetViewStyle();
    if (!style)
        return;
    const CGanttTimescale::STier& tier = style->m_timescale.m_tiers[0];
    std::string sample;
    // A fixed late December date and the number 999 stand for every label, so the column width
    // does not change with the dates in the plan.
    FormatTimescaleLabel(CGanttDateGeometry::NormalUnit(tier.units), m_document.GetRecords().Settings().DisplayDates(), sample,
                         MakeDateValue(2013, 12, 31, 23, 59, 0), 999, tier.format);
    // A range label shows two ends, so the sample is doubled with its separator before it is
    // measured.
    if (!sample.empty() && tier.showrange && tier.count > 1)
        sample = sample + " - " + sample;
    int sampleWidth = 0, textHeight = 0;
    if (m_pGrid && m_pGrid->GetColumnCount() > 0) {
        const int last = m_pGrid->GetColumnCount() - 1;
        if (m_pGrid->IsValid(0, last))
            if (CGridCellBase* cell = m_pGrid->GetCell(0, last)) {
                textHeight = cell->GetTextExtent(nullptr).cy;
                sampleWidth = cell->GetTextExtent(&sample).cx;
            }
    }
    PrepareTimescaleFrom(sampleWidth, textHeight + 8, tvplatform::ScreenPixelsPerInchY());
}

// Sets the sizes, then the scale and rounding, then the origins. The origins come last because
// they need the Start range and are passed through RoundDateForBars.
void CProjectTaskSheetView::PrepareTimescaleFrom(int sampleLabelWidth, int headerTextHeight, int pixelsPerInch)
{
    CTaskSheetViewStyle* style = GetTaskSheetViewStyle();
    if (!style)
        return;
    CProjectRecords& records = m_document.GetRecords();
    const CGanttTimescale::STier& tier0 = style->m_timescale.m_tiers[0];
    const CGanttTimescale::STier& tier1 = style->m_timescale.m_tiers[1];
    m_nHeaderTextHeight = headerTextHeight;
    m_nLabelMargin = 6;
    const int zoom = std::clamp(style->m_zoom, CTaskSheetViewStyle::kMinZoom, CTaskSheetViewStyle::kMaxZoom);
    m_nColumnWidth = sampleLabelWidth + 12;
    // The zoom scales the padding along with the text: a 48 pixel label gives 60 pixels, and 30 at
    // zoom 50.
    if (zoom != 100)
        m_nColumnWidth = tvplatform::MulDiv(m_nColumnWidth, zoom, 100);
    // The geometry works in 144 units to the inch, so 60 pixels at 96 pixels per inch become 90
    // units. The two lower bounds keep the divisor and the column above zero.
    const int unitsPerColumn = std::max(1, tvplatform::MulDiv(m_nColumnWidth, 144, std::max(1, pixelsPerInch)));
    m_ganttGeometry.SetScale(tier0.units, tier0.count, unitsPerColumn);
    m_ganttGeometry.SetRounding(style->m_roundbars != 0, records.Settings().GetDefaultStartTime(), records.Settings().GetDefaultEndTime());

    // The earliest and latest Start of the tasks on the sheet lines, the last line included.
    ShownStartRange(m_EarliestStart, m_LatestStart);
    DateValue origin = ChooseTierOrigin(records, tier0, false, m_EarliestStart, m_LatestStart);
    m_ganttGeometry.RoundDateForBars(origin);
    m_ganttGeometry.SetOrigin(origin);
    // Cleared first so that a value from an earlier pass does not survive when tier 1 no longer
    // has a relative format.
    m_Tier1Origin = DateValue::Invalid();
    if (tier1.format >= 1 && tier1.format <= 3) {
        m_Tier1Origin = ChooseTierOrigin(records, tier1, true, m_EarliestStart, m_LatestStart);
        m_ganttGeometry.RoundDateForBars(m_Tier1Origin);
    }
    // The status bar's zoom slider shows the zoom the columns were sized with.
    SyncZoomSlider();
}

// Scans the rows in whatever order the sheet shows them. Both results stay empty when no row has a
// valid Start, and are equal when only one has.
void CProjectTaskSheetView::ShownStartRange(DateValue& earliest, DateValue& latest) const
{
    const CProjectRecords& records = m_document.GetRecords();
    earliest = DateValue::Empty();
    latest = DateValue::Empty();
    const int rowCount = records.Rows().GetRowCount();
    for (const int row : m_RowID) {
        if (row < 0 || row >= rowCount || !records.Rows().GetRowTask(row))
            continue;
        const DateValue start = records.GetRowDateField(row, FID_START);
        if (!start.IsValid())
            continue;
        // The validity test lets the first valid Start replace the empty seed, whose m_dt must not
        // take part in the comparison.
        if (!earliest.IsValid() || start.m_dt < earliest.m_dt)
            earliest = start;
        if (!latest.IsValid() || start.m_dt > latest.m_dt)
            latest = start;
    }
}

// The result is true for any x, so it tells a caller nothing about whether the date is valid.
bool CProjectTaskSheetView::ChartXToDate(int x, DateValue& date) const
{
    date = m_ganttGeometry.ChartXToDate(x);
    return true;
}
