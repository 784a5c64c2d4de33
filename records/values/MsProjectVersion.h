#pragma once

#include <string_view>

// The version texts of the other planning program that a link records (the "type" of a
// document's "DataSource"): "4.0", "4.1", "8.0", "9.0", "10.0", "11.0b", "11.0", "12.0", "14.0",
// "15.0", "16.0".

// The position 1..11 of the first version text equal to the text (case matters); 0 when the
// text is empty or not among them.
int MsProjectVersionIndex(std::string_view version);

// The product name shown for a version index: "" for 0 and for an index outside 0..11.
const char* MsProjectVersionName(int index);
