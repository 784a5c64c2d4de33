/*
 * Checks and repairs names that become file names, numbers them, and takes paths apart. One
 * validity test, made on the name without its outer blanks, is the shared rule that repairing,
 * numbering and item naming all call. Nothing is kept between calls, and only the temporary-folder
 * test reads the environment.
 */
#include "values/FileNames.h"

#include "values/Utf8.h"

#include <cctype>
#include <cstdlib>

namespace {

bool IsForbiddenFileNameChar(char ch)
{
    switch (ch) {
    case '<': case '>': case '\t': case ':': case '"': case '/': case '\\': case '|': case '?': case '*':
    case '\0':
        return true;
    default:
        return false;
    }
}

std::string_view TrimBlanks(std::string_view text)
{
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos)
        return {};
    const std::size_t last = text.find_last_not_of(' ');
    return text.substr(first, last - first + 1);
}

// The longest start of the text with at most `chars` characters and `bytes` bytes.
std::string_view CutText(std::string_view text, std::size_t chars, std::size_t bytes)
{
    std::size_t pos = 0;
    std::size_t count = 0;
    while (pos < text.size() && count < chars) {
        std::size_t next = pos;
        Utf8Decode(text, next);
        // Tested before the character is accepted, so none is split: with a limit of 251 bytes, a
        // four-byte character starting at 249 would end at 253, and the cut stays at 249.
        if (next > bytes)
            break;
        pos = next;
        ++count;
    }
    return text.substr(0, pos);
}

} // namespace

bool IsValidFileName(std::string_view name)
{
    const std::string_view trimmed = TrimBlanks(name);
    // Both limits count: 100 three-byte characters are few enough but take 300 bytes, so they are
    // refused.
    if (trimmed.empty() || trimmed.size() > kMaxFileNameBytes || Utf8Length(trimmed) > kMaxFileNameChars)
        return false;
    for (char ch : trimmed)
        if (IsForbiddenFileNameChar(ch))
            return false;
    return true;
}

std::string MakeValidFileName(std::string_view name)
{
    if (IsValidFileName(name))
        return std::string(name);
    std::string result(CutText(TrimBlanks(name), kMaxFileNameChars, kMaxFileNameBytes));
    // Each replacement swaps one byte for one byte, so the limits met by the cut still hold.
    for (char& ch : result) {
        if (ch == '\t')
            ch = ' ';
        else if (ch == '"')
            ch = '\'';
        else if (IsForbiddenFileNameChar(ch))
            ch = '+';
    }
    return result;
}

bool IsUsableItemName(std::string_view name)
{
    // The forbidden characters do not include CR and LF, so a name made only of them has to be
    // refused here.
    return name.find_first_not_of(" \r\n") != std::string_view::npos && IsValidFileName(name);
}

std::string NumberedUniqueName(std::string_view base, const std::function<bool(const std::string&)>& taken)
{
    for (int n = 1;; ++n) {
        const std::string suffix = " " + std::to_string(n);
        // Restarts from the full base because the suffix grows: 246 ASCII letters keep 244 before
        // " 1" and 243 before " 10".
        std::string stem(base);
        while (!stem.empty() && !IsValidFileName(stem + suffix))
            stem.resize(Utf8Left(stem, Utf8Length(stem) - 1).size());
        std::string candidate = stem + suffix;
        if (!taken(candidate))
            return candidate;
    }
}

std::string FileTitleFromPath(std::string_view path)
{
    const std::size_t slash = path.find_last_of("/\\");
    std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
    // Searched in the name part only, so a dot in a folder name does not count; "a.tar.gz" gives
    // "a.tar".
    const std::size_t dot = name.rfind('.');
    if (dot != std::string_view::npos)
        name = name.substr(0, dot);
    if (name.size() > 255)
        return {};
    return std::string(name);
}

bool IsTemporaryPath(std::string_view path)
{
    const char* variable = std::getenv("TMPDIR");
    std::string folder = variable && *variable ? variable : "/tmp";
    // The closing slash keeps /tmpfile from counting as inside /tmp.
    if (folder.back() != '/')
        folder += '/';
    if (path.size() <= folder.size())
        return false;
    for (std::size_t i = 0; i < folder.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(path[i])) != std::tolower(static_cast<unsigned char>(folder[i])))
            return false;
    return true;
}
