/*
 * Fills gaps in a freshly imported project with three passes over its task list. One looks at
 * which field columns the file carried, derives missing values from present ones and gathers the
 * project's date range on the way. Another turns positions into IDs and hands the old and new keys
 * to the link remapping. The last walks the stored text lines, moving the records' current line as
 * it goes, and turns resource names into assignments.
 */
#include "exchange/ImportCompletion.h"

#include "records/ProjectRecords.h"
#include "records/StructureEdits.h"
#include "values/FieldIds.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace {

bool HasColumn(const CProjectRecords& records, int field)
{
    const std::vector<std::uint16_t>& ids = records.TaskLines().File().FieldIds();
    return std::find(ids.begin(), ids.end(), static_cast<std::uint16_t>(field)) != ids.end();
}

// The result is the position within the file's field id list, which GetTabField takes as the
// column of a line; -1 means the column is absent.
int ColumnOf(const CProjectRecords& records, int field)
{
    const std::vector<std::uint16_t>& ids = records.TaskLines().File().FieldIds();
    const auto it = std::find(ids.begin(), ids.end(), static_cast<std::uint16_t>(field));
    return it == ids.end() ? -1 : static_cast<int>(it - ids.begin());
}

// The outline numbers of all tasks in one walk ("0" for the project summary task).
std::vector<std::string> OutlineNumbers(const CProjectRecords& records)
{
    std::vector<std::string> numbers(static_cast<std::size_t>(records.TaskList().GetTaskCount()));
    std::vector<int> counters;
    for (int i = 0; i < records.TaskList().GetTaskCount(); ++i) {
        if (i == 0) {
            numbers[0] = "0";
            continue;
        }
        // Level 0 counts as level 1, so there is at least one counter for back() to reach.
        const int level = std::max(1, records.GetTaskLevelAt(i));
        // Shrinking drops the counters of deeper levels, so their numbering starts again under the
        // next parent; growing adds zeros. Levels 1, 2, 2, 1 give "1", "1.1", "1.2", "2", and a
        // jump from level 1 to level 3 gives "1.0.1".
        counters.resize(static_cast<std::size_t>(level), 0);
        ++counters.back();
        std::string& number = numbers[static_cast<std::size_t>(i)];
        for (const int counter : counters) {
            if (!number.empty())
                number += '.';
            number += std::to_string(counter);
        }
    }
    return numbers;
}

} // namespace

void CompleteImportedFields(CProjectRecords& records)
{
    const bool deriveCritical = !HasColumn(records, FID_CRITICAL) && HasColumn(records, FID_TOTAL_SLACK);
    const bool deriveMilestone = !HasColumn(records, FID_MILESTONE) && HasColumn(records, FID_DURATION);
    const bool deriveActual = !HasColumn(records, FID_ACTUAL_DURATION) && HasColumn(records, FID_DURATION) &&
                              HasColumn(records, FID_REMAINING_DURATION);
    const bool clearWbs = HasColumn(records, FID_WBS) && !records.Settings().IsGeneratingWBSCodes();
    // Noted before the loop, so that a project date the file did give is never replaced by one
    // from the tasks.
    const bool startMissing = records.Status().GetProjectStart().IsEmpty();
    const bool finishMissing = records.Status().GetProjectFinish().IsEmpty();
    const std::vector<std::string> numbers = clearWbs ? OutlineNumbers(records) : std::vector<std::string>();

    DateValue projectStart = records.Status().GetProjectStart();
    DateValue projectFinish = records.Status().GetProjectFinish();
    for (int i = 0; i < records.TaskList().GetTaskCount(); ++i) {
        CTaskData* task = records.GetTaskDataAt(i);
        if (!task)
            continue;
        // A packed duration keeps its amount above the low five bits, so 0 to 31 all mean a zero
        // amount, whatever those bits hold.
        if (deriveCritical)
            task->SetFlag(FID_CRITICAL, static_cast<std::uint32_t>(task->GetDuration(FID_TOTAL_SLACK)) < 32u ? 1 : 0);
        // The flag is only ever set here; a task with a longer duration keeps the flag it has.
        if (deriveMilestone && task->GetDuration(FID_DURATION) < 32)
            task->SetFlag(FID_MILESTONE, 1);
        if (deriveActual) {
            const PackedDuration duration = task->GetDuration(FID_DURATION);
            // Subtracting in 64 bits keeps the difference from overflowing before it is clamped to
            // the packable range. The low five bits come from Duration: amounts 100 and 40 leave
            // 60, stored as 60 * 32 = 1920 plus those bits.
            const std::int64_t amount = static_cast<std::int64_t>(DurationAmount(duration)) -
                                        DurationAmount(task->GetDuration(FID_REMAINING_DURATION));
            const std::int64_t clamped = std::clamp<std::int64_t>(amount, kMinDurationAmount, kMaxDurationAmount);
            task->SetDuration(FID_ACTUAL_DURATION,
                              static_cast<PackedDuration>(static_cast<std::uint32_t>(clamped) << 5 |
                                                          (static_cast<std::uint32_t>(duration) & 0x1Fu)));
        }
        if (clearWbs) {
            const std::string& wbs = task->GetText(FID_WBS);
            if (!wbs.empty() && wbs == numbers[static_cast<std::size_t>(i)])
                task->SetText(FID_WBS, "");
        }
        // A project scheduled from its start falls back on the early dates, one scheduled from its
        // finish on the late dates.
        const bool fromStart = records.Settings().GetScheduleFromStart() != 0;
        if (task->GetDate(FID_START).IsEmpty())
            task->SetDate(FID_START, task->GetDate(fromStart ? FID_EARLY_START : FID_LATE_START));
        if (task->GetDate(FID_FINISH).IsEmpty())
            task->SetDate(FID_FINISH, task->GetDate(fromStart ? FID_EARLY_FINISH : FID_LATE_FINISH));
        // Read again after the fallback above, so a Start just filled in also counts towards the
        // project's earliest start.
        const DateValue start = task->GetDate(FID_START);
        if (startMissing && start.IsValid() && (projectStart.IsEmpty() || projectStart.m_dt > start.m_dt))
            projectStart = start;
        const DateValue finish = task->GetDate(FID_FINISH);
        if (finishMissing && finish.IsValid() && (projectFinish.IsEmpty() || projectFinish.m_dt < finish.m_dt))
            projectFinish = finish;
    }
    // Still empty when no task had a valid start; the project date then stays unset.
    if (startMissing && !projectStart.IsEmpty())
        records.SetProjectStart(projectStart);
    if (finishMissing && !projectFinish.IsEmpty())
        records.SetProjectFinish(projectFinish);
}

// Needs a task record at every position, since the pointers are used unchecked.
void RenumberImportedTasks(CProjectRecords& records)
{
    const int count = records.TaskList().GetTaskCount();
    std::vector<TaskKey> oldKeys, newKeys;
    oldKeys.reserve(static_cast<std::size_t>(count));
    newKeys.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        CTaskData* task = records.GetTaskDataAt(i);
        // The old key has to be saved before SetUniqueId overwrites it; both vectors stay
        // parallel, so entry i maps one task's old key to its new one.
        oldKeys.push_back(task->UniqueId());
        newKeys.push_back(static_cast<TaskKey>(i));
        task->SetUniqueId(static_cast<std::uint32_t>(i));
        task->SetId(i);
    }
    records.TaskKeysChanged();
    // Five tasks take the IDs 0 to 4 and the next one is 5; an empty list still gives 1, which
    // keeps 0 for the first position.
    records.TaskList().SetNextUniqueId(static_cast<std::uint32_t>(std::max(1, count)));
    records.RemapLinkKeys(oldKeys, newKeys);
}

void ReadAssignmentsFromLines(CProjectRecords& records)
{
    const int namesColumn = ColumnOf(records, FID_RESOURCE_NAMES);
    const int initialsColumn = ColumnOf(records, FID_RESOURCE_INITIALS);
    if (namesColumn < 0 || !records.LoadTaskLine(0))
        return;
    for (int i = 0; i < records.TaskList().GetTaskCount(); ++i) {
        std::string names, initials;
        // A task without a stored line leaves both texts empty and is skipped below, with its
        // assignments untouched.
        if (records.GetTaskLineOffsetAt(i) >= 0 && records.LoadTaskLine(i)) {
            names = GetTabField(namesColumn, records.TaskLines().File().CurrentLine());
            if (initialsColumn >= 0)
                initials = GetTabField(initialsColumn, records.TaskLines().File().CurrentLine());
        }
        if (names.empty())
            continue;
        std::string assignments;
        // The null pointer tells a file without an initials column apart from a task whose
        // initials are blank.
        records.Resources().ParseResourceNamesAddingNew(names, initialsColumn >= 0 ? &initials : nullptr, assignments,
                                                        records.Settings().TransferNumbers(), records.Settings().GetTransferListSeparator());
        if (assignments.empty())
            continue;
        records.UpdateSavedGroupRowsForResources(records.GetTaskDataAt(i), assignments);
        records.SetTaskAssignments(i, assignments);
    }
    // The loop moved the current line, so it is put back on the first task.
    records.LoadTaskLine(0);
}
