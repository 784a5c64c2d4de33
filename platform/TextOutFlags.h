#pragma once

namespace tvplatform {

// Text alignment of ExtTextOut (horizontal part | vertical part).
enum : unsigned {
    kAlignLeft = 0,
    kAlignRight = 2,
    kAlignCenter = 6,
    kAlignTop = 0,
    kAlignBottom = 8,
    kAlignBaseline = 24,
};

// ExtTextOut options.
enum : unsigned {
    kTextOutClipped = 0x4,
};

} // namespace tvplatform
