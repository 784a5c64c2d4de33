/*
 * Hands out memory contexts as screen contexts for as long as an atomic flag, initially true,
 * allows it.
 */
#include "graphics/ScreenContext.h"

#include <atomic>

namespace tvplatform {
namespace {
std::atomic<bool> g_available{true};
}

std::unique_ptr<DeviceContext> CreateScreenContext()
{
    if (!g_available)
        return nullptr;
    return DeviceContext::CreateMemory();
}

void SetScreenContextAvailable(bool available)
{
    g_available = available;
}

} // namespace tvplatform
