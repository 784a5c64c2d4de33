#include "shell/ui/CurrentViewGrouping.h"

#include "document/ProjectDocument.h"
#include "filters/definitions/GroupSpec.h"
#include "views/ChartViewStyle.h"

CGroupSpec& CurrentViewGrouping(CProjectDocument& document)
{
    if (auto* style = dynamic_cast<CChartViewStyle*>(document.GetCurrentViewStyle()))
        return style->GetEffectiveGroupSpec(&document);
    return document.GetGroupSpec();
}
