/*
 * Runs one modal loop at a time and routes input to its handler. RunModalInputLoop publishes a
 * RunningLoop through g_loop, then lets the driver, or the script when there is none, feed
 * DeliverModalInput until Finished answers true.
 */
#include "platform/ModalInputLoop.h"

#include <cstdint>
#include <deque>
#include <variant>

namespace tvplatform {
namespace {

struct RunningLoop
{
    WindowHandle window = 0;
    const ModalInputHandler* handler = nullptr;
    bool done = false;
};

RunningLoop* g_loop = nullptr;
IModalLoopDriver* g_driver = nullptr;

using ScriptedStep = std::variant<ModalInput, std::function<void()>>;
std::deque<ScriptedStep>& Script()
{
    static std::deque<ScriptedStep> script;
    return script;
}

// The loop also ends when its window is destroyed or loses the capture, so a caller that has not
// captured the window gets a loop that ends at once.
bool Finished(const RunningLoop& loop)
{
    return loop.done || !IsWindowHandle(loop.window) || CaptureWindow() != loop.window;
}

} // namespace

LParam MakePointParam(int x, int y)
{
    // Each half is cut to 16 bits first, or the sign bits of a negative x would overwrite y. For
    // (-5, 10) the result is 0x000AFFFB, and PointParamX turns 0xFFFB back into -5.
    return static_cast<LParam>(static_cast<std::uint32_t>(static_cast<std::uint16_t>(x)) |
                               (static_cast<std::uint32_t>(static_cast<std::uint16_t>(y)) << 16));
}

int PointParamX(LParam lParam)
{
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(lParam & 0xFFFF));
}

int PointParamY(LParam lParam)
{
    return static_cast<std::int16_t>(static_cast<std::uint16_t>((lParam >> 16) & 0xFFFF));
}

bool RunModalInputLoop(WindowHandle window, const ModalInputHandler& handler)
{
    if (g_loop || !IsWindowHandle(window) || !handler)
        return false;
    RunningLoop loop;
    loop.window = window;
    loop.handler = &handler;
    g_loop = &loop;
    if (g_driver) {
        g_driver->RunUntil([&loop] { return Finished(loop); });
    } else {
        while (!Finished(loop) && !Script().empty()) {
            // Taken off the queue before it runs, because an action may itself queue steps or
            // clear the script.
            ScriptedStep step = std::move(Script().front());
            Script().pop_front();
            if (auto* input = std::get_if<ModalInput>(&step))
                DeliverModalInput(window, *input);
            else
                std::get<std::function<void()>>(step)();
        }
    }
    g_loop = nullptr;
    return true;
}

WindowHandle ModalInputWindow()
{
    return g_loop ? g_loop->window : 0;
}

bool DeliverModalInput(WindowHandle window, const ModalInput& input)
{
    // Input that arrives after the handler has answered false is refused, so the host handles it
    // as usual.
    if (!g_loop || g_loop->window != window || g_loop->done)
        return false;
    if (!(*g_loop->handler)(input))
        g_loop->done = true;
    return true;
}

void SetModalLoopDriver(IModalLoopDriver* driver)
{
    g_driver = driver;
}

void QueueScriptedModalInput(const ModalInput& input)
{
    Script().emplace_back(input);
}

void QueueScriptedModalAction(std::function<void()> action)
{
    Script().emplace_back(std::move(action));
}

void ClearScriptedModalInput()
{
    Script().clear();
}

} // namespace tvplatform
