#pragma once

#include "document/Action.h"
#include "document/ViewStyleRef.h"
#include "values/TaskKey.h"

#include <vector>

class CNetworkViewStyle;

// Undo actions of the network chart's layout commands. Each refers to a view style of the
// document's view manager by its key and does nothing once the style is gone; none holds a
// view, which may be gone when the action is undone.

// "Lock Box Positions": the boxes keep their cells. Do and Undo end with the timebands hint,
// so that the chart shows the boxes' locked state at once.
class CLockNetworkTasksAction : public CAction
{
public:
    explicit CLockNetworkTasksAction(const CNetworkViewStyle* style);
    void Do(CProjectDocument* document) override;
    void Undo(CProjectDocument* document) override;
    const char* GetName() override { return "Lock Box Positions"; }

private:
    CViewStyleRef m_style;
};

// "Unlock Box Positions": the automatic layout places every box again; Undo locks the chart and
// puts every box back into its saved cell.
class CUnlockNetworkTasksAction : public CAction
{
public:
    // The style's current cells are saved.
    explicit CUnlockNetworkTasksAction(const CNetworkViewStyle* style);
    void Do(CProjectDocument* document) override;
    void Undo(CProjectDocument* document) override;
    const char* GetName() override { return "Unlock Box Positions"; }

private:
    CViewStyleRef m_style;
    std::vector<TaskKey> m_keys;
    std::vector<int> m_rows, m_columns;
};

// "Layout Tasks": some boxes laid out again by the command before the action was made; the
// first Do only broadcasts, later ones put the cells after back, Undo the cells before.
class CPositionNetworkTasksAction : public CAction
{
public:
    CPositionNetworkTasksAction(const CNetworkViewStyle* style, std::vector<TaskKey> keys);
    // The cells of the tasks in the style the action was made for as they stand: before the
    // layout, and after it.
    void CaptureBefore(const CNetworkViewStyle& style);
    void CaptureAfter(const CNetworkViewStyle& style);
    void Do(CProjectDocument* document) override;
    void Undo(CProjectDocument* document) override;
    const char* GetName() override { return "Layout Tasks"; }

private:
    void Restore(CNetworkViewStyle& style, const std::vector<int>& rows, const std::vector<int>& columns);

    CViewStyleRef m_style;
    int m_skipFirst = 1;
    std::vector<TaskKey> m_keys;
    std::vector<int> m_rowsBefore, m_columnsBefore, m_rowsAfter, m_columnsAfter;
};
