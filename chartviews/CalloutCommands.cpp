/*
 * Turns callout commands into undo actions. Most functions look the callout up by its chart item,
 * return false when there is none or nothing would change, copy the present state into the action
 * as its "before" side, and hand it to AddAndDo. The "before" values must be read first, because
 * the action changes the callout as it runs. Actions on an existing callout keep the style and a
 * list index rather than a pointer to the callout.
 */
#include "chartviews/CalloutCommands.h"

#include "chartviews/CalloutAddAction.h"
#include "chartviews/CalloutAddLinksAction.h"
#include "chartviews/CalloutDeleteAction.h"
#include "chartviews/CalloutDeleteLinksAction.h"
#include "chartviews/CalloutFixedRelativeAction.h"
#include "chartviews/CalloutForegroundBackgroundAction.h"
#include "chartviews/CalloutMoveSizeAction.h"
#include "chartviews/CalloutPasteStyleAction.h"
#include "chartviews/CalloutSetDefaultStyleAction.h"
#include "chartviews/CalloutTextAction.h"
#include "document/ActionManager.h"
#include "document/ProjectDocument.h"
#include "styles/Annotation.h"
#include "styles/AnnotationDefaultStyle.h"
#include "styles/BaseViewStyle.h"
#include "styles/CalloutStyleClipboard.h"

#include <memory>

namespace {

// Passes ownership of the action to the document's history. The constant true lets each command
// end with a single return that reports an added action.
bool AddAndDo(CProjectDocument& document, std::unique_ptr<CAction> action)
{
    document.GetActionManager().AddAndDo(std::move(action));
    return true;
}

} // namespace

// Needs no lookup, so it always adds an action. The flags are stored as 0 or 1, and `fixed` is
// only a request: with no link or several, the callout becomes fixed anyway.
bool AddCallout(CBaseViewStyle& style, CProjectDocument& document, int x, int y, int offsetX, int offsetY,
                int originX, int originY, const std::vector<TaskKey>& links, bool fixed, bool centred)
{
    auto action = std::make_unique<CCalloutAddAction>(&style);
    action->m_fixed = fixed ? 1 : 0;
    action->m_foreground = 1;
    action->m_centre = centred ? 1 : 0;
    action->m_keys = links;
    action->m_x = x;
    action->m_y = y;
    action->m_offsetX = offsetX;
    action->m_offsetY = offsetY;
    action->m_originX = originX;
    action->m_originY = originY;
    return AddAndDo(document, std::move(action));
}

// A negative index means that no callout of this style belongs to the item; the other lookups here
// rely on the same rule.
bool DeleteCallout(CBaseViewStyle& style, ChartItemHandle item, CProjectDocument& document)
{
    const int index = style.FindCalloutIndex(item);
    if (index < 0)
        return false;
    return AddAndDo(document, std::make_unique<CCalloutDeleteAction>(&style, index));
}

bool OnCalloutTextEdited(CBaseViewStyle& style, ChartItemHandle item, CProjectDocument& document,
                         const std::string& text)
{
    const int index = style.FindCalloutIndex(item);
    if (index < 0)
        return false;
    const CAnnotation& callout = *style.GetCallouts()[static_cast<std::size_t>(index)];
    // Closing the editor without a change leaves no step in the undo history.
    if (callout.m_text == text)
        return false;
    auto action = std::make_unique<CCalloutTextAction>(&style, index);
    action->m_oldText = callout.m_text;
    action->m_newText = text;
    return AddAndDo(document, std::move(action));
}

// Does nothing until a style has been copied. The action always carries both border and cell, so a
// cell that must stay is expressed as equal before and after values.
bool PasteCalloutStyle(CBaseViewStyle& style, ChartItemHandle item, CProjectDocument& document)
{
    const int index = style.FindCalloutIndex(item);
    const CCalloutStyleClipboard& clipboard = CalloutStyleClipboard();
    if (index < 0 || !clipboard.m_filled)
        return false;
    const CAnnotation& callout = *style.GetCallouts()[static_cast<std::size_t>(index)];
    auto action = std::make_unique<CCalloutPasteStyleAction>(&style, index);
    action->m_borderBefore = callout.m_border;
    action->m_borderAfter = clipboard.m_border;
    action->m_cellBefore = callout.m_cell;
    // A picture on either side blocks the cell: with a copied picture callout, m_cellAfter equals
    // m_cellBefore and only the border can change.
    const bool keepCell = clipboard.m_fromImage || callout.GetImage() != nullptr;
    action->m_cellAfter = keepCell ? callout.m_cell : clipboard.m_cell;
    return AddAndDo(document, std::move(action));
}

bool SetCalloutStyleAsDefault(CBaseViewStyle& style, ChartItemHandle item, CProjectDocument& document)
{
    // The callout itself is enough here, not its index: the action copies the styles and size and
    // never returns to this callout.
    const CAnnotation* callout = style.FindCallout(item);
    if (!callout)
        return false;
    const CAnnotationDefaultStyle& defaults = DefaultCalloutStyle();
    // The size is taken from the rectangle's edges, so left 100 and right 260 give a default width
    // of 160. The old size is not passed, because the constructor reads it from the defaults.
    return AddAndDo(document, std::make_unique<CCalloutSetDefaultStyleAction>(
                                  defaults.m_border, callout->m_border, defaults.m_cell, callout->m_cell,
                                  callout->m_rect.right - callout->m_rect.left,
                                  callout->m_rect.bottom - callout->m_rect.top));
}

bool SetCalloutFixed(CBaseViewStyle& style, ChartItemHandle item, CProjectDocument& document, bool fixed)
{
    const int index = style.FindCalloutIndex(item);
    if (index < 0)
        return false;
    const CAnnotation& callout = *style.GetCallouts()[static_cast<std::size_t>(index)];
    // Asking for the state the callout already has adds no undo step.
    if (callout.m_fixed == fixed)
        return false;
    auto action = std::make_unique<CCalloutFixedRelativeAction>(&style, index);
    action->m_old = callout.m_fixed ? 1 : 0;
    action->m_new = fixed ? 1 : 0;
    return AddAndDo(document, std::move(action));
}

bool SetCalloutForeground(CBaseViewStyle& style, ChartItemHandle item, CProjectDocument& document, bool front)
{
    const int index = style.FindCalloutIndex(item);
    if (index < 0)
        return false;
    const CAnnotation& callout = *style.GetCallouts()[static_cast<std::size_t>(index)];
    // As with the fixed flag, an unchanged value ends the command before an action is made.
    if (callout.m_foreground == front)
        return false;
    auto action = std::make_unique<CCalloutForegroundBackgroundAction>(&style, index);
    action->m_old = callout.m_foreground ? 1 : 0;
    action->m_new = front ? 1 : 0;
    return AddAndDo(document, std::move(action));
}

bool DeleteContextCalloutLink(CBaseViewStyle& style, CProjectDocument& document)
{
    const int index = style.m_contextCallout;
    // The index was remembered earlier and not looked up now, so it is checked against the present
    // list before use; with 3 callouts, only 0 to 2 pass.
    if (index < 0 || index >= static_cast<int>(style.GetCallouts().size()) || style.m_contextLinkKey == kNoTaskKey)
        return false;
    // The closing 0 makes the action remove just the listed key, not all links.
    return AddAndDo(document, std::make_unique<CCalloutDeleteLinksAction>(
                                  &style, index, std::vector<TaskKey>{style.m_contextLinkKey}, 0));
}

bool DeleteAllCalloutLinks(CBaseViewStyle& style, ChartItemHandle item, CProjectDocument& document)
{
    const int index = style.FindCalloutIndex(item);
    if (index < 0)
        return false;
    const CAnnotation& callout = *style.GetCallouts()[static_cast<std::size_t>(index)];
    if (callout.m_links.empty())
        return false;
    // The keys are collected before the action runs, because Do removes the links and Undo needs
    // the keys to add them again.
    std::vector<TaskKey> keys;
    for (const auto& link : callout.m_links)
        keys.push_back(link->m_key);
    return AddAndDo(document, std::make_unique<CCalloutDeleteLinksAction>(&style, index, std::move(keys), 1));
}

// The rectangle is not compared with the old one, so a call with the same rectangle still adds an
// undo step.
bool MoveResizeCallout(CBaseViewStyle& style, ChartItemHandle item, CProjectDocument& document, const ChartRect& rect)
{
    const int index = style.FindCalloutIndex(item);
    if (index < 0)
        return false;
    const CAnnotation& callout = *style.GetCallouts()[static_cast<std::size_t>(index)];
    auto action = std::make_unique<CCalloutMoveSizeAction>(&style, index);
    action->m_oldRect = callout.m_rect;
    action->m_newRect = rect;
    // Old and new origin are the same here, so neither Do nor Undo of this action shifts it.
    action->m_oldOriginX = action->m_newOriginX = callout.m_offsetOriginX;
    action->m_oldOriginY = action->m_newOriginY = callout.m_offsetOriginY;
    return AddAndDo(document, std::move(action));
}

bool AddCalloutLink(CBaseViewStyle& style, ChartItemHandle item, CProjectDocument& document, TaskKey key)
{
    const int index = style.FindCalloutIndex(item);
    if (index < 0)
        return false;
    auto action = std::make_unique<CCalloutAddLinksAction>(&style, index);
    // The action takes a list of keys; one key also gives it the singular name in GetName.
    action->m_keys.push_back(key);
    return AddAndDo(document, std::move(action));
}
