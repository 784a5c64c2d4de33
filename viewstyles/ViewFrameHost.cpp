/*
 * Holds one program-wide pointer to the window side, null until set and not owned here.
 */
#include "viewstyles/ViewFrameHost.h"

namespace {
IViewFrameHost* g_host = nullptr;
} // namespace

IViewFrameHost* ViewFrameHost() { return g_host; }

void SetViewFrameHost(IViewFrameHost* host) { g_host = host; }
