/*
 * Finds the tasks linked to chosen start tasks and hides the rest from the network layout.
 * RecomputeTraceKeys runs TraceLinks for each start key, gathers successors and predecessors in
 * separate sets, and then walks the rows to store the keys found in neither. Nothing is laid out
 * here; the caller places the boxes again from the stored keys.
 */
#include "network/NetworkTrace.h"

#include "records/ProjectRecords.h"
#include "records/TaskData.h"
#include "values/FieldIds.h"
#include "viewstyles/ChartDocument.h"
#include "viewstyles/NetworkViewStyle.h"

#include <algorithm>
#include <limits>

namespace {

// One level of the walk: the task, its depth left, whether it is the start, and the links of
// it still to follow.
struct STraceFrame
{
    TaskKey key;
    int depth;
    bool first;
    std::vector<TaskKey> next;
    std::size_t index = 0;
};

} // namespace

void TraceLinks(const CChartDocument& document, TaskKey key, bool successors, bool criticalOnly, int depth,
                std::unordered_set<TaskKey>& reached)
{
    const CProjectRecords& records = document.GetRecords();
    const std::unordered_set<TaskKey> hidden(records.OutlineState().HiddenKeys().begin(), records.OutlineState().HiddenKeys().end());
    auto isCritical = [&records](TaskKey task) {
        const int index = records.FindTaskIndexByUid(task);
        const CTaskData* data = index >= 0 ? records.GetTaskDataAt(index) : nullptr;
        return data && data->GetFlag(FID_CRITICAL) != 0;
    };
    std::vector<STraceFrame> stack;
    auto enter = [&](TaskKey task, int left, bool first) {
        reached.insert(task);
        // The task is recorded even when no depth is left; it just gets no frame. With depth 1 the
        // start is entered with 1 and its neighbours with 0, so the neighbours are reached but
        // their links are not read.
        if (left - 1 < 0)
            return;
        STraceFrame frame{task, left, first, {}};
        if (successors)
            records.GetSuccessorKeys(task, frame.next);
        else
            records.GetPredecessorKeys(task, frame.next);
        stack.push_back(std::move(frame));
    };
    enter(key, depth, true);
    while (!stack.empty()) {
        STraceFrame& frame = stack.back();
        if (frame.index >= frame.next.size()) {
            stack.pop_back();
            continue;
        }
        const TaskKey other = frame.next[frame.index++];
        const int left = frame.depth - 1;
        const bool first = frame.first;
        if (hidden.count(other))
            continue;
        // Skipping reached tasks is what ends the walk on a cycle. The start's direct links are
        // exempt, because the set may hold tasks from an earlier start key, and this start still
        // follows its own first links.
        if (!first && reached.count(other))
            continue;
        if (criticalOnly && !isCritical(other))
            continue;
        enter(other, left, false);  // may grow the stack: the frame reference is not used after
    }
}

void RecomputeTraceKeys(CNetworkViewStyle& style, const CChartDocument& document, TaskKey extraKey)
{
    if (!style.m_trace)
        return;
    std::vector<TaskKey> starts = style.m_traceSelected;
    if (extraKey != kNoTaskKey && std::find(starts.begin(), starts.end(), extraKey) == starts.end())
        starts.push_back(extraKey);
    // No limit is the largest int; one is taken off per level, so the count does not run out in
    // practice.
    const int depth = style.m_tracelimiton ? style.m_tracelimitval : std::numeric_limits<int>::max();
    std::unordered_set<TaskKey> forwards, backwards;
    for (const TaskKey key : starts) {
        // Mode 0 follows successors, mode 1 predecessors, other values both. The two sets stay
        // apart, so that tasks reached forwards do not stop the backward walk.
        if (style.m_tracemode != 1)
            TraceLinks(document, key, true, style.m_tracecritical != 0, depth, forwards);
        if (style.m_tracemode != 0)
            TraceLinks(document, key, false, style.m_tracecritical != 0, depth, backwards);
    }
    style.m_traceHiddenKeys.clear();
    const CProjectRecords& records = document.GetRecords();
    const int rows = document.GetRowCount();
    for (int row = 0; row < rows; ++row) {
        // Without built rows the keys come from the tasks in their own order, so a trace can be
        // computed before there is a working set.
        const TaskKey key = records.Rows().GetRowCount() > 0 ? records.GetRowTaskKey(row) : records.GetTaskUidAt(row);
        if (!forwards.count(key) && !backwards.count(key))
            style.m_traceHiddenKeys.insert(key);
    }
    style.m_traceRecompute = 0;
}
