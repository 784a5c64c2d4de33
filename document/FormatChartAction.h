#pragma once

#include "document/OverrideSnapshotAction.h"
#include "styles/ItemStyle.h"
#include "values/ColorText.h"
#include "values/TaskKey.h"
#include "viewstyles/WBSViewStyle.h"

#include <cstdint>
#include <vector>

// "Format Chart" of the WBS chart: orientation, outline symbol position, background and the two
// box item styles before and after, the default arrangement before and after, and the per-task
// box formats kept as override snapshots under the action (before) and the action plus one
// (after). The creator applies the dialog's values to the style and to every box itself, so the
// first Do only sets a new default arrangement (dropping the tasks' own arrangements equal to
// it); a redo applies the whole after state. A style that is gone leaves everything as it is.
//
// The creator's steps: build the action, TakeBeforeOverrides, apply the dialog's values to the
// style and the chart's boxes, TakeAfterState, then add the action.
class CFormatChartAction : public COverrideSnapshotAction
{
public:
    using Style = CWBSViewStyle;
    struct SValues
    {
        int orient = 0;
        int outlineSymbolPos = 0;
        COLORREF bkcolor = 0;
        CItemStyle itemStyles[2]; // summary boxes, task boxes
    };

    // Before and after from the style's current values.
    explicit CFormatChartAction(CWBSViewStyle* style);

    // The views commit their edits (the chart views write their boxes' formats into the
    // override text) and the whole text moves under BeforeKey: the style is left without
    // overrides.
    void TakeBeforeOverrides(CProjectDocument& document);
    // The after values from the style as the dialog left it, the default arrangement the action
    // sets, and the override text committed again and moved under AfterKey.
    void TakeAfterState(CProjectDocument& document, int defaultArrangementAfter);

    const SValues& Before() const { return m_before; }
    const SValues& After() const { return m_after; }
    // The tasks whose own arrangement the last Do dropped because it equals the new default.
    const std::vector<TaskKey>& DroppedArrangements() const { return m_tasks; }

    void Do(CProjectDocument* document) override;
    void Undo(CProjectDocument* document) override;
    const char* GetName() override { return "Format Chart"; }

private:
    static SValues ValuesOf(const CWBSViewStyle& style);
    static void Apply(CWBSViewStyle& style, const SValues& values);

    SValues m_before;
    SValues m_after;
    int m_arrangementBefore;
    int m_arrangementAfter;
    std::vector<TaskKey> m_tasks;
    int m_skipFirst = 1;
};
