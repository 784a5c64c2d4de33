/*
 * Holds the lists behind a dialog's face and size choices and finds positions in them by a linear
 * search for the exact text.
 */
#include "tasksheet/FontChoices.h"

#include <algorithm>

namespace {

int IndexOf(const std::vector<std::string>& list, const std::string& text)
{
    // The comparison is case-sensitive and not numeric: "8" is found at 1 in the sizes, "08" gives
    // -1.
    const auto found = std::find(list.begin(), list.end(), text);
    return found == list.end() ? -1 : static_cast<int>(found - list.begin());
}

} // namespace

const std::vector<std::string>& CFontChoices::Sizes()
{
    static const std::vector<std::string> sizes{"6",  "8",  "9",  "10", "11", "12", "14", "16", "18",
                                                "20", "22", "24", "26", "28", "36", "48", "72"};
    return sizes;
}

int CFontChoices::SizeIndex(const std::string& sizeText) { return IndexOf(Sizes(), sizeText); }

void CFontChoices::SetFamilies(std::vector<std::string> names)
{
    // unique drops only neighbouring duplicates, so sorting must come first: B, A, B becomes A, B,
    // B and then A, B.
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
    m_families = std::move(names);
}

int CFontChoices::FaceIndex(const std::string& faceName) const { return IndexOf(m_families, faceName); }
