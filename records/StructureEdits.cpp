#include "records/StructureEdits.h"

#include "records/values/ProjectLocale.h"

#include <algorithm>


void RollUpFromParent(CProjectRecords& records, TaskKey parentKey)
{
    records.RollUpAllFieldsToAncestors(std::max(0, records.FindTaskIndexByUid(parentKey)));
}

std::vector<int> FindIndexesOfKeys(const CProjectRecords& records, const std::vector<TaskKey>& keys, int start)
{
    constexpr std::size_t kScanLimit = 16;
    std::vector<int> indexes(keys.size(), -1);
    if (keys.size() > kScanLimit) {
        for (std::size_t k = 0; k < keys.size(); ++k)
            indexes[k] = records.FindTaskIndexByUid(keys[k]);
        return indexes;
    }
    const int count = records.GetTaskCount();
    start = std::clamp(start, 0, std::max(0, count - 1));
    std::size_t left = keys.size();
    for (int n = 0; n < count && left > 0; ++n) {
        const int i = (start + n) % count;
        const TaskKey key = records.m_tasks[static_cast<std::size_t>(i)]->m_uniqueId;
        for (std::size_t k = 0; k < keys.size(); ++k) {
            if (keys[k] == key && indexes[k] < 0) {
                indexes[k] = i;
                --left;
            }
        }
    }
    return indexes;
}

void RecomputeSummaryFlagsAround(CProjectRecords& records, int first, int last)
{
    if (records.IsLinkedToMsProject())
        return;
    const int count = records.GetTaskCount();
    const int constraint = records.m_scheduleFromStart ? 0 : 1;
    for (int i = std::max(0, first); i <= last && i < count; ++i) {
        const bool summary = i == 0 || (i + 1 < count && records.GetTaskLevelAt(i + 1) > records.GetTaskLevelAt(i));
        records.m_tasks[static_cast<std::size_t>(i)]->SetSummary(summary, constraint);
    }
}

std::string NthPiece(const std::string& text, int n, char separator)
{
    if (n < 0)
        return {};
    std::size_t start = 0;
    for (int k = 0; k < n; ++k) {
        const std::size_t at = text.find(separator, start);
        if (at == std::string::npos)
            return {};
        start = at + 1;
    }
    const std::size_t end = text.find(separator, start);
    return text.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

std::string TrimWhiteSpace(const std::string& text)
{
    const std::size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos)
        return {};
    const std::size_t last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}
