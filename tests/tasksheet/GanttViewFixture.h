#pragma once

#include "document/DocumentFixture.h"

#include "platform/SystemMetrics.h"
#include "platform/Window.h"
#include "tasksheet/ProjectTaskSheetView.h"
#include "viewstyles/TaskSheetViewStyle.h"
#include "viewstyles/ViewManager.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

extern "C" void VandrelEntry();

// A view of the task sheet kind given (3 Gantt, 4 swim lanes) over the real grid and chart,
// headless, with the system metrics pinned: 96 pixels per inch, so that a sample label of 84
// pixels gives 96-pixel columns of 144 chart units at zoom 100.
class GanttViewTest : public DocumentTest
{
protected:
    explicit GanttViewTest(int kind) : m_kind(kind) {}
    void SetUp() override
    {
        VandrelEntry();
        tvplatform::ResetSystemMetrics();
        tvplatform::SetScreenPixelsPerInchY(96);
        tvplatform::DispatchPostedMessages();
        CViewManager& views = Doc().GetViewManager();
        views.EnsureViewOfEachKind(0);
        views.SetCurrentViewName(views.GetLastViewName(m_kind));
    }
    void TearDown() override
    {
        m_sheet.reset();
        tvplatform::DispatchPostedMessages();
        tvplatform::ResetSystemMetrics();
    }
    CTaskSheetViewStyle& Style() { return *dynamic_cast<CTaskSheetViewStyle*>(Doc().GetCurrentViewStyle()); }
    CProjectTaskSheetView& Open(int width = 800, int height = 400)
    {
        m_sheet = std::make_unique<CProjectTaskSheetView>(Doc());
        EXPECT_TRUE(m_sheet->CreateGrid(width, height));
        m_sheet->OnInitialUpdate();
        return *m_sheet;
    }
    // Days, count 1 and the given label format and origin on the lower tier.
    void DayTier(int units = TSU_DAY, int count = 1, int format = 24, int origin = 0)
    {
        CGanttTimescale::STier& tier = Style().m_timescale.m_tiers[0];
        tier.units = units;
        tier.count = count;
        tier.format = format;
        tier.origin = origin;
    }

    // Tasks with the given Start and Finish, keys and IDs from 1, at the given outline levels
    // (1 when none given).
    void MakeTasks(const std::vector<std::pair<DateValue, DateValue>>& dates, const std::vector<int>& levels = {})
    {
        CProjectRecords& records = Records();
        for (std::size_t i = 0; i < dates.size(); ++i) {
            const int n = static_cast<int>(i) + 1;
            const int level = i < levels.size() ? levels[i] : 1;
            CTaskData* task = records.GetTaskDataAt(records.CreateTaskData(n, static_cast<TaskKey>(n), level, -1));
            task->SetText(FID_NAME, "T" + std::to_string(n));
            task->SetDate(FID_START, dates[i].first);
            task->SetDate(FID_FINISH, dates[i].second);
        }
        records.RecomputeSummaryFlags();
    }

    std::unique_ptr<CProjectTaskSheetView> m_sheet;

private:
    int m_kind;
};
