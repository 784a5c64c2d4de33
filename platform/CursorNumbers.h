#pragma once

// The numbers of the system's sizing and pointing cursors, beside kCursorArrow, kCursorIBeam
// and kCursorWait (Window.h); the host maps them to the toolkit's shapes.
namespace tvplatform {

enum : int {
    kCursorSizeNWSE = 32642,
    kCursorSizeNESW = 32643,
    kCursorSizeWE = 32644,
    kCursorSizeNS = 32645,
    kCursorSizeAll = 32646,
    kCursorHand = 32649,
};

} // namespace tvplatform
