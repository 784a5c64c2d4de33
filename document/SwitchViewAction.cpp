#include "document/SwitchViewAction.h"

#include "document/ProjectDocument.h"
#include "styles/BaseViewStyle.h"

void CSwitchViewAction::Do(CProjectDocument* document)
{
    document->SwitchToView(m_to, m_commit);
    // A switch made in the middle of an edit does not commit it the first time; a redo does.
    m_commit = 1;
}

void CSwitchViewAction::Undo(CProjectDocument* document)
{
    document->SwitchToView(m_from, 1);
}

const char* CSwitchViewAction::GetName()
{
    m_label = "Switch to view '" + (m_to ? m_to->m_name : std::string()) + "'";
    return m_label.c_str();
}
