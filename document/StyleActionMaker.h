#pragma once

#include "platform/LogTarget.h"
#include "styles/BaseViewStyle.h"

#include <memory>
#include <utility>

// Builds a format action for a style the caller holds as a view style of any kind, with the
// action's own arguments after the style. A style of another kind than the action formats (a
// WBS action handed a network style), or none, is refused: the assertion line, and null, which
// the action manager does not add. The action names the kind it formats as `Action::Style`;
// the caller includes that style's header.
template <class Action, class... Args>
std::unique_ptr<Action> MakeStyleAction(CBaseViewStyle* style, Args&&... args)
{
    auto* typed = dynamic_cast<typename Action::Style*>(style);
    if (!TV_CHECK_IN("Action.cpp", typed != nullptr))
        return nullptr;
    return std::make_unique<Action>(typed, std::forward<Args>(args)...);
}
