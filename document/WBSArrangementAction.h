#pragma once

#include "document/Action.h"
#include "document/ViewStyleRef.h"
#include "viewstyles/WBSViewStyle.h"

// What the two arrangement actions of the WBS chart share: the style (by its key), the
// activation step that opens their Do and Undo, and the broadcasts that close them.
class CWBSArrangementAction : public CAction
{
public:
    using Style = CWBSViewStyle;

protected:
    explicit CWBSArrangementAction(CWBSViewStyle* style);
    // The style, its view made current (or the current view's edit committed); null when the
    // style is gone.
    CWBSViewStyle* Begin(CProjectDocument& document);
    // The style marked changed, the document modified, then HINT_COMMIT_EDIT and
    // HINT_CHART_ARRANGEMENT_CHANGED.
    static void Finish(CProjectDocument& document, CWBSViewStyle& style);

private:
    CViewStyleRef m_style;
};
