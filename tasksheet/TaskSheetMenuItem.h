#pragma once

#include <string>

// An entry of a context menu of the task sheet: a command with its text, greyed when disabled,
// with a check mark when checked.
struct STaskSheetMenuItem
{
    int id = 0;
    std::string text;
    bool enabled = true;
    bool checked = false;
};
