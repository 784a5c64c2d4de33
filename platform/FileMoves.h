#pragma once

#include <filesystem>
#include <system_error>

namespace tvplatform {

// Renames a file, refusing to replace an existing target (a plain rename would replace it
// silently). False with the cause in `error` (std::errc::file_exists when the target exists).
bool RenameNoReplace(const std::filesystem::path& from, const std::filesystem::path& to, std::error_code& error);

} // namespace tvplatform
