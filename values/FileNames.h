#pragma once

#include <functional>
#include <string>
#include <string_view>

// Names that become file names: a filter, view or page layout is saved as "<name>.<ext>" in
// the library folder, so its name must be usable as a file name there. A name is valid when,
// with blanks trimmed at both ends, it has 1 to 246 characters, none of < > TAB : " / \ | ? *
// (nor a NUL, which would cut the path short), and at most 251 bytes, so that the name and a
// four-character extension stay within the file system's 255 bytes.

constexpr std::size_t kMaxFileNameChars = 246;
constexpr std::size_t kMaxFileNameBytes = 251;

bool IsValidFileName(std::string_view name);
// A valid name comes back unchanged (blanks included). Otherwise the trimmed name is cut to
// 246 characters (and 251 bytes, never inside a character), then < > : / \ | ? * become "+",
// TAB a blank, the double quote an apostrophe and NUL "+".
std::string MakeValidFileName(std::string_view name);
// Whether a name can name a library item (a filter, a view): it holds something other than
// blanks and line feeds and is a valid file name.
bool IsUsableItemName(std::string_view name);
// The first of "base 1", "base 2", ... that `taken` does not claim. A long base is cut (never
// inside a character) so that every candidate stays a valid file name: cut later by a library,
// it would name another item's file. Ends after at most (names taken) + 1 candidates.
std::string NumberedUniqueName(std::string_view base, const std::function<bool(const std::string&)>& taken);
// The file-name part of a path without folder and extension ("/a/b/Late.tvf" gives "Late");
// "/" and "\" both end a folder, the extension starts at the last "." of the name part.
// Empty when the name part has more than 255 bytes.
std::string FileTitleFromPath(std::string_view path);
// Whether a path names something inside the temporary folder ($TMPDIR, else /tmp), compared
// ignoring ASCII case; the folder itself is not inside it. Such paths stay off the recent-file
// list.
bool IsTemporaryPath(std::string_view path);
