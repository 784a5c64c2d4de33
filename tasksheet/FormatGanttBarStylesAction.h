#pragma once

#include "document/StyleStateAction.h"
#include "values/ProjectLocale.h"
#include "viewstyles/GanttBarStyle.h"
#include "viewstyles/GanttFlexBarStyle.h"
#include "viewstyles/TaskSheetViewStyle.h"

#include <array>

// The bar styles of a Gantt chart: the style-category policy that chooses a bar's style, the
// bar style of each of the 78 categories and the extra bars (owned: a copy copies each bar).
struct SGanttBarStyles
{
    SGanttBarStyles() = default;
    SGanttBarStyles(const SGanttBarStyles& other);
    SGanttBarStyles& operator=(const SGanttBarStyles& other);
    SGanttBarStyles(SGanttBarStyles&&) = default;
    SGanttBarStyles& operator=(SGanttBarStyles&&) = default;

    int barPolicy = 0; // "barpolicy": 0 critical path, 1 flags, 2 progress, 3 outline level
    std::array<CGanttBarStyle, kStyleCategoryCount> barStyles;
    FlexBarList flexBars;
};

// "Format Gantt Bar Styles": the bar styles before and after, broadcast with
// HINT_BOX_FORMAT_CHANGED and a CGanttBarStylesHint (bars only changed). The creator changes
// After(); the first Do applies it.
class CFormatGanttBarStylesAction : public TStyleStateAction<CTaskSheetViewStyle, SGanttBarStyles>
{
public:
    explicit CFormatGanttBarStylesAction(CTaskSheetViewStyle* style);
    const char* GetName() override { return "Format Gantt Bar Styles"; }

protected:
    int OwnCode() const override;
    bool Write(CTaskSheetViewStyle& style, const SGanttBarStyles& state, CProjectDocument& document) const override;
    void Broadcast(CProjectDocument& document, int code) const override;
};
