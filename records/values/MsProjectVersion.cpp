/*
 * Maps a version text to an index by exact comparison, and an index to a product name, through two
 * tables matched by position.
 */
#include "records/values/MsProjectVersion.h"

namespace {

constexpr const char* kVersionTexts[] = {"4.0", "4.1", "8.0", "9.0", "10.0", "11.0b", "11.0", "12.0", "14.0", "15.0", "16.0"};

// Entry 0 stands for an unknown version, so text i belongs to name i + 1: "10.0" at position 4
// gives index 5, "Microsoft Project 2002". A new version needs an entry at the matching place in
// both tables.
constexpr const char* kVersionNames[] = {
    "",
    "Microsoft Project 4",
    "Microsoft Project 4.1 (Project 95)",
    "Microsoft Project 98",
    "Microsoft Project 2000",
    "Microsoft Project 2002",
    "Microsoft Project 2003",
    "Microsoft Project 2003",
    "Microsoft Project 2007",
    "Microsoft Project 2010",
    "Microsoft Project 2013",
    "Microsoft Project 2016",
};

} // namespace

int MsProjectVersionIndex(std::string_view version)
{
    if (version.empty())
        return 0;
    for (int i = 0; i < static_cast<int>(std::size(kVersionTexts)); ++i)
        if (version == kVersionTexts[i])
            return i + 1;
    return 0;
}

const char* MsProjectVersionName(int index)
{
    if (index < 0 || index >= static_cast<int>(std::size(kVersionNames)))
        return kVersionNames[0];
    return kVersionNames[index];
}
