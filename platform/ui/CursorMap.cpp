/*
 * Maps cursor numbers to toolkit cursors, making each on its first request and keeping it for
 * later ones. Some shapes are stock cursors; others are drawn from tables of 16 rows of characters
 * into an image with transparency and a hot spot. The shared map has no lock, so calls belong on
 * one thread.
 */
#include "platform/ui/CursorMap.h"

#include "platform/CursorNumbers.h"
#include "platform/Window.h"

#include <wx/image.h>

#include <map>

namespace tvplatform {
namespace {

// A 16 × 16 cursor drawn in characters: '#' black, '.' white, anything else clear.
wxCursor Drawn(const char* const rows[16], int hotX, int hotY)
{
    wxImage image(16, 16);
    // The image needs its alpha channel before SetAlpha may be called; the loop then sets it for
    // each pixel.
    image.InitAlpha();
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            char c = rows[y][x];
            // Clear pixels are white as well, but their zero alpha hides them.
            unsigned char shade = c == '#' ? 0 : 255;
            image.SetRGB(x, y, shade, shade, shade);
            image.SetAlpha(x, y, c == '#' || c == '.' ? 255 : 0);
        }
    // The hot spot has to be set before the cursor is made, because the wxCursor constructor reads
    // it from the image's options.
    image.SetOption(wxIMAGE_OPTION_CUR_HOTSPOT_X, hotX);
    image.SetOption(wxIMAGE_OPTION_CUR_HOTSPOT_Y, hotY);
    return wxCursor(image);
}

const char* const kCell[16] = {
    "     ......     ", "     .####.     ", "     .####.     ", "     .####.     ",
    "     .####.     ", "......####......", ".##############.", ".##############.",
    ".##############.", ".##############.", "......####......", "     .####.     ",
    "     .####.     ", "     .####.     ", "     .####.     ", "     ......     ",
};
const char* const kDown[16] = {
    "     ......     ", "     .####.     ", "     .####.     ", "     .####.     ",
    "     .####.     ", "     .####.     ", "     .####.     ", "  ....####....  ",
    "  .##########.  ", "   .########.   ", "    .######.    ", "     .####.     ",
    "      .##.      ", "       ..       ", "                ", "                ",
};
const char* const kRight[16] = {
    "                ", "                ", "                ", "       .        ",
    "       ..       ", "       .#.      ", ".......##.      ", ".#######.#.     ",
    ".########.#.    ", ".#######.#.     ", ".......##.      ", "       .#.      ",
    "       ..       ", "       .        ", "                ", "                ",
};

// An arrow with a small chain link below it: the pointer over a callout's lower half.
const char* const kLink[16] = {
    "..              ", ".#.             ", ".##.            ", ".###.           ",
    ".####.          ", ".#####.         ", ".######.        ", ".####....       ",
    ".#..#.  .....   ", "..  .#. .###.   ", "    .#..#...#.. ", "     .. #. .###.",
    "        .###...#", "         ...#. .", "            .###", "             ...",
};
// A small cross: a line too short to have a direction yet.
const char* const kShortLine[16] = {
    "                ", "       ...      ", "       .#.      ", "       .#.      ",
    "       .#.      ", "       .#.      ", "  ......#...... ", "  .###########. ",
    "  ......#...... ", "       .#.      ", "       .#.      ", "       .#.      ",
    "       .#.      ", "       ...      ", "                ", "                ",
};

wxCursor Make(int number)
{
    switch (number) {
    // The cross's bars cover columns and rows 6 to 9, so 7, 7 lies inside their crossing.
    case 310: return Drawn(kCell, 7, 7);
    // Row 13 is the arrow's lowest, and column 7 is the left one of the two outline pixels at its
    // tip.
    case 311: return Drawn(kDown, 7, 13);
    // The arrow's tip is the top left corner.
    case 315: return Drawn(kLink, 0, 0);
    case 316: return wxCursor(wxCURSOR_SIZING);
    // Column 8 and row 7 are where the two thin lines meet.
    case 318: return Drawn(kShortLine, 8, 7);
    case 319: return wxCursor(wxCURSOR_SIZEWE);
    case 320: return wxCursor(wxCURSOR_SIZENS);
    // Row 8 is the arrow's middle; its outline ends in column 11, so the hot spot is one pixel
    // beyond the tip.
    case 321: return Drawn(kRight, 12, 8);
    case kCursorWait: return wxCursor(wxCURSOR_WAIT);
    case kCursorIBeam: return wxCursor(wxCURSOR_IBEAM);
    case kCursorSizeNWSE: return wxCursor(wxCURSOR_SIZENWSE);
    case kCursorSizeNESW: return wxCursor(wxCURSOR_SIZENESW);
    case kCursorSizeWE: return wxCursor(wxCURSOR_SIZEWE);
    case kCursorSizeNS: return wxCursor(wxCURSOR_SIZENS);
    case kCursorSizeAll: return wxCursor(wxCURSOR_SIZING);
    case kCursorHand: return wxCursor(wxCURSOR_HAND);
    default: return wxCursor(wxCURSOR_ARROW);
    }
}

} // namespace

const wxCursor& CursorForNumber(int number)
{
    static std::map<int, wxCursor> made;
    auto it = made.find(number);
    if (it == made.end())
        it = made.emplace(number, Make(number)).first;
    // References to std::map elements stay valid as others are added, so a caller may keep this
    // one while more cursors are made.
    return it->second;
}

} // namespace tvplatform
