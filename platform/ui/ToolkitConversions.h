#pragma once

#include "graphics/Font.h"
#include "platform/InPlaceEditors.h"
#include "platform/Window.h"

#include <wx/font.h>

#include <optional>

namespace tvplatform {

// A toolkit key code as our key codes (kVk...; letters as upper case).
unsigned VirtualKeyFromToolkit(int wxKey);
// Our font request as a toolkit font of the same face, pixel height, weight and slant.
wxFont ToolkitFont(const LogFontRecord& record);
// The font a window of our dispatch draws its text in (kMsgGetFont); none when it has none.
std::optional<LogFontRecord> WindowFont(WindowHandle window);

} // namespace tvplatform
