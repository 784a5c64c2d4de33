#pragma once

#include "vandrel/ChartProtocol.h"

#include <cstdint>
#include <string>

// One cell of the task sheet as the view style fills it: the fields of a grid item that the
// sheet's virtual-cell callback copies into the grid (state bits, draw format, image, colours,
// data word, font, text). The bits and flags carry the grid's values.
struct SSheetCellItem
{
    // State bits.
    static constexpr unsigned kReadOnly = 0x8;
    static constexpr unsigned kCombo = 0x100;    // shown as a choice cell
    static constexpr unsigned kDateTime = 0x200; // shown as a date cell
    static constexpr unsigned kSpanHead = 0x800; // first cell of a vertical span
    static constexpr unsigned kCovered = 0x1000; // covered by a span that starts above

    int row = 0;
    int column = 0;
    unsigned state = 0;
    unsigned format = 0;
    int image = -1;
    std::uint32_t backColor = 0;
    std::uint32_t textColor = 0;
    std::uintptr_t data = 0;
    ChartLogFont font;
    std::string text;
};

// Text draw flags of sheet cells and headings.
namespace celltext {
constexpr unsigned kLeft = 0x0;
constexpr unsigned kCenter = 0x1;
constexpr unsigned kRight = 0x2;
constexpr unsigned kVCenter = 0x4;
constexpr unsigned kWordBreak = 0x10;
constexpr unsigned kSingleLine = 0x20;
constexpr unsigned kNoPrefix = 0x800;
constexpr unsigned kEditControl = 0x2000;
constexpr unsigned kEndEllipsis = 0x8000;
} // namespace celltext
