// A task drawn in the Gantt pane onto a row that shows none: the line drawn from a bar to an
// empty or blank row makes a task there that follows the first. With the drawn bar's two x
// values the new task also takes a date constraint and a duration from them.
#include "tasksheet/ProjectTaskSheetView.h"

#include "calendars/Calendar.h"
#include "document/ProjectDocument.h"
#include "platform/UiServices.h"
#include "records/ProjectRecords.h"
#include "values/DateType.h"
#include "values/ProjectLocale.h"
#include "viewstyles/TaskSheetViewStyle.h"

#include <algorithm>
#include <climits>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr const char* kLinkedBlankRow =
    "You cannot convert a blank row into a task when linked to a Microsoft Project plan.";
// The date format of the constraint date's text.
constexpr int kConstraintDateFormat = 37;

// The date's day at a time of day (minutes since midnight; 1440 the day's end).
DateValue AtTimeOfDay(const DateValue& date, int minutes)
{
    std::int64_t day = 0;
    int minute = 0, second = 0;
    if (!SplitDateToDayTime(date, day, minute, second))
        return DateValue::Invalid();
    return DateOfDayTime(day, minutes);
}

// To the nearest whole hour, half past rounding up.
DateValue ToNearestHour(const DateValue& date)
{
    std::int64_t day = 0;
    int minute = 0, second = 0;
    if (!SplitDateToDayTime(date, day, minute, second))
        return DateValue::Invalid();
    const int hourStart = minute / 60 * 60;
    return DateOfDayTime(day, minute - hourStart >= 30 ? hourStart + 60 : hourStart);
}

} // namespace

bool CProjectTaskSheetView::CreateTaskFromDrawnBar(int fromRow, int gridRow, int x1, int x2)
{
    CTaskSheetViewStyle* style = GetTaskSheetViewStyle();
    if (!style || gridRow < 1)
        return false;
    CProjectRecords& records = m_document.GetRecords();
    const int rowCount = records.Rows().GetRowCount();
    const auto isRow = [rowCount](int row) { return row >= 0 && row < rowCount; };
    const int index = gridRow - 1;
    const int entry = index < static_cast<int>(m_RowID.size()) ? m_RowID[static_cast<std::size_t>(index)] : -1;
    const bool swimlane = style->m_swimlanechart != 0;
    // Drawing on a task's row edits its bar instead.
    if (isRow(entry) && !swimlane)
        return false;
    if (entry <= -2 && records.IsLinkedToMsProject()) {
        m_document.Services().Ui().MessageBox(kLinkedBlankRow, "", tvplatform::MB_ICONERROR);
        return false;
    }

    std::vector<std::uint16_t> fields;
    std::vector<std::string> texts;
    if (x1 != INT_MIN && x2 != INT_MIN) {
        const bool rightToLeft = x1 > x2;
        if (rightToLeft)
            std::swap(x1, x2);
        DateValue start, finish;
        ChartXToDate(x1, start);
        ChartXToDate(x2, finish);
        const CCalendar* calendar = records.GetProjectCalendar();
        const int unit = CGanttDateGeometry::NormalUnit(style->m_timescale.m_tiers[0].units);
        if (start.IsValid() && finish.IsValid()) {
            if (unit == TSU_HOUR) {
                start = ToNearestHour(start);
                finish = ToNearestHour(finish);
            } else if (unit != TSU_MINUTE) {
                const DateValue dayStart = calendar ? calendar->GetDayStartTime() : records.Settings().GetDefaultStartTime();
                const DateValue dayEnd = calendar ? calendar->GetDayEndTime() : records.Settings().GetDefaultEndTime();
                const int endMinutes = TimeToMinutes(dayEnd);
                start = AtTimeOfDay(start, TimeToMinutes(dayStart));
                finish = AtTimeOfDay(finish, endMinutes == 0 ? 1440 : endMinutes);
            }
        }
        if (start.IsValid() && finish.IsValid()) {
            const int language = records.Settings().DisplayNumbers().language;
            const bool fromStart = records.Settings().GetScheduleFromStart() != 0;
            // Start (or finish) no earlier than the drawn end; from the finish, no later than.
            const int type = rightToLeft ? (fromStart ? CT_FINISH_NO_EARLIER_THAN : CT_FINISH_NO_LATER_THAN)
                                         : (fromStart ? CT_START_NO_EARLIER_THAN : CT_START_NO_LATER_THAN);
            fields.push_back(FID_CONSTRAINT_DATE);
            texts.push_back(records.Settings().DisplayDates().FormatDateValue(kConstraintDateFormat,
                                                                               rightToLeft ? finish : start));
            fields.push_back(FID_CONSTRAINT_TYPE);
            texts.push_back(LocalizedEnumText(ETF_FULL, 0, type, language));
            if (calendar) {
                const PackedDuration duration =
                    calendar->WorkingMinutesBetween(start, finish, records.Settings().GetDefaultDurationUnit());
                fields.push_back(FID_DURATION);
                texts.push_back(records.Settings().DisplayNumbers().FormatDuration(duration, 0));
            }
        }
    }

    // Where the task goes: beside (or as the first subtask of) the task row above it.
    int anchor = 0;
    int skipped = 0;
    if (swimlane && isRow(entry)) {
        anchor = records.IsRowSummary(entry) ? records.GetLastChildRow(entry) : entry;
        if (!isRow(anchor))
            anchor = entry;
    } else {
        const int anchorGridRow = AnchorGridRow(gridRow);
        anchor = anchorGridRow > 0 ? GridRowToRow(anchorGridRow) : 0;
        if (!isRow(anchor))
            anchor = 0;
        skipped = records.Rows().HasWorkingSetRows() ? 0 : std::max(0, CountRowsWithoutTaskUpward(gridRow) - 1);
    }
    const int position = FirstNewTaskPosition(anchor);
    const TaskKey predecessor = isRow(fromRow) ? records.GetRealTaskKey(records.GetRowTaskKey(fromRow)) : 0;
    const int before = records.TaskList().GetTaskCount();
    const TaskKey anchorKey = records.GetRowTaskKey(anchor);
    if (entry <= -2 && !records.Rows().HasWorkingSetRows()) {
        // A blank row is filled: the new task takes its ID and the IDs after it stay, as when a
        // value is typed into it (the relative insertion would move them up by one and leave
        // a blank row below the new task).
        m_document.InsertInitialisedTask(anchorKey, position, predecessor, skipped, 0, std::move(fields),
                                         std::move(texts), false);
    } else {
        m_document.InsertTaskRelative(anchorKey, position, skipped, style->GetEffectiveGroupSpec(&m_document), fields,
                                      texts, predecessor, nullptr);
    }
    return records.TaskList().GetTaskCount() > before;
}
