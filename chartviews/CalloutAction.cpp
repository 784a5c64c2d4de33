/*
 * Runs the shared steps by which an undoable action edits one callout of a view style. Activation
 * looks the style up again and makes its view current, the index is checked, the change is
 * applied, and a broadcast tells the views. Activation must come first, because it sets the style
 * pointer and the switch flag that the later steps read.
 */
#include "chartviews/CalloutAction.h"

#include "document/ProjectDocument.h"
#include "document/ProjectUpdateHint.h"
#include "platform/LogTarget.h"
#include "platform/UiServices.h"
#include "styles/Annotation.h"
#include "styles/BaseViewStyle.h"
#include "viewstyles/ViewManager.h"

namespace {
constexpr const char* kSource = "Action.cpp";
}

void CCalloutAction::Activate(CProjectDocument& document)
{
    m_style = m_styleRef.Find(&document);
    m_switched = false;
    // A missing style and an already current one both end here with no switch, so callers still
    // have to test m_style.
    if (!m_style || document.GetCurrentViewStyle() == m_style) {
        document.UpdateAllViews(nullptr, HINT_COMMIT_EDIT);
        return;
    }
    document.GetViewManager().SetCurrentViewName(m_style->m_name);
    m_switched = true;
}

bool CCalloutAction::IsValidIndex() const
{
    if (!m_style)
        return false;
    // With three callouts, indexes 0 to 2 pass and 3 fails; an empty list rejects even 0.
    const bool valid = m_index >= 0 && m_index < static_cast<int>(m_style->GetCallouts().size());
    // An index outside the list is a broken rule of the caller: logged, and nothing changes.
    TV_CHECK_IN(kSource, valid);
    return valid;
}

CAnnotation* CCalloutAction::Callout() const
{
    // Checks nothing itself, so IsValidIndex must have passed; the result can still be null for an
    // empty entry.
    return m_style->GetCallouts()[static_cast<std::size_t>(m_index)].get();
}

const CAnnotation* CCalloutAction::CalloutAt(const CBaseViewStyle* style, int index)
{
    if (!style || index < 0 || index >= static_cast<int>(style->GetCallouts().size()))
        return nullptr;
    return style->GetCallouts()[static_cast<std::size_t>(index)].get();
}

void CCalloutAction::ChangeCallout(CProjectDocument& document, int code, int value,
                                   const std::function<void(CAnnotation&)>& change)
{
    Activate(document);
    if (IsValidIndex()) {
        if (CAnnotation* callout = Callout()) {
            change(*callout);
            Broadcast(document, code, value, 0);
            return;
        }
    }
    // Reached when the style is gone, the index is bad or the entry is empty: the change has not
    // run and the document is not marked modified.
    document.Services().Ui().SetStatusText("Ready");
}

void CCalloutAction::Broadcast(CProjectDocument& document, int code, int value, int removedItem)
{
    document.SetModifiedFlag(true);
    document.UpdateAllViews(nullptr, HINT_COMMIT_EDIT);
    CProjectUpdateHint hint(code, value, -1);
    hint.m_count = removedItem;
    hint.m_result = m_index;
    if (m_switched)
        document.BroadcastUpdate(code, &hint);  // the frame shows the style's view first
    else
        document.UpdateAllViews(nullptr, code, &hint);
    document.Services().Ui().SetStatusText("Ready");
}
