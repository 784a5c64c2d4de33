#pragma once

namespace vandrel {

// Where a tree chart's paint index filed a box, bar or link: the index build that gave it its
// slot (0: none yet) and the slot, which the object keeps as long as it stays in the chart and
// the index is only brought up to date. Builds are numbered across all indexes, so a mark from
// another index or from an index built anew since is never taken for a current one.
struct SPaintIndexMark
{
    unsigned build = 0;
    int slot = -1;
};

} // namespace vandrel
