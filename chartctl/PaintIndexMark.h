#pragma once

namespace vandrel {

// Where a tree chart's paint index last filed a box, bar or link: the index build that filed it
// (0: none yet) and its position in that build's sequence. The next build keeps the object's
// entry, renumbered, instead of measuring and sorting it again; builds are numbered across all
// indexes, so a mark from another index or an older build is never taken for a current one.
struct SPaintIndexMark
{
    unsigned build = 0;
    int position = -1;
};

} // namespace vandrel
