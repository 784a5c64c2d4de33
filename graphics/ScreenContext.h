#pragma once

#include "graphics/DeviceContext.h"

#include <memory>

// A device context of the screen for measuring text in screen units outside painting (a memory
// context compatible with the screen). Tests can make it unavailable, as a system without a
// screen context would be; callers then take their fallback values.
namespace tvplatform {

// Null when no screen context can be had.
std::unique_ptr<DeviceContext> CreateScreenContext();
void SetScreenContextAvailable(bool available);

} // namespace tvplatform
