#pragma once

#include "viewstyles/NetworkLayoutRecords.h"

#include <vector>

// The layout of a network chart after an edit of a few tasks.

// The lanes (by outline) of the keys' summary tasks take their tasks' names, as a rebuild of the
// groups gives them; whether a name changed (the lanes' headers then change their texts).
bool TakeLaneNames(CNetworkViewStyle& style, const CChartDocument& document, const std::vector<TaskKey>& keys);
