#pragma once

#include "values/TaskKey.h"
#include "values/ValueTypes.h"

#include <cstdint>

// Link types; the same codes index the four link-type words of the number formatter.
enum LinkType : int { LT_FINISH_FINISH = 0, LT_FINISH_START = 1, LT_START_FINISH = 2, LT_START_START = 3 };

// One dependency between two tasks, owned by the link list that holds it (CDependencyLinks).
struct DependencyLink {
    TaskKey m_predecessor = 0;
    TaskKey m_successor = 0;
    std::int16_t m_type = LT_FINISH_START;
    // Unit 5 is a percentage of the predecessor's duration; a negative amount is a lead.
    PackedDuration m_lag = 0;
};
