/*
 * Fills summary tasks and group rows with values combined from their direct children, so both
 * kinds of row must be processed deepest first. RollUpField does the combining for one row and one
 * field. The entry points differ in the rows they send through it: the whole task list from the
 * end, or the chain of ancestors above a changed task. Group rows come after the tasks because
 * they read task values, and under a sum the duplicates gathered by CollectGroupDuplicates are
 * taken off again by SubtractDuplicates. CalculateGroupRowValues is a separate sweep with fixed
 * fields that needs no rules but shares the marks used for spotting duplicates.
 */
#include "records/ProjectRollups.h"
#include "records/ProjectRows.h"
#include "records/ProjectTaskList.h"
#include "records/ProjectCalendars.h"
#include "records/ProjectFields.h"
#include "records/ProjectSettings.h"
#include "records/FieldRules.h"

#include "values/ProjectLocale.h"
#include "values/Utf8.h"

#include "calendars/Calendar.h"
#include "platform/LogTarget.h"

#include <algorithm>
#include <cfloat>
#include <climits>

// Roll-ups: values of summary tasks and group rows computed from the rows beneath them, by the
// per-field rules (1 sum or earliest, 2 smallest or latest, 3 largest) and, for group rows, the
// fixed schedule, cost and progress values that make a group row look like a summary task.

namespace {

// On dates, rule 1 selects the earliest and rule 2 the latest, so the names fit amounts, costs and
// numbers but not dates.
constexpr int kRuleSum = 1, kRuleSmallest = 2, kRuleLargest = 3;

// An amount packed with a unit; amounts beyond what the packed word holds are clamped.
PackedDuration PackAmount(std::int64_t amount, int unit, bool estimated)
{
    // Callers add up in 64 bits. The clamp has to come before the cast to 32 bits, otherwise a
    // large total would wrap, possibly to the other sign.
    amount = std::clamp<std::int64_t>(amount, kMinDurationAmount, kMaxDurationAmount);
    return MakePackedDuration(static_cast<std::int32_t>(amount), unit, estimated);
}

// a x b / c rounded half away from zero, as the platform's MulDiv.
std::int32_t MulDiv(std::int64_t a, std::int64_t b, std::int64_t c)
{
    // Half the divisor is added to the magnitude before the truncating division, and the sign is
    // put back last: 2 x 100 / 3 gives (200 + 1) / 3 = 67, and -1 x 1 / 2 gives -1. The divisor
    // must not be zero; the caller tests that first.
    const std::int64_t product = a * b;
    const bool negative = (product < 0) != (c < 0);
    const std::int64_t magnitude = (std::llabs(product) + std::llabs(c) / 2) / std::llabs(c);
    return static_cast<std::int32_t>(negative ? -magnitude : magnitude);
}

// sum += value, skipping an empty value; an empty sum takes the value.
void AddCost(CostValue& sum, const CostValue& value)
{
    // Empty is not the same as zero: a sum over nothing but empty costs stays empty instead of
    // becoming a valid 0.
    if (value.m_state == COST_EMPTY)
        return;
    if (sum.m_state == COST_EMPTY)
        sum = value;
    else
        sum.m_amount += value.m_amount;
}

// Lets the callers skip the walk over the task list when no field has a roll-up rule.
bool AnyRule(const std::array<std::uint8_t, kRollupFieldCount>& rules)
{
    return std::any_of(rules.begin(), rules.end(), [](std::uint8_t rule) { return rule != 0; });
}

} // namespace

// The part of a fixed cost still to come. Accrual 0 treats the cost as fully incurred at once,
// accrual 1 only at 100 percent, and other values in proportion to progress. For a cost of 1000 at
// 25 percent these leave 0, 1000 and 750.
std::int64_t RemainingFixedCost(std::int64_t fixedCost, unsigned accrual, int percentComplete)
{
    int share = percentComplete;
    if (accrual == 0)
        share = 100;
    else if (accrual == 1)
        share = percentComplete >= 100 ? 100 : 0;
    // The division drops the fraction, 999 at 50 percent leaving 499. The caller gets the incurred
    // part by subtraction, 500 here, so the two parts still add up to the whole cost.
    return fixedCost * (100 - share) / 100;
}

// ---- Per-field rules ----------------------------------------------------------------------------

bool CProjectRollups::RollUpField(int row, bool inWorkingSet, int field, int rule)
{
    // The field must lie within the rule table's range. A refused call returns false, which
    // callers read as "nothing changed".
    if (!TV_CHECK(rule != 0) || rule > kRuleLargest || field < 0 || field >= kRollupFieldCount)
        return false;
    // The flag decides what row means: a row of the working set, or an index in the full task
    // list. Mixing the two up would read and write another record.
    CTaskData* summary = inWorkingSet ? m_rows.GetRowTaskRecord(row) : m_taskList.GetTaskDataAt(row);
    if (!summary)
        return false;
    // Direct children only. Deeper levels count through the values already stored on the child
    // summaries, which is why callers work from the bottom up.
    std::vector<const CTaskData*> children;
    if (inWorkingSet) {
        for (int child = m_rows.GetFirstChildRow(row); child >= 0; child = m_rows.GetNextSiblingRow(child))
            children.push_back(m_rows.GetRowTaskRecord(child));
    } else {
        for (int child = m_taskList.FindFirstChildTask(row); child >= 0; child = m_taskList.FindNextSiblingTask(child))
            children.push_back(m_taskList.GetTaskDataAt(child));
    }
    // The branches below dereference each child without a test. Removing null records here also
    // makes a row that has nothing but such children count as childless.
    children.erase(std::remove(children.begin(), children.end(), nullptr), children.end());

    switch (FieldValueType(field)) {
    case FT_DATE: {
        DateValue result = DateValue::Empty();
        // Empty dates are passed over. With days 5, 3 and an empty one, rule 1 gives 3 and rule 2
        // gives 5. If no child has a date, the result stays empty and clears the summary's date.
        for (const CTaskData* child : children) {
            const DateValue date = child->GetDate(field);
            if (date.IsEmpty())
                continue;
            if (result.IsEmpty() || (rule == kRuleSum && date.m_dt < result.m_dt) ||
                (rule == kRuleSmallest && date.m_dt > result.m_dt))
                result = date;
        }
        if (DateValuesIdentical(summary->GetDate(field), result))
            return false;
        // Working-set records are written directly, full-list tasks through CProjectFields. The
        // other value types keep the same split.
        if (inWorkingSet)
            summary->SetDate(field, result);
        else
            m_fields.SetDateField(summary, field, result);
        return true;
    }
    case FT_DURATION:
    case FT_WORK: {
        const bool work = FieldValueType(field) == FT_WORK;
        std::int64_t amount = 0;
        bool estimated = false;
        // The extreme starting values are meant to be replaced by the first child, so they are set
        // only when there is one. A childless row gets 0 and not INT_MAX or INT_MIN.
        if (!children.empty())
            amount = rule == kRuleSum ? 0 : (rule == kRuleSmallest ? INT_MAX : INT_MIN);
        for (const CTaskData* child : children) {
            const PackedDuration value = work ? child->GetWork(field) : child->GetDuration(field);
            const std::int64_t childAmount = DurationAmount(value);
            // One estimated child makes the whole duration estimated, whichever child supplies the
            // smallest or largest amount. Work carries no such mark here.
            estimated = estimated || (!work && DurationIsEstimated(value));
            if (rule == kRuleSum)
                amount += childAmount;
            else if (rule == kRuleSmallest)
                amount = std::min(amount, childAmount);
            else
                amount = std::max(amount, childAmount);
        }
        const PackedDuration result =
            PackAmount(amount, work ? m_settings.GetDefaultWorkUnit() : m_settings.GetDefaultDurationUnit(), estimated);
        // The packed values are compared whole, so a different unit or estimated mark counts as a
        // change even when the amount is the same.
        if ((work ? summary->GetWork(field) : summary->GetDuration(field)) == result)
            return false;
        // For full-list tasks the duration setter serves work fields as well; the field number
        // tells them apart.
        if (!inWorkingSet)
            m_fields.SetDurationField(summary, field, result);
        else if (work)
            summary->SetWork(field, result);
        else
            summary->SetDuration(field, result);
        return true;
    }
    case FT_COST: {
        // Starting from empty instead of 0 keeps a summary without any child costs empty, and
        // keeps a false 0 from winning under the smallest rule.
        CostValue result{0, COST_EMPTY};
        for (const CTaskData* child : children) {
            const CostValue cost = child->GetCost(field);
            if (cost.m_state == COST_EMPTY)
                continue;
            if (result.m_state == COST_EMPTY)
                result = cost;
            else if (rule == kRuleSum)
                result.m_amount += cost.m_amount;
            else if (rule == kRuleSmallest ? cost.m_amount < result.m_amount : cost.m_amount > result.m_amount)
                result = cost;
        }
        // State and amount are both compared, since an empty cost and a valid 0 can hold the same
        // amount.
        const CostValue current = summary->GetCost(field);
        if (current.m_state == result.m_state && current.m_amount == result.m_amount)
            return false;
        if (inWorkingSet)
            summary->SetCost(field, result);
        else
            m_fields.SetCostField(summary, field, result);
        return true;
    }
    case FT_NUMBER: {
        // Numbers have no empty state, so a child's 0 takes part: 0 and 5 give 0 under the
        // smallest rule. A childless row gets 0.
        double result = 0.0;
        if (!children.empty())
            result = rule == kRuleSum ? 0.0 : (rule == kRuleSmallest ? DBL_MAX : -DBL_MAX);
        for (const CTaskData* child : children) {
            const double value = child->GetNumber(field);
            if (rule == kRuleSum)
                result += value;
            else if (rule == kRuleSmallest)
                result = std::min(result, value);
            else
                result = std::max(result, value);
        }
        if (summary->GetNumber(field) == result)
            return false;
        if (inWorkingSet)
            summary->SetNumber(field, result);
        else
            m_fields.SetNumberField(summary, field, result);
        return true;
    }
    default:
        return false;
    }
}

// Recomputes one field on all summary tasks and then on the group rows, for instance when its rule
// has changed. A field without a rule is left as it is.
void CProjectRollups::RecalculateRollup(int field)
{
    const int rule = m_settings.GetRollupRule(field);
    if (!TV_CHECK(rule != 0))
        return;
    // Subtasks follow their summary in the list, so going backward finishes inner summaries first.
    // If task 1 contains summary 2 with tasks 3 and 4, then 2 is up to date when 1 reads it.
    for (int index = m_taskList.GetTaskCount() - 1; index >= 0; --index) {
        if (m_taskList.IsSummaryAt(index))
            RollUpField(index, false, field, rule);
    }
    RollUpGroupRows(field);
}

// Carries a change of one task's field upward, starting at its parent. The task's own value is not
// touched.
void CProjectRollups::RollUpFieldToAncestors(int index, int field)
{
    const int rule = m_settings.GetRollupRule(field);
    if (rule == 0)
        return;
    for (int parent = m_taskList.FindParentTask(index); parent >= 0; parent = m_taskList.FindParentTask(parent)) {
        // A summary whose value stays the same gives its own parent the same input as before, so
        // the walk can end. This relies on the ancestors having been up to date before the change.
        if (!RollUpField(parent, false, field, rule))
            break;
    }
    // Needed even when the walk ended early: a group row can hold the changed task directly,
    // whatever happened to the outline's summaries.
    RollUpGroupRows(field);
}

void CProjectRollups::RecalculateRollups()
{
    // The loop below picks its rows by the summary flag, so the flags must match the current
    // outline before it starts.
    m_taskList.RecomputeSummaryFlags();
    if (AnyRule(m_settings.RollupRules())) {
        for (int index = m_taskList.GetTaskCount() - 1; index >= 0; --index) {
            if (!m_taskList.IsSummaryAt(index))
                continue;
            for (int field = 0; field < kRollupFieldCount; ++field) {
                if (m_settings.RollupRules()[field] != 0)
                    RollUpField(index, false, field, m_settings.RollupRules()[field]);
            }
        }
    }
    RollUpAllGroupRows();
}

void CProjectRollups::RollUpAllFieldsToAncestors(int index)
{
    if (!AnyRule(m_settings.RollupRules()))
        return;
    // A task without subtasks keeps its own values: rolling it up from no children would
    // empty them. Its summary tasks are rolled up from it.
    int task = m_taskList.FindFirstChildTask(index) >= 0 ? index : m_taskList.FindParentTask(index);
    for (; task >= 0; task = m_taskList.FindParentTask(task)) {
        // The walk goes on while at least one field still changes. Stopping at the first unchanged
        // field would leave the others stale further up.
        bool changed = false;
        for (int field = 0; field < kRollupFieldCount; ++field) {
            const int rule = m_settings.RollupRules()[field];
            if (rule != 0 && RollUpField(task, false, field, rule))
                changed = true;
        }
        if (!changed)
            break;
    }
    RollUpAllGroupRows();
}

// ---- Group rows ---------------------------------------------------------------------------------

// The entries marked with a child's key take the group's key, so that one level up they are
// found through the group. A task met through two or more children is counted by each of them
// once (a child group has already taken its own duplicates off), so the group lists it once
// less than the number of children it came through.
void CProjectRollups::CollectGroupDuplicates(TaskKey groupKey, const std::vector<TaskKey>& childKeys,
                                             std::vector<CTaskData*>& duplicates)
{
    // Traced with a task under child groups A, B and C: A only records the path, B and C each add
    // the task to the list. The plain sum holds it three times, and taking off two leaves one.
    duplicates.clear();
    CWorkingSetRows& rows = m_rows.WorkingSet().Rows();
    std::vector<GroupRowEntry*> gathered;
    std::unordered_map<TaskKey, std::vector<TaskKey>> childrenOfTask;
    for (const TaskKey childKey : childKeys) {
        // A child carrying the group's own key is passed over, because its marks already sit under
        // the key they would be moved to.
        if (childKey == groupKey)
            continue;
        for (GroupRowEntry* entry : rows.TakeRollupMarks(childKey)) {
            // The entry is gathered before its record is tested, so its mark travels up even when
            // the record is missing.
            gathered.push_back(entry);
            CTaskData* task = m_rows.GetRowTaskRecord(entry->m_row);
            if (!TV_CHECK(task != nullptr))
                continue;
            // Paths are kept by the task's unique ID and not by entry, since each place where a
            // task is shown can have an entry of its own.
            std::vector<TaskKey>& via = childrenOfTask[task->UniqueId()];
            // Meeting the task again through the same child adds nothing: that child's value has
            // already been corrected for it.
            if (std::find(via.begin(), via.end(), childKey) != via.end())
                continue;
            if (!via.empty())
                duplicates.push_back(task);
            via.push_back(childKey);
        }
    }
    // The marks now sit under this group, where the next level up looks for them. Calling this for
    // an outer group before its inner groups would therefore miss tasks.
    rows.AddRollupMarks(groupKey, gathered);
}

void CProjectRollups::SubtractDuplicates(const std::vector<CTaskData*>& duplicates, int field, CTaskData* groupRecord,
                                         int rule)
{
    // Only sums need correcting; counting a value twice cannot change a smallest or largest one.
    // With 8 and 8 from the same task the sum is 16 instead of 8, but the largest is 8 either way.
    if (rule != kRuleSum || !groupRecord || duplicates.empty() || field < 0 || field >= kFieldCount)
        return;
    switch (FieldValueType(field)) {
    case FT_DURATION:
    case FT_WORK: {
        const bool work = FieldValueType(field) == FT_WORK;
        const PackedDuration current = work ? groupRecord->GetWork(field) : groupRecord->GetDuration(field);
        // Starts from the total RollUpField or CalculateGroupRowValues has just stored on the
        // group, so it must run exactly once after each such total.
        std::int64_t amount = DurationAmount(current);
        for (const CTaskData* task : duplicates)
            amount -= DurationAmount(work ? task->GetWork(field) : task->GetDuration(field));
        if (work)
            groupRecord->SetWork(field, PackAmount(amount, m_settings.GetDefaultWorkUnit(), false));
        else
            groupRecord->SetDuration(
                field, PackAmount(amount, m_settings.GetDefaultDurationUnit(), DurationIsEstimated(current)));
        return;
    }
    case FT_NUMBER: {
        double value = groupRecord->GetNumber(field);
        for (const CTaskData* task : duplicates)
            value -= task->GetNumber(field);
        groupRecord->SetNumber(field, value);
        return;
    }
    case FT_COST: {
        CostValue sum = groupRecord->GetCost(field);
        for (const CTaskData* task : duplicates) {
            const CostValue cost = task->GetCost(field);
            if (cost.m_state == COST_EMPTY)
                continue;
            if (sum.m_state == COST_EMPTY)
                sum = CostValue{-cost.m_amount, cost.m_state};
            else
                sum.m_amount -= cost.m_amount;
        }
        groupRecord->SetCost(field, sum);
        return;
    }
    // Dates end up here: rule 1 means the earliest for them, and a date met twice is still the
    // same earliest date.
    default:
        return;
    }
}

void CProjectRollups::RollUpGroupRows(int field)
{
    const int rule = m_settings.GetRollupRule(field);
    if (rule != 0)
        RollUpGroupRowsByRules({{field, rule}});
}

void CProjectRollups::RollUpAllGroupRows()
{
    // Collecting the pairs first lets all fields share one sweep, and with it one pass over the
    // duplicate marks.
    std::vector<std::pair<int, int>> fieldRules;
    for (int field = 0; field < kRollupFieldCount; ++field) {
        if (m_settings.RollupRules()[field] != 0)
            fieldRules.emplace_back(field, m_settings.RollupRules()[field]);
    }
    RollUpGroupRowsByRules(fieldRules);
}

// One backward sweep over the group rows for the given (field, rule) pairs, deeper groups
// first; under a sum a task shown in several child groups is counted once.
void CProjectRollups::RollUpGroupRowsByRules(const std::vector<std::pair<int, int>>& fieldRules)
{
    if (!m_rows.HasWorkingSetRows() || fieldRules.empty())
        return;
    const bool anySum = std::any_of(fieldRules.begin(), fieldRules.end(),
                                    [](const std::pair<int, int>& fieldRule) { return fieldRule.second == kRuleSum; });
    // The marks are reset only when a sum is asked for, and the reset's result decides whether
    // duplicates are looked for at all.
    const bool countOnce = anySum && m_rows.ResetRollupMarks();
    std::vector<TaskKey> childKeys;
    std::vector<CTaskData*> duplicates;
    // Going backward completes inner groups before the outer ones that read them. Row 0 is not
    // rolled up here, while CalculateGroupRowValues does include it.
    for (int row = m_rows.WorkingSet().Rows().Count() - 1; row >= 1; --row) {
        if (!m_rows.IsGroupRow(row))
            continue;
        // Done once per row, ahead of the field loop. Gathering moves the marks up to this group,
        // so a second gathering for another field would no longer find them under the children.
        if (countOnce) {
            childKeys.clear();
            for (int child = m_rows.GetFirstChildRow(row); child >= 0; child = m_rows.GetNextSiblingRow(child))
                childKeys.push_back(m_rows.GetRowTaskKey(child));
            CollectGroupDuplicates(m_rows.WorkingSet().Rows().TaskAt(row)->UniqueId(), childKeys, duplicates);
        }
        for (const auto& [field, rule] : fieldRules) {
            // The plain sum is stored first and corrected right after, before any outer group
            // reads it. An outer group thus starts from totals that are already free of inner
            // duplicates.
            RollUpField(row, true, field, rule);
            if (countOnce)
                SubtractDuplicates(duplicates, field, m_rows.WorkingSet().Rows().TaskAt(row), rule);
        }
    }
}

// ---- Fixed values of group rows -----------------------------------------------------------------

namespace {

// The standard calendar, for a project without any calendar.
const CCalendar& StandardCalendar()
{
    // Built on first use and kept for the life of the program, so the returned reference stays
    // valid.
    static const CCalendar standard;
    return standard;
}

// Phase 1 of a group row with children: totals and dates from its direct children.
struct SGroupTotals {
    // Costs and dates are taken over from the first child in the constructor, so there is no
    // neutral starting value that could be mistaken for a real one.
    CostValue actualCost, remainingCost;
    std::int64_t actualDuration = 0, duration = 0, work = 0, actualWork = 0, remainingWork = 0;
    bool actualDurationEstimated = false, durationEstimated = false;
    DateValue earlyStart, lateStart, earlyFinish, lateFinish;
    // One started child is enough for a start, but all must be finished for a finish. The opening
    // true is harmless because the constructor always notes a first child.
    bool anyActualStart = false, allActualFinish = true;

    explicit SGroupTotals(const CTaskData& first)
        : actualCost(first.GetCost(FID_ACTUAL_COST)), remainingCost(first.GetCost(FID_REMAINING_COST)),
          earlyStart(first.GetDate(FID_EARLY_START)), lateStart(first.GetDate(FID_LATE_START)),
          earlyFinish(first.GetDate(FID_EARLY_FINISH)), lateFinish(first.GetDate(FID_LATE_FINISH))
    {
        AddAmounts(first);
        NoteActuals(first);
    }

    void Add(const CTaskData& child)
    {
        AddCost(actualCost, child.GetCost(FID_ACTUAL_COST));
        AddCost(remainingCost, child.GetCost(FID_REMAINING_COST));
        AddAmounts(child);
        // True asks for the earlier date, false for the later: the group spans from its first
        // start to its last finish.
        TakeDate(earlyStart, child.GetDate(FID_EARLY_START), true);
        TakeDate(lateStart, child.GetDate(FID_LATE_START), true);
        TakeDate(earlyFinish, child.GetDate(FID_EARLY_FINISH), false);
        TakeDate(lateFinish, child.GetDate(FID_LATE_FINISH), false);
        NoteActuals(child);
    }

private:
    void AddAmounts(const CTaskData& child)
    {
        const PackedDuration childActual = child.GetDuration(FID_ACTUAL_DURATION);
        const PackedDuration childDuration = child.GetDuration(FID_DURATION);
        actualDuration += DurationAmount(childActual);
        duration += DurationAmount(childDuration);
        actualDurationEstimated = actualDurationEstimated || DurationIsEstimated(childActual);
        durationEstimated = durationEstimated || DurationIsEstimated(childDuration);
        work += DurationAmount(child.GetWork(FID_WORK));
        actualWork += DurationAmount(child.GetWork(FID_ACTUAL_WORK));
        remainingWork += DurationAmount(child.GetWork(FID_REMAINING_WORK));
    }
    void NoteActuals(const CTaskData& child)
    {
        anyActualStart = anyActualStart || child.GetDate(FID_ACTUAL_START).IsValid();
        allActualFinish = allActualFinish && child.GetDate(FID_ACTUAL_FINISH).IsValid();
    }
    // A group date that is not valid takes the child's; otherwise the earlier or the later.
    static void TakeDate(DateValue& date, const DateValue& child, bool earlier)
    {
        if (!date.IsValid())
            date = child;
        else if (child.IsValid() && (earlier ? child.m_dt < date.m_dt : child.m_dt > date.m_dt))
            date = child;
    }
};

} // namespace

// Works in two phases per group row. The first totals the children onto the group record and
// derives percent complete and the fixed cost's share; the second works from the record alone to
// get start, finish, duration, work percentage, cost and slack. Outer groups read the finished
// values of inner ones, hence the backward sweep.
void CProjectRollups::CalculateGroupRowValues()
{
    if (!m_rows.HasWorkingSetRows())
        return;
    // An earlier sweep leaves its marks with the outer groups, so they have to be reset before
    // this one.
    const bool countOnce = m_rows.ResetRollupMarks();
    const CCalendar* projectCalendar = m_calendars.GetProjectCalendar();
    const CCalendar& calendar = projectCalendar ? *projectCalendar : StandardCalendar();
    std::vector<TaskKey> childKeys;
    std::vector<CTaskData*> duplicates;
    for (int row = m_rows.WorkingSet().Rows().Count() - 1; row >= 0; --row) {
        if (!m_rows.IsGroupRow(row))
            continue;
        CTaskData& group = *m_rows.WorkingSet().Rows().TaskAt(row);
        // An as-late-as-possible group is shown on its late dates, others on the early ones. The
        // choice affects start, finish, actual dates and slack below.
        const bool late = group.GetEnum(FID_CONSTRAINT_TYPE) == CT_AS_LATE_AS_POSSIBLE;
        const int first = m_rows.GetFirstChildRow(row);
        const CTaskData* firstChild = first >= 0 ? m_rows.GetRowTaskRecord(first) : nullptr;
        // Without a first child record the group keeps the totals it has, and the second phase
        // still runs on them.
        if (firstChild) {
            SGroupTotals totals(*firstChild);
            childKeys.assign(1, m_rows.GetRowTaskKey(first));
            for (int child = m_rows.GetNextSiblingRow(first); child >= 0;
                 child = m_rows.GetNextSiblingRow(child)) {
                childKeys.push_back(m_rows.GetRowTaskKey(child));
                if (const CTaskData* record = m_rows.GetRowTaskRecord(child))
                    totals.Add(*record);
            }
            // The totals go onto the record before duplicates are handled, because
            // SubtractDuplicates reads and rewrites the record's own fields.
            group.SetCost(FID_ACTUAL_COST, totals.actualCost);
            group.SetCost(FID_REMAINING_COST, totals.remainingCost);
            group.SetDuration(FID_ACTUAL_DURATION,
                              PackAmount(totals.actualDuration, m_settings.GetDefaultDurationUnit(),
                                         totals.actualDurationEstimated));
            group.SetDuration(FID_DURATION,
                              PackAmount(totals.duration, m_settings.GetDefaultDurationUnit(),
                                         totals.durationEstimated));
            group.SetWork(FID_WORK, PackAmount(totals.work, m_settings.GetDefaultWorkUnit(), false));
            group.SetWork(FID_ACTUAL_WORK, PackAmount(totals.actualWork, m_settings.GetDefaultWorkUnit(), false));
            group.SetWork(FID_REMAINING_WORK, PackAmount(totals.remainingWork, m_settings.GetDefaultWorkUnit(), false));
            group.SetDate(FID_EARLY_START, totals.earlyStart);
            group.SetDate(FID_LATE_START, totals.lateStart);
            group.SetDate(FID_EARLY_FINISH, totals.earlyFinish);
            group.SetDate(FID_LATE_FINISH, totals.lateFinish);
            // Cleared first, so that values from an earlier run do not survive when the conditions
            // below no longer hold.
            group.SetDate(FID_ACTUAL_START, DateValue::Empty());
            group.SetDate(FID_ACTUAL_FINISH, DateValue::Empty());
            if (countOnce) {
                CollectGroupDuplicates(group.UniqueId(), childKeys, duplicates);
                // The two durations are not in this list. They serve for their ratio, the
                // percentage below, and the group's duration is replaced by the span of its dates
                // when both are valid.
                for (const int field :
                     {FID_ACTUAL_COST, FID_REMAINING_COST, FID_WORK, FID_ACTUAL_WORK, FID_REMAINING_WORK})
                    SubtractDuplicates(duplicates, field, &group, kRuleSum);
            }
            // The group's actual start is its own scheduled start, not the earliest actual start
            // among the children.
            if (totals.anyActualStart)
                group.SetDate(FID_ACTUAL_START, late ? totals.lateStart : totals.earlyStart);
            if (totals.allActualFinish)
                group.SetDate(FID_ACTUAL_FINISH, late ? totals.lateFinish : totals.earlyFinish);
            const std::int32_t durationAmount = DurationAmount(group.GetDuration(FID_DURATION));
            // Has to come before FID_DURATION is overwritten with the calendar span, since both
            // operands must be sums over the children. With 960 of 1440 done the result is 67. A
            // zero duration gives 0 and avoids the division.
            group.SetPercent(FID_PERCENT_COMPLETE,
                             durationAmount == 0
                                 ? 0
                                 : MulDiv(DurationAmount(group.GetDuration(FID_ACTUAL_DURATION)), 100, durationAmount));
            const CostValue fixedCost = group.GetCost(FID_FIXED_COST);
            if (fixedCost.m_state != COST_EMPTY) {
                // Uses the percentage stored just above. Accruing in proportion, a fixed cost of
                // 1000 at 25 percent adds 750 to the remaining and 250 to the actual cost.
                // Repeated runs do not pile up, because both costs were set afresh from the
                // children.
                const std::int64_t remaining = RemainingFixedCost(
                    fixedCost.m_amount, group.GetEnum(FID_FIXED_COST_ACCRUAL), group.GetPercent(FID_PERCENT_COMPLETE));
                CostValue remainingCost = group.GetCost(FID_REMAINING_COST);
                CostValue actualCost = group.GetCost(FID_ACTUAL_COST);
                AddCost(remainingCost, CostValue{remaining, COST_VALID});
                AddCost(actualCost, CostValue{fixedCost.m_amount - remaining, COST_VALID});
                group.SetCost(FID_REMAINING_COST, remainingCost);
                group.SetCost(FID_ACTUAL_COST, actualCost);
            }
        }

        const DateValue earlyStart = group.GetDate(FID_EARLY_START), lateStart = group.GetDate(FID_LATE_START);
        const DateValue earlyFinish = group.GetDate(FID_EARLY_FINISH), lateFinish = group.GetDate(FID_LATE_FINISH);
        const DateValue start = late ? lateStart : earlyStart;
        const DateValue finish = late ? lateFinish : earlyFinish;
        group.SetDate(FID_START, start);
        group.SetDate(FID_FINISH, finish);
        // If either date is not valid, the duration stays as it was, for a group with children the
        // sum of theirs.
        if (start.IsValid() && finish.IsValid())
            group.SetDuration(FID_DURATION, calendar.WorkingMinutesBetween(start, finish, DU_DAYS));
        const PackedDuration duration = group.GetDuration(FID_DURATION);
        const int percent = group.GetPercent(FID_PERCENT_COMPLETE);
        // Recomputed from the new duration, replacing the children's sum used for the percentage.
        // Remaining is the difference, so the two add up: 1000 at 33 percent splits into 330 and
        // 670.
        const std::int64_t actualAmount = static_cast<std::int64_t>(DurationAmount(duration)) * percent / 100;
        group.SetDuration(FID_ACTUAL_DURATION,
                          PackAmount(actualAmount, DurationUnitOf(duration), DurationIsEstimated(duration)));
        group.SetDuration(FID_REMAINING_DURATION, PackAmount(DurationAmount(duration) - actualAmount,
                                                         DurationUnitOf(duration), DurationIsEstimated(duration)));
        const std::int64_t workAmount = DurationAmount(group.GetWork(FID_WORK));
        // Truncates where percent complete rounds: 960 of 1440 gives 66 here and 67 there.
        group.SetPercent(
            FID_PERCENT_WORK_COMPLETE,
            workAmount == 0 ? 0 : static_cast<int>(DurationAmount(group.GetWork(FID_ACTUAL_WORK)) * 100 / workAmount));
        // Added up last because the fixed cost has by now been split into both parts. If both are
        // empty, the total is empty too.
        CostValue cost = group.GetCost(FID_ACTUAL_COST);
        AddCost(cost, group.GetCost(FID_REMAINING_COST));
        group.SetCost(FID_COST, cost);

        // Slack is the smaller of the working time between the starts and between the finishes,
        // for example 480 out of 480 and 960. For a late group both spans begin and end at the
        // same moment. If one of the dates is not valid, slack and the critical flag keep their
        // values.
        const DateValue comparedFinish = late ? earlyFinish : lateFinish;
        if (start.IsValid() && lateStart.IsValid() && comparedFinish.IsValid() && earlyFinish.IsValid()) {
            const std::int32_t a = DurationAmount(calendar.WorkingMinutesBetween(start, lateStart, DU_DAYS));
            const std::int32_t b = DurationAmount(calendar.WorkingMinutesBetween(earlyFinish, comparedFinish, DU_DAYS));
            const PackedDuration slack = MakePackedDuration(a < b ? a : b, DU_DAYS, DurationIsEstimated(duration));
            group.SetDuration(FID_TOTAL_SLACK, slack);
            group.SetDuration(FID_FREE_SLACK, slack);
            // A group at 100 percent is never critical, however small its slack.
            group.SetFlag(FID_CRITICAL,
                          percent <= 99 && DurationAmount(slack) <= DurationAmount(m_settings.GetCriticalSlack())
                              ? 1
                              : 0);
        }
    }
}
