#pragma once

#include <vector>

class CChartDocument;

// The direct child rows and the parent row of every row of a document, found in one pass over
// the row levels, answering as the records' row navigation does: a row's children are the
// rows one level deeper inside its subtree when the row right after it is one of them; its
// parent is the nearest earlier row of a lower level.
class CRowChildren
{
public:
    explicit CRowChildren(const CChartDocument& document);
    // Empty for a row without children or outside the document.
    const std::vector<int>& Of(int row) const;
    // -1 for none.
    int ParentOf(int row) const;

private:
    std::vector<std::vector<int>> m_children;
    std::vector<int> m_parents;
};
