#include "document/EditTaskOutlineFieldAction.h"

#include "document/ProjectDocument.h"
#include "values/FieldIds.h"
#include "values/ProjectLocale.h"

void CEditTaskOutlineFieldAction::Do(CProjectDocument* document)
{
    Rename(document, m_oldValue, m_newValue, m_newDescription);
}

void CEditTaskOutlineFieldAction::Undo(CProjectDocument* document)
{
    Rename(document, m_newValue, m_oldValue, m_oldDescription);
}

void CEditTaskOutlineFieldAction::Rename(CProjectDocument* document, const std::string& from, const std::string& to,
                                         const std::string& description)
{
    CProjectRecords& records = document->GetRecords();
    if (m_codeField == FID_WBS || IsOutlineCodeField(m_codeField)) {
        records.RenameCodeValue(m_codeField, from, to, description);
    } else {
        // Makes the field's list when it has none (never for WBS).
        records.RenameFieldValue(description, m_codeField, from, to);
    }
    // The views keep their group rows, then show the new value.
    document->UpdateAllViews(nullptr, HINT_KEEP_GROUP_ROWS);
    CProjectUpdateHint hint(HINT_ROWS_CHANGED, static_cast<int>(m_task), m_editedField);
    document->UpdateAllViews(nullptr, HINT_ROWS_CHANGED, &hint);
}
