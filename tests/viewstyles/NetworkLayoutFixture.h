#pragma once

#include "ViewsFixture.h"

#include "netlayout/NetworkLayout.h"
#include "records/ProjectRecords.h"
#include "records/TaskData.h"
#include "viewstyles/NetworkViewStyle.h"

#include <utility>
#include <vector>

// A plan of tasks under the project summary task (or an outline), with dates by day numbers,
// critical flags and links, and a network style laid out over it without a chart.
class NetworkLayoutTest : public ViewsTest
{
protected:
    // Tasks 1..count at level 1, each one day long from day 0.
    CProjectRecords& Tasks(int count) { return Outline(std::vector<int>(static_cast<std::size_t>(count), 1)); }
    CProjectRecords& Outline(const std::vector<int>& levels)
    {
        CProjectRecords& records = MakeProject(levels);
        for (int i = 1; i < records.TaskList().GetTaskCount(); ++i)
            Dates(i, 0, 1);
        m_style.InitNewView(0, 0);
        m_style.m_groupStyle.m_show = false;
        return records;
    }
    static DateValue Day(double day) { return {MakeDateValue(2026, 3, 2).m_dt + day, DATE_VALID}; }
    void Dates(int task, double start, double finish)
    {
        CTaskData* data = m_records->GetTaskDataAt(task);
        data->SetDate(FID_START, Day(start));
        data->SetDate(FID_FINISH, Day(finish));
    }
    void Critical(int task) { m_records->GetTaskDataAt(task)->SetFlag(FID_CRITICAL, 1); }
    void Link(int predecessor, int successor, int type = 1)
    {
        m_records->AddLink(m_records->GetTaskUidAt(predecessor), m_records->GetTaskUidAt(successor),
                           static_cast<std::int16_t>(type), 0);
    }
    TaskKey Key(int task) const { return m_records->GetTaskUidAt(task); }
    SNetworkLayoutContext Context() { return {Document(), nullptr}; }
    void Layout() { PositionBoxes(m_style, Context()); }
    const CTaskPosition* Record(int task) const
    {
        for (const auto& record : m_style.m_positions)
            if (record->uid == Key(task))
                return record.get();
        return nullptr;
    }
    // Row and column inside the group and band; (-9, -9) without a record.
    std::pair<int, int> Cell(int task) const
    {
        const CTaskPosition* record = Record(task);
        return record ? std::make_pair(record->row, record->column) : std::make_pair(-9, -9);
    }
    // Task numbers in the order of the layout records.
    std::vector<int> Order() const
    {
        std::vector<int> tasks;
        for (const auto& record : m_style.m_positions)
            tasks.push_back(m_records->FindTaskIndexByUid(record->uid));
        return tasks;
    }

    CNetworkViewStyle m_style;
};

#include "graphics/DeviceContext.h"
#include "netlayout/NetworkGeometry.h"

// The network chart drawn by the test's chart window: items, layout, background grid,
// measured boxes and the geometry with its lines.
class NetworkChartTest : public NetworkLayoutTest
{
protected:
    void BuildChart()
    {
        const SNetworkLayoutContext context{Document(), &m_chart};
        m_style.ApplyToChart(m_chart, &Document(), false);
        m_style.BuildChartItems(Document(), m_chart);
        PositionBoxes(m_style, context);
        BuildBackgroundGrid(Document(), m_style, m_chart);
        m_chart.Update(CCU_MEASUREALL);
        const auto dc = tvplatform::DeviceContext::CreateMemory(144);
        ComputeChartGeometry(*dc, m_style, context);
        m_chart.Update(CCU_RELAYOUT | CCU_EXTENT);
    }
    ChartItemHandle ItemOfTask(int task) const
    {
        return static_cast<ChartItemHandle>(m_records->GetRowData(m_records->FindRowOfTaskKey(Key(task))));
    }
    ChartRect Box(int task, int part = -6) const
    {
        ChartRect rect;
        m_chart.GetItemRect(part, ItemOfTask(task), rect);
        return rect;
    }
};
