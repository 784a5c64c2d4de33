#pragma once

#include <string>

// The whole numbers typed into the Gantt format dialogs' edit boxes (frequencies, counts).

// The number a spin button steps from: the typed integer, 0 when the text is none.
int ReadLeadingCount(const std::string& text);
// OK's check of a typed number: false with the message the dialog shows ("Enter an integer."
// or "Enter an integer between low and high.") when the text is no integer within the range.
bool ReadDialogCount(const std::string& text, int low, int high, int& value, std::string& message);
