#pragma once

#include "fielddefs/GroupSpec.h"
#include "records/WorkingSetRows.h"

#include <utility>

// The working task set's data: the rows that views show (CWorkingSetRows), whether the user has
// moved rows by hand, and the project's own grouping definition, saved with the document. A part
// of the records; the row queries that answer from the full task list while the set is empty
// join it with the task list (CProjectRows).
class CProjectWorkingSet
{
public:
    CProjectWorkingSet() = default;
    CProjectWorkingSet(const CProjectWorkingSet&) = delete;
    CProjectWorkingSet& operator=(const CProjectWorkingSet&) = delete;

    const CWorkingSetRows& Rows() const { return m_rows; }
    CWorkingSetRows& Rows() { return m_rows; }
    // The grouping lives as long as the records; emptying the contents for a new or re-fetched
    // project leaves it as it is.
    const CGroupSpec& GroupSpec() const { return m_groupSpec; }
    CGroupSpec& GroupSpec() { return m_groupSpec; }

    // The rows follow an order the user gave by moving them, not the outline.
    bool AreRowsMovedByHand() const { return m_rowsMovedByHand != 0; }
    void SetRowsMovedByHand(bool moved) { m_rowsMovedByHand = moved ? 1 : 0; }
    // Clears the rows and the rows moved by hand; the grouping stays.
    void ClearRows()
    {
        m_rows.Clear();
        m_rowsMovedByHand = 0;
    }
    // Exchanges whether rows were moved by hand with another project's (an import taken over
    // whole; the rows themselves are cleared on both sides first).
    void SwapRowsMovedByHand(CProjectWorkingSet& other) noexcept { std::swap(m_rowsMovedByHand, other.m_rowsMovedByHand); }

private:
    CWorkingSetRows m_rows;
    int m_rowsMovedByHand = 0;
    CGroupSpec m_groupSpec;
};
