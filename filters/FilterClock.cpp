/*
 * Answers with the pinned date while one is set, else with the local clock, or the invalid date if
 * that cannot be read.
 */
#include "filters/FilterClock.h"

#include <ctime>

namespace {
std::optional<DateValue> g_pinnedNow;
}

DateValue FilterNow()
{
    if (g_pinnedNow)
        return *g_pinnedNow;
    const std::time_t now = std::time(nullptr);
    std::tm local {};
    if (now == static_cast<std::time_t>(-1) || localtime_r(&now, &local) == nullptr)
        return DateValue::Invalid();
    // tm counts years from 1900 and months from 0.
    return MakeDateValue(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                         local.tm_sec);
}

void SetFilterNow(std::optional<DateValue> now) { g_pinnedNow = now; }
