#pragma once

#include "document/Action.h"
#include "document/ViewStyleRef.h"

class CNetworkViewStyle;

// Undo actions of the network chart's row and column commands. Each refers to a view style of
// the document's view manager by its key and does nothing once the style is gone; a row goes
// with its group (band -1), a column with its band (group -1).

// "Insert Row" / "Insert Column": the chart is locked so that the boxes keep their new cells;
// Undo deletes the row or column again and puts the lock back as it was.
class CInsertNetworkRowColAction : public CAction
{
public:
    CInsertNetworkRowColAction(const CNetworkViewStyle* style, bool lockedBefore, int row, int column, int group,
                               int band);
    void Do(CProjectDocument* document) override;
    void Undo(CProjectDocument* document) override;
    const char* GetName() override { return m_rowCount > 0 ? "Insert Row" : "Insert Column"; }

private:
    CViewStyleRef m_style;
    bool m_lockedBefore;
    int m_row;
    int m_column;
    int m_rowCount;
    int m_columnCount;
    int m_group;
    int m_band;
};

// "Delete Row" / "Delete Column" of a row or column without boxes; Undo inserts it again.
class CDeleteNetworkRowColAction : public CAction
{
public:
    CDeleteNetworkRowColAction(const CNetworkViewStyle* style, int row, int column, int group, int band);
    void Do(CProjectDocument* document) override;
    void Undo(CProjectDocument* document) override;
    const char* GetName() override { return m_rowCount > 0 ? "Delete Row" : "Delete Column"; }

private:
    CViewStyleRef m_style;
    int m_row;
    int m_column;
    int m_rowCount;
    int m_columnCount;
    int m_group;
    int m_band;
};
