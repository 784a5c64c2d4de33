#pragma once

#include "document/Action.h"
#include "document/InsertInitialisedTaskAction.h"

#include <memory>
#include <vector>

// Several new tasks with initial values in one step ("Insert Tasks"), and optionally a trailing
// action applied after them (the values pasted into existing tasks). Members that share their
// reference task land one after the other in the order they were added; only the last member
// reschedules and tells the views.
class CInsertMultipleInitialisedTaskAction : public CAction
{
public:
    void AddMember(std::unique_ptr<CInsertInitialisedTaskAction> member) { m_members.push_back(std::move(member)); }
    void SetTrailingAction(std::unique_ptr<CAction> action) { m_trailing = std::move(action); }
    // Nothing to do: its creator drops it instead of adding it.
    bool IsEmpty() const { return m_members.empty() && !m_trailing; }

    void Do(CProjectDocument* document) override;
    void Undo(CProjectDocument* document) override;
    const char* GetName() override { return "Insert Tasks"; }

    std::unique_ptr<CAction> m_trailing;
    std::vector<std::unique_ptr<CInsertInitialisedTaskAction>> m_members; // in insertion order
    CWbsCodeJournal m_codes; // the codes the members' last Do changed, given back by Undo
};
