#pragma once

#include "document/Action.h"
#include "document/ViewStyleRef.h"

#include <cstdint>

class CBaseViewStyle;

// An action that keeps the per-task overrides of its view style as two snapshots in the style's
// snapshot table: under the action's own address the state before, under that address plus one
// the state after. The style forgets both when the action leaves the history.
class COverrideSnapshotAction : public CAction
{
public:
    std::uintptr_t BeforeKey() const { return reinterpret_cast<std::uintptr_t>(this); }
    std::uintptr_t AfterKey() const { return BeforeKey() + 1; }
    void Discard(CProjectDocument* document) override;

protected:
    explicit COverrideSnapshotAction(const CBaseViewStyle* style) : m_style(style) {}
    // The style's override text := a copy of the snapshot under the key. A text taken while it
    // was empty leaves no snapshot (the table keeps no empty one), so no snapshot under the key
    // means no text.
    static void ReplaceOverridesWithSnapshot(CBaseViewStyle& style, std::uintptr_t key);

    CViewStyleRef m_style;
};
