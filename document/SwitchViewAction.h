#pragma once

#include "document/Action.h"
#include "document/ViewStyleRef.h"

#include <string>

class CBaseViewStyle;

// Makes another view current as one entry of the undo history. It refers to view styles of the
// document's view manager by their keys and owns nothing; a view that is gone is not switched to.
class CSwitchViewAction : public CAction
{
public:
    // commit: the next Do first broadcasts the commit-edit hint (every later Do does).
    CSwitchViewAction(const CBaseViewStyle* from, const CBaseViewStyle* to, int commit);

    void Do(CProjectDocument* document) override;
    void Undo(CProjectDocument* document) override;
    // "Switch to view '<target name>'", with the name the target had when the action last ran.
    const char* GetName() override;

    CViewStyleRef m_from;
    CViewStyleRef m_to;
    int m_commit;

private:
    std::string m_toName;
    std::string m_label;
};
