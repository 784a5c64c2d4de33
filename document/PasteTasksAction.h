#pragma once

#include "document/TaskSequenceAction.h"
#include "values/TaskKey.h"

#include <cstdint>
#include <string>
#include <vector>

// Pastes task text beside a target task (an InsertPosition mode). The per-task formats that
// came with the copied tasks (each view style's copy buffer when the action was made) go to
// the pasted tasks; in a grouped view the pasted tasks take the values of the group pasted
// into. Undo deletes exactly the tasks the paste made; every Redo makes them anew under new keys.
class CPasteTasksAction : public CTaskSequenceAction
{
public:
    // How the paste came about; only the label differs.
    enum Kind : int { kPaste = 0, kMove = 1, kCopy = 2 };

    // Every view style of the document keeps its copy buffer under this action.
    CPasteTasksAction(CProjectDocument& document, std::string text, TaskKey target, int position, int idOffset,
                      int neutralFormats);

    void Do(CProjectDocument* document) override;
    void Undo(CProjectDocument* document) override;
    void Discard(CProjectDocument* document) override;
    const char* GetName() override;

    std::uintptr_t SnapshotKey() const { return reinterpret_cast<std::uintptr_t>(this); }
    // The keys of the tasks the latest Do pasted.
    std::vector<TaskKey> PastedKeys() const;

    std::string m_text;      // tab-separated task lines with their heading line
    TaskKey m_target;        // possibly a duplicate row's key
    int m_position;
    int m_idOffset;          // handed to the records' paste unchanged
    int m_neutralFormats;    // likewise
    int m_kind = kPaste;     // Kind, for the label
    TaskKey m_firstKey = 0;  // the pasted keys, first inclusive, end exclusive; empty before Do
    TaskKey m_endKey = 0;
    std::vector<std::uint16_t> m_fields; // values every pasted task gets (the group's), may be empty
    std::vector<std::string> m_values;
};
