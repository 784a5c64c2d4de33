#pragma once

#include "document/Action.h"
#include "structure/LinkEditLog.h"

#include <memory>
#include <string>
#include <vector>

class CProjectDocument;

// The document's undo history: a linear list of actions, oldest first, of which the first
// `done` are applied and the rest form the redo tail. It has no length limit and owns its
// actions. Bound to its document, which every Do and Undo receives.
class CActionManager
{
public:
    explicit CActionManager(CProjectDocument* document) : m_document(document) {}
    virtual ~CActionManager();
    CActionManager(const CActionManager&) = delete;
    CActionManager& operator=(const CActionManager&) = delete;

    // Drops the redo tail, appends the action, applies it and marks the document modified.
    void AddAndDo(std::unique_ptr<CAction> action);
    // Discards and deletes every action, newest first; nothing can be undone or redone afterwards.
    void Clear();
    // Reverts the last applied action; nothing when none is applied.
    void Undo();
    // Applies the first action of the redo tail again; nothing when there is none.
    void Redo();

    bool CanUndo() const { return m_done >= 1; }
    bool CanRedo() const { return m_done < GetCount(); }
    int GetDoneCount() const { return m_done; }
    int GetCount() const { return static_cast<int>(m_history.size()); }
    // Marks the applied actions as those of the document's last save, new or open.
    void MarkSaved() { m_savedDone = m_done; }
    // Whether exactly the actions of the last save are applied (false once an action that the
    // saved state had applied was discarded).
    bool IsAtSavedState() const { return m_savedDone == m_done; }
    // "Undo " with the label of the last applied action, or "Can't Undo".
    void GetUndoText(std::string& text) const;
    // "Redo " with the label of the next action, or "Can't Redo".
    void GetRedoText(std::string& text) const;

private:
    // Takes the newest action out of the list, discards and deletes it.
    void DiscardLast();
    // Applies (or reverts) the action at this place of the list, its link edits recorded into its
    // log (or the log taken back), so that its undo puts the links back where they stood.
    void Run(std::size_t place, bool undo);

    std::vector<std::unique_ptr<CAction>> m_history; // the cursor is m_done: action m_done - 1 is current
    std::vector<CLinkEditLog> m_linkEdits;           // one per action: the link edits its Do made
    int m_done = 0;
    int m_savedDone = 0; // done count at the last save; -1 when that state cannot come back
    CProjectDocument* m_document;
};
