#pragma once

#include <cstdint>
#include <string_view>

// A whole decimal number as the network and Kanban elements and settings store them: blanks
// around it allowed, an optional "-", then digits only. False (value unchanged) for any other
// text, an empty one, or a number beyond 64 bits.
bool ParseWholeDecimal(std::string_view text, std::int64_t& value);

// The same for a 32-bit value; false beyond its range.
bool ParseWholeDecimal(std::string_view text, int& value);
