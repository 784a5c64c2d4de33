/*
 * Sets a style's overrides to a stored snapshot, or empties them without one.
 */
#include "document/OverrideSnapshotText.h"

#include "styles/BaseViewStyle.h"

void ReplaceOverridesWithSnapshot(CBaseViewStyle& style, std::uintptr_t key)
{
    if (style.FindOverrideSnapshot(key))
        style.RestoreOverridesFromSnapshot(key);
    else
        style.SetOverrides({});
}
