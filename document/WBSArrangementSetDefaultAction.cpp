/*
 * Switches the chart's default arrangement; Do collects the tasks whose own entries were dropped,
 * and Undo needs that list to recreate them.
 */
#include "document/WBSArrangementSetDefaultAction.h"

CWBSArrangementSetDefaultAction::CWBSArrangementSetDefaultAction(CWBSViewStyle* style, int oldArrangement,
                                                                 int newArrangement)
    : CWBSArrangementAction(style), m_old(oldArrangement), m_new(newArrangement)
{
}

std::unique_ptr<CWBSArrangementSetDefaultAction> CWBSArrangementSetDefaultAction::ForChoice(CWBSViewStyle* style,
                                                                                            int arrangement)
{
    if (arrangement == style->GetDefaultArrangement())
        return nullptr;
    return std::make_unique<CWBSArrangementSetDefaultAction>(style, style->GetDefaultArrangement(), arrangement);
}

void CWBSArrangementSetDefaultAction::Do(CProjectDocument* document)
{
    CWBSViewStyle* style = Begin(*document);
    if (!style)
        return;
    style->SetDefaultArrangement(m_new, m_tasks);
    Finish(*document, *style);
}

void CWBSArrangementSetDefaultAction::Undo(CProjectDocument* document)
{
    CWBSViewStyle* style = Begin(*document);
    if (!style)
        return;
    // Takes the tasks reported by this call, so that m_tasks stays intact for the loop below.
    std::vector<TaskKey> none;
    style->SetDefaultArrangement(m_old, none);
    // The dropped entries equalled the new default, so m_new is their old value. Going from 0 to 4
    // drops a task's own 4; Undo sets the default to 0 first, then gives that task its 4 again.
    for (const TaskKey key : m_tasks)
        style->SetItemArrangement(key, m_new);
    Finish(*document, *style);
}
