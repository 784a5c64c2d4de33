/*
 * Drops an action's two override snapshots, or replaces a style's overrides with one of them.
 */
#include "document/OverrideSnapshotAction.h"

#include "styles/BaseViewStyle.h"

void COverrideSnapshotAction::Discard(CProjectDocument* document)
{
    // Without the style there is no snapshot table left to clear.
    if (CBaseViewStyle* style = m_style.Find(document)) {
        style->DeleteOverrideSnapshot(BeforeKey());
        style->DeleteOverrideSnapshot(AfterKey());
    }
}

void COverrideSnapshotAction::ReplaceOverridesWithSnapshot(CBaseViewStyle& style, std::uintptr_t key)
{
    if (style.FindOverrideSnapshot(key))
        style.RestoreOverridesFromSnapshot(key);
    else
        style.SetOverrides({});
}
