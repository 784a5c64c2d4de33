#include "document/OpenProjectDocuments.h"

#include "document/ProjectDocument.h"
#include "platform/LogTarget.h"
#include "styles/BaseViewStyle.h"
#include "viewstyles/ViewManager.h"

namespace {

OpenProjectDocumentsProvider& Provider()
{
    static OpenProjectDocumentsProvider provider;
    return provider;
}

} // namespace

void SetOpenProjectDocumentsProvider(OpenProjectDocumentsProvider provider)
{
    Provider() = std::move(provider);
}

std::vector<CProjectDocument*> GetOpenProjectDocuments(CProjectDocument& current)
{
    if (!Provider())
        return {&current};
    return Provider()();
}

void FreeCopiedOverridesOfOpenDocuments(CProjectDocument& current)
{
    const std::vector<CProjectDocument*> documents = GetOpenProjectDocuments(current);
    TV_CHECK_IN("ProjectDocument", !documents.empty());
    for (CProjectDocument* document : documents) {
        if (!TV_CHECK_IN("ProjectDocument", document != nullptr))
            continue;
        CViewManager& views = document->GetViewManager();
        for (int i = 0; i < views.GetViewCount(); ++i)
            if (CBaseViewStyle* style = views.GetViewAt(i))
                style->FreeCopiedOverrides();
    }
}
