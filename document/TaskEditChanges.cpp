#include "document/TaskEditChanges.h"

#include "records/ProjectRecords.h"
#include "records/TaskData.h"
#include "values/FieldIds.h"

#include <cstring>

namespace {

// One step of a 64-bit FNV-1a style mix over a word.
void Mix(std::uint64_t& digest, std::uint64_t word)
{
    digest ^= word;
    digest *= 0x100000001B3ull;
    digest ^= digest >> 29;
}

void MixDate(std::uint64_t& digest, const DateValue& date)
{
    std::uint64_t bits = 0;
    std::memcpy(&bits, &date.m_dt, sizeof bits);
    Mix(digest, bits);
    Mix(digest, static_cast<std::uint32_t>(date.m_status));
}

template <class Value, std::size_t N>
void MixArray(std::uint64_t& digest, const Value (&values)[N])
{
    for (const Value& value : values)
        Mix(digest, static_cast<std::uint64_t>(static_cast<std::int64_t>(value)));
}

// The dates and costs the scheduler writes; durations, work, percents and flags are mixed whole.
constexpr int kScheduledDates[] = {FID_START,        FID_FINISH,          FID_EARLY_START,
                                   FID_EARLY_FINISH, FID_LATE_START,      FID_LATE_FINISH,
                                   FID_ACTUAL_START, FID_ACTUAL_FINISH,   FID_CONSTRAINT_DATE};
constexpr int kScheduledCosts[] = {FID_COST, FID_ACTUAL_COST, FID_REMAINING_COST};

} // namespace

std::uint64_t CTaskEditChanges::ScheduleDigest(const CProjectRecords& records, int index)
{
    const CTaskData* task = records.GetTaskDataAt(index);
    if (!task)
        return 0;
    std::uint64_t digest = 0xCBF29CE484222325ull;
    for (const int field : kScheduledDates)
        MixDate(digest, task->GetDate(field));
    for (const int field : kScheduledCosts) {
        const CostValue cost = task->GetCost(field);
        Mix(digest, static_cast<std::uint64_t>(cost.m_amount));
        Mix(digest, static_cast<std::uint32_t>(cost.m_state));
    }
    MixArray(digest, task->m_durations);
    MixArray(digest, task->m_works);
    MixArray(digest, task->m_percents);
    MixArray(digest, task->m_flagWords);
    MixArray(digest, task->m_enums);
    Mix(digest, task->m_styleKey);
    Mix(digest, static_cast<std::uint32_t>(task->m_outlineLevel));
    return digest;
}

void CTaskEditChanges::AddLinkedTasks(TaskKey key)
{
    m_records.GetPredecessorKeys(key, m_linked);
    for (const TaskKey other : m_linked)
        m_changed.Add(other, CChangedTasks::kLinks);
    m_records.GetSuccessorKeys(key, m_linked);
    for (const TaskKey other : m_linked)
        m_changed.Add(other, CChangedTasks::kLinks);
}

void CTaskEditChanges::BeforeStore(TaskKey key, int field, bool scheduleField)
{
    if (field >= 0 && field < kFieldCount && FieldValueType(field) == FT_LINK_LIST) {
        m_changed.Add(key, CChangedTasks::kLinks);
        AddLinkedTasks(key);
    }
    if (!scheduleField || m_taken)
        return;
    m_taken = true;
    const int count = m_records.GetTaskCount();
    m_keysBefore.resize(static_cast<std::size_t>(count));
    m_digestsBefore.resize(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        m_keysBefore[static_cast<std::size_t>(i)] = m_records.GetTaskUidAt(i);
        m_digestsBefore[static_cast<std::size_t>(i)] = ScheduleDigest(m_records, i);
    }
}

void CTaskEditChanges::AfterStore(TaskKey key, int field)
{
    m_changed.Add(key, CChangedTasks::kTexts);
    if (field == FID_OUTLINE_LEVEL || field == FID_OUTLINE_NUMBER) {
        // The summaries around the task gain or lose it, with their flags, levels and codes.
        m_changed.AddWhat(CChangedTasks::kOutline);
        m_changed.SetEverything();
    }
    if (field >= 0 && field < kFieldCount && FieldValueType(field) == FT_LINK_LIST)
        AddLinkedTasks(key);
    if (field < 0 || field >= kFieldCount || m_records.GetRollupRule(field) == 0)
        return;
    // The summaries above show the rolled-up value.
    for (int index = m_records.FindParentTask(m_records.FindTaskIndexByUid(key)); index >= 0;
         index = m_records.FindParentTask(index))
        m_changed.Add(m_records.GetTaskUidAt(index), CChangedTasks::kTexts);
}

void CTaskEditChanges::AfterSchedule()
{
    if (!m_taken)
        return;
    const int count = m_records.GetTaskCount();
    if (static_cast<std::size_t>(count) != m_keysBefore.size()) {
        m_changed.SetEverything();
        return;
    }
    for (int i = 0; i < count; ++i) {
        const std::size_t at = static_cast<std::size_t>(i);
        const TaskKey key = m_records.GetTaskUidAt(i);
        if (key != m_keysBefore[at]) {
            // The outline changed under the edit: every task may have moved.
            m_changed.SetEverything();
            return;
        }
        if (ScheduleDigest(m_records, i) != m_digestsBefore[at])
            m_changed.Add(key, CChangedTasks::kDates);
    }
}
