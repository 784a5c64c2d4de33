#pragma once

#include <string>

// The whole numbers of the network chart's dialogs as their data exchange reads them.

// Reads a whole number (blanks around it allowed); false when the text is not one.
bool ReadDialogInteger(const std::string& text, int& value);
// Reads a whole number within [low, high]; false with the refusal the dialog shows ("Enter an
// integer." or "Enter an integer between low and high.").
bool ReadDialogIntegerInRange(const std::string& text, int low, int high, int& value, std::string& message);
