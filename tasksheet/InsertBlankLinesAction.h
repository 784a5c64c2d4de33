#pragma once

#include "document/Action.h"

#include <cstdint>
#include <vector>

// Insert Blank Row of the task sheet ("Insert Task"; "Delete Task" for a negative count): the
// IDs from the first ID on move by the count, which opens that many blank rows before it (or
// closes them). Do and Undo broadcast HINT_ROWS_CHANGED, then select the cells after or before
// (PackSheetCell) when there are any.
class CInsertBlankLinesAction : public CAction
{
public:
    CInsertBlankLinesAction(int firstId, int count, std::vector<std::uint64_t> beforeSelection = {},
                            std::vector<std::uint64_t> afterSelection = {});

    void Do(CProjectDocument* document) override { Shift(*document, m_count, m_afterSelection); }
    void Undo(CProjectDocument* document) override { Shift(*document, -m_count, m_beforeSelection); }
    const char* GetName() override { return m_count > 0 ? "Insert Task" : "Delete Task"; }

private:
    void Shift(CProjectDocument& document, int delta, const std::vector<std::uint64_t>& selection) const;

    std::vector<std::uint64_t> m_afterSelection;
    std::vector<std::uint64_t> m_beforeSelection;
    int m_firstId;
    int m_count;
};
