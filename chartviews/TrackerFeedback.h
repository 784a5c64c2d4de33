#pragma once

#include "platform/GdiTypes.h"
#include "platform/Window.h"

#include <functional>

namespace tvplatform {
class DeviceContext;
}

// The rubber band of a running drag (rectangle or line tracker) is drawn in the owner's paint
// pass, over the chart's picture: the owner calls DrawTrackerFeedback from its paint handler.
// A tracker that moves its band invalidates the old and the new strip of the window.

// Something a tracker draws while it runs on a window.
class ITrackerFeedback
{
public:
    virtual ~ITrackerFeedback() = default;
    virtual void DrawFeedback(tvplatform::DeviceContext& dc) const = 0;
};

// Draws the band of the drag running on the window, if any (client pixels).
void DrawTrackerFeedback(tvplatform::WindowHandle window, tvplatform::DeviceContext& dc);

// Registers the band of a running drag for its window (null: none).
void SetTrackerFeedback(tvplatform::WindowHandle window, const ITrackerFeedback* feedback);

// Invalidates a strip of the window (client pixels). Without a hook the whole window is marked
// for repainting; a host that repaints parts installs its own.
using InvalidateStripHook = std::function<void(tvplatform::WindowHandle, const tvplatform::RectI&)>;
void SetInvalidateStripHook(InvalidateStripHook hook);
void InvalidateStrip(tvplatform::WindowHandle window, const tvplatform::RectI& strip);
