/*
 * Holds field changes as parallel lists in which one index stands for one change. Do and Undo both
 * run Apply and differ only in the list of texts they pass.
 */
#include "document/EditMultipleTaskFieldAction.h"

#include "document/ProjectDocument.h"

CEditMultipleTaskFieldAction::CEditMultipleTaskFieldAction(const std::string& name, TaskKey task)
    : m_task(task), m_name(name.empty() ? std::string("Task Information") : name)
{
}

void CEditMultipleTaskFieldAction::AddFieldChange(int field, const std::string& oldText, const std::string& newText)
{
    m_fields.push_back(static_cast<std::uint16_t>(field));
    m_oldTexts.push_back(oldText);
    m_newTexts.push_back(newText);
}

void CEditMultipleTaskFieldAction::AddChange(TaskKey task, int field, const std::string& oldText,
                                             const std::string& newText)
{
    // All changes of a several-task action have to come through here: a direct AddFieldChange in
    // between would leave m_tasks shorter than m_fields and shift the pairs after it.
    m_tasks.push_back(task);
    AddFieldChange(field, oldText, newText);
}

void CEditMultipleTaskFieldAction::Do(CProjectDocument* document) { Apply(document, m_newTexts); }

void CEditMultipleTaskFieldAction::Undo(CProjectDocument* document) { Apply(document, m_oldTexts); }

void CEditMultipleTaskFieldAction::Apply(CProjectDocument* document, const std::vector<std::string>& texts)
{
    CProjectUpdateHint hint(HINT_SELECT_CELLS, -1, -1);
    hint.m_ids = m_cells;
    if (!m_tasks.empty())
        document->ApplyFieldChangesToTasks(m_tasks, m_fields, texts, m_extraKeys);
    else
        document->ApplyTaskFieldChanges(texts, m_task, m_fields);
    // The selection goes out after the fields have changed; without cells no hint is sent.
    if (!m_cells.empty())
        document->UpdateAllViews(nullptr, HINT_SELECT_CELLS, &hint);
}
