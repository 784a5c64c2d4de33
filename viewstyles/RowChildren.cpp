/*
 * Derives the tree of a document's rows from their levels when constructed and then answers from
 * the stored lists. The answers are a snapshot: a change to the rows or levels needs a new object.
 */
#include "viewstyles/RowChildren.h"

#include "viewstyles/ChartDocument.h"

#include <algorithm>

CRowChildren::CRowChildren(const CChartDocument& document)
{
    const int count = document.GetRowCount();
    std::vector<int> levels(static_cast<std::size_t>(std::max(count, 0)));
    for (int row = 0; row < count; ++row)
        levels[static_cast<std::size_t>(row)] = document.GetRowLevel(row);
    m_children.resize(levels.size());
    m_parents.assign(levels.size(), -1);
    // Rows whose subtree is still open, their levels strictly rising.
    std::vector<int> open;
    for (int row = 0; row < count; ++row) {
        const int level = levels[static_cast<std::size_t>(row)];
        // Rows at this level or deeper cannot contain the row. With levels 1, 2, 3, 2 the last row
        // closes rows 2 and 1, which leaves row 0 as its parent.
        while (!open.empty() && levels[static_cast<std::size_t>(open.back())] >= level)
            open.pop_back();
        if (!open.empty()) {
            const int parent = open.back();
            m_parents[static_cast<std::size_t>(row)] = parent;
            // The parent precedes this row, so parent + 1 is a valid index. With levels 1, 3, 2
            // row 0 is the parent of both others but lists no children.
            const bool firstIsChild = levels[static_cast<std::size_t>(parent) + 1] == levels[static_cast<std::size_t>(parent)] + 1;
            if (level == levels[static_cast<std::size_t>(parent)] + 1 && firstIsChild)
                m_children[static_cast<std::size_t>(parent)].push_back(row);
        }
        open.push_back(row);
    }
}

const std::vector<int>& CRowChildren::Of(int row) const
{
    static const std::vector<int> kNone;
    return row >= 0 && row < static_cast<int>(m_children.size()) ? m_children[static_cast<std::size_t>(row)] : kNone;
}

int CRowChildren::ParentOf(int row) const
{
    return row >= 0 && row < static_cast<int>(m_parents.size()) ? m_parents[static_cast<std::size_t>(row)] : -1;
}
