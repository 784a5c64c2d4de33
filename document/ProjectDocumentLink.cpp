#include "document/ProjectDocument.h"

#include "document/EditMultipleTaskFieldAction.h"
#include "records/ProjectRecords.h"
#include "records/TaskData.h"
#include "values/NumberType.h"
#include "values/Utf8.h"

#include <algorithm>
#include <memory>
#include <unordered_map>

namespace {

// The entries of a link-list text, split at the separator and trimmed of blanks.
std::vector<std::string> SplitLinkEntries(const std::string& text, const std::string& separator)
{
    std::vector<std::string> entries;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find(separator, start);
        if (end == std::string::npos)
            end = text.size();
        std::string entry = text.substr(start, end - start);
        const std::size_t first = entry.find_first_not_of(' ');
        entry = first == std::string::npos ? std::string() : entry.substr(first, entry.find_last_not_of(' ') - first + 1);
        if (!entry.empty())
            entries.push_back(std::move(entry));
        start = end + separator.size();
    }
    return entries;
}

std::string JoinLinkEntries(const std::vector<std::string>& entries, const std::string& separator)
{
    std::string text;
    for (const std::string& entry : entries)
        text += (text.empty() ? "" : separator) + entry;
    return text;
}

} // namespace

void CProjectDocument::LinkTasks(const std::vector<TaskKey>& taskKeys, TaskKey activeKey, int mode)
{
    CProjectRecords& records = GetRecords();
    std::string separator;
    Utf8Append(separator, records.Settings().GetDisplayListSeparator());
    const PackedDuration noLag = MakePackedDuration(0, records.Settings().GetDefaultDurationUnit());

    // Keys that name no task are left out.
    std::vector<TaskKey> keys;
    keys.reserve(taskKeys.size());
    for (const TaskKey key : taskKeys) {
        if (records.FindTaskIndexByUid(key) > 0)
            keys.push_back(key);
    }

    // The texts as the changes so far leave them, so that a task named twice builds on its
    // own earlier change.
    std::unordered_map<std::uint64_t, std::string> pending;
    const auto currentText = [&](TaskKey key, int field) {
        const auto found = pending.find((std::uint64_t{key} << 16) | static_cast<std::uint64_t>(field));
        return found != pending.end() ? found->second : GetTaskFieldTextByUid(key, field);
    };
    auto action = std::make_unique<CEditMultipleTaskFieldAction>("", activeKey);
    const auto addChange = [&](TaskKey key, int field, const std::string& text) {
        action->AddChange(key, field, currentText(key, field), text);
        pending[(std::uint64_t{key} << 16) | static_cast<std::uint64_t>(field)] = text;
    };
    // The changes that setting a task's predecessor text brings besides the text itself.
    const auto addDependentChanges = [&](TaskKey key, const std::string& predecessors) {
        std::vector<std::uint16_t> fields;
        std::vector<std::string> texts;
        records.PropagateFieldEdit(records.FindTaskDataByUid(key), FID_UNIQUE_ID_PREDECESSORS, predecessors, fields,
                                   texts);
        for (std::size_t i = 0; i < fields.size(); ++i) {
            if (fields[i] != FID_UNIQUE_ID_PREDECESSORS)
                addChange(key, fields[i], texts[i]);
        }
    };
    const auto appended = [&](const std::string& text, TaskKey other) {
        const std::string reference = records.FormatTaskReference(other, noLag);
        return text.empty() ? reference : text + separator + reference;
    };
    // Whether the records take the link-list text for the task: a text whose links would close a
    // loop (or join a summary task) is refused, and a change the records refuse would leave a
    // step in the history that changes nothing.
    const auto accepted = [&](TaskKey key, int field, const std::string& text) {
        return records.SetTaskFieldFromText(records.FindTaskIndexByUid(key), field, text, false) != FTR_REFUSED;
    };

    switch (mode) {
    case 0: // a chain: each task follows the one before it
        for (std::size_t i = 1; i < keys.size(); ++i) {
            const TaskKey predecessor = keys[i - 1];
            const TaskKey successor = keys[i];
            if (predecessor == successor || records.LinkExists(predecessor, successor))
                continue;
            const std::string text = appended(currentText(successor, FID_UNIQUE_ID_PREDECESSORS), predecessor);
            if (!accepted(successor, FID_UNIQUE_ID_PREDECESSORS, text))
                continue;
            addDependentChanges(successor, text);
            addChange(successor, FID_UNIQUE_ID_PREDECESSORS, text);
        }
        break;
    case 1: { // the links among the tasks go, other entries stay
        const CNumberType& numbers = records.Settings().DisplayNumbers();
        for (const TaskKey successor : keys) {
            const std::string text = currentText(successor, FID_UNIQUE_ID_PREDECESSORS);
            std::vector<std::string> entries = SplitLinkEntries(text, separator);
            const auto removed = std::remove_if(entries.begin(), entries.end(), [&](const std::string& entry) {
                SQualifiedNumber reference;
                if (!ParseQualifiedNumber(entry, numbers, reference))
                    return false;
                // A subproject path names the subproject's tasks, else the successor's own.
                const int index =
                    records.FindTaskIndexByUidReference(successor, reference.qualifier, reference.number);
                const TaskKey predecessor = index > 0 ? records.GetTaskUidAt(index) : kNoTaskKey;
                return predecessor != successor && records.LinkExists(predecessor, successor) &&
                       std::find(keys.begin(), keys.end(), predecessor) != keys.end();
            });
            if (removed == entries.end())
                continue;
            entries.erase(removed, entries.end());
            const std::string newText = JoinLinkEntries(entries, separator);
            if (newText != text)
                addChange(successor, FID_UNIQUE_ID_PREDECESSORS, newText);
        }
        break;
    }
    case 2:   // many to one: the active task follows every other
    case 3: { // one to many: every other task follows the active task
        if (records.FindTaskIndexByUid(activeKey) <= 0)
            break;
        keys.erase(std::remove(keys.begin(), keys.end(), activeKey), keys.end());
        const int field = mode == 2 ? FID_UNIQUE_ID_PREDECESSORS : FID_UNIQUE_ID_SUCCESSORS;
        const std::string text = currentText(activeKey, field);
        std::vector<TaskKey> candidates;
        for (const TaskKey key : keys) {
            const bool linked = mode == 2 ? records.LinkExists(key, activeKey) : records.LinkExists(activeKey, key);
            if (linked || std::find(candidates.begin(), candidates.end(), key) != candidates.end())
                continue;
            candidates.push_back(key);
        }
        const auto textWith = [&](const std::vector<TaskKey>& others) {
            std::string joined = text;
            for (const TaskKey key : others)
                joined = appended(joined, key);
            return joined;
        };
        std::vector<TaskKey> followers = candidates;
        if (!followers.empty() && !accepted(activeKey, field, textWith(followers))) {
            // Some link is refused: each is tried with the ones kept before it.
            followers.clear();
            for (const TaskKey key : candidates) {
                followers.push_back(key);
                if (!accepted(activeKey, field, textWith(followers)))
                    followers.pop_back();
            }
        }
        const std::string newText = textWith(followers);
        if (newText == text)
            break;
        if (mode == 2) {
            addDependentChanges(activeKey, newText);
        } else {
            // Each follower's changes are those of its real new predecessor text: its
            // current one with the active task added.
            for (const TaskKey key : followers)
                addDependentChanges(key, appended(currentText(key, FID_UNIQUE_ID_PREDECESSORS), activeKey));
        }
        addChange(activeKey, field, newText);
        break;
    }
    default:
        break;
    }

    if (action->IsEmpty())
        return;
    const int count = CountTasksForEdit();
    m_actionManager.AddAndDo(std::move(action));
    if (CountTasksForEdit() != count)
        m_actionManager.Clear();
}
