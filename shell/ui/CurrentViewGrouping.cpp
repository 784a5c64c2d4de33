/*
 * Picks the group spec in force; with no style, or one that is not a CChartViewStyle, the
 * document's own applies.
 */
#include "shell/ui/CurrentViewGrouping.h"

#include "document/ProjectDocument.h"
#include "fielddefs/GroupSpec.h"
#include "viewstyles/ChartViewStyle.h"

CGroupSpec& CurrentViewGrouping(CProjectDocument& document)
{
    if (auto* style = dynamic_cast<CChartViewStyle*>(document.GetCurrentViewStyle()))
        return style->GetEffectiveGroupSpec(&document);
    return document.GetGroupSpec();
}
