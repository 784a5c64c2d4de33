#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tvplatform {
struct LocaleInfo;
}

// Small, exactly defined jobs on texts and arrays that the whole program shares: searching,
// splitting and joining, hyperlinks, locale texts, a temporary file, two dialog helpers and
// the number, page-number and file-name display styles. Texts are UTF-8; a "character"
// (a delimiter, a separator) is one code point, which may take several bytes.

// Searching and arrays.

// Index of the first element equal to the text (exact, case-sensitive), -1 when none.
int FindStringIndex(const std::string& text, const std::vector<std::string>& array);
// Index of the first element equal to the pointer, -1 when none.
template <class T>
int FindPointerIndex(const std::vector<T*>& array, const T* pointer)
{
    for (std::size_t i = 0; i < array.size(); ++i)
        if (array[i] == pointer)
            return static_cast<int>(i);
    return -1;
}
// Index of the first element at or after `start` equal to the value, -1 when none.
int FindWordFrom(int start, const std::vector<std::uint16_t>& array, std::uint16_t value);
// Appends the value unless the array already holds it.
void AddUniqueWord(std::vector<std::uint16_t>& array, std::uint16_t value);
// Case-insensitive ascending order of two texts for sorting (negative, zero, positive);
// a missing text writes the assertion line and counts as equal.
int CompareTextNoCase(const std::string* left, const std::string* right);
// The same order, descending.
int CompareTextNoCaseDescending(const std::string* left, const std::string* right);

// Editing a text in place.

// Every occurrence of the character becomes a blank.
void ReplaceCharBySpace(std::string& text, char32_t ch);
// Every "&" becomes "&&", so that a menu or label shows it instead of taking a mnemonic.
void DoubleAmpersands(std::string& text);
// Removes every punctuation and white-space character (as the C library classifies them in
// its neutral locale); all others keep their order.
void RemovePunctuationAndSpaces(std::string& text);

// Splitting and joining. Every splitter appends to the array and never empties it first. An
// empty text gives no piece; consecutive delimiters give empty pieces, a leading delimiter an
// empty first piece, and a delimiter at the very end no empty last piece.

void SplitString(char32_t delimiter, const std::string& text, std::vector<std::string>& array);
// The first piece ends at the first character of `separators`, the second at its second, and
// so on; then every piece ends at `defaultSeparator`. The separator found is consumed.
void SplitBySeparators(const std::string& text, std::vector<std::string>& array, const std::string& separators,
                       char32_t defaultSeparator);
// Like SplitString, but a delimiter between "[" and the next "]" does not split; an unclosed
// bracket makes the rest of the text one piece.
void SplitStringOutsideBrackets(const std::string& text, std::vector<std::string>& array, char32_t delimiter);
// Pieces end at every punctuation character except "*" (blanks are ordinary characters).
void SplitAtPunctuation(const std::string& text, std::vector<std::string>& array);
// The elements in order with the separator between them; an empty array gives "".
std::string JoinStrings(const std::vector<std::string>& array, std::string_view separator);
std::string JoinStringsWithChar(const std::vector<std::string>& array, char32_t separator);

// Hyperlinks: an address, optionally followed by "#" and a subaddress.

// A "#" after the first character splits the text at the first "#"; otherwise the whole text
// is the address ("#top" stays whole) and the subaddress is empty.
void SplitHyperlink(const std::string& text, std::string& address, std::string& subaddress);
std::string JoinHyperlink(const std::string& address, const std::string& subaddress);

// Locale and files.

// The text items of the user's locale that GetLocaleText reads.
enum class LocaleItem {
    DecimalSeparator, ThousandSeparator, ListSeparator, DateSeparator, TimeSeparator,
    CurrencySymbol, IntlCurrencySymbol, AmDesignator, PmDesignator,
};
// The text of a locale item (at most 255 characters); the default text (empty when there is
// none) when the item cannot be given.
std::string GetLocaleText(const char* defaultText, const tvplatform::LocaleInfo& locale, LocaleItem item);
// The first character of the user locale's list separator; "," when the locale has a
// malformed one, 0 when it is empty.
char32_t GetListSeparator();
// A new, empty, private file (mode 0600) in the user's temporary folder: with `unique` a
// "WBS...tmp" name, else a "Morrowfield-....txt" transfer file. The caller writes it, keeps
// the path for the whole operation and deletes the file afterwards. Empty when no file could
// be made.
std::string GetTempFilePath(bool unique);

// Dialog helpers, over the least a dialog control has to offer.

class ICheckBoxControl
{
public:
    virtual ~ICheckBoxControl() = default;
    // 0 unchecked, 1 checked, 2 indeterminate.
    virtual int GetCheck() const = 0;
    virtual void SetCheck(int state) = 0;
    // An automatic three-state box (true) or an automatic two-state check box (false).
    virtual void SetThreeState(bool threeState) = 0;
};

class IEditControl
{
public:
    virtual ~IEditControl() = default;
    virtual std::string GetText() const = 0;
    virtual void SetText(const std::string& text) = 0;
};

// Data exchange between an integer and a check box. Saving: the value becomes the box's state
// (a state outside 0-2 is stored and writes the assertion line). Loading: a value outside 0-2
// first becomes 0; the box is three-state when `mode` is 2, else two-state; then it shows the
// value. Callers pass the current value as the mode.
void DDX_TriStateCheck(bool saveAndValidate, ICheckBoxControl& box, int& value, int mode);
// One step of a spin button bound to an integer edit box: the box's leading integer (0 when
// none) plus `delta`, raised to `minimum`, then lowered to `maximum`, written back.
void SpinIntegerText(int minimum, IEditControl& edit, int delta, int maximum);
// Reads a base-10 integer (leading white space and a sign allowed, clamped to 32 bits) into
// `value`, skips blanks and tabs after it and tells whether the text ends there. A text with
// no digits stores 0 and succeeds only when it is empty or holds only blanks and tabs.
bool ParseInteger(const std::string& text, int& value);

// Numbering, page-number and file-name styles.

// The number in a numbering style: 0 "1", 1 "1st", 2 "1ST", 3 "a", 4 "A", 5 "i", 6 "I"; any
// other style, the number 0 and negative numbers give the decimal text.
std::string FormatNumberStyle(int number, int style);
// "st", "nd", "rd" or "th".
const char* OrdinalSuffix(int number);
// Lower-case roman numerals; empty for 0 and below.
std::string RomanNumeral(int number);
// Bijective base-26 letters: 1 "a", 26 "z", 27 "aa"; empty for 0 and below.
std::string AlphabeticNumeral(int number);
// The text of a page number in page-number style 0-16 (see ListPageNumberStyles). The first
// page number shifts only styles 0-5; styles 6-16 show the page's own number and the count.
std::string FormatPageNumber(int page, int pageCount, int firstPageNumber, int style);
// The text of a path in file-name style 0 name, 1 name.ext, 2 folder and name, 3 as given.
std::string FormatFileName(const std::string& path, int style);
// Append the offered texts of the styles, in style order.
void ListNumberingStyles(std::vector<std::string>& array);
void ListPageNumberStyles(std::vector<std::string>& array);
void ListFileNameStyles(std::vector<std::string>& array);
