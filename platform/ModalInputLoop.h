#pragma once

#include "platform/Window.h"

#include <functional>

// A modal input loop on one window, for drags that own the mouse until they end (rectangle and
// line trackers). While it runs, the window's host hands the pointer and key input of that
// window to the loop's handler instead of to the window's owner; everything else (paints,
// timers, other windows) goes on as usual. Tests script the input.
namespace tvplatform {

// One input in window-message form: kMsgMouseMove, kMsgLButtonDown, kMsgLButtonUp,
// kMsgRButtonDown with the key flags in wParam and the client point in lParam
// (MakePointParam); kMsgKeyDown with the key code in wParam.
struct ModalInput
{
    unsigned message = 0;
    WParam wParam = 0;
    LParam lParam = 0;
};

// The point of a mouse message: x in the low 16 bits, y in the high 16 bits, both signed.
LParam MakePointParam(int x, int y);
int PointParamX(LParam lParam);
int PointParamY(LParam lParam);

// The timer a loop may run on its window (a drag's auto-scroll): while the loop runs, the host
// hands that timer of the loop's window to the loop as kMsgTimer input (wParam the id) instead
// of to the window.
constexpr unsigned kModalLoopTimer = 100;

// Answers false to end the loop.
using ModalInputHandler = std::function<bool(const ModalInput&)>;

// Runs the loop until the handler answers false or the window no longer holds the mouse
// capture (the caller captures it before). Answers false at once, running nothing, while
// another loop runs or for an unknown window.
bool RunModalInputLoop(WindowHandle window, const ModalInputHandler& handler);
// The window whose loop runs; 0 when none does.
WindowHandle ModalInputWindow();

// For hosts: hands one input of a window to the running loop. True when the loop took it
// (the host then does nothing else with it).
bool DeliverModalInput(WindowHandle window, const ModalInput& input);

// What runs the loop on the toolkit: dispatches the toolkit's events until finished() answers
// true. Without one, the loop takes scripted input.
class IModalLoopDriver
{
public:
    virtual ~IModalLoopDriver() = default;
    virtual void RunUntil(const std::function<bool()>& finished) = 0;
};
// Installs the driver (null: scripted input). The caller keeps ownership.
void SetModalLoopDriver(IModalLoopDriver* driver);

// Scripted input for tests: a loop without a driver takes these in order, each for its own
// window, and ends as if the capture had gone when they run out. A function queued instead
// runs at its turn (a test's way to take the capture away or look at the state midway).
void QueueScriptedModalInput(const ModalInput& input);
void QueueScriptedModalAction(std::function<void()> action);
void ClearScriptedModalInput();

} // namespace tvplatform
