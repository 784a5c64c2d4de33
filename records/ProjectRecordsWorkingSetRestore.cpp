#include "records/ProjectRecords.h"
#include "fielddefs/GroupSpec.h"
#include "platform/LogTarget.h"

#include <list>
#include <string>
#include <unordered_map>

// After a build of the working task set: the remembered dummy keys of group rows and duplicate
// rows given back, the user's manual sequence of rows applied and the rows of filtered-out tasks
// removed. Each works through lookups made once over the rows.

namespace {

// The key of a group row's value path: the level, then each level's text, separated by a
// character that no value holds.
std::string PathKey(int level, const std::vector<std::string>& texts)
{
    std::string key = std::to_string(level);
    for (const std::string& text : texts) {
        key += '\x1F';
        key += text;
    }
    return key;
}

std::uint64_t PairKey(TaskKey task, TaskKey parent) { return (std::uint64_t{task} << 32) | parent; }

} // namespace

bool CProjectRecords::IsBuiltGroupRow(int row) const
{
    const CTaskData* record = Rows().WorkingSet().Rows().TaskAt(row);
    return row >= 1 && record && IsDummyTaskKey(record->UniqueId()) && record->GetFlag(FID_SUMMARY);
}

void CProjectRecords::RestoreRememberedGroupKeys(const CGroupSpec& spec)
{
    if (spec.GetGroupRowCount() == 0)
        return;
    const bool outline = spec.GetMode() == CGroupSpec::MODE_OUTLINE;
    const auto fieldOfLevel = [&](int level) {
        if (outline)
            return Rows().WorkingSet().Rows().OutlineField();
        const std::vector<std::uint16_t>& fields = Rows().WorkingSet().Rows().GroupFields();
        return level >= 1 && level <= static_cast<int>(fields.size())
                   ? static_cast<int>(fields[static_cast<std::size_t>(level - 1)])
                   : static_cast<int>(FID_BLANK);
    };
    // Every group row's path, first row of each path kept. In outline mode each level of the
    // path is the row's own code. In group mode each level's text is the key text of the group
    // row of that level on the row's way up, as the rows were remembered: a group record holds
    // the values of the levels above it too, but the resource-list fields share one value, so
    // a Resource Names row under a Resource Group row holds its own resource only, not the
    // group's resources that the group row's key text lists.
    std::unordered_map<std::string, int> rowOfPath;
    std::vector<std::string> texts;
    std::vector<std::string> chain;  // group mode: key texts of the latest group row of each level
    const int rowCount = Rows().WorkingSet().Rows().Count();
    for (int row = 1; row < rowCount; ++row) {
        if (!IsBuiltGroupRow(row))
            continue;
        const int level = Rows().WorkingSet().Rows().Level(row);
        const CTaskData* record = Rows().WorkingSet().Rows().TaskAt(row);
        if (outline) {
            texts.assign(static_cast<std::size_t>(level), GetGroupKeyText(fieldOfLevel(level), record));
        } else {
            // Levels above without a group row of their own read the row's record.
            for (int k = static_cast<int>(chain.size()) + 1; k < level; ++k)
                chain.push_back(GetGroupKeyText(fieldOfLevel(k), record));
            chain.resize(static_cast<std::size_t>(level - 1));
            chain.push_back(GetGroupKeyText(fieldOfLevel(level), record));
            texts = chain;
        }
        rowOfPath.emplace(PathKey(level, texts), row);
    }
    std::vector<std::string> path;
    const auto& keys = spec.GetGroupRowKeys();
    const auto& levels = spec.GetGroupRowLevels();
    const auto& ownTexts = spec.GetGroupRowTexts();
    for (int i = 0; i < spec.GetGroupRowCount(); ++i) {
        const int level = levels[static_cast<std::size_t>(i)];
        if (outline)
            path.assign(static_cast<std::size_t>(level), ownTexts[static_cast<std::size_t>(i)]);
        else
            spec.GetHeaderKeyPath(i, path);
        const auto found = rowOfPath.find(PathKey(static_cast<int>(path.size()), path));
        if (found != rowOfPath.end())
            Rows().WorkingSet().Rows().TaskAt(found->second)->SetUniqueId(keys[static_cast<std::size_t>(i)]);
    }
    Rows().WorkingSetRowsChanged();
}

void CProjectRecords::RestoreRememberedDuplicateKeys(const CGroupSpec& spec, std::vector<std::size_t>& setAside)
{
    setAside.clear();
    const int count = spec.GetDuplicateRowCount();
    if (count == 0)
        return;
    // (task key, parent key) -> first row from row 1.
    std::unordered_map<std::uint64_t, int> rowOfPair;
    std::vector<const CTaskData*> parents;  // record of the latest row of each level
    const int rowCount = Rows().WorkingSet().Rows().Count();
    for (int row = 0; row < rowCount; ++row) {
        const int level = Rows().WorkingSet().Rows().Level(row);
        const CTaskData* record = Rows().WorkingSet().Rows().TaskAt(row);
        if (row >= 1) {
            // The parent row is the nearest earlier row of a lower level.
            while (!parents.empty() && static_cast<int>(parents.size()) > level)
                parents.pop_back();
            const CTaskData* parent = nullptr;
            for (int k = std::min(level, static_cast<int>(parents.size())) - 1; k >= 0 && !parent; --k)
                parent = parents[static_cast<std::size_t>(k)];
            if (parent)
                rowOfPair.emplace(PairKey(record->UniqueId(), parent->UniqueId()), row);
        }
        if (static_cast<int>(parents.size()) <= level)
            parents.resize(static_cast<std::size_t>(level) + 1, nullptr);
        parents[static_cast<std::size_t>(level)] = record;
    }
    const auto& keys = spec.GetDuplicateRowDummyKeys();
    const auto& tasks = spec.GetDuplicateRowTaskKeys();
    const auto& parentKeys = spec.GetDuplicateRowParentKeys();
    std::vector<std::pair<int, TaskKey>> rowKeys;
    for (int i = 0; i < count; ++i) {
        const std::size_t at = static_cast<std::size_t>(i);
        const auto found = rowOfPair.find(PairKey(tasks[at], parentKeys[at]));
        if (found == rowOfPair.end() || !Rows().WorkingSet().Rows().EntryOfRow(found->second)) {
            setAside.push_back(at);
            continue;
        }
        rowKeys.emplace_back(found->second, keys[at]);
    }
    Rows().WorkingSet().Rows().SetShownKeys(rowKeys);
}

void CProjectRecords::RestoreManualSequence(const std::vector<std::uint32_t>& listed)
{
    Rows().WorkingSet().Rows().SetManualSequence(false);
    if (listed.empty())
        return;
    const int rowCount = Rows().WorkingSet().Rows().Count();
    // Each row's parent row (the nearest earlier row of a lower level), found in one pass.
    std::vector<int> parentOf(static_cast<std::size_t>(rowCount), -1);
    {
        std::vector<int> latest;  // the latest row of each level so far
        for (int row = 0; row < rowCount; ++row) {
            const int level = Rows().WorkingSet().Rows().Level(row);
            if (static_cast<int>(latest.size()) > level)
                latest.resize(static_cast<std::size_t>(level));
            for (auto it = latest.rbegin(); it != latest.rend(); ++it) {
                if (*it >= 0) {
                    parentOf[static_cast<std::size_t>(row)] = *it;
                    break;
                }
            }
            latest.resize(static_cast<std::size_t>(level), -1);
            latest.push_back(row);
        }
    }
    const auto parentRow = [&](int row) { return row >= 0 && row < rowCount ? parentOf[static_cast<std::size_t>(row)] : -1; };
    std::vector<std::uint32_t> sequence;
    const int resortRequest = Rows().WorkingSet().Rows().TakeResortRequest();
    if (resortRequest == 1) {
        // The summary rows in their new order, each followed by the listed keys of its
        // non-summary children in their listed order.
        std::unordered_map<int, std::vector<std::uint32_t>> listedUnder;
        for (const std::uint32_t key : listed) {
            const int row = FindRowOfTaskKey(key);
            if (row >= 1 && !IsRowSummary(row))
                listedUnder[parentRow(row)].push_back(key);
        }
        for (int row = 1; row < rowCount; ++row) {
            if (!IsRowSummary(row))
                continue;
            sequence.push_back(GetRowTaskKey(row));
            const auto under = listedUnder.find(row);
            if (under != listedUnder.end())
                sequence.insert(sequence.end(), under->second.begin(), under->second.end());
        }
    } else if (resortRequest == 2) {
        for (const std::uint32_t key : listed) {
            const int row = FindRowOfTaskKey(key);
            if (row >= 1 && IsRowSummary(row))
                sequence.push_back(key);
        }
    } else {
        sequence = listed;
    }
    Rows().WorkingSet().Rows().SetManualSequence(true);

    // The new order as a list of built rows; node of each taken row.
    std::list<int> order{0};
    std::vector<std::list<int>::iterator> nodeOf(static_cast<std::size_t>(rowCount), order.end());
    nodeOf[0] = order.begin();
    std::vector<int> summaryStack;  // taken summary rows whose level rises along the stack
    if (IsRowSummary(0))
        summaryStack.push_back(0);
    for (const std::uint32_t key : sequence) {
        const int row = FindRowOfTaskKey(key);
        if (row < 1 || nodeOf[static_cast<std::size_t>(row)] != order.end())
            continue;
        const int level = Rows().WorkingSet().Rows().Level(row);
        // The last taken summary row of a lower level.
        int lastSummary = -1;
        for (auto it = summaryStack.rbegin(); it != summaryStack.rend(); ++it) {
            if (Rows().WorkingSet().Rows().Level(*it) < level) {
                lastSummary = *it;
                break;
            }
        }
        const TaskKey parentKey = GetRowTaskKey(parentRow(row));
        const TaskKey lastKey = lastSummary < 0 ? static_cast<TaskKey>(-1) : GetRowTaskKey(lastSummary);
        if (parentKey != lastKey)
            continue;
        nodeOf[static_cast<std::size_t>(row)] = order.insert(order.end(), row);
        if (IsRowSummary(row)) {
            while (!summaryStack.empty() && Rows().WorkingSet().Rows().Level(summaryStack.back()) >= level)
                summaryStack.pop_back();
            summaryStack.push_back(row);
        }
    }
    // Rows not taken follow the row before them in the built order, past the deeper rows
    // that follow it.
    for (int row = 1; row < rowCount; ++row) {
        if (nodeOf[static_cast<std::size_t>(row)] != order.end())
            continue;
        const int level = Rows().WorkingSet().Rows().Level(row);
        auto at = std::next(nodeOf[static_cast<std::size_t>(row - 1)]);
        while (at != order.end() && Rows().WorkingSet().Rows().Level(*at) > level)
            ++at;
        nodeOf[static_cast<std::size_t>(row)] = order.insert(at, row);
    }
    Rows().WorkingSet().Rows().ReorderRows(std::vector<int>(order.begin(), order.end()));
}

void CProjectRecords::RemoveFilteredRows()
{
    if (!m_filterActive || !Rows().HasWorkingSetRows())
        return;
    const int rowCount = Rows().WorkingSet().Rows().Count();
    std::vector<char> removed(static_cast<std::size_t>(rowCount), 0);
    for (int row = 1; row < rowCount;) {
        const CTaskData* record = Rows().WorkingSet().Rows().TaskAt(row);
        if (!record || record->FilterHits() == 0) {
            ++row;
            continue;
        }
        const int level = Rows().WorkingSet().Rows().Level(row);
        removed[static_cast<std::size_t>(row)] = 1;
        for (++row; row < rowCount && Rows().WorkingSet().Rows().Level(row) > level; ++row)
            removed[static_cast<std::size_t>(row)] = 1;
    }
    Rows().WorkingSet().Rows().RemoveRows(removed);
    RemoveEmptyGroupRows();
}
