#pragma once

#include "document/WBSArrangementAction.h"
#include "values/TaskKey.h"

#include <memory>
#include <vector>

// "Change Custom Chart Arrangement": some tasks of the WBS chart take one subtask arrangement
// (their own, or the default, which drops their entries); Undo gives each its arrangement
// before back. Both broadcast HINT_CHART_ARRANGEMENT_CHANGED. Lists of unequal length change
// nothing (the assertion line, "Ready"). A style that is gone leaves everything as it is.
class CWBSArrangementSetCustomAction : public CWBSArrangementAction
{
public:
    // tasks and saved: each task with its arrangement before, parallel.
    CWBSArrangementSetCustomAction(CWBSViewStyle* style, std::vector<TaskKey> tasks, std::vector<int> saved,
                                   int newArrangement);
    // Individually Arrange Subtasks: the tasks whose arrangement (own or default) differs from
    // the chosen one; null when none does.
    static std::unique_ptr<CWBSArrangementSetCustomAction> ForTasks(CWBSViewStyle* style,
                                                                    const std::vector<TaskKey>& tasks, int arrangement);
    // Reset Custom Subtask Arrangements: the tasks with an own arrangement back to the default,
    // all of them (no tasks given) or those among the tasks; null when none has one.
    static std::unique_ptr<CWBSArrangementSetCustomAction> ForReset(CWBSViewStyle* style,
                                                                    const std::vector<TaskKey>& tasks = {});

    const std::vector<TaskKey>& Tasks() const { return m_tasks; }

    void Do(CProjectDocument* document) override;
    void Undo(CProjectDocument* document) override;
    const char* GetName() override { return "Change Custom Chart Arrangement"; }

private:
    // The task at index i takes the arrangement `arrangement(i)`.
    template <class Arrangement>
    void Apply(CProjectDocument& document, Arrangement arrangement);

    std::vector<TaskKey> m_tasks;
    std::vector<int> m_saved;
    int m_new;
};
