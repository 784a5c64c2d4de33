/*
 * Reads and edits resource texts whose entries may carry units in brackets. SplitResourceUnits
 * holds the entry syntax, and the lookup by ID and the removal both go through it, so they agree
 * on what an entry's name is. List editing splits the text, changes the entries and joins them
 * again with the same separator.
 */
#include "structure/AssignmentText.h"

#include "values/TextHelpers.h"
#include "values/Utf8.h"

#include <cwctype>

namespace {

// A fixed ASCII set, independent of the locale; bytes of multi-byte UTF-8 characters never match,
// so trimming cannot cut one apart.
bool IsSpace(char ch) { return ch == ' ' || ch == '\t' || ch == '\n' || ch == '\r' || ch == '\v' || ch == '\f'; }


std::string TrimRight(std::string text)
{
    while (!text.empty() && IsSpace(text.back()))
        text.pop_back();
    return text;
}

} // namespace

void SplitResourceUnits(const std::string& entry, std::string& name, std::string& units)
{
    name = TrimResourceText(entry);
    units.clear();
    if (name.empty() || name.back() != ']')
        return;
    const std::size_t open = name.rfind('[');
    if (open == std::string::npos)
        return;
    // For '3[50%]' open is 1 and the size 6, so three characters from position 2 give '50%'. The
    // units must be taken first because the next line shortens name to '3'.
    units = name.substr(open + 1, name.size() - open - 2);
    name = TrimRight(name.substr(0, open));
}

std::string GetAssignmentEntryName(const std::string& entry)
{
    std::string name, units;
    SplitResourceUnits(entry, name, units);
    return name;
}

int FindResourceListIndex(const std::vector<std::string>& list, const std::string& text)
{
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (TrimResourceText(list[i]) == text)
            return static_cast<int>(i);
    }
    // Runs only after the whole list had no exact match, so a later exact entry wins over an
    // earlier one differing in case.
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (EqualNoCase(TrimResourceText(list[i]), text))
            return static_cast<int>(i);
    }
    return -1;
}

std::string GetAssignmentUnits(int uniqueId, const std::string& text)
{
    const std::string id = std::to_string(uniqueId);
    std::vector<std::string> entries;
    SplitString(static_cast<unsigned char>(kAssignmentSeparator), text, entries);
    for (const std::string& entry : entries) {
        std::string name, units;
        SplitResourceUnits(entry, name, units);
        // Compared as text, not as a number: an entry '03' does not match ID 3.
        if (name == id)
            return units;
    }
    return {};
}

void RemoveAssignmentEntry(std::string& list, const std::string& name, char32_t separator)
{
    std::vector<std::string> entries;
    SplitString(separator, list, entries);
    const std::string wanted = TrimResourceText(name);
    if (!wanted.empty()) {
        for (std::size_t i = 0; i < entries.size(); ++i) {
            // Units play no part in the match, so the name '3' removes '3[50%]'. Only the first
            // match goes; later duplicates stay.
            if (GetAssignmentEntryName(entries[i]) == wanted) {
                entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(i));
                break;
            }
        }
    }
    list = JoinStringsWithChar(entries, separator);
}

std::string MakeResourceInitials(const std::string& name)
{
    std::string initials;
    bool wordStart = true;
    std::size_t pos = 0;
    while (pos < name.size()) {
        // Decoding moves pos past the character, which is the loop's only advance.
        const char32_t ch = Utf8Decode(name, pos);
        if (ch < 0x80 && ch >= '0' && ch <= '9') {
            initials += static_cast<char>(ch);
            // A letter right after a digit starts a word: '2nd Crew' gives '2NC'.
            wordStart = true;
        } else if (std::iswalpha(static_cast<wint_t>(ch)) || SimpleUpperCase(ch) != ch || SimpleLowerCase(ch) != ch) {
            // Having a different upper or lower case form also makes a character a letter, even
            // where iswalpha rejects it.
            if (wordStart)
                Utf8Append(initials, SimpleUpperCase(ch));
            wordStart = false;
        } else {
            wordStart = true;
        }
    }
    return initials;
}

std::string TrimResourceText(const std::string& text)
{
    std::size_t first = 0, last = text.size();
    while (first < last && IsSpace(text[first]))
        ++first;
    while (last > first && IsSpace(text[last - 1]))
        --last;
    // For text that is all white space first has reached last, giving an empty result.
    return text.substr(first, last - first);
}

bool IsBlankResourceText(const std::string& text)
{
    for (const char ch : text) {
        if (ch != ' ' && ch != '\t' && ch != '\n')
            return false;
    }
    // Reached for empty text too, which therefore counts as blank.
    return true;
}
