/*
 * Keeps the values a field may take, as a flat list or as a tree of code parts, and looks them up,
 * checks them against a mask, edits, displays and stores them. The tree lies in parallel arrays in
 * outline order: a value's parent is the nearest earlier entry one level up, and its subtree is
 * the run of deeper entries after it. Typed codes go through SplitCode into one part per level,
 * FindValueByParts follows the parts down the tree, and JoinCode builds the text again with
 * prefix, separators and padding. The field id decides the defaults, so it must be set before
 * Clear runs.
 */
#include "structure/ValueList.h"

#include "platform/LogTarget.h"
#include "platform/UiServices.h"
#include "values/LogStream.h"
#include "values/ProjectLocale.h"
#include "values/TextHelpers.h"
#include "values/Utf8.h"
#include "xml/XMLOutput.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <new>
#include <random>

namespace {

// Longest code the edit check mentions in its message.
constexpr int kMaxCodeChars = 255;

// WriteXML indexes this table with the mask's type, so the words must stand in the order of the
// MST_ values. The same table is handed to the reader.
constexpr std::array<const char*, 4> kSequenceTypeWords = {"num", "upr", "lwr", "chr"};
// Indexed by m_order when written. The first word is not written by WriteXML, since an absent
// attribute already leaves the order at the default that Clear sets.
constexpr std::array<const char*, 3> kOrderWords = {"default", "ascending", "descending"};
// The styles that show the whole code come first and the relative ones last, so that a caller who
// has no use for relative styles can be given just the first four.
constexpr std::array<const char*, 7> kDisplayFormatNames = {
    "Value", "Description", "Value - Description", "Description [Value]",
    "Relative Value", "Relative Value - Description", "Description [Relative Value]"};

bool IsWhiteSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

std::string_view TrimTrailingWhiteSpace(std::string_view text)
{
    while (!text.empty() && IsWhiteSpace(text.back()))
        text.remove_suffix(1);
    return text;
}

// Removes blanks (" " only) at both ends.
std::string TrimBlanks(std::string_view text)
{
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos)
        return {};
    const std::size_t last = text.find_last_not_of(' ');
    return std::string(text.substr(first, last - first + 1));
}

// Two parts are the same when they agree, ignoring case, up to trailing white space.
bool SamePart(std::string_view left, std::string_view right)
{
    return EqualNoCase(TrimTrailingWhiteSpace(left), TrimTrailingWhiteSpace(right));
}

// Only the ASCII digits count; digits of other scripts do not fit a level of numbers.
bool IsDecimalDigit(char32_t c) { return c >= '0' && c <= '9'; }

// A letter of either case: the ASCII letters and every character that has a case mapping.
bool IsLetter(char32_t c)
{
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))
        return true;
    // A character counts when it differs from its own lower or upper case. Scripts without case,
    // such as Hebrew, have no such mapping and so do not pass for letters.
    return c >= 0x80 && (SimpleLowerCase(c) != c || SimpleUpperCase(c) != c);
}

// Every character fits the sequence type and none is the level's separator.
bool FitsSequenceType(const std::string& part, int type, char32_t separator)
{
    // Utf8Decode moves pos past the character it reads, so the loop has no step of its own. An
    // empty part fits any type. The upper and lower case types take letters of both cases, because
    // JoinCode sets the case when it builds the code.
    for (std::size_t pos = 0; pos < part.size();) {
        const char32_t c = Utf8Decode(part, pos);
        if (c == separator)
            return false;
        if (type == MST_NUMBERS && !IsDecimalDigit(c))
            return false;
        if ((type == MST_UPPERCASE || type == MST_LOWERCASE) && !IsLetter(c))
            return false;
    }
    return true;
}

// The character JoinCode puts in front of a part that is shorter than its mask length: with a
// length of 3, the number 7 becomes 007.
char PadCharacter(int type)
{
    switch (type) {
    case MST_NUMBERS: return '0';
    case MST_UPPERCASE: return 'A';
    case MST_LOWERCASE: return 'a';
    default: return '*';
    }
}

// A value with its description in a display style; the code alone without description.
std::string ComposeDisplayText(const std::string& code, const std::string& description, int style)
{
    if (description.empty())
        return code;
    // The relative styles share the layouts of the plain ones. What makes them relative is the
    // code passed in, which the caller has already cut down to the last part.
    switch (style) {
    case VDS_DESCRIPTION: return description;
    case VDS_VALUE_DESCRIPTION:
    case VDS_RELATIVE_VALUE_DESCRIPTION: return code + " - " + description;
    case VDS_DESCRIPTION_VALUE:
    case VDS_DESCRIPTION_RELATIVE_VALUE: return description + " [" + code + "]";
    default: return code;
    }
}

void ShowMessage(tvplatform::IUiServices& ui, const std::string& text)
{
    ui.MessageBox(text, std::string(), tvplatform::MB_OK);
}

} // namespace

// Tells the fields whose values form a tree of code parts from those with a flat list. Clear
// derives its defaults from the answer, and WriteXML writes some flags of these fields even when
// they are off.
bool IsCodeListField(int fieldId) { return fieldId == FID_WBS || IsOutlineCodeField(fieldId); }

// The names are added behind whatever the vector already holds. Without the relative styles the
// list ends after the fourth name.
void GetValueListDisplayFormats(std::vector<std::string>& out, bool withRelative)
{
    const std::size_t count = withRelative ? kDisplayFormatNames.size() : 4;
    for (std::size_t i = 0; i < count; ++i)
        out.emplace_back(kDisplayFormatNames[i]);
}

// Makes a random GUID of 36 characters in upper case, without braces: 32 hexadecimal digits and
// four hyphens. The result is empty when the system gives no random numbers.
std::string NewGuidText()
{
    std::array<unsigned char, 16> bytes{};
    try {
        std::random_device source;
        for (std::size_t i = 0; i < bytes.size(); i += 4) {
            // Each call gives one word of which 32 bits are used, cut into four bytes from the low
            // end up, so four calls fill the 16 bytes.
            const unsigned int word = source();
            for (std::size_t k = 0; k < 4; ++k)
                bytes[i + k] = static_cast<unsigned char>(word >> (8 * k));
        }
    } catch (const std::exception&) {
        // Both making the random source and drawing from it can throw. The empty text is a usable
        // answer: the writer leaves out the GUID element of a value whose GUID is empty.
        return {};
    }
    // Version 4 (random) in the high nibble of byte 6, the variant bits 10 in byte 8.
    bytes[6] = static_cast<unsigned char>((bytes[6] & 0x0F) | 0x40);
    // The masks keep the random low bits and replace the rest: a byte of FF becomes 4F at index 6
    // and BF at index 8.
    bytes[8] = static_cast<unsigned char>((bytes[8] & 0x3F) | 0x80);
    std::string text;
    text.reserve(36);
    char digits[3];
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // Hyphens before these bytes give the usual groups of 8, 4, 4, 4 and 12 digits.
        if (i == 4 || i == 6 || i == 8 || i == 10)
            text += '-';
        std::snprintf(digits, sizeof digits, "%02X", bytes[i]);
        text += digits;
    }
    return text;
}

// Construction, copying and clearing.

CValueList::CValueList(int fieldId) : m_fieldId(fieldId) { Clear(); }

CValueList::CValueList(const CValueList& other) : CXMLObject(other), m_fieldId(-1)
{
    // Gives the flags defined values before CopyFrom runs, so that the new list is a valid empty
    // one at every moment of the copy.
    Clear();
    CopyFrom(&other);
}

CValueList::~CValueList() = default;

// Takes over the field, the settings, the mask and the values. A null source or the list itself is
// refused by the check, and the list then stays as it was, which is also what makes assigning a
// list to itself harmless.
void CValueList::CopyFrom(const CValueList* other)
{
    if (!TV_CHECK(other != nullptr && other != this))
        return;
    try {
        m_fieldId = other->m_fieldId;
        m_title = other->m_title;
        m_description = other->m_description;
        m_values = other->m_values;
        m_descriptions = other->m_descriptions;
        m_levels = other->m_levels;
        m_collapsed = other->m_collapsed;
        m_mask = other->m_mask;
        m_defaultValue = other->m_defaultValue;
        m_restricted = other->m_restricted;
        m_append = other->m_append;
        m_prompt = other->m_prompt;
        m_order = other->m_order;
        m_codeList = other->m_codeList;
        m_unique = other->m_unique;
        m_generate = other->m_generate;
        m_autoSuffix = other->m_autoSuffix;
        m_prefix = other->m_prefix;
    } catch (const std::bad_alloc&) {
        // Memory can run out between two arrays, leaving more values than levels, and the other
        // methods index all arrays with one index. An empty list of no field keeps the arrays
        // equal in length.
        Reset();
    }
}

void CValueList::Assign(const CValueList* other) { CopyFrom(other); }

void CValueList::Reset()
{
    // The field goes first, because Clear works out the flags from it.
    m_fieldId = -1;
    Clear();
}

CValueList& CValueList::operator=(const CValueList& other)
{
    Assign(&other);
    return *this;
}

// Empties the list and sets the flags to the defaults of its field, which itself stays. OnBegin
// relies on these defaults for the attributes a file leaves out, so a change here changes how such
// files are read.
void CValueList::Clear()
{
    m_title.clear();
    m_description.clear();
    m_values.clear();
    m_descriptions.clear();
    m_levels.clear();
    m_collapsed.clear();
    m_mask.Clear();
    m_defaultValue.clear();
    m_prefix.clear();
    // This flag comes before m_restricted, which is derived from it. A plain field gets a
    // restricted list without append; an outline code field gets an open one with append; the WBS
    // field gets an open one with the auto suffix.
    m_codeList = IsCodeListField(m_fieldId) ? 1 : 0;
    m_restricted = m_codeList ? 0 : 1;
    m_append = IsOutlineCodeField(m_fieldId) ? 1 : 0;
    m_prompt = 0;
    m_order = VLO_AS_STORED;
    m_unique = 0;
    m_generate = 0;
    m_autoSuffix = m_fieldId == FID_WBS ? 1 : 0;
}

// The values as a whole.

void CValueList::AppendValue(std::string value, std::string description, std::uint8_t level, bool collapsed)
{
    // The four arrays must grow together. Values are to be added in outline order, since nothing
    // but the position ties a value to its parent.
    m_values.push_back(std::move(value));
    m_descriptions.push_back(std::move(description));
    m_levels.push_back(level);
    m_collapsed.push_back(collapsed ? 1 : 0);
}

// Takes the values alone; title, mask and flags of this list stay as they are.
void CValueList::CopyValuesFrom(const CValueList& other)
{
    // Copying from itself would change no value but would drop the GUIDs below.
    if (&other == this)
        return;
    m_values = other.m_values;
    m_descriptions = other.m_descriptions;
    m_levels = other.m_levels;
    m_collapsed = other.m_collapsed;
    // GUIDs belong to values by index, so those of the former values must not stay beside the new
    // ones.
    m_valueGuids.clear();
}

// Unlike Clear, this leaves the mask, the texts and the flags in place, so the list can be filled
// anew under the same rules.
void CValueList::ClearValues()
{
    m_values.clear();
    m_descriptions.clear();
    m_levels.clear();
    m_collapsed.clear();
    m_valueGuids.clear();
}

// Reading values.

bool CValueList::CheckIndex(int index) const
{
    // FindValue answers -1 for a code that is not listed, and that answer may be passed straight
    // on to the reading methods. It is therefore refused here without going through TV_CHECK,
    // unlike other indexes outside the list.
    if (index == -1)
        return false;
    return TV_CHECK(index >= 0 && index < ValueCount());
}

std::string CValueList::GetDescription(int index) const
{
    return CheckIndex(index) ? m_descriptions[static_cast<std::size_t>(index)] : std::string();
}

// An invalid index gives 0, the same as a value at the top level, so the answer alone does not
// tell that a value exists.
int CValueList::GetValueLevel(int index) const
{
    return CheckIndex(index) ? m_levels[static_cast<std::size_t>(index)] : 0;
}

int CValueList::IsCollapsed(int index) const
{
    return CheckIndex(index) && m_collapsed[static_cast<std::size_t>(index)] ? 1 : 0;
}

void CValueList::SetCollapsed(int index, bool collapsed)
{
    if (index >= 0 && index < ValueCount())
        m_collapsed[static_cast<std::size_t>(index)] = collapsed ? 1 : 0;
}

// The GUIDs are filled by AssignGuids or SetGuids, so their array can be shorter than the values
// and needs its own bound.
std::string CValueList::GetValueGuid(int index) const
{
    if (!CheckIndex(index) || static_cast<std::size_t>(index) >= m_valueGuids.size())
        return {};
    return m_valueGuids[static_cast<std::size_t>(index)];
}

// The code as text, with prefix and padding. In a code list the full form starts at the top level:
// for 3 below 2 below 1 it is 1.2.3 without a mask, and the short form is 3. A value that is empty
// itself gives an empty text, without prefix or parents.
std::string CValueList::GetFullCode(int index, bool full) const
{
    if (!CheckIndex(index) || m_values[static_cast<std::size_t>(index)].empty())
        return {};
    if (full && m_codeList) {
        std::vector<std::string> parts;
        GetCodeParts(index, parts);
        return JoinCode(parts, -1);
    }
    // The value's own level is passed on, so that a lone part is padded and cased by the rule of
    // its level and not by that of the top level.
    return JoinCode({m_values[static_cast<std::size_t>(index)]}, m_levels[static_cast<std::size_t>(index)]);
}

// Walks back from the value and takes the first entry met at each level still missing. With A, B,
// C, D at levels 0, 1, 1, 2 the parts of D are A, C, D: B is passed over, since level 1 is already
// filled by C.
void CValueList::GetCodeParts(int index, std::vector<std::string>& parts) const
{
    parts.clear();
    if (!CheckIndex(index))
        return;
    int missing = m_levels[static_cast<std::size_t>(index)];
    // One part per level from 0 up to the value's own. A level that the walk does not meet keeps
    // its empty part.
    parts.resize(static_cast<std::size_t>(missing) + 1);
    for (int i = index; i >= 0 && missing >= 0; --i) {
        if (m_levels[static_cast<std::size_t>(i)] == missing) {
            parts[static_cast<std::size_t>(missing)] = m_values[static_cast<std::size_t>(i)];
            --missing;
        }
    }
}

void CValueList::GetFullCodes(std::vector<std::string>& out) const
{
    // The trimmed view points into the text GetFullCode returns, which lives until the end of this
    // statement; emplace_back has made its own string by then.
    for (int i = 0; i < ValueCount(); ++i)
        out.emplace_back(TrimTrailingWhiteSpace(GetFullCode(i, true)));
}

// The number of values below this one at all depths, without the value itself. For levels 0, 1, 2,
// 1, 0 and index 0 the run ends at index 4, which gives 3. Deleting, moving and indenting use it
// to take the whole block along.
int CValueList::GetSubtreeSize(int index) const
{
    if (!CheckIndex(index))
        return 0;
    const std::uint8_t level = m_levels[static_cast<std::size_t>(index)];
    int end = index + 1;
    while (end < ValueCount() && m_levels[static_cast<std::size_t>(end)] > level)
        ++end;
    return end - index - 1;
}

// Adds the own parts, not the full codes, of the direct children. Without parts the search finds
// nothing, so the top level cannot be asked for this way.
void CValueList::GetChildValues(const std::vector<std::string>& parts, std::vector<std::string>& out) const
{
    int index = -1;
    int depth = 0;
    if (!FindValueByParts(parts, index, depth, false))
        return;
    const int childLevel = m_levels[static_cast<std::size_t>(index)] + 1;
    // Deeper values do not end the walk, they are only passed over; the first value at the
    // parent's level or above does.
    for (int i = index + 1; i < ValueCount() && m_levels[static_cast<std::size_t>(i)] >= childLevel; ++i)
        if (m_levels[static_cast<std::size_t>(i)] == childLevel)
            out.push_back(m_values[static_cast<std::size_t>(i)]);
}

// Codes and masks.

void CValueList::GetMaskRule(int separatorLevel, int level, int& type, char32_t& separator, int& length) const
{
    // The separator may come from another level than type and length: JoinCode needs the one
    // standing before a part, which belongs to the level above, while a check of a part needs the
    // one of its own level. Levels beyond the mask take any characters, at any length, with a
    // point.
    const int levels = m_mask.LevelCount();
    if (!TV_CHECK(level >= 0) || level >= levels) {
        type = MST_CHARACTERS;
        separator = '.';
        length = 0;
    } else {
        type = m_mask.Types()[static_cast<std::size_t>(level)];
        length = m_mask.Lengths()[static_cast<std::size_t>(level)];
        // There is no level above the first part, so -1 gets the point; JoinCode puts no separator
        // in front of the first part anyway.
        if (separatorLevel >= 0)
            separator = m_mask.Separators()[static_cast<std::size_t>(std::min(separatorLevel, levels - 1))];
        else
            separator = '.';
    }
    // In a plain list the point is an ordinary character. With this separator in its place, a
    // value such as 1.5 is not turned down for containing one.
    if (!m_codeList)
        separator = kPlainListSeparator;
}

void CValueList::SetMaskRule(int level, int type, char32_t separator, int length)
{
    if (!TV_CHECK(level >= 0))
        return;
    if (separator == kPlainListSeparator)
        separator = '.';
    m_mask.SetRule(level, type, separator, length);
}

// Adds open rules until the deepest value has one, and returns the number of levels. One rule per
// value is enough because a tree goes at most one level deeper from one value to the next: with
// one rule and levels 0, 1, 2 the second and third value add one each.
int CValueList::EnsureMaskLevels()
{
    for (const std::uint8_t level : m_levels) {
        if (level >= m_mask.LevelCount())
            m_mask.AppendRule(MST_CHARACTERS, '.', 0);
    }
    return m_mask.LevelCount();
}

// Adds the parts to the vector without clearing it, so callers pass an empty one. A plain list
// takes the whole code as one part, which makes an empty code one empty part.
void CValueList::SplitCode(const std::string& code, std::vector<std::string>& parts) const
{
    if (!m_codeList) {
        parts.push_back(code);
        return;
    }
    std::string rest = code;
    // The prefix is not stored with the values. A code typed without it is split just the same.
    if (!m_prefix.empty() && rest.starts_with(m_prefix))
        rest.erase(0, m_prefix.size());
    if (m_mask.IsEmpty()) {
        SplitString('.', rest, parts);
        return;
    }
    // A level without a separator ends the list: from there on the default separator splits.
    std::string separators;
    for (const char32_t separator : m_mask.Separators()) {
        if (separator == 0)
            break;
        Utf8Append(separators, separator);
    }
    // The point is passed as the default separator only while the list is open to new values; a
    // restricted list passes 0 in its place.
    SplitBySeparators(rest, parts, separators, m_restricted ? 0 : U'.');
}

std::string CValueList::JoinCode(const std::vector<std::string>& parts, int level) const
{
    // With level -1 the parts are a path from the top, and each part's index is its level. Any
    // other level is applied to all parts given, which GetFullCode uses for a single one.
    std::string code = m_prefix;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const int partLevel = level == -1 ? static_cast<int>(i) : level;
        int type = MST_CHARACTERS;
        char32_t separator = '.';
        int length = 0;
        // The separator before a part is the one set for the level above it. With a hyphen at the
        // first of two levels, A and 1 become A-1.
        GetMaskRule(partLevel - 1, partLevel, type, separator, length);
        // A separator of 0 means none, and the two parts then stand directly side by side.
        if (i > 0 && separator != 0)
            Utf8Append(code, separator);
        std::string part = parts[i];
        const std::size_t chars = Utf8Length(part);
        // Length is counted in characters, not bytes, so letters outside ASCII are not padded too
        // little. With length 4 the number 12 gets two zeros and becomes 0012. A part that is too
        // long is left whole, as shortening is the work of ConformPart.
        if (length > 0 && chars < static_cast<std::size_t>(length))
            part.insert(0, static_cast<std::size_t>(length) - chars, PadCharacter(type));
        if (type == MST_UPPERCASE)
            part = Utf8UpperCase(part);
        else if (type == MST_LOWERCASE)
            part = Utf8LowerCase(part);
        code += part;
    }
    return code;
}

CValueList::PartFit CValueList::FitPart(const std::string& part, const std::string& description, int level) const
{
    // An empty part passes as a blank row, but a description without a value does not.
    if (part.empty())
        return description.empty() ? PartFit::Fits : PartFit::Invalid;
    int type = MST_CHARACTERS;
    char32_t separator = '.';
    int length = 0;
    GetMaskRule(level, level, type, separator, length);
    // Type and separator are checked before the length, so TooLong means that the length is the
    // only thing wrong. CheckPartAgainstMask depends on this when it offers to lift the limit.
    if (!FitsSequenceType(part, type, separator))
        return PartFit::Invalid;
    // A length of 0 sets no limit.
    if (length == 0 || Utf8Length(part) <= static_cast<std::size_t>(length))
        return PartFit::Fits;
    return PartFit::TooLong;
}

bool CValueList::PartFitsMask(const std::string& part, const std::string& description, int level) const
{
    return FitPart(part, description, level) == PartFit::Fits;
}

bool CValueList::CheckPartAgainstMask(tvplatform::IUiServices& ui, const std::string& part,
                                      const std::string& description, int level, int& adjustedLevel)
{
    // Only a part that is merely too long leads to the question. For an invalid one the result is
    // false without a message, and telling the user is left to the caller.
    const PartFit fit = FitPart(part, description, level);
    if (fit != PartFit::TooLong)
        return fit == PartFit::Fits;
    const std::string question = "The value '" + part +
                                 "' is longer than the mask currently permits.\n\nWould you like to set the mask "
                                 "length to automatically adjust?";
    if (ui.MessageBox(question, std::string(), tvplatform::MB_YESNO | tvplatform::MB_ICONQUESTION) != tvplatform::IDYES)
        return false;
    int type = MST_CHARACTERS;
    char32_t separator = '.';
    int length = 0;
    GetMaskRule(level, level, type, separator, length);
    // The limit is lifted for the whole level instead of being raised to this part's length; type
    // and separator are read first so that they stay the same.
    SetMaskRule(level, type, separator, 0);
    // Tells the caller which rule has changed. It is not touched otherwise, so callers set it to
    // -1 beforehand to see the difference.
    adjustedLevel = level;
    return true;
}

// Asks nothing and changes nothing: here a part that is too long counts as a misfit like any
// other.
bool CValueList::CheckValuesAgainstMask() const
{
    for (std::size_t i = 0; i < m_values.size(); ++i)
        if (FitPart(m_values[i], m_descriptions[i], m_levels[i]) != PartFit::Fits)
            return false;
    return true;
}

// Makes a part fit by force. One with wrong characters is replaced by the fallback as a whole, and
// one that is too long keeps its end. Short parts pass, since JoinCode pads them.
std::string CValueList::ConformPart(const std::string& part, int level, const std::string& fallback) const
{
    int type = MST_CHARACTERS;
    char32_t separator = '.';
    int length = 0;
    GetMaskRule(level, level, type, separator, length);
    if (!FitsSequenceType(part, type, separator))
        return fallback;
    const std::size_t chars = Utf8Length(part);
    if (length == 0 || chars <= static_cast<std::size_t>(length))
        return part;
    // The last `length` characters.
    std::size_t pos = 0;
    // Utf8Decode is called just to move pos one whole character on, so the cut cannot fall inside
    // a character. For 12345 and a length of 3 two characters are skipped, which leaves 345.
    for (std::size_t skip = chars - static_cast<std::size_t>(length); skip > 0; --skip)
        Utf8Decode(part, pos);
    return part.substr(pos);
}

// Conforms the code part by part, each with the part of the same level in the fallback code. Parts
// deeper than the fallback code have nothing to fall back on and stay as given.
std::string CValueList::ConformCode(const std::string& code, const std::string& fallbackCode) const
{
    std::vector<std::string> parts;
    std::vector<std::string> fallbackParts;
    SplitCode(code, parts);
    SplitCode(fallbackCode, fallbackParts);
    for (std::size_t i = 0; i < parts.size() && i < fallbackParts.size(); ++i)
        parts[i] = ConformPart(parts[i], static_cast<int>(i), fallbackParts[i]);
    return JoinCode(parts, -1);
}

std::string CValueList::TranslateCode(const std::vector<std::string>& deletedCodes, const std::string& code,
                                      const CValueList& source) const
{
    std::vector<std::string> parts;
    // The code is taken apart by the rules of the source list and put together by those of this
    // one, which is how prefix, separators and padding change over.
    source.SplitCode(code, parts);
    for (const std::string& deleted : deletedCodes) {
        std::vector<std::string> deletedParts;
        source.SplitCode(deleted, deletedParts);
        // An empty deleted code names no value; it must not blank every code.
        if (deletedParts.empty() || deletedParts.size() > parts.size())
            continue;
        // Comparing whole parts from the top also catches the values below a deleted one: deleting
        // 1.2 empties 1.2 and 1.2.5 but keeps 1.20.
        if (std::equal(deletedParts.begin(), deletedParts.end(), parts.begin(),
                       [](const std::string& a, const std::string& b) { return EqualNoCase(a, b); }))
            return {};
    }
    return JoinCode(parts, -1);
}

// With the auto suffix on, the last part of a code is not kept in the list, and it has to go
// before the rest can be looked up: 1.2.7 becomes 1.2. A code of one part leaves the prefix alone,
// or nothing.
void CValueList::StripAutoSuffix(std::string& code) const
{
    if (!m_autoSuffix)
        return;
    std::vector<std::string> parts;
    SplitCode(code, parts);
    if (parts.empty())
        return;
    parts.pop_back();
    code = JoinCode(parts, -1);
}

// Finding values.

bool CValueList::FindValueByParts(const std::vector<std::string>& parts, int& index, int& depth, bool sorted) const
{
    // Each part is searched among the children of the value found for the part before. On success
    // index is the value and depth the number of parts. On failure depth tells how many parts were
    // found, and index is the position at which the first missing one belongs; AddValue builds on
    // both. Without parts index stays -1.
    index = -1;
    depth = 0;
    if (parts.empty())
        return false;
    const int count = ValueCount();
    for (std::size_t d = 0; d < parts.size(); ++d) {
        const int level = static_cast<int>(d);
        int found = -1;
        // Starts right behind the parent, or at 0 for the first part as index is still -1, and
        // stops at the first shallower value, where the parent's subtree ends. The first match
        // wins, which is what RemoveEmptyAndDuplicateValues tests for.
        for (int i = index + 1; i < count && m_levels[static_cast<std::size_t>(i)] >= level; ++i) {
            if (m_levels[static_cast<std::size_t>(i)] == level &&
                SamePart(m_values[static_cast<std::size_t>(i)], parts[d])) {
                found = i;
                break;
            }
        }
        if (found < 0) {
            // Where the missing part belongs: after the siblings (before the greater ones when
            // sorted), before the first value outside the parent.
            const std::string_view missing = TrimTrailingWhiteSpace(parts[d]);
            // For A, A.1, A.3, B and the missing A.2 the walk starts at index 1. Sorted, it stops
            // at index 2 before A.3; otherwise it goes on to index 3, before B.
            int position = index + 1;
            for (; position < count && m_levels[static_cast<std::size_t>(position)] >= level; ++position) {
                if (sorted && m_levels[static_cast<std::size_t>(position)] == level &&
                    CompareNoCase(TrimTrailingWhiteSpace(m_values[static_cast<std::size_t>(position)]), missing) > 0)
                    break;
            }
            index = position;
            return false;
        }
        index = found;
        depth = level + 1;
    }
    return true;
}

// Hides the position that a failed search leaves in index, so callers see either a value or -1.
int CValueList::FindValue(const std::string& code) const
{
    std::vector<std::string> parts;
    SplitCode(code, parts);
    int index = -1;
    int depth = 0;
    return FindValueByParts(parts, index, depth, false) ? index : -1;
}

bool CValueList::FindValueByText(const std::string& text, int& index) const
{
    // Texts with description are tried over the whole list before any bare code, so an entry
    // picked from a display list is matched as shown even if another value's code reads the same.
    // Case is ignored, and index is left alone when nothing matches.
    for (int i = 0; i < ValueCount(); ++i) {
        if (EqualNoCase(GetItemDisplayText(i, VDS_VALUE_DESCRIPTION), text)) {
            index = i;
            return true;
        }
    }
    for (int i = 0; i < ValueCount(); ++i) {
        if (EqualNoCase(GetFullCode(i, true), text)) {
            index = i;
            return true;
        }
    }
    return false;
}

// Adding and changing values.

void CValueList::AddValue(const std::string& code, const std::string& description, bool sorted, bool lookUpFirst)
{
    const std::size_t count = m_values.size();
    // The inserts below use one position for all arrays. Should the lengths differ, the others are
    // first brought to that of m_values.
    if (!TV_CHECK(m_descriptions.size() == count && m_levels.size() == count && m_collapsed.size() == count)) {
        m_descriptions.resize(count);
        m_levels.resize(count);
        m_collapsed.resize(count);
    }
    std::vector<std::string> parts;
    SplitCode(code, parts);
    if (parts.empty())
        return;
    // Without a lookup only the last part is added, at the end of the list: 1.2.3 adds 3 at level
    // 2. The caller must then have added the parents before, in outline order.
    std::size_t firstPart = parts.size() - 1;
    int position = static_cast<int>(count);
    if (lookUpFirst) {
        int index = -1;
        int depth = 0;
        if (FindValueByParts(parts, index, depth, sorted)) {
            // A listed value is not added twice; it just gets the new description.
            m_descriptions[static_cast<std::size_t>(index)] = description;
            return;
        }
        // The parts found already exist, so adding starts at the first missing one and creates
        // missing parents too.
        firstPart = static_cast<std::size_t>(depth);
        position = index;
    }
    // A flat list has no position to respect and grows at its end, also when sorted is asked for.
    if (!m_codeList) {
        m_values.push_back(code);
        m_descriptions.push_back(description);
        m_levels.push_back(0);
        m_collapsed.push_back(0);
        return;
    }
    const auto at = static_cast<std::ptrdiff_t>(position);
    // With only 1 in the list, adding 1.2.3 has found one part, so 2 and 3 are inserted at levels
    // 1 and 2. The description goes to the last of them, and the new parent stays without one.
    const std::size_t added = parts.size() - firstPart;
    m_values.insert(m_values.begin() + at, parts.begin() + static_cast<std::ptrdiff_t>(firstPart), parts.end());
    m_descriptions.insert(m_descriptions.begin() + at, added, std::string());
    m_descriptions[static_cast<std::size_t>(position) + added - 1] = description;
    m_collapsed.insert(m_collapsed.begin() + at, added, 0);
    m_levels.insert(m_levels.begin() + at, added, 0);
    for (std::size_t k = 0; k < added; ++k)
        m_levels[static_cast<std::size_t>(position) + k] = static_cast<std::uint8_t>(firstPart + k);
}

// A null pointer leaves that text as it is. An index beyond the end lengthens the list up to it:
// with three values, index 4 adds two rows.
void CValueList::SetValue(int index, const std::string* value, const std::string* description)
{
    if (!TV_CHECK(index >= 0))
        return;
    const auto at = static_cast<std::size_t>(index);
    if (at >= m_values.size()) {
        // New rows go on at the level of the last value, so they become its siblings.
        const std::uint8_t level = m_levels.empty() ? 0 : m_levels.back();
        m_values.resize(at + 1);
        m_descriptions.resize(at + 1);
        m_levels.resize(at + 1, level);
        m_collapsed.resize(at + 1, 0);
    }
    if (value)
        m_values[at] = *value;
    if (description)
        m_descriptions[at] = *description;
}

void CValueList::InsertBlankValue(int index)
{
    // Past the end there is nothing to push down, and SetValue lengthens the list. A negative
    // index is refused there.
    if (index < 0 || index >= ValueCount()) {
        const std::string empty;
        SetValue(index, &empty, &empty);
        return;
    }
    const auto at = static_cast<std::size_t>(index);
    std::uint8_t level = m_levels[at];
    // The blank row takes the deeper level of its two neighbours, so that it does not become the
    // parent of a value that follows. Between levels 2 and 0 it gets 2, between 0 and 1 it gets 1.
    if (at > 0 && m_levels[at - 1] > level)
        level = m_levels[at - 1];
    const auto offset = static_cast<std::ptrdiff_t>(index);
    m_values.insert(m_values.begin() + offset, std::string());
    m_descriptions.insert(m_descriptions.begin() + offset, std::string());
    m_levels.insert(m_levels.begin() + offset, level);
    m_collapsed.insert(m_collapsed.begin() + offset, 0);
}

// Takes the whole subtree along. Left behind, the children would fall to whichever value stands
// before them.
void CValueList::DeleteValue(int index)
{
    if (!CheckIndex(index))
        return;
    const auto first = static_cast<std::ptrdiff_t>(index);
    const auto last = first + 1 + GetSubtreeSize(index);
    m_values.erase(m_values.begin() + first, m_values.begin() + last);
    m_descriptions.erase(m_descriptions.begin() + first, m_descriptions.begin() + last);
    m_levels.erase(m_levels.begin() + first, m_levels.begin() + last);
    m_collapsed.erase(m_collapsed.begin() + first, m_collapsed.begin() + last);
}

bool CValueList::RenameValue(const std::string& oldCode, const std::string& newCode, const std::string* description)
{
    std::vector<std::string> newParts;
    SplitCode(newCode, newParts);
    int index = -1;
    int depth = 0;
    // The new code is already listed. That is the normal case when only the description was
    // edited; without a description there is nothing to change, and the result is false.
    if (FindValueByParts(newParts, index, depth, false)) {
        if (!description)
            return false;
        m_descriptions[static_cast<std::size_t>(index)] = *description;
        return true;
    }
    std::vector<std::string> oldParts;
    SplitCode(oldCode, oldParts);
    // The failed search above has overwritten index, and this one sets it anew. Both codes must
    // have the same number of parts, since a rename does not move a value to another level.
    if (!FindValueByParts(oldParts, index, depth, false) || oldParts.size() != newParts.size())
        return false;
    // Entries hold just their own part, so the full codes of all values below change along with
    // this one.
    m_values[static_cast<std::size_t>(index)] = newParts.back();
    if (description)
        m_descriptions[static_cast<std::size_t>(index)] = *description;
    return true;
}

bool CValueList::ChangeLevel(int index, bool indent)
{
    // The first value must stay at the top level, as it has no value before it to belong to.
    if (!m_codeList || index < 1 || index >= ValueCount())
        return false;
    const auto at = static_cast<std::size_t>(index);
    const std::uint8_t level = m_levels[at];
    // A value may go at most one level below its predecessor. With levels 1, 1 the second can
    // become 2; with levels 0, 1 it is refused, as it would skip a level.
    if (indent ? m_levels[at - 1] < level : level == 0)
        return false;
    const int step = indent ? 1 : -1;
    // The end is taken before any level changes, because GetSubtreeSize reads those levels. The
    // children shift by the same step and so keep their parents.
    const std::size_t end = at + 1 + static_cast<std::size_t>(GetSubtreeSize(index));
    for (std::size_t i = at; i < end; ++i)
        m_levels[i] = static_cast<std::uint8_t>(m_levels[i] + step);
    return true;
}

// Moves the entries from first up to, not including, last so that they stand before the entry now
// at target, which must lie outside the block. In a b c d e, moving 3 to 4 before 1 gives a d b c
// e, and moving 0 to 2 before 4 gives c d a b e. All arrays turn alike, so rows stay whole.
void CValueList::MoveBlock(int first, int last, int target)
{
    const auto move = [first, last, target](auto& array) {
        const auto begin = array.begin();
        if (target < first)
            std::rotate(begin + target, begin + first, begin + last);
        else
            std::rotate(begin + first, begin + last, begin + target);
    };
    move(m_values);
    move(m_descriptions);
    move(m_levels);
    move(m_collapsed);
}

int CValueList::MoveValueUp(int index)
{
    if (!CheckIndex(index))
        return index;
    const std::uint8_t level = m_levels[static_cast<std::size_t>(index)];
    int sibling = index - 1;
    // Steps over the subtree of the sibling above. If a shallower value turns up first, this is
    // its parent's first child, which cannot go further up.
    while (sibling >= 0 && m_levels[static_cast<std::size_t>(sibling)] > level)
        --sibling;
    if (sibling < 0 || m_levels[static_cast<std::size_t>(sibling)] < level)
        return index;
    MoveBlock(index, index + 1 + GetSubtreeSize(index), sibling);
    return sibling;
}

int CValueList::MoveValueDown(int index)
{
    if (!CheckIndex(index))
        return index;
    const std::uint8_t level = m_levels[static_cast<std::size_t>(index)];
    const int blockEnd = index + 1 + GetSubtreeSize(index);
    // The subtree ends at a value of the same or a shallower level, so this entry is either the
    // next sibling or already outside the parent.
    const int sibling = blockEnd;
    if (sibling >= ValueCount() || m_levels[static_cast<std::size_t>(sibling)] < level)
        return index;
    const int siblingEnd = sibling + 1 + GetSubtreeSize(sibling);
    MoveBlock(index, blockEnd, siblingEnd);
    // The sibling's block has moved in front, so the new index is its old end less the size of
    // this block. With the block at 2 and 3 and the sibling at 4 and 5, that is 6 - 2 = 4.
    return siblingEnd - (blockEnd - index);
}

void CValueList::RemoveEmptyAndDuplicateValues()
{
    // Runs from the end, because a deletion shifts only the entries behind it and the indexes
    // still to come stay right.
    for (int i = ValueCount() - 1; i >= 0; --i) {
        const std::string code = TrimBlanks(GetFullCode(i, true));
        bool keep = !code.empty();
        if (keep) {
            std::vector<std::string> parts;
            SplitCode(code, parts);
            int index = -1;
            int depth = 0;
            // The search returns the first value with these parts. A value that it does not lead
            // back to is a repetition of an earlier one and goes, so the first of several stays.
            keep = FindValueByParts(parts, index, depth, false) && index == i;
        }
        if (!keep)
            DeleteValue(i);
    }
}

void CValueList::RemoveLeafValues()
{
    // Only with the auto suffix is the last part of a code kept out of the list; in other lists
    // the leaves are values like any other.
    if (!m_autoSuffix)
        return;
    // Each value is judged by its successor in the list as it was.
    std::size_t kept = 0;
    const std::size_t count = m_values.size();
    for (std::size_t i = 0; i < count; ++i) {
        // A value is kept when the next one lies deeper, that is, when it has children. Entries
        // are moved only to places up to i, so the level at i + 1 is still the old one. Levels 0,
        // 1, 2, 1, 0 leave the first two values.
        if (i + 1 < count && m_levels[i + 1] > m_levels[i]) {
            // Moving a string onto itself may lose its text, so entries already in place are
            // passed over.
            if (kept != i) {
                m_values[kept] = std::move(m_values[i]);
                m_descriptions[kept] = std::move(m_descriptions[i]);
                m_levels[kept] = m_levels[i];
                m_collapsed[kept] = m_collapsed[i];
            }
            ++kept;
        }
    }
    m_values.resize(kept);
    m_descriptions.resize(kept);
    m_levels.resize(kept);
    m_collapsed.resize(kept);
}

// Checking typed codes.

bool CValueList::ValidateCodeEdit(tvplatform::IUiServices& ui, std::string& newCode, const std::string& oldCode,
                                  int& adjustedLevel, int& duplicate)
{
    // Checks an edited code against the one it replaces: same depth, changed in its last part
    // alone, and fitting the mask. duplicate is set whenever the result is true, and -1 here
    // stands for a mask left unchanged.
    adjustedLevel = -1;
    newCode = TrimBlanks(newCode);

    std::vector<std::string> oldParts;
    SplitCode(oldCode, oldParts);
    std::string suffix;
    // The suffix is not in the list, so it is set aside while the rest of the old code is looked
    // up and put back afterwards for the comparison with the new code.
    const bool hasSuffix = m_autoSuffix && !oldParts.empty();
    if (hasSuffix) {
        suffix = oldParts.back();
        oldParts.pop_back();
    }
    int oldIndex = 0;
    if (!oldParts.empty()) {
        int depth = 0;
        if (!FindValueByParts(oldParts, oldIndex, depth, false)) {
            ShowMessage(ui, "Old code unrecognized. Using Prefix?");
            return false;
        }
    }
    if (hasSuffix)
        oldParts.push_back(suffix);

    std::vector<std::string> newParts;
    SplitCode(newCode, newParts);
    // The user may type just the last part. Old 1.2.3 and typed 7 give 1.2.7, with the parents
    // taken from the old code. The test for an empty old code also keeps end() - 1 valid.
    if (newParts.size() == 1 && !oldParts.empty()) {
        newParts.insert(newParts.begin(), oldParts.begin(), oldParts.end() - 1);
        newCode = JoinCode(newParts, -1);
    }
    if (newParts.size() != oldParts.size()) {
        ShowMessage(ui, "New code must be at same level as old code");
        return false;
    }
    // Nothing to check when both codes are empty: the edit leaves the code empty.
    if (newParts.empty()) {
        duplicate = 0;
        newCode.clear();
        return true;
    }
    // Leaves out the last part, the one open to editing. Differences in case or trailing white
    // space are no change of a parent.
    for (std::size_t k = 0; k + 1 < newParts.size(); ++k) {
        if (!SamePart(newParts[k], oldParts[k])) {
            ShowMessage(ui, "You can only edit the lowest level part of the code");
            return false;
        }
    }
    const int level = static_cast<int>(newParts.size()) - 1;
    const std::string description = oldIndex < ValueCount() ? m_descriptions[static_cast<std::size_t>(oldIndex)] : "";
    if (!CheckPartAgainstMask(ui, newParts.back(), description, level, adjustedLevel)) {
        ShowMessage(ui, "The value does not match the mask defined for the code or exceeds " +
                    std::to_string(kMaxCodeChars) + " characters in length.");
        return false;
    }
    duplicate = 0;
    // With the auto suffix the last part is not listed, so there is nothing to compare it with. A
    // duplicate is merely reported, and the edit still counts as valid.
    if (!m_autoSuffix) {
        int index = -1;
        int depth = 0;
        if (FindValueByParts(newParts, index, depth, false) && index != oldIndex)
            duplicate = 1;
    }
    newCode = JoinCode(newParts, -1);
    return true;
}

bool CValueList::AcceptValue(tvplatform::IUiServices& ui, std::string& code, const std::string& fieldTitle,
                             int& adjustedLevel, std::string& addedValue, std::string& addedDescription)
{
    addedValue.clear();
    addedDescription.clear();
    // The lookups work on the code without its suffix. With the auto suffix on, accept gives the
    // caller the code exactly as typed; otherwise the code comes back in the list's own form.
    const std::string given = code;
    StripAutoSuffix(code);
    const auto accept = [&]() {
        if (m_autoSuffix)
            code = given;
        return true;
    };

    code = TrimBlanks(code);
    // Clearing the field is allowed in a restricted list too.
    if (code.empty())
        return accept();
    int index = -1;
    // The text can be an entry picked with its description, which is turned back into the plain
    // code here.
    if (FindValueByText(code, index)) {
        code = GetFullCode(index, true);
        return accept();
    }
    adjustedLevel = -1;
    std::vector<std::string> parts;
    SplitCode(code, parts);
    // Each part is checked by the rule of its level. The user may be asked to lift a length limit,
    // and a refusal ends the entry.
    for (std::size_t i = 0; i < parts.size(); ++i)
        if (!CheckPartAgainstMask(ui, parts[i], std::string(), static_cast<int>(i), adjustedLevel))
            return false;
    // From here on the code is not in the list, which a restricted list does not take.
    if (m_restricted)
        return false;
    // Without append the code is accepted for the field, and the list stays as it is.
    if (m_append) {
        code = JoinCode(parts, -1);
        // Typed without the mask's padding, the code may still name a value of the list:
        // that value is taken as it is, and its description is not overwritten.
        const int existing = FindValue(code);
        if (existing >= 0) {
            code = GetFullCode(existing, true);
            return accept();
        }
        std::string description;
        // Without the prompt the value is added with an empty description. Turning the prompt down
        // still accepts the code but adds nothing, and addedValue then stays empty as the sign for
        // it.
        if (!m_prompt || ui.PromptValueListValue(fieldTitle, code, description)) {
            AddValue(code, description, false, true);
            addedValue = code;
            addedDescription = description;
        }
    }
    return accept();
}

// Display.

std::string CValueList::GetItemDisplayText(int index, int style) const
{
    if (!CheckIndex(index))
        return {};
    // This relies on the relative styles standing last among the VDS_ values: from
    // VDS_RELATIVE_VALUE on, only the value's own part is shown.
    return ComposeDisplayText(GetFullCode(index, style < VDS_RELATIVE_VALUE),
                              m_descriptions[static_cast<std::size_t>(index)], style);
}

std::string CValueList::GetDisplayText(const std::string& code, int style) const
{
    std::vector<std::string> parts;
    SplitCode(code, parts);
    int index = -1;
    int depth = 0;
    if (FindValueByParts(parts, index, depth, false))
        return GetItemDisplayText(index, style);
    // With the auto suffix a code is one part longer than the listed value it belongs to, whose
    // description it borrows. For 1.2.7 with 1.2 described as Pump the text is 1.2.7 - Pump, or 7
    // - Pump in the relative style.
    if (parts.size() > 1 && m_autoSuffix) {
        const std::string last = parts.back();
        parts.pop_back();
        if (FindValueByParts(parts, index, depth, false))
            return ComposeDisplayText(style < VDS_RELATIVE_VALUE ? code : last,
                                      m_descriptions[static_cast<std::size_t>(index)], style);
    }
    // A code that is not in the list is shown as it stands.
    return code;
}

void CValueList::GetIndentedDisplayTexts(std::vector<std::string>& out, int style) const
{
    out.clear();
    out.reserve(m_values.size() + 1);
    for (int i = 0; i < ValueCount(); ++i) {
        std::string text;
        // Four blanks for each level show the tree in a flat list of texts.
        if (m_codeList)
            text.assign(4 * static_cast<std::size_t>(m_levels[static_cast<std::size_t>(i)]), ' ');
        out.push_back(text + GetItemDisplayText(i, style));
    }
    // The finished texts are sorted, not the values, so afterwards a row's number no longer names
    // the value's index.
    if (m_order == VLO_ASCENDING)
        std::stable_sort(out.begin(), out.end(),
                         [](const std::string& a, const std::string& b) { return CompareTextNoCase(&a, &b) < 0; });
    else if (m_order == VLO_DESCENDING)
        std::stable_sort(out.begin(), out.end(), [](const std::string& a, const std::string& b) {
            return CompareTextNoCaseDescending(&a, &b) < 0;
        });
    // The empty choice goes in after sorting so that it stays on top. reserve has allowed for this
    // one extra entry.
    if (m_defaultValue.empty())
        out.insert(out.begin(), std::string());
}

// Files.

void CValueList::WriteXML(CXMLOutputStream& stream) const
{
    const bool codeField = IsCodeListField(m_fieldId);
    stream.BeginElement("valuelist");
    stream.WriteAttribute("name", FieldNameFromIndex(m_fieldId));
    if (!m_title.empty())
        stream.WriteAttribute("title", m_title);
    if (!m_description.empty())
        stream.WriteAttribute("desc", m_description);
    if (!m_defaultValue.empty())
        stream.WriteAttribute("default", m_defaultValue);
    // A plain field is restricted by default, so only the other setting needs writing, while a
    // code field states it in either case. The conditions have to agree with Clear, which supplies
    // what a file leaves out.
    if (codeField || m_restricted != 1)
        stream.WriteBoolAttribute("restrict", m_restricted != 0);
    if (codeField || m_append)
        stream.WriteBoolAttribute("append", m_append != 0);
    if (m_prompt)
        stream.WriteBoolAttribute("prompt", true);
    if (m_order == VLO_ASCENDING || m_order == VLO_DESCENDING)
        stream.WriteAttribute("order", kOrderWords[static_cast<std::size_t>(m_order)]);
    if (m_unique)
        stream.WriteBoolAttribute("unique", true);
    if (m_generate)
        stream.WriteBoolAttribute("generate", true);
    if (!m_prefix.empty())
        stream.WriteAttribute("prefix", m_prefix);
    if (codeField || m_autoSuffix)
        stream.WriteBoolAttribute("autosuffix", m_autoSuffix != 0);
    stream.CloseStartTag();

    // Items must be written in list order, as the reader rebuilds the tree from order and level
    // alone. Level 0, an empty description and an open node are left out as defaults.
    for (std::size_t i = 0; i < m_values.size(); ++i) {
        stream.BeginElement("item");
        stream.WriteAttribute("value", m_values[i]);
        if (!m_descriptions[i].empty())
            stream.WriteAttribute("desc", m_descriptions[i]);
        if (m_levels[i] != 0)
            stream.WriteIntAttribute("level", m_levels[i]);
        if (m_collapsed[i])
            stream.WriteBoolAttribute("close", true);
        stream.EndEmptyElement();
    }
    const std::vector<std::uint8_t>& ruleTypes = m_mask.Types();
    const std::vector<std::uint16_t>& ruleLengths = m_mask.Lengths();
    for (std::size_t level = 0; level < ruleTypes.size(); ++level) {
        stream.BeginElement("rule");
        // Caps the type at the last word, so that an unknown one cannot reach beyond the table.
        const std::size_t type = std::min<std::size_t>(ruleTypes[level], MST_CHARACTERS);
        stream.WriteAttribute("type", kSequenceTypeWords[type]);
        if (ruleLengths[level] != 0)
            stream.WriteIntAttribute("len", ruleLengths[level]);
        const char32_t separator = m_mask.Separators()[level];
        // A missing attribute stands for the point, so a level without separator needs an empty
        // one written to be told apart.
        if (separator != '.')
            stream.WriteAttribute("sep", separator == 0 ? std::string() : Utf8Encode(separator));
        stream.EndEmptyElement();
    }
    stream.EndElement("valuelist");
}

void CValueList::OnBegin(CXMLInputStream& input)
{
    // Comes before any return, because OnEndElement takes the handler off at the closing tag
    // whether or not a name was found.
    input.PushHandler(*this);
    std::string name;
    if (!input.GetStringAttribute("name", name))
        return;
    m_fieldId = FieldIndexFromName(name);
    // Runs after the field is known and before the attributes are read: it empties the list and
    // sets this field's defaults, which the attributes then override.
    Clear();
    input.GetStringAttribute("title", m_title);
    input.GetStringAttribute("desc", m_description);
    if (!m_codeList)
        input.GetStringAttribute("default", m_defaultValue);
    // A missing attribute leaves the flag at the default of the field.
    const auto readFlag = [&input](std::string_view attribute, int& flag) {
        bool value = false;
        if (input.GetBoolAttribute(attribute, value))
            flag = value ? 1 : 0;
    };
    readFlag("restrict", m_restricted);
    readFlag("append", m_append);
    readFlag("prompt", m_prompt);
    readFlag("unique", m_unique);
    readFlag("generate", m_generate);
    readFlag("autosuffix", m_autoSuffix);
    input.GetEnumAttribute("order", kOrderWords, m_order);
    input.GetStringAttribute("prefix", m_prefix);
    // Set after the flags are read, so that the WBS field keeps its suffix whatever the file says.
    if (m_fieldId == FID_WBS)
        m_autoSuffix = 1;
}

namespace {

// An optional attribute read as an integer of 0..maximum (0 when absent). A value outside the
// range would change the list's tree or mask once cut to its stored width: false, with a log
// line naming the field, the element's attribute and its text, and the element is left out.
bool ReadBoundedAttribute(CXMLInputStream& input, int fieldId, const char* element, std::string_view attribute,
                          int maximum, int& value)
{
    const char* text = input.FindAttribute(attribute);
    if (!text)
        return true;
    // Text that is no number fails here just like one out of range. Cut to eight bits, level 300
    // would turn into 44, and a length of 65536 cut to sixteen bits would be 0, which lifts the
    // limit.
    if (input.GetIntAttribute(attribute, value) && value >= 0 && value <= maximum)
        return true;
    tvplatform::LogLine(LOG_WARNING, "Value list " + FieldNameFromIndex(fieldId) + ": " + element + " ignored, " +
                                         std::string(attribute) + "=\"" + text + "\" out of range");
    value = 0;
    return false;
}

} // namespace

int CValueList::OnStartElement(CXMLInputStream& input, std::string_view name)
{
    if (name == "item") {
        std::string value;
        // An item without a value, or with an empty one, is passed over.
        if (!input.GetStringAttribute("value", value) || value.empty())
            return 0;
        std::string description;
        input.GetStringAttribute("desc", description);
        int level = 0;
        // 255 is the largest level the array of bytes can hold, which makes the cast below exact.
        if (!ReadBoundedAttribute(input, m_fieldId, "item", "level", 255, level))
            return 0;
        bool collapsed = false;
        input.GetBoolAttribute("close", collapsed);
        AppendValue(std::move(value), std::move(description), static_cast<std::uint8_t>(level), collapsed);
    } else if (name == "rule") {
        int type = 0;
        if (!input.GetEnumAttribute("type", kSequenceTypeWords, type))
            return 0;
        int length = 0;
        if (!ReadBoundedAttribute(input, m_fieldId, "rule", "len", 65535, length))
            return 0;
        char32_t separator = '.';
        // A rule without this attribute keeps the point, while an empty one is read as given,
        // matching what WriteXML writes.
        if (const char* sep = input.FindAttribute("sep"))
            separator = Utf8FirstChar(sep);
        // Rules carry no level of their own; their order in the file gives it.
        m_mask.AppendRule(type, separator, length);
    }
    return 0;
}

void CValueList::OnEndElement(CXMLInputStream& input, std::string_view name)
{
    // The ends of items and rules arrive here as well, and only the list's own end may take off
    // the handler that OnBegin put on.
    if (name == "valuelist")
        input.PopHandler();
}

// Writes the list as an outline code of a Microsoft Project file. nextValueId runs on from list to
// list, so the ids stay distinct across them, and the value at index i has the id m_firstValueId +
// i. The GUIDs are written as they stand and must be set before.
void CValueList::WriteMSProjectOutlineCode(CXMLOutputStream& stream, int& nextValueId, const std::string& fieldIdText,
                                           const std::string& alias)
{
    m_firstValueId = nextValueId;
    stream.BeginElement("OutlineCode");
    stream.CloseStartTag();
    stream.WriteTextElement("Guid", m_guid);
    stream.WriteTextElement("FieldID", fieldIdText);
    if (!alias.empty())
        stream.WriteTextElement("Alias", alias);
    stream.WriteIntElement("Enterprise", 0);
    stream.WriteIntElement("ShowIndent", 1);
    stream.WriteIntElement("ResourceSubstitutionEnabled", 0);
    stream.WriteIntElement("LeafOnly", 0);
    stream.WriteIntElement("AllLevelsRequired", 0);
    stream.WriteIntElement("OnlyTableValuesAllowed", m_restricted ? 1 : 0);

    // Covers both the mask and the deepest value. One rule and values at levels 0 to 2 give three
    // masks, of which the last two are open ones with a point.
    int levels = m_mask.LevelCount();
    for (const std::uint8_t level : m_levels)
        levels = std::max(levels, level + 1);
    stream.BeginElement("Masks");
    stream.CloseStartTag();
    for (int level = 0; level < levels; ++level) {
        const bool inMask = level < m_mask.LevelCount();
        const auto at = static_cast<std::size_t>(level);
        const char32_t separator = inMask ? m_mask.Separators()[at] : U'.';
        stream.BeginElement("Mask");
        stream.CloseStartTag();
        // Levels count from 1 in this format and from 0 in the list.
        stream.WriteIntElement("Level", level + 1);
        stream.WriteIntElement("Type", inMask ? static_cast<int>(m_mask.Types()[at]) : static_cast<int>(MST_CHARACTERS));
        stream.WriteIntElement("Length", inMask ? m_mask.Lengths()[at] : 0);
        stream.WriteTextElement("Separator", separator == 0 ? std::string() : Utf8Encode(separator));
        stream.EndElement("Mask");
    }
    stream.EndElement("Masks");

    // The ValueID of the latest value seen at each level, for the parents of deeper values.
    std::vector<int> lastIdAtLevel(static_cast<std::size_t>(levels), 0);
    stream.BeginElement("Values");
    stream.CloseStartTag();
    for (std::size_t i = 0; i < m_values.size(); ++i) {
        const int level = m_levels[i];
        const int valueId = nextValueId++;
        TV_CHECK(level < levels);
        // In outline order the latest value one level up is the parent, and 0 means none. Starting
        // at id 10, levels 0, 1, 1, 0 get the ids 10 to 13 and the parents 0, 10, 10, 0.
        const int parentId = level > 0 ? lastIdAtLevel[static_cast<std::size_t>(level - 1)] : 0;
        lastIdAtLevel[static_cast<std::size_t>(level)] = valueId;
        stream.BeginElement("Value");
        stream.CloseStartTag();
        stream.WriteIntElement("ValueID", valueId);
        // There may be fewer GUIDs than values, or empty ones; such values are written without the
        // element.
        if (i < m_valueGuids.size() && !m_valueGuids[i].empty())
            stream.WriteTextElement("FieldGUID", m_valueGuids[i]);
        stream.WriteIntElement("ParentValueID", parentId);
        stream.WriteIntElement("Type", 21);
        stream.WriteIntElement("IsCollapsed", 0);
        stream.WriteTextElement("Value", m_values[i]);
        stream.WriteTextElement("Description", m_descriptions[i]);
        stream.EndElement("Value");
    }
    stream.EndElement("Values");
    stream.EndElement("OutlineCode");
}

// Replaces all GUIDs by new ones, one per value in list order. Call it once the values are final,
// since the GUIDs are tied to them by index.
void CValueList::AssignGuids()
{
    m_guid = NewGuidText();
    m_valueGuids.resize(m_values.size());
    for (std::string& guid : m_valueGuids)
        guid = NewGuidText();
}

// Takes over GUIDs made elsewhere; they must be in the order of the values. A shorter array is
// allowed, and the values beyond it count as having none.
void CValueList::SetGuids(std::string guid, std::vector<std::string> valueGuids)
{
    m_guid = std::move(guid);
    m_valueGuids = std::move(valueGuids);
}

void CValueList::ClearGuids()
{
    m_guid.clear();
    m_valueGuids.clear();
}
