#pragma once

#include <cstdint>

class CBaseViewStyle;

// The style's override text := a copy of the snapshot an action took under the key. A text
// taken while it was empty leaves no snapshot (the table keeps no empty one), so no snapshot
// under the key means no text.
void ReplaceOverridesWithSnapshot(CBaseViewStyle& style, std::uintptr_t key);
