#pragma once

#include "platform/InPlaceEditors.h"

#include <functional>
#include <string>

class CCellStyle;

// What an in-place editor of a box's or bar's text cell opens with, the same for every chart.

// The text: empty after Backspace (8), the typed character after another key, else (0) the
// field's text as it stands.
std::string CellEditorStartText(unsigned firstChar, const std::function<std::string()>& fieldText);
// The editor's font: the cell's face, weight and style flags at a character height of `pixels`.
tvplatform::EditorFontRequest CellEditorFont(const CCellStyle& cell, int pixels);
