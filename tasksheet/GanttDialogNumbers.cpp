/*
 * Turns the text of a dialog's edit box into an integer, either leniently with 0 as fallback or
 * strictly with a range and a message.
 */
#include "tasksheet/GanttDialogNumbers.h"

#include "values/TextHelpers.h"

namespace {

// A typed integer, with blanks around it; an empty text is none.
bool ReadTypedInteger(const std::string& text, int& value)
{
    return text.find_first_not_of(" \t") != std::string::npos && ParseInteger(text, value);
}

} // namespace

int ReadLeadingCount(const std::string& text)
{
    int value = 0;
    return ReadTypedInteger(text, value) ? value : 0;
}

// Both bounds are allowed values. The caller's value is written only on success and the message
// only on failure.
bool ReadDialogCount(const std::string& text, int low, int high, int& value, std::string& message)
{
    int typed = 0;
    if (!ReadTypedInteger(text, typed)) {
        message = "Enter an integer.";
        return false;
    }
    if (typed < low || typed > high) {
        message = "Enter an integer between " + std::to_string(low) + " and " + std::to_string(high) + ".";
        return false;
    }
    value = typed;
    return true;
}
