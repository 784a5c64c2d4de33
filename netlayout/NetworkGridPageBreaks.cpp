// Page breaks over a network chart's background grid: header rows (grid entries that hold no
// network entry) stay with the lane that follows them, and a lane's network rows (a band's
// network columns) are pushed past a page boundary as on a chart without a grid.

#include "netlayout/NetworkGeometry.h"

#include "netlayout/PageBreakWalk.h"
#include "platform/LogTarget.h"

#include <algorithm>
#include <cstddef>

namespace {

constexpr const char* kSource = "NetworkViewStyle";

// One entry of the axis in drawing order: a header entry of the grid, a network entry, or the
// room a grid entry has beyond its network entries (never pushed itself).
struct SAxisEntry
{
    long long size = 0;
    int network = -1;     // the network entry, -1 for a grid-only entry
    int grid = -1;        // the grid entry holding it, -1 after the last one
    bool room = false;    // the spare room at the end of a grid entry with network entries
};

std::vector<SAxisEntry> AxisEntries(const std::vector<std::int32_t>& gridSizes, const std::vector<std::int32_t>& spans,
                                    const std::vector<int>& sizes)
{
    std::vector<SAxisEntry> entries;
    entries.reserve(gridSizes.size() * 2 + sizes.size());
    std::size_t network = 0;
    for (std::size_t i = 0; i < gridSizes.size(); ++i) {
        const int grid = static_cast<int>(i);
        if (spans[i] <= 0) {
            entries.push_back({gridSizes[i], -1, grid, false});
            continue;
        }
        long long sum = 0;
        for (int k = 0; k < spans[i] && network < sizes.size(); ++k, ++network) {
            entries.push_back({sizes[network], static_cast<int>(network), grid, false});
            sum += sizes[network];
        }
        entries.push_back({std::max<long long>(gridSizes[i] - sum, 0), -1, grid, true});
    }
    for (; network < sizes.size(); ++network)
        entries.push_back({sizes[network], static_cast<int>(network), -1, false});
    return entries;
}

} // namespace

void AvoidPageBreaksInGrid(int first, int page, int following, std::vector<std::int32_t>& gridSizes,
                           const std::vector<std::int32_t>& spans, std::vector<int>& sizes, std::vector<int>& extras,
                           bool columns)
{
    if (first <= 0 || page <= 0 || following <= 0)
        return;
    if (!TV_CHECK_IN(kSource, !gridSizes.empty() && gridSizes.size() == spans.size()))
        return;
    std::vector<SAxisEntry> entries = AxisEntries(gridSizes, spans, sizes);
    std::vector<std::size_t> entryOfNetwork(sizes.size(), 0);
    for (std::size_t e = 0; e < entries.size(); ++e)
        if (entries[e].network >= 0)
            entryOfNetwork[static_cast<std::size_t>(entries[e].network)] = e;

    WalkPageBreaks(
        first, page, following, entries.size(), [&entries](std::size_t e) { return entries[e].size; },
        [&entries](std::size_t e) { return !entries[e].room; },
        [&](std::size_t found, long long start, long long boundary) {
            const SAxisEntry& entry = entries[found];
            const long long overshoot = boundary - start;
            if (entry.network < 0) {
                // A header entry: the grid entry before it grows.
                if (!TV_CHECK_IN(kSource, found > 0))
                    return start;
                entries[found - 1].size += overshoot;
                return start + overshoot;
            }
            if (!TV_CHECK_IN(kSource, entry.network > 0))
                return start;
            const std::size_t before = entryOfNetwork[static_cast<std::size_t>(entry.network - 1)];
            const int beforeGrid = entries[before].grid;
            if (columns && entry.grid >= 0 && beforeGrid >= 0 && entry.grid - beforeGrid > 1) {
                // Columns in grid columns apart: the grid column just before this one grows.
                entries[found - 1].size += overshoot;
                return start + overshoot;
            }
            // The header entries between the two move to the next page with this one.
            long long headers = 0;
            for (std::size_t e = before + 1; e < found; ++e)
                if (!entries[e].room)
                    headers += entries[e].size;
            const long long grow = overshoot + headers;
            entries[before].size += grow;
            const auto index = static_cast<std::size_t>(entry.network - 1);
            if (index < extras.size())
                extras[index] += static_cast<int>(grow);
            return start + grow;
        });

    // The grown entries back into the arrays.
    std::fill(gridSizes.begin(), gridSizes.end(), 0);
    for (const SAxisEntry& entry : entries) {
        const auto size = static_cast<std::int32_t>(std::min<long long>(entry.size, 0x3FFFFFFF));
        if (entry.network >= 0)
            sizes[static_cast<std::size_t>(entry.network)] = size;
        if (entry.grid >= 0)
            gridSizes[static_cast<std::size_t>(entry.grid)] =
                static_cast<std::int32_t>(std::min<long long>(gridSizes[static_cast<std::size_t>(entry.grid)] + size, 0x3FFFFFFF));
    }
}
