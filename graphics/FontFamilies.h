#pragma once

#include <string>
#include <vector>

namespace tvplatform {

// The names of the font families the text engine can draw with, sorted, each once.
std::vector<std::string> ListFontFamilies();

} // namespace tvplatform
