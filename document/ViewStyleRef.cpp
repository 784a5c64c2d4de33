/*
 * Looks the style up by key on each call, so no pointer to a deleted style is kept.
 */
#include "document/ViewStyleRef.h"

#include "document/ProjectDocument.h"
#include "viewstyles/ViewManager.h"

CBaseViewStyle* CViewStyleRef::Find(CProjectDocument* document) const
{
    if (!document || m_key == 0)
        return nullptr;
    return document->GetViewManager().FindViewByKey(m_key);
}
