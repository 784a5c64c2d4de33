#pragma once

#include <filesystem>

// Filling a folder from another one without ever touching a file that is already there.
namespace tvplatform {

// Copies every plain file (not sub-folders) of `source` into `destination` under the same
// name, unless a file of that name exists there: the user's own files are never overwritten.
// Each copy is written to a private temporary file in the destination and then linked in
// under its name only when that name is still free, so a half-written copy never appears and
// a file created meanwhile by someone else stays. False when the source cannot be listed or a
// copy fails; the files copied so far stay.
bool CopyMissingFiles(const std::filesystem::path& source, const std::filesystem::path& destination);

} // namespace tvplatform
