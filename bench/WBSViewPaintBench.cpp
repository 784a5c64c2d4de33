// The WBS view's paint pass over a 10,000-task chart at 1600 × 900 with the four indicators on
// (every tenth task has notes): the chart's own picture, then the view's marks over it
// (indicator icons, outline symbols, the current box's frame); the first repaint after an
// update, which looks the boxes up again; the hover's hit test; a line and a page scroll, a zoom
// step and a one-field edit, each with its repaint.
#include "BenchChartWindow.h"

#include "chartviews/ProjectWBSView.h"
#include "document/ProjectDocument.h"
#include "document/ProjectUpdateHint.h"
#include "graphics/Bitmap.h"
#include "graphics/DeviceContext.h"
#include "platform/Window.h"
#include "records/ProjectRecords.h"
#include "records/TaskData.h"
#include "values/FieldIds.h"
#include "viewstyles/ViewManager.h"
#include "viewstyles/WBSViewStyle.h"

#include "vandrel/ChartProtocol.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

using benchchart::BenchWindow;
using benchchart::kHeight;
using benchchart::kWidth;

struct SView
{
    CProjectDocument document{CProjectServices()};
    BenchWindow window;
    tvplatform::WindowHandle chart = 0;
    std::unique_ptr<CProjectWBSView> view;

    SView()
    {
        document.OnNewDocument();
        CProjectRecords& records = document.GetRecords();
        // Summaries of ten tasks each, two levels.
        for (int id = 1; id <= 10000; ++id) {
            const int level = id % 11 == 1 ? 1 : 2;
            const int index = records.CreateTaskData(id, static_cast<TaskKey>(id), level, -1);
            CTaskData* task = records.GetTaskDataAt(index);
            task->SetText(FID_NAME, "Task " + std::to_string(id));
            if (id % 10 == 0)
                task->SetText(FID_NOTES, "Notes of task " + std::to_string(id));
        }
        records.RecomputeSummaryFlags();
        CViewManager& views = document.GetViewManager();
        views.EnsureViewOfEachKind(0);
        views.SetCurrentViewName(views.GetViewAt(views.FindFirstViewOfKind(0))->m_name);
        VandrelEntry();
        chart = tvplatform::CreateWindowOfClass(kChartWindowClass, 0, 59648, kWidth, kHeight);
        view = std::make_unique<CProjectWBSView>(document, chart, window);
        CWBSViewStyle& style = *view->GetWBSStyle();
        style.m_hyperlinkSymbols = style.m_indicateNotes = style.m_indicateConstraint = style.m_indicateCompleted = true;
        view->OnInitialUpdate();
    }
    ~SView()
    {
        view.reset();
        tvplatform::DestroyWindowHandle(chart);
    }
};

void BM_ViewMarks(benchmark::State& state)
{
    SView s;
    tvplatform::Bitmap picture(kWidth, kHeight);
    for (auto _ : state) {
        tvplatform::DeviceContext dc(picture);
        s.view->PaintOverChart(dc, {0, 0, kWidth, kHeight});
    }
    state.counters["boxes"] = s.view->Chart().GetBoxCount();
}
BENCHMARK(BM_ViewMarks)->Unit(benchmark::kMillisecond);

// The first repaint after the chart may have been laid out anew (an update of the document):
// the view looks its boxes up again before it draws.
void BM_ViewMarksAfterUpdate(benchmark::State& state)
{
    SView s;
    tvplatform::Bitmap picture(kWidth, kHeight);
    for (auto _ : state) {
        s.view->OnUpdate(nullptr, HINT_QUERY_COLUMNS, nullptr);  // a hint that changes nothing
        tvplatform::DeviceContext dc(picture);
        s.view->PaintOverChart(dc, {0, 0, kWidth, kHeight});
    }
}
BENCHMARK(BM_ViewMarksAfterUpdate)->Unit(benchmark::kMillisecond);

// The pointer over the chart: the cursor's hit test of the indicator icons, at a point with no
// icon under it (the whole test runs).
void BM_HoverCursor(benchmark::State& state)
{
    SView s;
    for (auto _ : state)
        benchmark::DoNotOptimize(s.view->CursorAt({kWidth / 2, kHeight / 2}));
}
BENCHMARK(BM_HoverCursor)->Unit(benchmark::kMicrosecond);

void BM_ChartAndViewMarks(benchmark::State& state)
{
    SView s;
    tvplatform::Bitmap picture(kWidth, kHeight);
    for (auto _ : state)
        benchchart::Repaint(s.chart, *s.view, picture);
}
BENCHMARK(BM_ChartAndViewMarks)->Unit(benchmark::kMillisecond);

// The whole repaint: the chart's picture, then the view's marks.
void Repaint(SView& s, tvplatform::Bitmap& picture) { benchchart::Repaint(s.chart, *s.view, picture); }

// A scroll by the chart's own keys (down, then up again), then the repaint: the argument is the
// key, Down for a line and Page Down for a page.
void BM_ScrollAndRepaint(benchmark::State& state)
{
    SView s;
    tvplatform::Bitmap picture(kWidth, kHeight);
    const auto down = static_cast<tvplatform::WParam>(state.range(0));
    const tvplatform::WParam up = down == tvplatform::kVkDown ? tvplatform::kVkUp : tvplatform::kVkPageUp;
    // Somewhere in the middle of the chart, so that both ways scroll.
    s.view->Chart().Send(CCM_ENSUREVISIBLE, 1, static_cast<tvplatform::LParam>(s.view->ItemOfRow(5000)));
    bool forward = true;
    for (auto _ : state) {
        tvplatform::SendWindowMessage(s.chart, tvplatform::kMsgKeyDown, forward ? down : up, 1);
        forward = !forward;
        Repaint(s, picture);
    }
}
BENCHMARK(BM_ScrollAndRepaint)->Arg(tvplatform::kVkDown)->Arg(tvplatform::kVkPageDown)->Unit(benchmark::kMillisecond);

// A zoom step (Zoom In, then Zoom Out again), alone (the relayout) and with the repaint.
void BM_ZoomStep(benchmark::State& state)
{
    SView s;
    tvplatform::Bitmap picture(kWidth, kHeight);
    const bool paint = state.range(0) != 0;
    bool in = true;
    for (auto _ : state) {
        if (in)
            s.view->ZoomIn();
        else
            s.view->ZoomOut();
        in = !in;
        if (paint)
            Repaint(s, picture);
    }
}
BENCHMARK(BM_ZoomStep)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// A one-field edit as the in-place editor's Enter writes it (the Name of a shown task, through
// the document with undo and the update hints), then the repaint of the edited box.
void BM_FieldEditAndRepaint(benchmark::State& state)
{
    SView s;
    tvplatform::Bitmap picture(kWidth, kHeight);
    const int row = 12;
    s.view->Chart().Send(CCM_ENSUREVISIBLE, 1, static_cast<tvplatform::LParam>(s.view->ItemOfRow(row)));
    int round = 0;
    for (auto _ : state) {
        s.document.EditTaskField(row, FID_NAME, "Edited " + std::to_string(++round), 0);
        Repaint(s, picture);
    }
}
BENCHMARK(BM_FieldEditAndRepaint)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
