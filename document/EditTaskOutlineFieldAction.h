#pragma once

#include "document/Action.h"
#include "values/TaskKey.h"

#include <string>

// The renaming of the grouping value that a group-header row shows: the value and its
// description change in the field's list and in every task holding it.
class CEditTaskOutlineFieldAction : public CAction
{
public:
    CEditTaskOutlineFieldAction(const std::string& oldValue, TaskKey task, int editedField, int codeField,
                                const std::string& newValue, const std::string& fieldTitle,
                                const std::string& oldDescription, const std::string& newDescription)
        : m_task(task), m_editedField(editedField), m_codeField(codeField), m_oldValue(oldValue),
          m_newValue(newValue), m_name("Edit " + fieldTitle), m_oldDescription(oldDescription),
          m_newDescription(newDescription)
    {
    }

    void Do(CProjectDocument* document) override;
    void Undo(CProjectDocument* document) override;
    const char* GetName() override { return m_name.c_str(); }

    TaskKey m_task;      // the edited group-header row's key
    int m_editedField;   // the field of the edit as the view reported it
    int m_codeField;     // the grouping field whose value is renamed
    std::string m_oldValue;
    std::string m_newValue;
    std::string m_name;
    std::string m_oldDescription;
    std::string m_newDescription;

private:
    void Rename(CProjectDocument* document, const std::string& from, const std::string& to,
                const std::string& description);
};
