#pragma once

#include "document/ProjectUpdateHint.h"
#include "document/StyleStateAction.h"
#include "styles/GridStyle.h"

// The field grid of one box or bar kind of a view style (the cells a box or a Gantt bar's text
// shows) before and after a change. Each Do and Undo writes the grid, refills the kind's field
// list from it, lets a linked project fetch the fields now shown and broadcasts
// HINT_BOX_FORMAT_CHANGED with a record whose value is the kind (-1 when the style's view had
// to be made current).
template <class StyleT>
class TFieldGridAction : public TStyleStateAction<StyleT, CGridStyle>
{
public:
    int GetKind() const { return m_kind; }

protected:
    TFieldGridAction(StyleT* style, int kind)
        : TStyleStateAction<StyleT, CGridStyle>(style, style->GetFieldGrid(kind)), m_kind(kind)
    {
    }
    // Refills the kind's field list from its grid.
    virtual void CollectFields(StyleT& style, int kind) const = 0;

    int OwnCode() const override { return HINT_BOX_FORMAT_CHANGED; }
    bool Write(StyleT& style, const CGridStyle& grid, CProjectDocument& document) const override
    {
        style.GetFieldGrid(m_kind) = grid;
        CollectFields(style, m_kind);
        document.FetchUsedFieldsFromPlan();
        return true;
    }
    void Broadcast(CProjectDocument& document, int code) const override
    {
        CProjectUpdateHint hint(code, code == HINT_BOX_FORMAT_CHANGED ? m_kind : -1, -1);
        document.BroadcastUpdate(code, &hint);
    }

private:
    int m_kind;
};
