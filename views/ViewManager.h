#pragma once

#include <string>

class CBaseViewStyle;

// The document's named views as far as the document object reads them: the current view's name
// and kind (0 WBS, 1 network, 2 task sheet, 3 Gantt, 4 swim lane, 5 Kanban), its style, and
// the making of a view of the class that style needs. Views are not kept yet: no style is
// found and no view needs replacing.
class CViewManager
{
public:
    // 1 when the frame's view had to be replaced by one of another class; none yet.
    int ActivateCurrentView(int interfaceMode) { return 0; }
    // The style of the named view of that interface mode; null when there is none.
    CBaseViewStyle* GetViewStyle(const std::string& name, int interfaceMode) const { return nullptr; }

    std::string m_currentViewName;
    int m_currentViewKind = 0;
};
