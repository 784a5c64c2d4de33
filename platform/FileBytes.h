#pragma once

#include <filesystem>
#include <string>
#include <system_error>

namespace tvplatform {

// Appends a whole file to `bytes`, reading through a close-on-exec descriptor so that a
// program started meanwhile inherits nothing; the cause when the file cannot be read.
std::error_code ReadFileBytes(const std::filesystem::path& file, std::string& bytes);

} // namespace tvplatform
