#pragma once

#include "document/Action.h"
#include "values/TaskKey.h"

#include <cstdint>
#include <string>
#include <vector>

// Indenting or outdenting tasks (each with its subtree) as one step: Do moves every task one
// level, Undo moves them back with the direct children each had before, puts back the WBS codes
// that were typed rather than generated, and both select the sheet cells of the selection again.
class CIndentOutdentTaskAction : public CAction
{
public:
    CIndentOutdentTaskAction(const std::vector<TaskKey>& tasks, bool indent, const std::vector<std::uint32_t>& counts)
        : m_tasks(tasks), m_indent(indent ? 1 : 0), m_counts(counts)
    {
    }

    void Do(CProjectDocument* document) override;
    void Undo(CProjectDocument* document) override;
    const char* GetName() override { return m_indent ? "Indent tasks" : "Outdent tasks"; }

    // Adds a code to put back on Undo.
    void AddRestoredText(TaskKey key, int field, const std::string& text)
    {
        m_restoreKeys.push_back(key);
        m_restoreFields.push_back(static_cast<std::uint16_t>(field));
        m_restoreTexts.push_back(text);
    }

    std::vector<std::uint64_t> m_selection; // packed sheet cells to select again (may be empty)
    std::vector<TaskKey> m_tasks;
    int m_indent;                           // 1 indent, 0 outdent
    // Texts put back on Undo: three parallel lists.
    std::vector<TaskKey> m_restoreKeys;
    std::vector<std::uint16_t> m_restoreFields;
    std::vector<std::string> m_restoreTexts;
    // One per task: for an outdent the direct child rows the task had, for an indent
    // CProjectRecords::kAllChildRows.
    std::vector<std::uint32_t> m_counts;

private:
    void SelectCells(CProjectDocument* document) const;
};
