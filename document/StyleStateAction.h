#pragma once

#include "document/Action.h"
#include "document/NetworkStyleActivation.h"
#include "document/ProjectDocument.h"
#include "document/ViewStyleRef.h"

#include <utility>

// What most format actions of a view style do alike: they keep a whole copy of the part of the
// style they change as it stood before and as it stands after (State), and each Do (the first
// one included: the command leaves the style as it was) or Undo runs the activation step with
// the action's own code, marks the style changed, writes one of the two copies into it and
// broadcasts the code. A style that is gone leaves everything as it is.
//
// StyleT is the style kind the action formats (the style's header must be included); a
// derived action gives its code, how a copy is written and, when its code travels with a
// record, the broadcast.
template <class StyleT, class StateT>
class TStyleStateAction : public CAction
{
public:
    using Style = StyleT;

    // The part as it will be after the change; the creator fills it before the action is done.
    StateT& After() { return m_after; }
    const StateT& Before() const { return m_before; }

    void Do(CProjectDocument* document) override { Apply(*document, m_after); }
    void Undo(CProjectDocument* document) override { Apply(*document, m_before); }

protected:
    // Before and after both the style's part as it stands.
    TStyleStateAction(StyleT* style, StateT before) : m_style(style), m_before(before), m_after(std::move(before)) {}
    TStyleStateAction(StyleT* style, StateT before, StateT after)
        : m_style(style), m_before(std::move(before)), m_after(std::move(after))
    {
    }

    // The code broadcast last when the style's view was current.
    virtual int OwnCode() const = 0;
    // Writes a copy into the style; false when it wrote nothing (the style is then not
    // marked changed).
    virtual bool Write(StyleT& style, const StateT& state, CProjectDocument& document) const = 0;
    // The last broadcast: the own code, or HINT_REBUILD_VIEW after the style's view was made current.
    virtual void Broadcast(CProjectDocument& document, int code) const { document.BroadcastUpdate(code); }

private:
    void Apply(CProjectDocument& document, const StateT& state)
    {
        StyleT* style = m_style.Find<StyleT>(&document);
        if (!style)
            return;
        const int code = BeginStyleChange(&document, style, OwnCode());
        if (Write(*style, state, document))
            style->m_changed = 1;
        Broadcast(document, code);
    }

    CViewStyleRef m_style;
    StateT m_before;
    StateT m_after;
};
