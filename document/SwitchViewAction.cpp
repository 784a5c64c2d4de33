#include "document/SwitchViewAction.h"

#include "document/ProjectDocument.h"
#include "styles/BaseViewStyle.h"

CSwitchViewAction::CSwitchViewAction(const CBaseViewStyle* from, const CBaseViewStyle* to, int commit)
    : m_from(from), m_to(to), m_commit(commit), m_toName(to ? to->m_name : std::string())
{
}

void CSwitchViewAction::Do(CProjectDocument* document)
{
    CBaseViewStyle* to = m_to.Find(document);
    if (to)
        m_toName = to->m_name;
    document->SwitchToView(to, m_commit);
    // A switch made in the middle of an edit does not commit it the first time; a redo does.
    m_commit = 1;
}

void CSwitchViewAction::Undo(CProjectDocument* document)
{
    if (const CBaseViewStyle* to = m_to.Find(document))
        m_toName = to->m_name;
    document->SwitchToView(m_from.Find(document), 1);
}

const char* CSwitchViewAction::GetName()
{
    m_label = "Switch to view '" + m_toName + "'";
    return m_label.c_str();
}
