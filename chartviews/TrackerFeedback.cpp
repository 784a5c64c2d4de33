/*
 * Holds the one running tracker band for the paint pass and routes strip invalidation to a hook or
 * the whole window. A new registration replaces the last, and the pointer is not owned: register
 * null before the tracker goes away.
 */
#include "chartviews/TrackerFeedback.h"

namespace {

struct Running
{
    tvplatform::WindowHandle window = 0;
    const ITrackerFeedback* feedback = nullptr;
};

Running g_running;

InvalidateStripHook& Hook()
{
    // Built on first use, so a hook can be installed during static initialization.
    static InvalidateStripHook hook;
    return hook;
}

} // namespace

void DrawTrackerFeedback(tvplatform::WindowHandle window, tvplatform::DeviceContext& dc)
{
    if (g_running.feedback && g_running.window == window)
        g_running.feedback->DrawFeedback(dc);
}

void SetTrackerFeedback(tvplatform::WindowHandle window, const ITrackerFeedback* feedback)
{
    g_running = {feedback ? window : 0, feedback};
}

void SetInvalidateStripHook(InvalidateStripHook hook)
{
    Hook() = std::move(hook);
}

void InvalidateStrip(tvplatform::WindowHandle window, const tvplatform::RectI& strip)
{
    if (strip.IsEmpty())
        return;
    if (Hook())
        Hook()(window, strip);
    else
        tvplatform::InvalidateWindow(window);
}
