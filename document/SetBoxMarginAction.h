#pragma once

#include "document/Action.h"
#include "document/ViewStyleRef.h"
#include "values/TaskKey.h"
#include "viewstyles/WBSViewStyle.h"

#include <memory>

// "Position Box": one box of the WBS chart nudged among its siblings, its spacing before or its
// adjust offset (twips) before and after. Do and Undo send the value to the WBS view with
// HINT_BOX_POSITION_CHANGED (value the task, count the property, result the value); the view
// sets it on its current box. A style that is gone leaves everything as it is.
class CSetBoxMarginAction : public CAction
{
public:
    using Style = CWBSViewStyle;
    enum Property : int { kSpacingBefore = 0, kAdjust = 2 };

    CSetBoxMarginAction(CWBSViewStyle* style, TaskKey task, int property, int before, int after);
    // The action of a nudge by `step` twips from `value`: a spacing before taken below zero
    // becomes 0; null when the value stays as it is, and, after the assertion line, for a
    // property other than the two.
    static std::unique_ptr<CSetBoxMarginAction> ForNudge(CWBSViewStyle* style, TaskKey task, int property, int value,
                                                         int step);

    int GetValueAfter() const { return m_after; }
    void Do(CProjectDocument* document) override { Send(*document, m_after); }
    void Undo(CProjectDocument* document) override { Send(*document, m_before); }
    const char* GetName() override { return "Position Box"; }

private:
    void Send(CProjectDocument& document, int value);

    CViewStyleRef m_style;
    TaskKey m_task;
    int m_property;
    int m_before;
    int m_after;
};
