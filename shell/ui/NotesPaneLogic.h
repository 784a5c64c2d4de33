#pragma once

#include "platform/CommandIds.h"

#include <string>

class CProjectDocument;

// The decisions of the Task Notes pane, apart from its windows.

// What the edit shows for a task: the working-set row (-1 for none), whether the edit is
// enabled and read-only, and the text.
struct NotesDisplay {
    int row = -1;
    bool enabled = false;
    bool readOnly = true;
    std::string text;
};

// The notes to show for a value of ShowTaskNotes: a task key when valueIsKey, else a row of the
// working task set; -1 asks the active view for its current task. A group-header row, or no
// task, gives an empty, disabled edit.
NotesDisplay DecideTaskNotes(CProjectDocument& document, int value, bool valueIsKey);

// The task's notes as the pane compares and shows them; "" for a row outside the set.
std::string ReadRowNotes(const CProjectDocument& document, int row);

// Whether notes may be changed: the project follows no data source, or the task has no notes.
bool AreNotesEditable(const CProjectDocument& document, int row);

// Records one "Edit Task Field" action when the text differs (byte for byte) from the task's
// notes; true when one was recorded.
bool ApplyNotesText(CProjectDocument& document, int row, const std::string& text);

// The enabling of the toolbar's commands.
struct NotesCommandStates {
    bool cut = false, copy = false, paste = false, apply = false, clear = false, previous = false, next = false;
};
NotesCommandStates DecideNotesCommands(bool hasDocument, int row, bool editable);
bool IsNotesCommandEnabled(const NotesCommandStates& states, int id);
