#pragma once

#include "values/TaskKey.h"

#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

// The WBS codes that tasks had before a step wrote new ones, each task's first code once, so
// that the step's Undo can give them back (CProjectRecords::RestoreWbsCodes). Filled while it is
// the records' open journal (CWbsCodeJournalScope).
class CWbsCodeJournal
{
public:
    void Clear()
    {
        m_codes.clear();
        m_noted.clear();
    }
    // A task's code is about to change from `code`; only its first change counts.
    void Note(TaskKey key, const std::string& code)
    {
        if (m_noted.insert(key).second)
            m_codes.emplace_back(key, code);
    }
    // The step is done: only the codes are kept.
    void Close() { std::unordered_set<TaskKey>().swap(m_noted); }
    const std::vector<std::pair<TaskKey, std::string>>& Codes() const { return m_codes; }

private:
    std::vector<std::pair<TaskKey, std::string>> m_codes; // in the order first changed
    std::unordered_set<TaskKey> m_noted;
};
