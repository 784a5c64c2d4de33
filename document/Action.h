#pragma once

class CProjectDocument;

// One undoable change of the document: it applies itself (Do, again on every Redo, so it must
// be repeatable after Undo), reverts itself and names itself for the Undo and Redo commands.
// An action holds task keys, view style keys and before and after values, never pointers into
// the records or to view styles: it may outlive both.
class CAction
{
public:
    CAction() = default;
    virtual ~CAction() = default;
    CAction(const CAction&) = delete;
    CAction& operator=(const CAction&) = delete;

    virtual void Do(CProjectDocument* document) = 0;
    virtual void Undo(CProjectDocument* document) = 0;
    // The action leaves the history for good (the history emptied, the redo tail dropped) while
    // the document and its views still exist: it drops what it keeps in them (a view style's
    // snapshots under its key). Not called when the history goes with its document.
    virtual void Discard(CProjectDocument* document) {}
    // The label, valid until the next call.
    virtual const char* GetName() = 0;
};
