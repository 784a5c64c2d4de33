#pragma once

#include "document/CustomBoxSettingsAction.h"
#include "fielddefs/GroupSpec.h"
#include "viewstyles/WBSViewStyle.h"

#include <memory>

// "Format Outline Structure": the grouping of a WBS chart (its own, or the document's when it
// does not group independently) before and after, with the per-task box formats of the rows
// that the change takes away (the old grouping's group rows) kept as snapshots. Every Do (the
// first one too: the creator leaves the style as it was) and every Undo assigns one grouping
// and rebuilds the view.
class CFormatWBSGroupsAction : public CCustomBoxSettingsAction
{
public:
    using Style = CWBSViewStyle;

    // tasks: the rows whose box formats the change takes away; select: the keys to select.
    CFormatWBSGroupsAction(CWBSViewStyle* style, CGroupSpec before, CGroupSpec after, std::vector<TaskKey> tasks = {},
                           std::vector<TaskKey> select = {});
    // The Group By result for the style (MakeGroupingAction): before is the style's effective
    // grouping; the box formats of the group rows a changed grouping takes away are saved.
    static std::unique_ptr<CFormatWBSGroupsAction> ForGrouping(CWBSViewStyle* style, CProjectDocument& document,
                                                               CGroupSpec after);

    const CGroupSpec& Before() const { return m_before; }
    const CGroupSpec& After() const { return m_after; }

    void Do(CProjectDocument* document) override { Apply(*document, m_after, AfterKey()); }
    void Undo(CProjectDocument* document) override { Apply(*document, m_before, BeforeKey()); }
    const char* GetName() override { return "Format Outline Structure"; }

private:
    void Apply(CProjectDocument& document, const CGroupSpec& grouping, std::uintptr_t key);

    CGroupSpec m_before;
    CGroupSpec m_after;
};
