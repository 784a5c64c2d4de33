#pragma once

#include "platform/LogTarget.h"

// Internal checks of the grid: the assertion line names the grid's own source ("GridCtrl",
// "GridCell", "GridCellBase" …) and line, so that a log reader finds the rule that broke. The
// value is the condition, so that the caller can take its fallback.
inline bool GridCheck(bool condition, const char* source, int line)
{
    if (!condition)
        tvplatform::LogAssertionFailure(source, line);
    return condition;
}
