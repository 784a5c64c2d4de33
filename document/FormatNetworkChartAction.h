#pragma once

#include "document/Action.h"
#include "document/ViewStyleRef.h"
#include "styles/ItemStyle.h"
#include "values/ColorText.h"
#include "values/TaskKey.h"

#include <cstdint>
#include <vector>

class CNetworkViewStyle;

// "Format Chart": the chart-wide settings of a network chart or Kanban board (orientation,
// outline symbol position, spacings, arrangement, background, the two box item styles) before
// and after a change, with the board's manual card order and the per-task overrides kept as
// snapshots under the action (before) and the action plus one (after). The command has
// applied the change already: the first Do does nothing. A missing snapshot leaves the
// override text as it is; a style that is gone leaves everything as it is.
class CFormatNetworkChartAction : public CAction
{
public:
    struct SValues
    {
        int orient = 0;
        int outlineSymbolPos = 0;
        int vspacing = 0;
        int hspacing = 0;
        int arrangement = 0;
        COLORREF bkcolor = 0;
        CItemStyle itemStyles[2];
    };

    // Before and after from the style's current values.
    explicit CFormatNetworkChartAction(CNetworkViewStyle* style);

    SValues& After() { return m_after; }
    const SValues& Before() const { return m_before; }
    // The board's card order before the change, put back by Undo; Do empties the order again.
    void SetManualOrderBefore(std::vector<TaskKey> order) { m_manualOrderBefore = std::move(order); }
    const std::vector<TaskKey>& ManualOrderBefore() const { return m_manualOrderBefore; }
    // The snapshot keys of the overrides before and after.
    std::uintptr_t BeforeKey() const { return reinterpret_cast<std::uintptr_t>(this); }
    std::uintptr_t AfterKey() const { return BeforeKey() + 1; }

    void Do(CProjectDocument* document) override;
    void Undo(CProjectDocument* document) override;
    // The style forgets the action's two override snapshots.
    void Discard(CProjectDocument* document) override;
    const char* GetName() override { return "Format Chart"; }

private:
    // The style made current when it is not (then code 1 is broadcast instead of 2 first).
    static void Activate(CProjectDocument* document, CNetworkViewStyle& style);
    static void Apply(CNetworkViewStyle& style, const SValues& values, bool clearOrder);

    int m_keepPositions;
    SValues m_before;
    SValues m_after;
    int m_skipFirst = 1;
    std::vector<TaskKey> m_manualOrderBefore;
    CViewStyleRef m_style;
};
