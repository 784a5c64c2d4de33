/*
 * Translates between Microsoft Project version texts, indices and product names, and picks an
 * installed version to stand in for a wanted one. Index 0 means no known version; 1 to 11 follow
 * the order of the text table. The last function chains the steps from text to index, to chosen
 * index, and back to text, while the caller's callback decides what counts as installed.
 */
#include "values/MsProjectVersion.h"

#include <iterator>
#include <vector>

namespace {

// Position i belongs to index i + 1, so "8.0" at position 2 is index 3. The name table starts with
// an empty name for index 0 and so has one entry more; both must grow together, as must the
// candidate rows.
constexpr const char* kVersionTexts[] = {"4.0", "4.1", "8.0", "9.0", "10.0", "11.0b", "11.0", "12.0", "14.0", "15.0", "16.0"};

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

const char* MsProjectVersionText(int index)
{
    if (index < 1 || index > static_cast<int>(std::size(kVersionTexts)))
        return "";
    return kVersionTexts[index - 1];
}

bool IsMsProjectVersionInstalled(int) { return false; }

int ChooseInstalledMsProjectVersion(int requested, bool noOlderFallback, const std::function<bool(int)>& installed)
{
    // Per wanted index, its candidates in order; a negative entry is an older fallback.
    static const std::vector<std::vector<int>> kCandidates = {
        {0, 2, 3},
        {1, 2, 3},
        {2, 3},
        {3, 4, 11, 10, 9, 8, 7, 6, 5},
        {4, 11, 10, 9, 8, 7, 6, 5, 3},
        {5, 11, 10, 9, 8, 7, 6, -4, -3},
        {6, 11, 10, 9, 8, 7, 5, -4, -3},
        {7, 11, 10, 9, 8, 6, 5, -4, -3},
        {8, 11, 10, 9},
        {9, 11, 10},
        {10, 11},
        {11},
    };
    if (requested < 0 || requested >= static_cast<int>(kCandidates.size()))
        return requested;
    for (const int entry : kCandidates[static_cast<std::size_t>(requested)]) {
        // With only 3 and 4 installed, a request for 6 gives 4, but stays 6 when older fallbacks
        // are barred. Positive entries are tried either way, so 7 may still give 6 or 5.
        if (entry < 0 && noOlderFallback)
            continue;
        const int candidate = entry < 0 ? -entry : entry;
        // An empty callback finds nothing, so the request comes back as it was.
        if (installed && installed(candidate))
            return candidate;
    }
    return requested;
}

std::string BestInstalledMsProjectVersionText(const std::string& version, const std::function<bool(int)>& installed)
{
    const int wanted = MsProjectVersionIndex(version);
    const int chosen = ChooseInstalledMsProjectVersion(wanted, false, installed);
    // An unknown text has index 0 and is returned unchanged unless 2 or 3 is chosen, which gives
    // "4.1" or "8.0".
    return chosen >= 1 ? std::string(MsProjectVersionText(chosen)) : version;
}
