#pragma once

#include "ChangedTasksProbe.h"

#include "document/ProjectDocument.h"
#include "document/ProjectUpdateHint.h"

#include <functional>
#include <string>
#include <vector>

// One edit applied to the records as the document applies it, then sent as the document sends
// it: the hint code and what changed on the edited tasks.
struct ChartEdit
{
    const char* name;
    int code;
    std::vector<TaskKey> edited;
    unsigned what;
    std::function<void(CProjectRecords&)> apply;
    int result = -1; // the hint's third value (1 collapses with HINT_EXPAND_TASK)
};

inline void SetField(CProjectRecords& records, TaskKey key, int field, const std::string& text)
{
    records.SetTaskFieldFromText(records.FindTaskIndexByUid(key), field, text, true);
}

// Name, duration, link, outline, collapse and deletion edits over a plan of two summaries.
inline std::vector<ChartEdit> ChartEditTable()
{
    using C = CChangedTasks;
    return {
        {"name of the same width", HINT_TASK_CHANGED, {3}, C::kTexts,
         [](CProjectRecords& r) { SetField(r, 3, FID_NAME, "T9"); }},
        {"longer name widens the box", HINT_TASK_CHANGED, {4}, C::kTexts,
         [](CProjectRecords& r) { SetField(r, 4, FID_NAME, "A much longer name than any other box shows"); }},
        {"duration moves the dates", HINT_ROWS_CHANGED, {3}, C::kTexts | C::kDates,
         [](CProjectRecords& r) { SetField(r, 3, FID_DURATION, "4d"); }},
        {"link added", HINT_RECALCULATE, {6}, C::kLinks | C::kTexts,
         [](CProjectRecords& r) { SetField(r, 6, FID_PREDECESSORS, "3"); }},
        {"link removed", HINT_RECALCULATE, {6}, C::kLinks | C::kTexts,
         [](CProjectRecords& r) { SetField(r, 6, FID_PREDECESSORS, ""); }},
        {"indent", HINT_ROWS_CHANGED, {7}, C::kOutline | C::kTexts,
         [](CProjectRecords& r) {
             SetField(r, 7, FID_OUTLINE_LEVEL, "3");
             r.RecomputeSummaryFlags();
         }},
        {"collapse", HINT_EXPAND_TASK, {5}, 0, [](CProjectRecords&) {}, 1},
        {"delete", HINT_RECALCULATE, {5}, C::kRows,
         [](CProjectRecords& r) { r.DeleteTaskRows(r.FindTaskIndexByUid(5), 0); }},
        {"name shortened back", HINT_TASK_CHANGED, {4}, C::kTexts,
         [](CProjectRecords& r) { SetField(r, 4, FID_NAME, "T4"); }},
    };
}

// Applies the edit to the records and reschedules: what the document will name as changed.
inline CChangedTasks EditRecords(CProjectRecords& records, const ChartEdit& edit)
{
    CChangedTasksProbe probe(records);
    edit.apply(records);
    records.CalculateSchedule(0);
    return probe.After(records, edit.edited, edit.what);
}

// Sends the edit's hint with the changed tasks, as the document will.
inline void SendChartEdit(CProjectDocument& document, const ChartEdit& edit, const CChangedTasks& changed)
{
    CProjectUpdateHint hint(edit.code, static_cast<int>(edit.edited.front()), -1);
    hint.m_changed = &changed;
    hint.m_result = edit.result;
    document.UpdateAllViews(nullptr, edit.code, &hint);
}

inline void ApplyChartEdit(CProjectDocument& document, const ChartEdit& edit)
{
    SendChartEdit(document, edit, EditRecords(document.GetRecords(), edit));
}
