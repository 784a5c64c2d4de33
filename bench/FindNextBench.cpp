// Find Next over a project of 100,000 tasks shown in a task sheet of five text columns (Name,
// Text1 to Text4), the text sought standing only in the last row's last column, searched from
// the first row: every row and column is read once. Three searches: match case, case folded,
// and case folded as whole words.
#include "document/ProjectDocument.h"
#include "document/ProjectUpdateHint.h"
#include "document/View.h"
#include "records/ProjectRecords.h"
#include "records/TaskData.h"
#include "values/FieldIds.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kTasks = 100000;

// The active view: every task's row in order, the current row the first, five columns.
class SheetAnswers : public CView
{
public:
    void OnUpdate(CView*, int hint, CProjectUpdateHint* record) override
    {
        if (!record)
            return;
        if (hint == HINT_QUERY_DISPLAY_ORDER) {
            record->m_ids = rows;
            record->m_result = 1;
        } else if (hint == HINT_QUERY_COLUMNS) {
            record->m_ids = {FID_NAME, FID_TEXT1, FID_TEXT2, FID_TEXT3, FID_TEXT4};
        } else if (hint == HINT_SELECT_TASK) {
            found = record->m_value;
        }
    }

    std::vector<std::uint64_t> rows;
    int found = -1;
};

struct Fixture {
    tvplatform::ScriptedUiServices ui;
    std::unique_ptr<CProjectDocument> document;
    SheetAnswers view;

    Fixture()
    {
        document = std::make_unique<CProjectDocument>(CProjectServices(nullptr, ui, tvplatform::NoAppServices()));
        CProjectRecords& records = document->GetRecords();
        for (int id = 1; id <= kTasks; ++id) {
            CTaskData& task = *records.GetTaskDataAt(records.CreateTaskData(id, static_cast<TaskKey>(id), 1, -1));
            task.SetText(FID_NAME, "Task " + std::to_string(id));
            task.SetText(FID_TEXT1, "Area " + std::to_string(id % 100));
            task.SetText(FID_TEXT2, "Kind " + std::to_string(id % 10));
            task.SetText(FID_TEXT3, "Owner " + std::to_string(id % 37));
            task.SetText(FID_TEXT4, id == kTasks ? "Needle in the last row" : "Hay " + std::to_string(id % 7));
            view.rows.push_back(static_cast<std::uint64_t>(id));
        }
        document->AddView(&view);
    }
    ~Fixture() { document->RemoveView(&view); }
};

Fixture& Project()
{
    static Fixture fixture;
    return fixture;
}

void BM_FindNextInLastRow(benchmark::State& state, const char* text, bool matchCase, bool wholeWord)
{
    Fixture& fixture = Project();
    fixture.ui.findSettings = {text, true, matchCase, wholeWord};
    for (auto _ : state) {
        fixture.view.found = -1;
        fixture.document->FindTextInTasks();
        if (fixture.view.found != kTasks)
            state.SkipWithError("the last row was not found");
    }
}

BENCHMARK_CAPTURE(BM_FindNextInLastRow, match_case, "Needle", true, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FindNextInLastRow, folded, "NEEDLE", false, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FindNextInLastRow, folded_whole_word, "needle", false, true)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
