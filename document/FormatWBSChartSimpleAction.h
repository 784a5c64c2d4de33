#pragma once

#include "document/OverrideSnapshotAction.h"
#include "platform/Window.h"
#include "styles/ItemStyle.h"
#include "values/TaskKey.h"
#include "viewstyles/WBSViewStyle.h"

#include <cstdint>
#include <string>
#include <vector>

class CZEZadoCtrl;

// The simple formatting commands of the WBS chart (orientation, default spacings, matching box
// sizes, and the resets of arrangements, box positions and box styles), applied to the style
// and to the boxes of the WBS view's chart. The boxes' own formats are kept as override
// snapshots, taken once by the first Do: the style's whole override text before the change
// under the action, after it under the action plus one. Each Do and Undo broadcasts
// HINT_RECALCULATE. A style that is gone leaves everything as it is; a chart window that is gone
// leaves the boxes as they are.
//
// The creator builds the action over the view's chart, chooses its parts, and adds it.
class CFormatWBSChartSimpleAction : public COverrideSnapshotAction
{
public:
    using Style = CWBSViewStyle;

    // name: the label; every command of the view passes "Formatting".
    CFormatWBSChartSimpleAction(CWBSViewStyle* style, const CZEZadoCtrl& chart, std::string name = "Formatting");

    // The rows whose boxes the resets touch: when none were given, the rows of the chart's items
    // in depth-first order from the root.
    void CollectItems();
    void SetRows(std::vector<int> rows) { m_rows = std::move(rows); }
    const std::vector<int>& Rows() const { return m_rows; }
    // Each task (with its arrangement before, the lists parallel) takes the new arrangement, and
    // each row's box the default item style and border of its kind.
    void ResetArrangements(std::vector<TaskKey> tasks, std::vector<int> saved, int newArrangement);
    // Reset All: every per-task arrangement of the style back to the default.
    void ResetAllArrangements(const CWBSViewStyle& style);
    // Each row's box takes its kind's default alignment, adjust, spacing (and drop and stem).
    void ResetPositions() { m_resetPositions = 1; }
    // Each row's box takes the border its task's categories compose.
    void ResetBoxStyles() { m_resetBoxStyle = 1; }
    // The default item styles (summary boxes, task boxes) before and after; every box's values
    // equal to the old default take the new default's.
    void ChangeItemStyles(const CItemStyle (&before)[2], const CItemStyle (&after)[2]);
    // The chart's orientation before and after (-1 after: no change).
    void ChangeOrientation(int before, int after);

    void Do(CProjectDocument* document) override;
    void Undo(CProjectDocument* document) override;
    const char* GetName() override { return m_name.c_str(); }

private:
    // Unequal lists of tasks and saved arrangements: the assertion line, "Ready", and false.
    bool ListsAgree(CProjectDocument& document) const;
    // Each row's box that exists: the item style and the border of its kind.
    void ApplyDefaultsToRows(CProjectDocument& document, CWBSViewStyle& style, bool itemStyles, bool borders) const;
    void ApplyDefaultPositionsToRows(CProjectDocument& document, const CWBSViewStyle& style) const;
    // The style's default item styles := `to`; every box's values equal to the old defaults
    // take the new ones.
    void ReplaceItemStyleDefaults(CProjectDocument& document, CWBSViewStyle& style, const CItemStyle (&from)[2],
                                  const CItemStyle (&to)[2]) const;
    void SetOrientation(CWBSViewStyle& style, int orient) const;

    std::vector<TaskKey> m_tasks;
    std::vector<int> m_savedArrangements;
    int m_newArrangement = 0;
    tvplatform::WindowHandle m_chart; // the WBS view's chart; may be gone
    std::string m_name;
    std::vector<int> m_rows;
    CItemStyle m_itemStylesBefore[2];
    CItemStyle m_itemStylesAfter[2];
    int m_orientBefore = -1;
    int m_orientAfter = -1;
    int m_itemStyleOption = 0;
    int m_firstDo = 1;
    int m_resetArrangement = 0;
    int m_resetPositions = 0;
    int m_resetBoxStyle = 0;
};
