#include "document/NetworkStyleActivation.h"

#include "document/ProjectDocument.h"

bool ActivateStyleView(CProjectDocument* document, CBaseViewStyle* style)
{
    if (document->GetCurrentViewStyle() == style)
        return false;
    document->SwitchToView(style, 0);
    return true;
}
