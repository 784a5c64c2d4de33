#pragma once

#include "document/Action.h"

#include <string>

class CBaseViewStyle;

// Makes another view current as one entry of the undo history. It refers to view styles the
// document's view manager owns and owns nothing.
class CSwitchViewAction : public CAction
{
public:
    // commit: the next Do first broadcasts the commit-edit hint (every later Do does).
    CSwitchViewAction(CBaseViewStyle* from, CBaseViewStyle* to, int commit) : m_from(from), m_to(to), m_commit(commit) {}

    void Do(CProjectDocument* document) override;
    void Undo(CProjectDocument* document) override;
    // "Switch to view '<target name>'".
    const char* GetName() override;

    CBaseViewStyle* m_from;
    CBaseViewStyle* m_to;
    int m_commit;

private:
    std::string m_label;
};
