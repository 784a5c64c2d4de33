#pragma once

#include "document/WBSArrangementAction.h"
#include "values/TaskKey.h"

#include <memory>
#include <vector>

// "Change Default Chart Arrangement": the WBS chart's default subtask arrangement (0 org chart
// ... 4 list all in two columns) before and after. Do drops the tasks' own arrangements that
// the new default makes redundant and remembers them; Undo gives them back. Both broadcast
// HINT_CHART_ARRANGEMENT_CHANGED. A style that is gone leaves everything as it is.
class CWBSArrangementSetDefaultAction : public CWBSArrangementAction
{
public:
    CWBSArrangementSetDefaultAction(CWBSViewStyle* style, int oldArrangement, int newArrangement);
    // Overall Style: the action for the chosen arrangement, null when it is the default already.
    static std::unique_ptr<CWBSArrangementSetDefaultAction> ForChoice(CWBSViewStyle* style, int arrangement);

    // The tasks whose own arrangement the last Do dropped.
    const std::vector<TaskKey>& DroppedTasks() const { return m_tasks; }

    void Do(CProjectDocument* document) override;
    void Undo(CProjectDocument* document) override;
    const char* GetName() override { return "Change Default Chart Arrangement"; }

private:
    int m_old;
    int m_new;
    std::vector<TaskKey> m_tasks;
};
