#pragma once

#include "document/Action.h"
#include "values/TaskKey.h"

#include <string>

// One field of one task, kept as storage texts: Do stores the new text, Undo the old one,
// through the document's single-change operation.
class CEditTaskFieldAction : public CAction
{
public:
    CEditTaskFieldAction(const std::string& oldText, TaskKey task, int field, const std::string& newText)
        : m_task(task), m_field(field), m_oldText(oldText), m_newText(newText)
    {
    }

    void Do(CProjectDocument* document) override;
    void Undo(CProjectDocument* document) override;
    const char* GetName() override { return "Edit Task Field"; }

    TaskKey m_task;
    int m_field;
    std::string m_oldText;
    std::string m_newText;
};
