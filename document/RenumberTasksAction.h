#pragma once

#include "document/TaskSequenceAction.h"

// Puts the children of every summary task in order of their Start and gives every task the ID
// of its new place; Undo puts the old order and IDs back.
class CRenumberTasksAction : public CTaskSequenceAction
{
public:
    void Do(CProjectDocument* document) override;
    void Undo(CProjectDocument* document) override;
    const char* GetName() override { return "Renumber Tasks"; }
};
