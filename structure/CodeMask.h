#pragma once

#include <cstdint>
#include <vector>

// Sequence types of a code-mask level: which characters a part of that level may hold.
enum MaskSequenceType : int {
    MST_NUMBERS = 0,   // "num": decimal digits
    MST_UPPERCASE = 1, // "upr": letters, upper-cased when joined
    MST_LOWERCASE = 2, // "lwr": letters, lower-cased when joined
    MST_CHARACTERS = 3 // "chr": any character
};

// The code mask of a code list: one rule per level of a code, level 0 first. A rule gives the
// sequence type of the level's parts (MaskSequenceType), the separator written after a part of
// the level (0 none) and the length of a part (0 any). The three arrays always have one entry
// per level.
class CCodeMask
{
public:
    int LevelCount() const { return static_cast<int>(m_types.size()); }
    bool IsEmpty() const { return m_types.empty(); }

    // Per level, in level order.
    const std::vector<std::uint8_t>& Types() const { return m_types; }
    const std::vector<char32_t>& Separators() const { return m_separators; }
    const std::vector<std::uint16_t>& Lengths() const { return m_lengths; }

    // Sets the rule of a level (0 or more); the levels the mask lacks up to it take the same rule.
    void SetRule(int level, int type, char32_t separator, int length);
    // Adds a rule for the level after the last.
    void AppendRule(int type, char32_t separator, int length);
    void Clear();

    bool operator==(const CCodeMask& other) const = default;

private:
    std::vector<std::uint8_t> m_types;
    std::vector<char32_t> m_separators;
    std::vector<std::uint16_t> m_lengths;
};
