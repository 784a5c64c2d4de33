// Boxes dragged in a network chart or on a Kanban board: the undo actions that place them.
#include "document/CopyNetworkTasksAction.h"
#include "document/MoveNetworkTasksAction.h"
#include "document/ProjectDocument.h"
#include "records/ProjectRecords.h"
#include "viewstyles/NetworkViewStyle.h"

#include <memory>

bool CProjectDocument::MoveNetworkTasks(const CNetworkViewStyle& style, std::vector<TaskKey> tasks,
                                        SNetworkMoveCells cells)
{
    // With no tasks, no action is created, so the undo history gains no empty step.
    if (tasks.empty())
        return false;
    // This has to run before the next statement, which moves both lists into the action and leaves
    // nothing here to read.
    CaptureNetworkCellsBefore(style, tasks, cells);
    m_actionManager.AddAndDo(std::make_unique<CMoveNetworkTasksAction>(&style, std::move(tasks), std::move(cells)));
    return true;
}

bool CProjectDocument::CopyNetworkTasks(int mode, TaskKey target, const CNetworkViewStyle& style,
                                        std::vector<TaskKey> tasksToPlace, bool copy, std::vector<TaskKey> dragged,
                                        SNetworkMoveCells cells)
{
    // The key of the target is resolved first, and a key that names no task gives a negative index
    // and a refusal.
    CProjectRecords& records = GetRecords();
    const int targetIndex = records.FindTaskIndexByUid(target);
    // Nothing goes beside the project summary task, only beneath it.
    if (targetIndex < 0 || (targetIndex == 0 && mode != IP_FIRST_CHILD))
        return false;
    // Keys of unknown tasks (negative index) and of the project summary task (index 0) drop out;
    // the dragged list is passed on unfiltered.
    std::erase_if(tasksToPlace, [&](TaskKey key) { return records.FindTaskIndexByUid(key) <= 0; });
    if (tasksToPlace.empty())
        return false;
    CaptureNetworkCellsBefore(style, dragged, cells);
    m_actionManager.AddAndDo(std::make_unique<CCopyNetworkTasksAction>(mode, target, &style, std::move(tasksToPlace),
                                                                       copy, std::move(dragged), std::move(cells)));
    // The copy has already been done here, so clearing the history makes it permanent, along with
    // the earlier steps.
    if (records.IsLinkedToMsProject())
        m_actionManager.Clear();
    return true;
}
