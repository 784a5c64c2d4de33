/*
 * Writes one field of one task through the same document call, with the new or the old text.
 */
#include "document/EditTaskFieldAction.h"

#include "document/ProjectDocument.h"

void CEditTaskFieldAction::Do(CProjectDocument* document) { document->ApplyTaskFieldChange(m_task, m_field, m_newText); }

void CEditTaskFieldAction::Undo(CProjectDocument* document)
{
    document->ApplyTaskFieldChange(m_task, m_field, m_oldText);
}
