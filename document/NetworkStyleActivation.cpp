/*
 * Makes a style's view current before a format action changes the style, and picks the hint to
 * broadcast afterwards.
 */
#include "document/NetworkStyleActivation.h"

#include "document/ProjectDocument.h"
#include "document/ProjectUpdateHint.h"

bool ActivateStyleView(CProjectDocument* document, CBaseViewStyle* style)
{
    if (document->GetCurrentViewStyle() == style)
        return false;
    document->SwitchToView(style, 0);
    return true;
}

int BeginStyleChange(CProjectDocument* document, CBaseViewStyle* style, int ownCode)
{
    if (ActivateStyleView(document, style))
        return HINT_REBUILD_VIEW;
    // Reached only when no switch was needed.
    document->BroadcastUpdate(HINT_COMMIT_EDIT);
    return ownCode;
}
