#pragma once

#include "values/TaskKey.h"

#include <unordered_set>
#include <vector>

class CChartDocument;
class CNetworkViewStyle;

// The trace of a network chart: the predecessors and successors of chosen tasks, followed
// along the dependencies to a depth; every other task is hidden from the layout.

// The tasks reached from the key over successor (or predecessor) links, the key included:
// links to the records' hidden tasks are not followed; with critical only, a task is followed
// only when its Critical flag is set; depth 0 adds the key alone. A task already reached is
// not followed again below the first level. An explicit stack walks chains of any length.
void TraceLinks(const CChartDocument& document, TaskKey key, bool successors, bool criticalOnly, int depth,
                std::unordered_set<TaskKey>& reached);
// The trace-hidden keys from the style's trace settings and start keys (the extra key, when
// not kNoTaskKey, is added to the start keys): every row whose task is in no traced set. Only
// while the trace is on; the recompute flag is cleared.
void RecomputeTraceKeys(CNetworkViewStyle& style, const CChartDocument& document, TaskKey extraKey);
