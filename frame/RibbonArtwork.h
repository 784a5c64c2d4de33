#pragma once

#include <wx/bitmap.h>
#include <wx/colour.h>

#include <string>

// The pictures of the ribbon's and the quick access bar's buttons: the desktop theme's icon
// where a command has a common one (New, Open, Undo, Zoom In, ...), else a tile of the
// command's colour with the first letter of its label.
wxBitmap CommandBitmap(int command, const std::string& label, int size, const wxColour& colour);

// The desktop theme's icon name for a command, or nullptr when the command has none.
const char* CommandIconName(int command);
