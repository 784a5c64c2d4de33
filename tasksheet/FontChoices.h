#pragma once

#include <string>
#include <vector>

// The font lists of the task sheet's text-style dialogs: the families the platform offers
// (sorted, each once) and the sizes.
class CFontChoices
{
public:
    // The sizes offered, in points: "6", "8", "9" ... "48", "72".
    static const std::vector<std::string>& Sizes();
    // The position of a size text in Sizes(); -1 when it is empty or not listed.
    static int SizeIndex(const std::string& sizeText);

    // The families as the caller lists them; kept sorted, each once.
    void SetFamilies(std::vector<std::string> names);
    const std::vector<std::string>& Families() const { return m_families; }
    // The position of a face in Families(); -1 when it is empty or not listed.
    int FaceIndex(const std::string& faceName) const;

private:
    std::vector<std::string> m_families;
};
