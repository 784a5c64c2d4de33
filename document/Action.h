#pragma once

class CProjectDocument;

// One undoable change of the document: it applies itself (Do, again on every Redo, so it must
// be repeatable after Undo), reverts itself and names itself for the Undo and Redo commands.
// An action holds task keys and before and after values, never pointers into the records.
class CAction
{
public:
    CAction() = default;
    virtual ~CAction() = default;
    CAction(const CAction&) = delete;
    CAction& operator=(const CAction&) = delete;

    virtual void Do(CProjectDocument* document) = 0;
    virtual void Undo(CProjectDocument* document) = 0;
    // The label, valid until the next call.
    virtual const char* GetName() = 0;
};
