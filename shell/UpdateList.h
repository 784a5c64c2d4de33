#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The update list the update server offers: an XML text of "file" elements ("name", "date")
// under "files", each belonging to the folder of the last "application" (the program folder)
// or "views" (the template folder as loaded at start-up) element before it.

struct UpdateEntry {
    std::string name;
    std::string path;        // folder + "/" + name
    std::uint64_t fileTime;  // 100-ns intervals since 1601-01-01 UTC
};

// Whether a listed name may be handed on: a plain file name (no "/" or "\", not "." or "..",
// no control character, 1 to 255 bytes).
bool IsPlainUpdateFileName(std::string_view name);

// A date and time in the English (United States) form, "M/D/YYYY" with an optional time
// "h:mm" or "h:mm:ss" and an optional "AM" or "PM", read as UTC; false when it does not read.
bool ParseUpdateDate(std::string_view text, std::uint64_t& fileTime);

// The file time of a moment (seconds and nanoseconds since 1970, UTC).
std::uint64_t FileTimeFromUnix(std::int64_t seconds, std::uint32_t nanoseconds);

// Reads the list. Program files (names holding "Torvanel" and, after the first character,
// ".exe") are kept only when the name is exactly "Torvanel.exe". False, with a reason and no
// entries, when the text is not well-formed XML, names a file outside a folder element or with
// a name that is not plain, or has a date that does not read: such a list is refused whole.
bool ParseUpdateList(std::string_view text, const std::string& programFolder, const std::string& viewsFolder,
                     std::vector<UpdateEntry>& entries, std::string& reason);
