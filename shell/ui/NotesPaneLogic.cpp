/*
 * Decides what the notes pane shows, which commands are enabled and when an edit becomes an
 * undoable action. DecideTaskNotes turns a key, a row or a request for the current task into one
 * task key and then into a row and its text. ApplyNotesText goes the other way, from a row and new
 * text to an action on the document.
 */
#include "shell/ui/NotesPaneLogic.h"

#include "document/EditTaskFieldAction.h"
#include "document/ProjectDocument.h"
#include "document/ProjectUpdateHint.h"
#include "fielddefs/GroupSpec.h"
#include "shell/ui/CurrentViewGrouping.h"
#include "values/FieldIds.h"

#include <algorithm>
#include <memory>

namespace {

bool IsGroupHeaderKey(const CGroupSpec& grouping, TaskKey key)
{
    const auto& keys = grouping.GetGroupRowKeys();
    return std::find(keys.begin(), keys.end(), key) != keys.end();
}

} // namespace

std::string ReadRowNotes(const CProjectDocument& document, int row)
{
    if (row < 0 || row >= document.GetRowCount())
        return std::string();
    return document.GetRecords().GetRowFieldText(row, FID_NOTES, FIELD_FORMAT_PLAIN);
}

// In a project linked to a data source, a task with empty notes can still be given some; once
// "abc" is stored there, the same task is no longer editable.
bool AreNotesEditable(const CProjectDocument& document, int row)
{
    return document.GetRecords().Settings().GetDataSourcePath().empty() || ReadRowNotes(document, row).empty();
}

NotesDisplay DecideTaskNotes(CProjectDocument& document, int value, bool valueIsKey)
{
    CProjectRecords& records = document.GetRecords();
    long long key = value;
    // A row past the end also becomes -1: row 7 of a 5-row set leads to the query for the current
    // task below. Other negative values, such as -2, skip the query and give the disabled display.
    if (!valueIsKey && value >= 0)
        key = value < document.GetRowCount() ? static_cast<long long>(records.GetRowTaskKey(value)) : -1;
    const CGroupSpec& grouping = CurrentViewGrouping(document);
    if (key == -1) {
        CProjectUpdateHint query(HINT_QUERY_CURRENT_TASK, -1, -1);
        // The hint carries the answer back: whoever handles the broadcast puts a row into
        // m_result, which is range-checked before use.
        document.BroadcastUpdate(HINT_QUERY_CURRENT_TASK, &query);
        if (query.m_result >= 0 && query.m_result < document.GetRowCount())
            key = records.GetRowTaskKey(query.m_result);
    }
    NotesDisplay display;
    // Returns the defaults of NotesDisplay: no row, disabled, read-only and empty.
    if (key < 0 || IsGroupHeaderKey(grouping, static_cast<TaskKey>(key)))
        return display;
    display.enabled = true;
    display.row = records.FindRowOfTaskKey(static_cast<TaskKey>(key));
    if (display.row >= 0)
        display.text = ReadRowNotes(document, display.row);
    // A key without a row in the working set leaves the edit enabled but read-only and empty, as
    // there is no row to commit to.
    display.readOnly = display.row < 0 || (!records.Settings().GetDataSourcePath().empty() && !display.text.empty());
    return display;
}

bool ApplyNotesText(CProjectDocument& document, int row, const std::string& text)
{
    if (row < 0 || row >= document.GetRowCount())
        return false;
    const std::string current = ReadRowNotes(document, row);
    // Leaving the pane without a change must not add an empty step to the undo history.
    if (current == text)
        return false;
    const TaskKey key = document.GetRecords().GetRowTaskKey(row);
    document.GetActionManager().AddAndDo(std::make_unique<CEditTaskFieldAction>(current, key, FID_NOTES, text));
    return true;
}

NotesCommandStates DecideNotesCommands(bool hasDocument, int row, bool editable)
{
    NotesCommandStates states;
    // Copy and moving between tasks need just a shown row; the commands that change text also need
    // it to be editable.
    const bool shown = hasDocument && row >= 0;
    states.copy = states.previous = states.next = shown;
    states.cut = states.paste = states.apply = states.clear = shown && editable;
    return states;
}

bool IsNotesCommandEnabled(const NotesCommandStates& states, int id)
{
    switch (id) {
    case ID_NOTES_CUT: return states.cut;
    case ID_NOTES_COPY: return states.copy;
    case ID_NOTES_PASTE: return states.paste;
    case ID_NOTES_APPLY: return states.apply;
    case ID_NOTES_CLEAR: return states.clear;
    case ID_NOTES_PREVIOUS: return states.previous;
    case ID_NOTES_NEXT: return states.next;
    default: return false;
    }
}
