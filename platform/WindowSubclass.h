#pragma once

#include "platform/Window.h"

namespace tvplatform {

// Replaces one window's procedure (the class keeps its own) and answers the one it had, so that
// the new procedure can pass on what it leaves; null for an unknown handle or no procedure.
WindowProcedure SetWindowProcedure(WindowHandle window, WindowProcedure procedure);

} // namespace tvplatform
