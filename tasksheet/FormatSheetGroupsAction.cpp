/*
 * Builds and applies a change of a sheet's grouping. ForGrouping pairs the effective grouping with
 * the wanted one, and Write hands whichever state is due to AssignEffectiveGrouping.
 */
#include "tasksheet/FormatSheetGroupsAction.h"

#include "document/EffectiveGrouping.h"
#include "document/ProjectUpdateHint.h"
#include "records/ProjectRecords.h"

CFormatSheetGroupsAction::CFormatSheetGroupsAction(CTaskSheetViewStyle* style, CGroupSpec before, CGroupSpec after)
    : TStyleStateAction<CTaskSheetViewStyle, CGroupSpec>(style, std::move(before), std::move(after))
{
}

std::unique_ptr<CFormatSheetGroupsAction>
CFormatSheetGroupsAction::ForGrouping(CTaskSheetViewStyle* style, CProjectDocument& document, CGroupSpec after)
{
    const CGroupSpec& before = style->GetEffectiveGroupSpec(&document);
    // Has to run before after is moved into the action; the remembered group rows then travel with
    // it.
    before.CopyGroupRowsIfSameGrouping(after, document.GetRecords());
    return std::make_unique<CFormatSheetGroupsAction>(style, before, std::move(after));
}

int CFormatSheetGroupsAction::OwnCode() const { return HINT_REGROUP; }

// Needs the document, as the effective grouping may be the document's own.
bool CFormatSheetGroupsAction::Write(CTaskSheetViewStyle& style, const CGroupSpec& grouping,
                                     CProjectDocument& document) const
{
    AssignEffectiveGrouping(style, document, grouping, false);
    return true;
}
