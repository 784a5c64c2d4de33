#pragma once

#include "document/Action.h"
#include "values/TaskKey.h"

#include <cstdint>
#include <string>
#include <vector>

// Any number of fields of one task (one-task mode) or of several tasks (several-task mode,
// exactly when the task list is not empty) in one step, kept as storage texts.
class CEditMultipleTaskFieldAction : public CAction
{
public:
    // An empty name labels the action "Task Information".
    CEditMultipleTaskFieldAction(const std::string& name, TaskKey task);

    // A change of the one task.
    void AddFieldChange(int field, const std::string& oldText, const std::string& newText);
    // A change of any task (several-task mode).
    void AddChange(TaskKey task, int field, const std::string& oldText, const std::string& newText);
    bool IsEmpty() const { return m_fields.empty(); }

    void Do(CProjectDocument* document) override;
    void Undo(CProjectDocument* document) override;
    const char* GetName() override { return m_name.c_str(); }

    std::vector<std::uint64_t> m_cells;     // task-sheet cells to select again (PackSheetCell)
    TaskKey m_task;                         // the task of every change in one-task mode
    std::vector<std::uint16_t> m_fields;
    std::vector<std::string> m_newTexts;
    std::vector<std::string> m_oldTexts;
    std::vector<TaskKey> m_tasks;           // one per change in several-task mode
    std::vector<std::uint32_t> m_extraKeys; // passed to the several-task operation
    std::string m_name;

private:
    void Apply(CProjectDocument* document, const std::vector<std::string>& texts);
};
