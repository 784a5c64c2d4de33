#pragma once

#include "values/ValueTypes.h"

#include <optional>

// "Now" for the period operators of filter tests ("today", "this week", ...): the local date
// and time, unless a test has pinned it.
DateValue FilterNow();
// Pins "now" to a value; nullopt returns to the local clock.
void SetFilterNow(std::optional<DateValue> now);
