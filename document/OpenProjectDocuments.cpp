/*
 * Lists the open documents through an optional provider and clears the copied box formats in their
 * view styles.
 */
#include "document/OpenProjectDocuments.h"

#include "document/ProjectDocument.h"
#include "platform/LogTarget.h"
#include "styles/BaseViewStyle.h"
#include "viewstyles/ViewManager.h"

std::vector<CProjectDocument*> GetOpenProjectDocuments(const OpenProjectDocumentsProvider& provider,
                                                       CProjectDocument& current)
{
    // Calling an empty std::function would throw std::bad_function_call.
    if (!provider)
        return {&current};
    return provider();
}

void FreeCopiedOverridesOfOpenDocuments(const std::vector<CProjectDocument*>& documents)
{
    TV_CHECK_IN("ProjectDocument", !documents.empty());
    for (CProjectDocument* document : documents) {
        // A null entry is reported and skipped, so the remaining documents are still cleared.
        if (!TV_CHECK_IN("ProjectDocument", document != nullptr))
            continue;
        CViewManager& views = document->GetViewManager();
        for (int i = 0; i < views.GetViewCount(); ++i)
            if (CBaseViewStyle* style = views.GetViewAt(i))
                style->FreeCopiedOverrides();
    }
}
