#include "schedule/schedule.h"

#include "platform/LogTarget.h"
#include "platform/UiServices.h"
#include "structure/DependencyLink.h"
#include "structure/KeyTable.h"
#include "values/ProjectLocale.h"
#include "records/TaskData.h"
#include "calendars/Calendar.h"
#include "schedule/ScheduleRunBuffers.h"
#include "schedule/WorkingTimeline.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>

namespace {

bool Later(const DateValue& a, const DateValue& b) { return a.IsValid() && (!b.IsValid() || a.m_dt > b.m_dt); }
bool Earlier(const DateValue& a, const DateValue& b) { return a.IsValid() && (!b.IsValid() || a.m_dt < b.m_dt); }

// Dates differ in state, or by half a second or more.
bool DatesDiffer(const DateValue& a, const DateValue& b)
{
    return a.m_status != b.m_status || (a.IsValid() && std::fabs(a.m_dt - b.m_dt) >= kHalfSecondInDays);
}

DateValue Add(const CWorkingTimeline& calendar, PackedDuration duration, const DateValue& date)
{
    return calendar.AddWorkingMinutes(duration, date, false);
}
DateValue Subtract(const CWorkingTimeline& calendar, PackedDuration duration, const DateValue& date)
{
    return calendar.AddWorkingMinutes(duration, date, true);
}

// amount * numerator / denominator, rounded half away from zero.
std::int64_t ScaledRound(std::int64_t amount, std::int64_t numerator, std::int64_t denominator)
{
    const std::int64_t product = amount * numerator;
    const std::int64_t half = denominator / 2;
    return product >= 0 ? (product + half) / denominator : -((-product + half) / denominator);
}

// A lag as working time: a percentage lag becomes that share of the predecessor's duration,
// with the predecessor's unit and estimated flag.
PackedDuration EffectiveLag(PackedDuration lag, PackedDuration predecessorDuration)
{
    if (DurationUnitOf(lag) != DU_PERCENT)
        return lag;
    const auto amount = ScaledRound(DurationAmount(predecessorDuration), DurationAmount(lag), 100);
    return MakePackedDuration(static_cast<std::int32_t>(amount), DurationUnitOf(predecessorDuration),
                              DurationIsEstimated(predecessorDuration));
}

// The amounts of two durations added, in the first one's unit; estimated when either is.
PackedDuration AddDurations(PackedDuration a, PackedDuration b)
{
    return MakePackedDuration(DurationAmount(a) + DurationAmount(b), DurationUnitOf(a),
                              DurationIsEstimated(a) || DurationIsEstimated(b));
}
PackedDuration SubtractDurations(PackedDuration a, PackedDuration b)
{
    return MakePackedDuration(DurationAmount(a) - DurationAmount(b), DurationUnitOf(a),
                              DurationIsEstimated(a) || DurationIsEstimated(b));
}

CostValue AddCosts(const CostValue& a, const CostValue& b) { return {a.m_amount + b.m_amount, COST_VALID}; }
CostValue SubtractCosts(const CostValue& a, const CostValue& b) { return {a.m_amount - b.m_amount, COST_VALID}; }

int Percent(PackedDuration part, PackedDuration whole)
{
    if (DurationAmount(whole) == 0)
        return 0;
    return static_cast<int>(ScaledRound(DurationAmount(part), 100, DurationAmount(whole)));
}

// The calendar a task falls back to when no project calendar exists at all.
const CCalendar& FallbackCalendar()
{
    static const CCalendar calendar("Standard", -1, CALPATTERN_STANDARD);
    return calendar;
}

// Writers that store a value only when it differs from the one the task holds.
// Each returns true when it stored a new value.
bool WriteDate(CProjectRecords& project, CTaskData* task, int field, const DateValue& value)
{
    if (!DatesDiffer(task->GetDate(field), value))
        return false;
    project.SetDateField(task, field, value);
    return true;
}
bool WriteDuration(CProjectRecords& project, CTaskData* task, int field, PackedDuration value)
{
    if (task->GetDuration(field) == value)
        return false;
    project.SetDurationField(task, field, value);
    return true;
}
bool WriteWork(CProjectRecords& project, CTaskData* task, int field, PackedDuration value)
{
    if (task->GetWork(field) == value)
        return false;
    project.SetDurationField(task, field, value);
    return true;
}
bool WriteCost(CProjectRecords& project, CTaskData* task, int field, const CostValue& value)
{
    const CostValue old = task->GetCost(field);
    if (old.m_amount == value.m_amount && old.m_state == value.m_state)
        return false;
    project.SetCostField(task, field, value);
    return true;
}
bool WritePercent(CProjectRecords& project, CTaskData* task, int field, int value)
{
    if (task->GetPercent(field) == value)
        return false;
    project.SetPercentField(task, field, value);
    return true;
}
bool WriteFlag(CProjectRecords& project, CTaskData* task, int field, int value)
{
    if ((task->GetFlag(field) != 0) == (value != 0))
        return false;
    project.SetFlagField(task, field, value);
    return true;
}
// The variances are stored every time (the baseline may have changed); true when they changed.
bool SetVariance(CProjectRecords& project, CTaskData* task, int field, PackedDuration value)
{
    const bool changed = (field == FID_WORK_VARIANCE ? task->GetWork(field) : task->GetDuration(field)) != value;
    project.SetDurationField(task, field, value);
    return changed;
}

// The same date, to the bit: an incremental pass carries on only where nothing changed at all.
bool SameDate(const DateValue& a, const DateValue& b) { return a.m_status == b.m_status && a.m_dt == b.m_dt; }

// Whether records up to this key are indexed by a table by key (keys are task numbers of the
// plans, so mostly dense), else by a table of keys.
bool KeysFitTable(TaskKey largest, std::size_t records) { return largest < 4 * records + 1024; }

} // namespace

CostValue RemainingFixedCost(const ScheduleRecord& record)
{
    int share = record.m_percentComplete;
    if (record.m_fixedCostAccrual == 0)
        share = 100;
    else if (record.m_fixedCostAccrual == 1)
        share = record.m_percentComplete >= 100 ? 100 : 0;
    return {ScaledRound(record.m_fixedCost.m_amount, 100 - share, 100), COST_VALID};
}

CScheduleRun::CScheduleRun(CProjectRecords& project, SchedulePassOrder order) : m_project(project), m_order(order)
{
    m_projectCalendar = ProjectCalendarOf();
    m_buffers = TakeScheduleRunBuffers();
    if (m_buffers)
        SwapBuffers();
}

const CCalendar* CScheduleRun::ProjectCalendarOf() const
{
    CProjectRecords& project = m_project;
    const CCalendar* calendar = nullptr;
    // An empty list is filled from the calendar library first.
    if (!project.Calendars().List().empty() || project.GetCalendarByName({}) != nullptr)
        calendar = project.FindCalendarByUid(project.Calendars().GetProjectCalendarUid());
    return calendar ? calendar : &FallbackCalendar();
}

CScheduleRun::~CScheduleRun()
{
    if (m_buffers) {
        SwapBuffers();
        ReturnScheduleRunBuffers(m_buffers);
    }
}

void CScheduleRun::SwapBuffers()
{
    m_records.swap(m_buffers->m_records);
    m_recordOfDenseKey.swap(m_buffers->m_recordOfDenseKey);
    m_links.swap(m_buffers->m_links);
    m_linkPosition.swap(m_buffers->m_linkPosition);
    m_inFirst.swap(m_buffers->m_inFirst);
    m_inLinks.swap(m_buffers->m_inLinks);
    m_outFirst.swap(m_buffers->m_outFirst);
    m_outLinks.swap(m_buffers->m_outLinks);
    m_successorLinks.swap(m_buffers->m_successorLinks);
    m_successorFirst.swap(m_buffers->m_successorFirst);
    m_waiting.swap(m_buffers->m_waiting);
    m_ready.swap(m_buffers->m_ready);
    m_changedTasks.swap(m_buffers->m_changedTasks);
    m_forwardRank.swap(m_buffers->m_forwardRank);
    m_backwardRank.swap(m_buffers->m_backwardRank);
    m_parent.swap(m_buffers->m_parent);
    m_nextSibling.swap(m_buffers->m_nextSibling);
    m_summaryRecords.swap(m_buffers->m_summaryRecords);
    m_summaryOf.swap(m_buffers->m_summaryOf);
    m_predecessorFirst.swap(m_buffers->m_predecessorFirst);
    m_predecessorRecords.swap(m_buffers->m_predecessorRecords);
    m_summaryPass.swap(m_buffers->m_summaryPass);
    m_summaryRolled.swap(m_buffers->m_summaryRolled);
    m_keptLinks.swap(m_buffers->m_keptLinks);
}

// Links name tasks by their keys; the key of a duplicate row stands for its task.
TaskKey CScheduleRun::RealKey(TaskKey key) const
{
    return IsDummyTaskKey(key) ? m_project.GetRealTaskKey(key) : key;
}

int CScheduleRun::RecordOfKey(TaskKey key) const
{
    key = RealKey(key);
    if (!m_recordOfDenseKey.empty())
        return key < m_recordOfDenseKey.size() ? m_recordOfDenseKey[key] : -1;
    const auto it = m_recordOfKey.find(key);
    return it == m_recordOfKey.end() ? -1 : it->second;
}

// The project calendar named by the task's Calendar text (any case), else the project's own
// calendar, else the first one.
const CCalendar* CScheduleRun::CalendarOfTask(const CTaskData& task)
{
    const std::string& name = task.GetText(FID_CALENDAR);
    if (name.empty() || m_projectCalendar == &FallbackCalendar())
        return m_projectCalendar;
    const auto cached = m_calendarOfText.find(name);
    if (cached != m_calendarOfText.end())
        return cached->second;
    const CCalendar* found = m_project.GetCalendarByName(name);
    if (!found)
        found = m_projectCalendar;
    m_calendarOfText.emplace(name, found);
    return found;
}

const CWorkingTimeline* CScheduleRun::TimelineOf(const CCalendar* calendar)
{
    for (const auto& timeline : m_timelines)
        if (&timeline->Calendar() == calendar)
            return timeline.get();
    m_timelines.push_back(std::make_unique<CWorkingTimeline>(*calendar));
    return m_timelines.back().get();
}

void CScheduleRun::BuildScheduleRecords(bool foldCosts, bool summaryOnly)
{
    CProjectRecords& p = m_project;
    m_records.clear();
    // Room for the tasks an edit inserts, so that carrying the run on keeps the records in place.
    const std::size_t count = static_cast<std::size_t>(p.TaskList().GetTaskCount());
    m_records.reserve(count + count / 32 + 64);
    if (m_keep)
        KeepOutline();
    for (int index = 0; index < p.TaskList().GetTaskCount(); ++index) {
        CTaskData* task = p.GetTaskDataAt(index);
        if (!task)
            continue;
        ScheduleRecord r;
        FillRecord(r, task, foldCosts, summaryOnly);
        m_records.push_back(std::move(r));
    }
    IndexRecordKeys();
}

// A record of one task as a calculation starts: its inputs, no dates of the passes.
void CScheduleRun::FillRecord(ScheduleRecord& r, CTaskData* task, bool foldCosts, bool summaryOnly)
{
    CProjectRecords& p = m_project;
    const bool costProgress = p.Settings().GetCalculateCostProgress() != 0;
    {
        r.m_key = task->UniqueId();
        r.m_task = task;
        r.m_level = task->OutlineLevel();
        r.m_summary = task->GetFlag(FID_SUMMARY) != 0;
        const CCalendar* calendar = CalendarOfTask(*task);
        r.m_calendar = TimelineOf(calendar);
        r.m_calendarUid = calendar->GetUID();
        r.m_fixedCost = task->GetCost(FID_FIXED_COST);
        r.m_fixedCostAccrual = static_cast<std::int8_t>(task->GetEnum(FID_FIXED_COST_ACCRUAL));
        r.m_duration = MakePackedDuration(0, p.Settings().GetDefaultDurationUnit());
        if (!r.m_summary) {
            const CostValue cost = task->GetCost(FID_COST);
            if (foldCosts && cost.m_amount != 0) {
                r.m_fixedCost = AddCosts(r.m_fixedCost, cost);
                p.SetCostField(task, FID_FIXED_COST, r.m_fixedCost);
                if (!costProgress) {
                    p.SetCostField(task, FID_REMAINING_COST, AddCosts(task->GetCost(FID_REMAINING_COST), cost));
                }
            }
            r.m_duration = task->GetDuration(FID_DURATION);
            r.m_percentComplete = task->GetPercent(FID_PERCENT_COMPLETE);
            if (costProgress) {
                r.m_remainingCost = RemainingFixedCost(r);
                r.m_actualCost = SubtractCosts(r.m_fixedCost, r.m_remainingCost);
            } else {
                r.m_actualCost = task->GetCost(FID_ACTUAL_COST);
                r.m_remainingCost = task->GetCost(FID_REMAINING_COST);
            }
            r.m_actualDuration = task->GetDuration(FID_ACTUAL_DURATION);
            r.m_percentWorkComplete = task->GetPercent(FID_PERCENT_WORK_COMPLETE);
            r.m_work = task->GetWork(FID_WORK);
            r.m_actualWork = task->GetWork(FID_ACTUAL_WORK);
            r.m_remainingWork = task->GetWork(FID_REMAINING_WORK);
            if (summaryOnly) {
                r.m_earlyStart = task->GetDate(FID_EARLY_START);
                r.m_lateStart = task->GetDate(FID_LATE_START);
                r.m_earlyFinish = task->GetDate(FID_EARLY_FINISH);
                r.m_lateFinish = task->GetDate(FID_LATE_FINISH);
            }
        }
        r.m_constraintType = static_cast<std::int8_t>(task->GetEnum(FID_CONSTRAINT_TYPE));
        if (IsDatedConstraint(r.m_constraintType)) {
            r.m_constraintDate = task->GetDate(FID_CONSTRAINT_DATE);
            if (!r.m_constraintDate.IsValid())
                r.m_constraintType = p.Settings().GetScheduleFromStart() ? CT_AS_SOON_AS_POSSIBLE : CT_AS_LATE_AS_POSSIBLE;
        }
        r.m_actualStart = task->GetDate(FID_ACTUAL_START);
        r.m_actualFinish = task->GetDate(FID_ACTUAL_FINISH);
    }
}

// Keys are task numbers of the plans, so a table by key is used while they stay dense.
void CScheduleRun::IndexRecordKeys()
{
    TaskKey largest = 0;
    for (const ScheduleRecord& r : m_records)
        largest = std::max(largest, r.m_key);
    m_recordOfDenseKey.clear();
    m_recordOfKey.clear();
    m_keyHeldTwice = false;
    m_recordOfKey.reserve(KeysFitTable(largest, m_records.size()) ? 0 : m_records.size());
    if (KeysFitTable(largest, m_records.size())) {
        m_recordOfDenseKey.assign(static_cast<std::size_t>(largest) + 1, -1);
        for (int i = static_cast<int>(m_records.size()) - 1; i >= 0; --i) {
            int& slot = m_recordOfDenseKey[m_records[static_cast<std::size_t>(i)].m_key];
            m_keyHeldTwice = m_keyHeldTwice || slot >= 0;
            slot = i;
        }
        return;
    }
    for (int i = 0; i < static_cast<int>(m_records.size()); ++i)
        m_keyHeldTwice = !m_recordOfKey.emplace(m_records[static_cast<std::size_t>(i)].m_key, i).second || m_keyHeldTwice;
}

bool CScheduleRun::SummaryTakesPartInLink() const
{
    CKeyTable<TaskKey> summaries;
    for (const ScheduleRecord& r : m_records)
        if (r.m_summary)
            summaries.Insert(r.m_key, 0);
    if (summaries.Size() == 0)
        return false;
    const CDependencyLinks& links = m_project.Links().List();
    return std::any_of(links.begin(), links.end(), [&](const DependencyLink& link) {
        return summaries.Find(RealKey(link.m_predecessor)) >= 0 || summaries.Find(RealKey(link.m_successor)) >= 0;
    });
}

void CScheduleRun::BuildRunLinks(const CDependencyLinks& links, bool projectList)
{
    m_links.clear();
    m_links.reserve(static_cast<std::size_t>(links.Count()));
    m_linkPosition.clear();
    if (projectList)
        m_linkPosition.reserve(static_cast<std::size_t>(links.Count()));
    int position = 0;
    for (const DependencyLink& link : links) {
        const int from = RecordOfKey(link.m_predecessor);
        const int to = RecordOfKey(link.m_successor);
        if (from >= 0 && to >= 0) {
            m_links.push_back({from, to, link.m_type, link.m_lag});
            if (projectList)
                m_linkPosition.push_back(position);
        }
        ++position;
    }
    IndexRunLinks();
}

// Each record's links in list order, as offsets into one array per direction.
void CScheduleRun::IndexRunLinks()
{
    const std::size_t n = m_records.size();
    m_inFirst.assign(n + 1, 0);
    m_outFirst.assign(n + 1, 0);
    for (const ScheduleLink& link : m_links) {
        ++m_inFirst[static_cast<std::size_t>(link.m_successor) + 1];
        ++m_outFirst[static_cast<std::size_t>(link.m_predecessor) + 1];
    }
    for (std::size_t i = 0; i < n; ++i) {
        m_inFirst[i + 1] += m_inFirst[i];
        m_outFirst[i + 1] += m_outFirst[i];
    }
    m_inLinks.resize(m_links.size());
    m_outLinks.resize(m_links.size());
    std::vector<int> inNext(m_inFirst.begin(), m_inFirst.end() - 1), outNext(m_outFirst.begin(), m_outFirst.end() - 1);
    for (int i = 0; i < static_cast<int>(m_links.size()); ++i) {
        m_inLinks[static_cast<std::size_t>(inNext[static_cast<std::size_t>(m_links[i].m_successor)]++)] = i;
        m_outLinks[static_cast<std::size_t>(outNext[static_cast<std::size_t>(m_links[i].m_predecessor)]++)] = i;
    }
}

void CScheduleRun::RunSchedulePasses()
{
    CProjectRecords& p = m_project;
    if (!m_runLinksBuilt) {
        // Copying a summary's links onto its subtasks deletes the summary's own links, so the
        // copying works on the run's own copy of the list; the project's list is only read.
        m_summaryLinkCopies = SummaryTakesPartInLink();
        if (m_summaryLinkCopies) {
            CDependencyLinks runLinks(p.Links().List());
            p.Links().AddAllSummaryLinksToChildren(runLinks);
            BuildRunLinks(runLinks, false);
        } else {
            BuildRunLinks(p.Links().List(), true);
        }
        m_runLinksBuilt = true;
    }

    if (p.Settings().GetScheduleFromStart()) {
        ForwardPass(p.Status().GetProjectStart());
        DateValue finish = DateValue::Empty();
        if (!p.Settings().GetMultipleCriticalPaths()) {
            // The latest early finish of the tasks that are not summaries; a project of summary
            // tasks only (a new one, or one whose last task was deleted) ends where it starts.
            finish = DateValue{0.0, DATE_VALID};
            bool anyTask = false;
            for (const ScheduleRecord& r : m_records) {
                if (r.m_summary)
                    continue;
                anyTask = true;
                if (Later(r.m_earlyFinish, finish))
                    finish = r.m_earlyFinish;
            }
            if (!anyTask)
                finish = p.Status().GetProjectStart();
        }
        m_backwardDate = finish;
        BackwardPass(finish);
    } else {
        BackwardPass(p.Status().GetProjectFinish());
        DateValue start = DateValue::Empty();
        if (!p.Settings().GetMultipleCriticalPaths() && !m_records.empty()) {
            start = m_records.front().m_lateStart;
            for (const ScheduleRecord& r : m_records)
                if (!r.m_summary && Earlier(r.m_lateStart, start))
                    start = r.m_lateStart;
        }
        ForwardPass(start);
    }
}

bool CScheduleRun::MarkAsSoonAsPossibleTasks()
{
    const bool fromStart = m_project.Settings().GetScheduleFromStart() != 0;
    bool marked = false;
    for (ScheduleRecord& r : m_records) {
        if (fromStart && r.m_constraintType == CT_AS_LATE_AS_POSSIBLE) {
            r.m_secondRunMark = 1;
            marked = true;
        } else if (!fromStart && r.m_constraintType == CT_AS_SOON_AS_POSSIBLE) {
            r.m_secondRunMark = 2;
            marked = true;
        }
    }
    m_marked = m_marked || marked;
    return marked;
}

// ---------------------------------------------------------------------------------------------
// The passes. Handling a record reads only its own values and the final dates of its
// predecessors (forward) or successors (backward), so any order that takes up a record after
// all of those gives the same dates.

// The date a link asks of the record: forward the earliest start its predecessor allows,
// backward the latest finish its successor allows. False for an unknown link type.
bool CScheduleRun::LinkCandidate(bool forward, const ScheduleLink& link, const ScheduleRecord& own,
                                 DateValue& candidate) const
{
    const ScheduleRecord& other = m_records[static_cast<std::size_t>(forward ? link.m_predecessor : link.m_successor)];
    // A percentage lag is a share of the predecessor's duration.
    const PackedDuration lag = EffectiveLag(link.m_lag, forward ? other.m_duration : own.m_duration);
    // Forward a predecessor marked 1 stands at its late dates; backward a successor stands at its
    // late dates unless it is marked 2.
    const bool late = forward ? other.m_secondRunMark == 1 : other.m_secondRunMark != 2;
    bool atFinish = false;       // the other end's finish, else its start
    bool ownDuration = false;    // the record's own duration then leads from its finish to its start
    switch (link.m_type) {
    case LT_FINISH_START: atFinish = forward; break;
    case LT_START_START: ownDuration = !forward; break;
    case LT_FINISH_FINISH: atFinish = true; ownDuration = forward; break;
    case LT_START_FINISH: atFinish = !forward; ownDuration = true; break;
    default: return false;
    }
    const DateValue& end = atFinish ? (late ? other.m_lateFinish : other.m_earlyFinish)
                                    : (late ? other.m_lateStart : other.m_earlyStart);
    candidate = other.m_calendar->AddWorkingMinutes(lag, end, !forward);
    if (ownDuration)
        candidate = own.m_calendar->AddWorkingMinutes(own.m_duration, candidate, forward);
    return true;
}

// A record whose links (its predecessors' forward, its successors' backward) are all done.
// Forward the latest candidate becomes the early start; backward the late finish starts at the
// project's finish when that is valid and takes the earliest candidate. A candidate replaces
// a held date only when later (earlier), so a second run keeps the first run's dates otherwise.
void CScheduleRun::HandleRecord(bool forward, int record, const int* links, int count, const DateValue& projectDate)
{
    ScheduleRecord& r = m_records[static_cast<std::size_t>(record)];
    if (count == 0) {
        ApplyConstraint(forward, record, projectDate);
        return;
    }
    DateValue& held = forward ? r.m_earlyStart : r.m_lateFinish;
    if (!forward && projectDate.IsValid())
        held = projectDate;
    bool linked = false;
    for (int k = 0; k < count; ++k) {
        DateValue candidate;
        if (!LinkCandidate(forward, m_links[static_cast<std::size_t>(links[k])], r, candidate))
            continue;
        linked = true;
        if (held.IsEmpty() || (forward ? Later(candidate, held) : Earlier(candidate, held)))
            held = candidate;
    }
    if (forward && held.IsEmpty())
        held = projectDate;
    const DateValue base = held;
    ApplyConstraint(forward, record, base, linked);
}

void CScheduleRun::ForwardPass(const DateValue& projectStart)
{
    if (m_order == SchedulePassOrder::Sweeps)
        Sweep(true, projectStart);
    else
        TopologicalPass(true, projectStart);
}

void CScheduleRun::BackwardPass(const DateValue& projectFinish)
{
    if (m_order == SchedulePassOrder::Sweeps)
        Sweep(false, projectFinish);
    else
        TopologicalPass(false, projectFinish);
}

void CScheduleRun::ApplyConstraint(bool forward, int record, const DateValue& base, bool linked)
{
    ScheduleRecord& r = m_records[static_cast<std::size_t>(record)];
    if (forward)
        ApplyConstraintForward(base, r, linked);
    else
        ApplyConstraintBackward(base, r, linked);
}

// The reference: sweeps over the pending records in order, each looking through the whole
// link list, until a sweep moves nothing. What stays pending lies on a loop or behind one and
// is placed as if it had no links.
void CScheduleRun::Sweep(bool forward, const DateValue& projectDate)
{
    std::vector<int> pending(m_records.size());
    for (std::size_t i = 0; i < pending.size(); ++i)
        pending[i] = static_cast<int>(i);
    std::vector<char> done(m_records.size(), 0);
    std::vector<int> links;
    bool moved = true;
    while (!pending.empty() && moved) {
        moved = false;
        std::vector<int> still;
        for (int r : pending) {
            links.clear();
            bool ready = true;
            for (int l = 0; l < static_cast<int>(m_links.size()); ++l) {
                const ScheduleLink& link = m_links[static_cast<std::size_t>(l)];
                if ((forward ? link.m_successor : link.m_predecessor) != r)
                    continue;
                links.push_back(l);
                if (!done[static_cast<std::size_t>(forward ? link.m_predecessor : link.m_successor)])
                    ready = false;
            }
            if (!ready) {
                still.push_back(r);
                continue;
            }
            done[static_cast<std::size_t>(r)] = 1;
            moved = true;
            HandleRecord(forward, r, links.data(), static_cast<int>(links.size()), projectDate);
        }
        pending.swap(still);
    }
    for (int r : pending)
        ApplyConstraint(forward, r, projectDate);
}

// Kahn's order over the run links: a record is taken up once the last record it waits for
// (its predecessors forward, its successors backward) is done. The records are visited in
// outline order (reversed backward), which most links follow; a record passed over while it
// still waited is taken up as soon as its last link is done.
template <class Visit>
void CScheduleRun::WalkTopologically(bool forward, Visit visit)
{
    const std::vector<int>& waitFirst = forward ? m_inFirst : m_outFirst;
    const std::vector<int>& releaseFirst = forward ? m_outFirst : m_inFirst;
    const std::vector<int>& releaseLinks = forward ? m_outLinks : m_inLinks;
    const std::size_t n = m_records.size();
    auto position = [forward, n](std::size_t r) { return forward ? r : n - 1 - r; };
    std::vector<int>& waiting = m_waiting;   // links still to be done; -1 once the record is handled
    waiting.resize(n);
    for (std::size_t r = 0; r < n; ++r)
        waiting[r] = waitFirst[r + 1] - waitFirst[r];
    std::vector<std::size_t>& ready = m_ready;
    ready.clear();
    ready.reserve(n);
    for (std::size_t step = 0; step < n; ++step) {
        const std::size_t first = forward ? step : n - 1 - step;
        if (waiting[first] != 0)
            continue;
        ready.push_back(first);
        while (!ready.empty()) {
            const std::size_t r = ready.back();
            ready.pop_back();
            visit(r);
            waiting[r] = -1;
            for (int k = releaseFirst[r]; k < releaseFirst[r + 1]; ++k) {
                const ScheduleLink& link = m_links[static_cast<std::size_t>(releaseLinks[static_cast<std::size_t>(k)])];
                const auto next = static_cast<std::size_t>(forward ? link.m_successor : link.m_predecessor);
                if (--waiting[next] == 0 && position(next) <= step)
                    ready.push_back(next);
            }
        }
    }
}

void CScheduleRun::TopologicalPass(bool forward, const DateValue& projectDate)
{
    const std::vector<int>& waitFirst = forward ? m_inFirst : m_outFirst;
    const std::vector<int>& waitLinks = forward ? m_inLinks : m_outLinks;
    std::vector<int>& rank = forward ? m_forwardRank : m_backwardRank;
    int taken = 0;
    if (m_keep)
        rank.assign(m_records.size(), -1);
    WalkTopologically(forward, [&](std::size_t r) {
        HandleRecord(forward, static_cast<int>(r), waitLinks.data() + waitFirst[r], waitFirst[r + 1] - waitFirst[r],
                     projectDate);
        if (m_keep)
            rank[r] = taken++;
    });
    for (std::size_t r = 0; r < m_records.size(); ++r) {
        if (m_waiting[r] > 0) {
            ApplyConstraint(forward, static_cast<int>(r), projectDate);
            m_acyclic = false;
        }
    }
    (forward ? m_forwardLow : m_backwardLow) = 0;
    (forward ? m_forwardHigh : m_backwardHigh) = taken - 1;
}

// A pass's order of records from the run links alone; false when the links hold a loop.
bool CScheduleRun::RankByLinks(bool forward)
{
    std::vector<int>& rank = forward ? m_forwardRank : m_backwardRank;
    rank.assign(m_records.size(), -1);
    int taken = 0;
    WalkTopologically(forward, [&](std::size_t r) { rank[r] = taken++; });
    (forward ? m_forwardLow : m_backwardLow) = 0;
    (forward ? m_forwardHigh : m_backwardHigh) = taken - 1;
    return taken == static_cast<int>(m_records.size());
}

void CScheduleRun::ApplyConstraintForward(const DateValue& base, ScheduleRecord& r, bool linked) const
{
    const CWorkingTimeline& calendar = *r.m_calendar;
    const PackedDuration d = r.m_duration;
    const DateValue& c = r.m_constraintDate;
    r.m_earlyStart = base.IsValid() ? base : r.m_lateStart;
    calendar.SnapForwardToWorkStart(d, r.m_earlyStart);
    if (r.m_actualStart.IsValid()) {
        r.m_earlyStart = r.m_actualStart;
        r.m_earlyFinish = Add(calendar, d, r.m_earlyStart);
        calendar.SnapBackToWorkEnd(d, r.m_earlyFinish);
        return;
    }
    if (IsDatedConstraint(r.m_constraintType))
        TV_CHECK(c.IsValid());
    switch (r.m_constraintType) {
    case CT_MUST_START_ON:
        r.m_earlyStart = c;
        r.m_earlyFinish = Add(calendar, d, r.m_earlyStart);
        break;
    case CT_MUST_FINISH_ON:
        r.m_earlyFinish = c;
        r.m_earlyStart = Subtract(calendar, d, r.m_earlyFinish);
        calendar.SnapForwardToWorkStart(d, r.m_earlyStart);
        break;
    case CT_START_NO_EARLIER_THAN:
        // A date before the project's start pulls a task that only the start holds back; a task
        // whose predecessors hold it later stays behind them (the constraint never moves a task
        // earlier than its links allow).
        if (Earlier(r.m_earlyStart, c) ||
            (!linked && m_project.Settings().GetScheduleFromStart() && Earlier(c, m_project.Status().GetProjectStart()))) {
            r.m_earlyStart = c;
            calendar.SnapForwardToWorkStart(d, r.m_earlyStart);
        }
        r.m_earlyFinish = Add(calendar, d, r.m_earlyStart);
        break;
    case CT_START_NO_LATER_THAN:
        if (Later(r.m_earlyStart, c))
            r.m_earlyStart = c;
        r.m_earlyFinish = Add(calendar, d, r.m_earlyStart);
        break;
    case CT_FINISH_NO_EARLIER_THAN:
    case CT_FINISH_NO_LATER_THAN:
        r.m_earlyFinish = Add(calendar, d, r.m_earlyStart);
        if (r.m_constraintType == CT_FINISH_NO_EARLIER_THAN ? Earlier(r.m_earlyFinish, c) : Later(r.m_earlyFinish, c)) {
            r.m_earlyFinish = c;
            r.m_earlyStart = Subtract(calendar, d, r.m_earlyFinish);
            calendar.SnapForwardToWorkStart(d, r.m_earlyStart);
        }
        break;
    default:
        r.m_earlyFinish = Add(calendar, d, r.m_earlyStart);
        break;
    }
    calendar.SnapBackToWorkEnd(d, r.m_earlyFinish);
}

void CScheduleRun::ApplyConstraintBackward(const DateValue& base, ScheduleRecord& r, bool linked) const
{
    const CWorkingTimeline& calendar = *r.m_calendar;
    const PackedDuration d = r.m_duration;
    const DateValue& c = r.m_constraintDate;
    r.m_lateFinish = base.IsValid() ? base : r.m_earlyFinish;
    calendar.SnapBackToWorkEnd(d, r.m_lateFinish);
    if (r.m_actualFinish.IsValid()) {
        r.m_lateFinish = r.m_actualFinish;
        r.m_lateStart = Subtract(calendar, d, r.m_lateFinish);
    } else {
        if (IsDatedConstraint(r.m_constraintType))
            TV_CHECK(c.IsValid());
        switch (r.m_constraintType) {
        case CT_MUST_START_ON:
            r.m_lateStart = c;
            r.m_lateFinish = Add(calendar, d, r.m_lateStart);
            calendar.SnapBackToWorkEnd(d, r.m_lateFinish);
            break;
        case CT_MUST_FINISH_ON:
            r.m_lateFinish = c;
            r.m_lateStart = Subtract(calendar, d, r.m_lateFinish);
            break;
        case CT_START_NO_EARLIER_THAN:
        case CT_START_NO_LATER_THAN:
            r.m_lateStart = Subtract(calendar, d, r.m_lateFinish);
            if (r.m_constraintType == CT_START_NO_EARLIER_THAN ? Earlier(r.m_lateStart, c) : Later(r.m_lateStart, c)) {
                r.m_lateStart = c;
                r.m_lateFinish = Add(calendar, d, r.m_lateStart);
                calendar.SnapBackToWorkEnd(d, r.m_lateFinish);
            }
            break;
        case CT_FINISH_NO_EARLIER_THAN:
            if (Earlier(r.m_lateFinish, c))
                r.m_lateFinish = c;
            r.m_lateStart = Subtract(calendar, d, r.m_lateFinish);
            break;
        case CT_FINISH_NO_LATER_THAN:
            // The mirror of start no earlier than: a date after the project's finish pushes only a
            // task that no successor holds back.
            if (Later(r.m_lateFinish, c) ||
                (!linked && !m_project.Settings().GetScheduleFromStart() && Later(c, m_project.Status().GetProjectFinish())))
                r.m_lateFinish = c;
            r.m_lateStart = Subtract(calendar, d, r.m_lateFinish);
            break;
        default:
            r.m_lateStart = Subtract(calendar, d, r.m_lateFinish);
            break;
        }
    }
    calendar.SnapForwardToWorkStart(d, r.m_lateStart);
}

// ---------------------------------------------------------------------------------------------
// Roll-up and write-back

int CScheduleRun::FirstChildRecord(int record) const
{
    const std::size_t next = static_cast<std::size_t>(record) + 1;
    if (next < m_records.size() && m_records[next].m_level > m_records[static_cast<std::size_t>(record)].m_level)
        return static_cast<int>(next);
    return -1;
}

int CScheduleRun::NextSiblingRecord(int record) const
{
    if (m_nextSibling.size() == m_records.size())
        return m_nextSibling[static_cast<std::size_t>(record)];
    const int level = m_records[static_cast<std::size_t>(record)].m_level;
    for (std::size_t i = static_cast<std::size_t>(record) + 1; i < m_records.size(); ++i) {
        if (m_records[i].m_level < level)
            return -1;
        if (m_records[i].m_level == level)
            return static_cast<int>(i);
    }
    return -1;
}

void CScheduleRun::RollUpSummaryTasks()
{
    if (m_keep) {
        IndexOutline();
        // A reschedule starts the summaries from their values after the passes.
        m_summaryRecords.clear();
        m_summaryPass.clear();
        m_summaryOf.assign(m_records.size(), -1);
        for (std::size_t i = 0; i < m_records.size(); ++i) {
            if (m_records[i].m_summary) {
                m_summaryOf[i] = static_cast<int>(m_summaryRecords.size());
                m_summaryRecords.push_back(static_cast<int>(i));
                m_summaryPass.push_back(m_records[i]);
            }
        }
    }
    for (int q = static_cast<int>(m_records.size()) - 1; q >= 0; --q)
        if (m_records[static_cast<std::size_t>(q)].m_summary)
            RollUpSummary(q);
    if (m_keep) {
        m_summaryRolled.clear();
        for (const int q : m_summaryRecords)
            m_summaryRolled.push_back(m_records[static_cast<std::size_t>(q)]);
    }
}

// A summary's values from its children's (summaries among them already rolled up).
void CScheduleRun::RollUpSummary(int q)
{
    const int durationUnit = m_project.Settings().GetDefaultDurationUnit();
    const int workUnit = m_project.Settings().GetDefaultWorkUnit();
    auto inUnit = [](PackedDuration d, int unit) {
        return MakePackedDuration(DurationAmount(d), unit, DurationIsEstimated(d));
    };
    {
        ScheduleRecord& s = m_records[static_cast<std::size_t>(q)];
        const int first = FirstChildRecord(q);
        if (first >= 0) {
            const ScheduleRecord& f = m_records[static_cast<std::size_t>(first)];
            s.m_actualCost = f.m_actualCost;
            s.m_remainingCost = f.m_remainingCost;
            s.m_actualDuration = inUnit(f.m_actualDuration, durationUnit);
            s.m_duration = inUnit(f.m_duration, durationUnit);
            s.m_work = inUnit(f.m_work, workUnit);
            s.m_actualWork = inUnit(f.m_actualWork, workUnit);
            s.m_remainingWork = inUnit(f.m_remainingWork, workUnit);
            s.m_earlyStart = f.m_earlyStart;
            s.m_lateStart = f.m_lateStart;
            s.m_earlyFinish = f.m_earlyFinish;
            s.m_lateFinish = f.m_lateFinish;
            s.m_actualStart = s.m_actualFinish = DateValue::Empty();
            bool anyStarted = f.m_actualStart.IsValid();
            bool allFinished = f.m_actualFinish.IsValid();
            for (int c = NextSiblingRecord(first); c >= 0; c = NextSiblingRecord(c)) {
                const ScheduleRecord& child = m_records[static_cast<std::size_t>(c)];
                s.m_actualCost = AddCosts(s.m_actualCost, child.m_actualCost);
                s.m_remainingCost = AddCosts(s.m_remainingCost, child.m_remainingCost);
                s.m_actualDuration = AddDurations(s.m_actualDuration, child.m_actualDuration);
                s.m_duration = AddDurations(s.m_duration, child.m_duration);
                s.m_work = AddDurations(s.m_work, child.m_work);
                s.m_actualWork = AddDurations(s.m_actualWork, child.m_actualWork);
                s.m_remainingWork = AddDurations(s.m_remainingWork, child.m_remainingWork);
                if (Earlier(child.m_earlyStart, s.m_earlyStart))
                    s.m_earlyStart = child.m_earlyStart;
                if (Earlier(child.m_lateStart, s.m_lateStart))
                    s.m_lateStart = child.m_lateStart;
                if (Later(child.m_earlyFinish, s.m_earlyFinish))
                    s.m_earlyFinish = child.m_earlyFinish;
                if (Later(child.m_lateFinish, s.m_lateFinish))
                    s.m_lateFinish = child.m_lateFinish;
                anyStarted = anyStarted || child.m_actualStart.IsValid();
                allFinished = allFinished && child.m_actualFinish.IsValid();
            }
            const bool late = s.m_constraintType == CT_AS_LATE_AS_POSSIBLE;
            if (anyStarted)
                s.m_actualStart = late ? s.m_lateStart : s.m_earlyStart;
            if (allFinished)
                s.m_actualFinish = late ? s.m_lateFinish : s.m_earlyFinish;
        }
        s.m_percentComplete = Percent(s.m_actualDuration, s.m_duration);
        const CostValue remainingFixed = RemainingFixedCost(s);
        s.m_remainingCost = AddCosts(s.m_remainingCost, remainingFixed);
        s.m_actualCost = AddCosts(s.m_actualCost, SubtractCosts(s.m_fixedCost, remainingFixed));
    }
}

// The links of the project's own list grouped by their predecessor's record, in list order.
void CScheduleRun::IndexProjectSuccessorLinks()
{
    const std::size_t n = m_records.size();
    if (m_runLinksBuilt && !m_summaryLinkCopies && m_linkPosition.size() == m_links.size()) {
        // The run links are the list's own, grouped by predecessor and by successor in list order
        // already.
        m_successorFirst.assign(m_outFirst.begin(), m_outFirst.end());
        m_successorLinks.resize(m_outLinks.size());
        for (std::size_t k = 0; k < m_outLinks.size(); ++k)
            m_successorLinks[k] = m_links[static_cast<std::size_t>(m_outLinks[k])];
        if (!m_keep)
            return;
        m_predecessorFirst.assign(m_inFirst.begin(), m_inFirst.end());
        m_predecessorRecords.resize(m_inLinks.size());
        for (std::size_t k = 0; k < m_inLinks.size(); ++k)
            m_predecessorRecords[k] = m_links[static_cast<std::size_t>(m_inLinks[k])].m_predecessor;
        return;
    }
    IndexProjectSuccessorLinksFromList();
    if (!m_keep)
        return;
    // The same links by successor, for the predecessors whose free slack a moved task changes.
    std::vector<int> next;
    m_predecessorFirst.assign(n + 1, 0);
    for (const ScheduleLink& link : m_successorLinks)
        ++m_predecessorFirst[static_cast<std::size_t>(link.m_successor) + 1];
    for (std::size_t i = 0; i < n; ++i)
        m_predecessorFirst[i + 1] += m_predecessorFirst[i];
    m_predecessorRecords.resize(m_successorLinks.size());
    next.assign(m_predecessorFirst.begin(), m_predecessorFirst.end() - 1);
    for (const ScheduleLink& link : m_successorLinks)
        m_predecessorRecords[static_cast<std::size_t>(next[static_cast<std::size_t>(link.m_successor)]++)] =
            link.m_predecessor;
}

void CScheduleRun::IndexProjectSuccessorLinksFromList()
{
    const std::size_t n = m_records.size();
    m_successorFirst.assign(n + 1, 0);
    const auto recordsOf = [this](const DependencyLink& link, int& from, int& to) {
        from = RecordOfKey(link.m_predecessor);
        to = RecordOfKey(link.m_successor);
        return from >= 0 && to >= 0;
    };
    // Counted first, then placed, so that no second copy of the list is made.
    int from = 0, to = 0;
    for (const DependencyLink& link : m_project.Links())
        if (recordsOf(link, from, to))
            ++m_successorFirst[static_cast<std::size_t>(from) + 1];
    for (std::size_t i = 0; i < n; ++i)
        m_successorFirst[i + 1] += m_successorFirst[i];
    m_successorLinks.resize(static_cast<std::size_t>(m_successorFirst[n]));
    std::vector<int> next(m_successorFirst.begin(), m_successorFirst.end() - 1);
    for (const DependencyLink& link : m_project.Links())
        if (recordsOf(link, from, to))
            m_successorLinks[static_cast<std::size_t>(next[static_cast<std::size_t>(from)]++)] = {from, to, link.m_type,
                                                                                                 link.m_lag};
}

// Free slack: the least slack any successor link leaves the task. A link requires a date of
// the task (its early finish for FS and FF, its early start for SS and SF) plus the lag, added
// on the task's calendar as the forward pass adds it; the slack is the working time from there
// to the successor's early start (FS, SS) or early finish (FF, SF). Kept between 0 and the
// total slack; without a successor with a valid date, the total slack.
PackedDuration CScheduleRun::FreeSlack(int record, PackedDuration totalSlack) const
{
    const std::int32_t total = DurationAmount(totalSlack);
    const std::size_t r = static_cast<std::size_t>(record);
    const int first = m_successorFirst[r], last = m_successorFirst[r + 1];
    if (first == last)
        return totalSlack;
    const ScheduleRecord& own = m_records[r];
    const CWorkingTimeline& calendar = *own.m_calendar;
    bool measured = false;
    std::int32_t least = 0;
    for (int k = first; k < last; ++k) {
        const ScheduleLink& link = m_successorLinks[static_cast<std::size_t>(k)];
        const ScheduleRecord& successor = m_records[static_cast<std::size_t>(link.m_successor)];
        bool fromFinish = false;   // the task's finish, else its start
        bool toFinish = false;     // the successor's finish, else its start
        switch (link.m_type) {
        case LT_FINISH_START: fromFinish = true; break;
        case LT_START_START: break;
        case LT_FINISH_FINISH: fromFinish = true; toFinish = true; break;
        case LT_START_FINISH: toFinish = true; break;
        default: continue;
        }
        const DateValue& target = toFinish ? successor.m_earlyFinish : successor.m_earlyStart;
        const DateValue& from = fromFinish ? own.m_earlyFinish : own.m_earlyStart;
        if (!target.IsValid() || !from.IsValid())
            continue;
        // With no room to share, the result is 0 whatever the links leave.
        if (total <= 0)
            return MakePackedDuration(0, DU_DAYS, DurationIsEstimated(own.m_duration));
        const DateValue required = Add(calendar, EffectiveLag(link.m_lag, own.m_duration), from);
        const std::int32_t slack = DurationAmount(calendar.WorkingMinutesBetween(required, target, DU_DAYS));
        if (!measured || slack < least)
            least = slack;
        measured = true;
    }
    if (!measured)
        return totalSlack;
    return MakePackedDuration(std::clamp(least, 0, total), DU_DAYS, DurationIsEstimated(own.m_duration));
}

void CScheduleRun::WriteScheduleResults()
{
    const std::int32_t criticalSlack = DurationAmount(m_project.Settings().GetCriticalSlack());
    IndexProjectSuccessorLinks();
    m_changedTasks.clear();
    m_changedTasks.reserve(m_records.size());
    for (std::size_t i = 0; i < m_records.size(); ++i)
        if (WriteRecordResults(i, criticalSlack))
            m_changedTasks.push_back(m_records[i].m_key);
    WriteProjectDates();
    if (m_keep)
        KeepAfterFullRun();
}

bool CScheduleRun::WriteRecordResults(std::size_t i, std::int32_t criticalSlack)
{
    CProjectRecords& p = m_project;
    bool changed = false;
    {
        const ScheduleRecord& r = m_records[i];
        CTaskData* task = r.m_task;
        const CWorkingTimeline& calendar = *r.m_calendar;
        changed |= WriteDate(p, task, FID_EARLY_START, r.m_earlyStart);
        changed |= WriteDate(p, task, FID_EARLY_FINISH, r.m_earlyFinish);
        changed |= WriteDate(p, task, FID_LATE_START, r.m_lateStart);
        changed |= WriteDate(p, task, FID_LATE_FINISH, r.m_lateFinish);
        const bool late = r.m_constraintType == CT_AS_LATE_AS_POSSIBLE;
        const DateValue start = late ? r.m_lateStart : r.m_earlyStart;
        const DateValue finish = late ? r.m_lateFinish : r.m_earlyFinish;
        changed |= WriteDate(p, task, FID_START, start);
        changed |= WriteDate(p, task, FID_FINISH, finish);

        PackedDuration duration = r.m_duration;
        if (r.m_summary) {
            changed |= WritePercent(p, task, FID_PERCENT_COMPLETE, r.m_percentComplete);
            duration = calendar.WorkingMinutesBetween(start, finish, p.Settings().GetDefaultDurationUnit());
            changed |= WriteDuration(p, task, FID_DURATION, duration);
            const auto actualAmount = ScaledRound(DurationAmount(duration), r.m_percentComplete, 100);
            const PackedDuration actual = MakePackedDuration(static_cast<std::int32_t>(actualAmount),
                                                             DurationUnitOf(duration), DurationIsEstimated(duration));
            changed |= WriteDuration(p, task, FID_ACTUAL_DURATION, actual);
            changed |= WriteDuration(p, task, FID_REMAINING_DURATION, SubtractDurations(duration, actual));
            changed |= WriteDate(p, task, FID_ACTUAL_START, r.m_actualStart);
            changed |= WriteDate(p, task, FID_ACTUAL_FINISH, r.m_actualFinish);
            changed |= WritePercent(p, task, FID_PERCENT_WORK_COMPLETE, Percent(r.m_actualWork, r.m_work));
            changed |= WriteWork(p, task, FID_WORK, r.m_work);
            changed |= WriteWork(p, task, FID_ACTUAL_WORK, r.m_actualWork);
            changed |= WriteWork(p, task, FID_REMAINING_WORK, r.m_remainingWork);
        }

        changed |= WriteCost(p, task, FID_REMAINING_COST, r.m_remainingCost);
        changed |= WriteCost(p, task, FID_ACTUAL_COST, r.m_actualCost);
        const CostValue cost = AddCosts(r.m_actualCost, r.m_remainingCost);
        changed |= WriteCost(p, task, FID_COST, cost);

        std::int32_t slack = 0;
        if (!late) {
            const std::int32_t startSlack =
                DurationAmount(calendar.WorkingMinutesBetween(start, r.m_lateStart, DU_DAYS));
            const std::int32_t finishSlack =
                DurationAmount(calendar.WorkingMinutesBetween(r.m_earlyFinish, r.m_lateFinish, DU_DAYS));
            slack = r.m_summary ? std::max(startSlack, finishSlack) : std::min(startSlack, finishSlack);
        }
        const PackedDuration totalSlack = MakePackedDuration(slack, DU_DAYS, DurationIsEstimated(duration));
        changed |= WriteDuration(p, task, FID_TOTAL_SLACK, totalSlack);
        changed |= WriteFlag(p, task, FID_CRITICAL, r.m_percentComplete < 100 && slack <= criticalSlack ? 1 : 0);
        changed |= WriteDuration(p, task, FID_FREE_SLACK, FreeSlack(static_cast<int>(i), totalSlack));

        changed |= SetVariance(p, task, FID_WORK_VARIANCE, SubtractDurations(r.m_work, task->GetWork(FID_BASELINE_WORK)));
        changed |= SetVariance(p, task, FID_DURATION_VARIANCE,
                               SubtractDurations(duration, task->GetDuration(FID_BASELINE_DURATION)));
        {
            const CostValue variance = SubtractCosts(cost, task->GetCost(FID_BASELINE_COST));
            const CostValue old = task->GetCost(FID_COST_VARIANCE);
            changed |= old.m_amount != variance.m_amount || old.m_state != variance.m_state;
            p.SetCostField(task, FID_COST_VARIANCE, variance);
        }
        const int unit = DurationUnitOf(duration);
        const DateValue baselineStart = task->GetDate(FID_BASELINE_START);
        const DateValue baselineFinish = task->GetDate(FID_BASELINE_FINISH);
        if (baselineStart.IsValid())
            changed |= SetVariance(p, task, FID_START_VARIANCE, calendar.WorkingMinutesBetween(baselineStart, start, unit));
        if (baselineFinish.IsValid())
            changed |= SetVariance(p, task, FID_FINISH_VARIANCE, calendar.WorkingMinutesBetween(baselineFinish, finish, unit));
    }
    return changed;
}

void CScheduleRun::WriteProjectDates()
{
    CProjectRecords& p = m_project;
    if (CTaskData* summary = p.GetTaskDataAt(0)) {
        if (p.Settings().GetScheduleFromStart())
            p.Status().SetProjectFinish(summary->GetDate(FID_FINISH));
        else
            p.Status().SetProjectStart(summary->GetDate(FID_START));
    }
}

// ---------------------------------------------------------------------------------------------
// Rescheduling after an edit. A kept run holds the records of its last calculation: non-summary
// records with their final dates, summary records with their values after the roll-up (their
// values after the passes kept beside them). A reschedule takes the edited records' inputs again
// and hands each pass only the records whose inputs or neighbours changed, in the order the full
// pass took them up, so that every record is handled after everything it reads is final, just as
// in the full pass. A record whose dates come out the same stops the walk there.

CScheduleRun::SScheduleSettings CScheduleRun::SettingsOf(const CProjectRecords& project)
{
    const CProjectSettings& settings = project.Settings();
    SScheduleSettings values;
    values.m_costProgress = settings.GetCalculateCostProgress();
    values.m_durationUnit = settings.GetDefaultDurationUnit();
    values.m_workUnit = settings.GetDefaultWorkUnit();
    values.m_fromStart = settings.GetScheduleFromStart();
    values.m_multiple = settings.GetMultipleCriticalPaths();
    values.m_criticalSlack = settings.GetCriticalSlack();
    values.m_projectStart = project.Status().GetProjectStart().m_dt;
    values.m_projectStartStatus = project.Status().GetProjectStart().m_status;
    values.m_linked = settings.IsLinkedToMsProject();
    return values;
}

CScheduleRun::SWorkingTime CScheduleRun::WorkingTimeOf(const CCalendar& calendar)
{
    SWorkingTime time;
    time.m_calendar = &calendar;
    time.m_weekdayMask = calendar.GetWeekdayMask();
    time.m_normalHours = calendar.GetNormalHours();
    for (int weekday = 0; weekday < 7; ++weekday)
        time.m_weekdayHours.push_back(calendar.GetWeekdayHours(weekday));
    time.m_exceptions = calendar.GetExceptions();
    return time;
}

bool CScheduleRun::SameWorkingTime(const SWorkingTime& kept, const CCalendar& calendar)
{
    if (kept.m_weekdayMask != calendar.GetWeekdayMask() || !PeriodListsEqual(kept.m_normalHours, calendar.GetNormalHours()))
        return false;
    for (int weekday = 0; weekday < 7; ++weekday)
        if (!PeriodListsEqual(kept.m_weekdayHours[static_cast<std::size_t>(weekday)], calendar.GetWeekdayHours(weekday)))
            return false;
    const std::vector<CalendarException>& exceptions = calendar.GetExceptions();
    if (exceptions.size() != kept.m_exceptions.size())
        return false;
    for (std::size_t i = 0; i < exceptions.size(); ++i) {
        const CalendarException& a = exceptions[i];
        const CalendarException& b = kept.m_exceptions[i];
        if (a.m_year != b.m_year || a.m_month != b.m_month || a.m_day != b.m_day || a.m_nonWorking != b.m_nonWorking ||
            !PeriodListsEqual(a.m_periods, b.m_periods))
            return false;
    }
    return true;
}

// Each record's parent and next sibling (as NextSiblingRecord finds it: the next record of the
// same level before one of a lower level), so that a summary's roll-up visits its children only.
void CScheduleRun::IndexOutline()
{
    const std::size_t n = m_records.size();
    m_parent.assign(n, -1);
    m_nextSibling.assign(n, -1);
    std::vector<int> open;   // the records above the current one, by level
    for (std::size_t i = 0; i < n; ++i) {
        const int level = m_records[i].m_level;
        while (!open.empty() && m_records[static_cast<std::size_t>(open.back())].m_level >= level) {
            const std::size_t closed = static_cast<std::size_t>(open.back());
            if (m_records[closed].m_level == level)
                m_nextSibling[closed] = static_cast<int>(i);
            open.pop_back();
        }
        if (!open.empty())
            m_parent[i] = open.back();
        open.push_back(static_cast<int>(i));
    }
}

// The outline index carried over an outline change (TakeOutlineChanges, with m_recordAfter made):
// the records before the change keep their parents and, unless they are open there (the record
// before the change and its summaries), their next siblings. From the change on, the walk of
// IndexOutline runs again from the records open there, up to the first record after the change
// whose summaries all stand either after the change or before it with the first of those after it
// under the same summary as before: from there on every record has the summary and next sibling
// it had, moved on. The first record from which that holds; m_parentBefore keeps the parents
// before of the records from `kept` on.
std::size_t CScheduleRun::CarryOutlineOn(std::size_t kept, std::size_t spanEnd, std::size_t oldEnd)
{
    const std::size_t n = m_records.size();
    const std::vector<int>& newOfOld = m_recordAfter;
    const auto after = [&newOfOld](int old) { return old < 0 ? -1 : newOfOld[static_cast<std::size_t>(old)]; };
    m_parentBefore.assign(m_parent.begin() + static_cast<std::ptrdiff_t>(kept), m_parent.end());
    std::vector<int> siblingBefore(m_nextSibling.begin() + static_cast<std::ptrdiff_t>(kept), m_nextSibling.end());
    std::vector<int> open;   // the records above the current one, by level
    for (int q = kept > 0 ? static_cast<int>(kept) - 1 : -1; q >= 0; q = m_parent[static_cast<std::size_t>(q)])
        open.push_back(q);
    std::reverse(open.begin(), open.end());
    m_parent.resize(n);
    m_nextSibling.resize(n);
    std::size_t between = 0;   // open records of the change
    const auto wasBefore = [&](std::size_t i) { return static_cast<std::size_t>(static_cast<int>(i) + static_cast<int>(oldEnd) - static_cast<int>(spanEnd)); };
    std::size_t i = kept;
    for (; i < n; ++i) {
        const int level = m_records[i].m_level;
        while (!open.empty() && m_records[static_cast<std::size_t>(open.back())].m_level >= level) {
            const std::size_t closed = static_cast<std::size_t>(open.back());
            m_nextSibling[closed] = m_records[closed].m_level == level ? static_cast<int>(i) : -1;
            between -= closed >= kept && closed < spanEnd ? 1 : 0;
            open.pop_back();
        }
        m_parent[i] = open.empty() ? -1 : open.back();
        m_nextSibling[i] = -1;
        open.push_back(static_cast<int>(i));
        if (i < spanEnd) {
            ++between;
            continue;
        }
        if (between != 0)
            continue;
        // The first open record after the change and the one below it, under which it stood before.
        std::size_t first = 0;
        while (static_cast<std::size_t>(open[first]) < spanEnd)
            ++first;
        const int below = first > 0 ? open[first - 1] : -1;
        if (after(m_parentBefore[wasBefore(static_cast<std::size_t>(open[first])) - kept]) == below)
            break;
    }
    if (i == n) {
        // Open at the end: no next sibling (those after the change have none yet).
        for (const int q : open)
            m_nextSibling[static_cast<std::size_t>(q)] = -1;
        return n;
    }
    // The open records take the next siblings they had (those before the change still hold
    // theirs), and every record after the last walked its summary and next sibling.
    for (const int q : open) {
        const std::size_t at = static_cast<std::size_t>(q);
        m_nextSibling[at] = after(at < kept ? m_nextSibling[at] : siblingBefore[wasBefore(at) - kept]);
    }
    for (std::size_t j = i + 1; j < n; ++j) {
        const std::size_t was = wasBefore(j) - kept;
        m_parent[j] = after(m_parentBefore[was]);
        m_nextSibling[j] = after(siblingBefore[was]);
    }
    return i + 1;
}

// After the full calculation: what SettingsUnchanged and TakeLinkChanges compare against.
void CScheduleRun::KeepAfterFullRun()
{
    m_keptLinks.clear();
    m_keptLinks.reserve(static_cast<std::size_t>(m_project.Links().Count()));
    m_dummyLinkEnds = false;
    for (const DependencyLink& link : m_project.Links()) {
        m_keptLinks.push_back(link);
        m_dummyLinkEnds = m_dummyLinkEnds || IsDummyTaskKey(link.m_predecessor) || IsDummyTaskKey(link.m_successor);
    }
    m_keptLinkStamp = m_project.Links().List().Stamp();
    m_keptSettings = SettingsOf(m_project);
    m_keptWorkingTimes.clear();
    for (const auto& timeline : m_timelines)
        m_keptWorkingTimes.push_back(WorkingTimeOf(timeline->Calendar()));
}

bool CScheduleRun::CanReschedule() const
{
    return m_keep && m_acyclic && !m_marked && !m_dummyLinkEnds && m_keptSettings.m_fromStart != 0 &&
           !m_keptSettings.m_linked && !m_records.empty() && m_forwardRank.size() == m_records.size() &&
           m_backwardRank.size() == m_records.size() && m_parent.size() == m_records.size();
}

bool CScheduleRun::SettingsUnchanged() const
{
    CProjectRecords& p = m_project;
    if (!(SettingsOf(p) == m_keptSettings))
        return false;
    // The calendars: the project's own, those the task texts named, and their working time.
    if (ProjectCalendarOf() != m_projectCalendar)
        return false;
    for (const auto& [name, calendar] : m_calendarOfText) {
        const CCalendar* now = p.GetCalendarByName(name);
        if ((now ? now : m_projectCalendar) != calendar)
            return false;
    }
    if (m_keptWorkingTimes.size() != m_timelines.size())
        return false;
    for (const SWorkingTime& kept : m_keptWorkingTimes)
        if (!SameWorkingTime(kept, *kept.m_calendar))
            return false;
    return true;
}

namespace {

// The items from `from` up to `to` replaced by `items`.
template <class T>
void ReplaceRange(std::vector<T>& values, std::size_t from, std::size_t to, const std::vector<T>& items)
{
    const std::size_t common = std::min(to - from, items.size());
    std::copy(items.begin(), items.begin() + static_cast<std::ptrdiff_t>(common),
              values.begin() + static_cast<std::ptrdiff_t>(from));
    if (items.size() > common)
        values.insert(values.begin() + static_cast<std::ptrdiff_t>(from + common),
                      items.begin() + static_cast<std::ptrdiff_t>(common), items.end());
    else
        values.erase(values.begin() + static_cast<std::ptrdiff_t>(from + common),
                     values.begin() + static_cast<std::ptrdiff_t>(to));
}

} // namespace

// The records of the project's tasks in outline order, matched to the run's: the records before
// the first task that differs (another task, key, level or summary flag) and after the last one
// stay, those after it as many places further on or back as the tasks between grew or shrank;
// the tasks between are matched to the kept records by key. Of those, the ones that keep their
// order (the longer run that a walk forward or backward keeps) move to their places with the
// records after them in one pass each way; the others, a task or block moved elsewhere, are set
// aside and put back. A task the run does not have gets a new record. The summaries' kept values,
// the outline, the key index and the passes' orders are carried over the same way; the run links
// by TakeLinkChanges. `seeds` receives the records whose values the reschedule must take up again:
// new tasks, tasks that became or stopped being summaries, moved out of order or under another
// summary, and the summaries that lost a subtask.
bool CScheduleRun::TakeOutlineChanges(std::vector<int>& seeds)
{
    CProjectRecords& p = m_project;
    seeds.clear();
    const int count = p.TaskList().GetTaskCount();
    const auto sameTask = [](const ScheduleRecord& r, const CTaskData* task) {
        return r.m_task == task && r.m_key == task->UniqueId() && r.m_level == task->OutlineLevel() &&
               r.m_summary == (task->GetFlag(FID_SUMMARY) != 0);
    };
    const std::size_t oldCount = m_records.size();
    // Most edits leave the outline as it was; the records before the first that differs stay, and
    // so do those after the last that differs. While no task held by a list changed its key,
    // level or summary flag since the run read the outline, a task in the place it had keeps all
    // three, and the outline's order alone tells.
    const std::vector<CTaskData*>& tasks = p.TaskList().Tasks();
    const bool orderTells = m_outline.size() == oldCount && CTaskData::HeldKeyChanges() == m_keptKeyChanges &&
                            CTaskData::HeldOutlineChanges() == m_keptOutlineChanges;
    std::size_t kept = 0, tail = 0;
    int index = 0, end = count;
    if (orderTells) {
        const std::size_t both = std::min(tasks.size(), oldCount);
        kept = static_cast<std::size_t>(std::mismatch(tasks.begin(), tasks.begin() + static_cast<std::ptrdiff_t>(both), m_outline.begin()).first - tasks.begin());
        if (kept == tasks.size() && kept == oldCount)
            return true;
        while (tail < both - kept && tasks[tasks.size() - 1 - tail] == m_outline[oldCount - 1 - tail])
            ++tail;
        index = static_cast<int>(kept);
        end = count - static_cast<int>(tail);
    } else {
        for (; index < count; ++index) {
            const CTaskData* task = p.GetTaskDataAt(index);
            if (!task)
                continue;
            if (kept >= oldCount || !sameTask(m_records[kept], task))
                break;
            ++kept;
        }
        if (index == count && kept == oldCount) {
            KeepOutline();
            return true;
        }
        for (; end > index && tail < oldCount - kept; --end) {
            const CTaskData* task = p.GetTaskDataAt(end - 1);
            if (!task)
                continue;
            if (!sameTask(m_records[oldCount - 1 - tail], task))
                break;
            ++tail;
        }
    }
    if (m_keyHeldTwice)
        return false;
    const std::size_t oldEnd = oldCount - tail;   // the kept records between: from `kept` to here

    // The tasks between, each with the record it had (-1 for a new task). Most stand where the
    // one before them leads to expect them, which spares the look-up by key (and, while the order
    // tells, reading the task at all).
    struct SPlace {
        CTaskData* task;
        int old;
    };
    std::vector<SPlace> between;
    std::vector<char> matched(oldEnd - kept, 0);
    std::size_t expected = kept;
    for (int i = index; i < end; ++i) {
        CTaskData* task = p.GetTaskDataAt(i);
        if (!task)
            continue;
        const bool where = expected < oldEnd && (orderTells ? m_outline[expected] == task
                                                            : m_records[expected].m_task == task &&
                                                                  m_records[expected].m_key == task->UniqueId());
        const int old = where ? static_cast<int>(expected) : RecordOfKey(task->UniqueId());
        if (old >= 0) {
            const std::size_t o = static_cast<std::size_t>(old);
            // A key that names another task than before, or a task held twice.
            if (o < kept || o >= oldEnd || m_records[o].m_task != task || matched[o - kept])
                return false;
            matched[o - kept] = 1;
            expected = o + 1;
        }
        between.push_back({task, old});
    }

    // The matched records that keep their order: the longer run of those a walk forward (each
    // after the last one kept) or backward keeps; the others moved.
    std::vector<char> displaced(between.size(), 0);
    {
        std::vector<char> backward(between.size(), 0);
        std::size_t outForward = 0, outBackward = 0;
        int last = -1;
        for (std::size_t w = 0; w < between.size(); ++w) {
            const int old = between[w].old;
            if (old < 0)
                continue;
            if (old > last) {
                last = old;
            } else {
                displaced[w] = 1;
                ++outForward;
            }
        }
        last = std::numeric_limits<int>::max();
        for (std::size_t w = between.size(); w-- > 0;) {
            const int old = between[w].old;
            if (old < 0)
                continue;
            if (old < last) {
                last = old;
            } else {
                backward[w] = 1;
                ++outBackward;
            }
        }
        if (outBackward < outForward)
            displaced.swap(backward);
    }

    const std::size_t spanEnd = kept + between.size();   // the new records between: from `kept` to here
    const std::size_t n = spanEnd + tail;
    if (n == 0)
        return false;
    std::vector<int>& newOfOld = m_recordAfter;
    std::vector<int>& oldOfNew = m_recordBefore;
    newOfOld.resize(oldCount);
    oldOfNew.resize(n);
    for (std::size_t k = 0; k < kept; ++k)
        newOfOld[k] = oldOfNew[k] = static_cast<int>(k);
    std::fill(newOfOld.begin() + static_cast<std::ptrdiff_t>(kept), newOfOld.begin() + static_cast<std::ptrdiff_t>(oldEnd), -1);
    for (std::size_t w = 0; w < between.size(); ++w) {
        const int old = between[w].old;
        oldOfNew[kept + w] = old;
        if (old >= 0)
            newOfOld[static_cast<std::size_t>(old)] = static_cast<int>(kept + w);
    }
    for (std::size_t t = 0; t < tail; ++t) {
        newOfOld[oldEnd + t] = static_cast<int>(spanEnd + t);
        oldOfNew[spanEnd + t] = static_cast<int>(oldEnd + t);
    }

    // What the reschedule must take up again, read from the records as they were.
    std::vector<int> seedList;
    m_newRecords.clear();
    m_summaryLinksChanged = false;
    m_finishMayHaveMoved = false;
    const CDependencyLinks& links = p.Links().List();
    const auto heldFinish = [this](const ScheduleRecord& r) {
        return !r.m_summary && SameDate(r.m_earlyFinish, m_backwardDate);
    };
    // The summaries that lost a task that is gone. (The tasks linked to it are found when the run
    // links are carried over: their links changed.)
    for (std::size_t o = kept; o < oldEnd; ++o) {
        if (matched[o - kept])
            continue;
        m_finishMayHaveMoved = m_finishMayHaveMoved || heldFinish(m_records[o]);
        const int parent = m_parent[o];
        if (parent >= 0 && newOfOld[static_cast<std::size_t>(parent)] >= 0)
            seedList.push_back(newOfOld[static_cast<std::size_t>(parent)]);
    }
    for (std::size_t w = 0; w < between.size(); ++w) {
        const int i = static_cast<int>(kept + w);
        const SPlace& place = between[w];
        if (place.old < 0) {
            m_newRecords.push_back(i);
            seedList.push_back(i);
            m_summaryLinksChanged = m_summaryLinksChanged ||
                                    (place.task->GetFlag(FID_SUMMARY) != 0 && links.HasLinks(place.task->UniqueId()));
            continue;
        }
        // While the order tells, a task that stayed in the outline kept its summary flag.
        const ScheduleRecord& was = m_records[static_cast<std::size_t>(place.old)];
        if (!orderTells && was.m_summary != (place.task->GetFlag(FID_SUMMARY) != 0)) {
            seedList.push_back(i);
            // A summary's finish was not the project's; a task's may have been.
            m_finishMayHaveMoved = m_finishMayHaveMoved || was.m_summary || heldFinish(was);
            m_summaryLinksChanged = m_summaryLinksChanged || links.HasLinks(was.m_key);
        }
        // Its summary rolls up its subtasks in another order.
        if (displaced[w])
            seedList.push_back(i);
    }

    // The records moved where they now stand, in place: those set aside first, the others packed
    // towards the front past the records that are gone or set aside, then spread out from the
    // back to leave room for the new ones and those set aside.
    std::vector<ScheduleRecord> aside;
    for (std::size_t w = 0; w < between.size(); ++w)
        if (displaced[w])
            aside.push_back(m_records[static_cast<std::size_t>(between[w].old)]);
    const auto stays = [&](std::size_t o) {
        return o >= oldEnd ||
               (matched[o - kept] && !displaced[static_cast<std::size_t>(newOfOld[o]) - kept]);
    };
    std::size_t packed = kept;
    for (std::size_t o = kept; o < oldCount; ++o) {
        if (o >= oldEnd && packed == o) {
            packed = oldCount;
            break;
        }
        if (!stays(o))
            continue;
        if (packed != o)
            m_records[packed] = m_records[o];
        ++packed;
    }
    if (n > m_records.capacity())
        m_records.reserve(n + n / 32 + 64);
    m_records.resize(n);
    const auto holdsStaying = [&](std::size_t i) {
        return i >= spanEnd || (between[i - kept].old >= 0 && !displaced[i - kept]);
    };
    for (std::size_t i = n; i-- > kept;) {
        if (!holdsStaying(i))
            continue;
        // From here down every record is where it was.
        if (--packed == i)
            break;
        m_records[i] = m_records[packed];
    }
    std::size_t fromAside = 0;
    for (std::size_t w = 0; w < between.size(); ++w) {
        const SPlace& place = between[w];
        ScheduleRecord& r = m_records[kept + w];
        if (place.old < 0) {
            r = ScheduleRecord();
            FillRecord(r, place.task, false, false);
            continue;
        }
        if (displaced[w])
            r = aside[fromAside++];
        if (!orderTells) {
            r.m_level = place.task->OutlineLevel();
            r.m_summary = place.task->GetFlag(FID_SUMMARY) != 0;
        }
    }

    // The summaries' values after the passes and after the roll-up, at their new places: those
    // before and after the records between stay (the later ones moved on), those between are
    // taken from the records they were.
    const auto summaryAt = [this](std::size_t record) {
        return static_cast<std::size_t>(std::lower_bound(m_summaryRecords.begin(), m_summaryRecords.end(),
                                                         static_cast<int>(record)) -
                                        m_summaryRecords.begin());
    };
    const std::size_t summaryFrom = summaryAt(kept), summaryTo = summaryAt(oldEnd);
    std::vector<int> spanSummaries, spanSources;   // their records now, and their places in the lists before
    if (orderTells) {
        // No task changed its summary flag: the summaries between are those that were there and
        // the new records that are summaries.
        std::vector<std::pair<int, int>> span;
        for (std::size_t k = summaryFrom; k < summaryTo; ++k) {
            const int now = newOfOld[static_cast<std::size_t>(m_summaryRecords[k])];
            if (now >= 0)
                span.emplace_back(now, static_cast<int>(k));
        }
        for (const int r : m_newRecords)
            if (m_records[static_cast<std::size_t>(r)].m_summary)
                span.emplace_back(r, -1);
        if (!std::is_sorted(span.begin(), span.end()))
            std::sort(span.begin(), span.end());
        for (const auto& [now, k] : span) {
            spanSummaries.push_back(now);
            spanSources.push_back(k);
        }
    } else {
        for (std::size_t i = kept; i < spanEnd; ++i) {
            if (!m_records[i].m_summary)
                continue;
            const int old = oldOfNew[i];
            spanSummaries.push_back(static_cast<int>(i));
            spanSources.push_back(old >= 0 ? m_summaryOf[static_cast<std::size_t>(old)] : -1);
        }
    }
    bool sameSummaries = spanSources.size() == summaryTo - summaryFrom;
    for (std::size_t s = 0; s < spanSources.size() && sameSummaries; ++s)
        sameSummaries = spanSources[s] == static_cast<int>(summaryFrom + s);
    const int shift = static_cast<int>(spanEnd) - static_cast<int>(oldEnd);
    for (std::size_t k = summaryTo; k < m_summaryRecords.size(); ++k)
        m_summaryRecords[k] += shift;
    if (sameSummaries) {
        // The same summaries in the same order (tasks moved past them): only their places change.
        for (std::size_t s = 0; s < spanSummaries.size(); ++s) {
            const std::size_t k = summaryFrom + s;
            m_summaryRecords[k] = spanSummaries[s];
            m_summaryPass[k].m_level = m_summaryRolled[k].m_level = m_records[static_cast<std::size_t>(spanSummaries[s])].m_level;
        }
    } else {
        std::vector<ScheduleRecord> spanPass, spanRolled;
        spanPass.reserve(spanSummaries.size());
        spanRolled.reserve(spanSummaries.size());
        for (std::size_t s = 0; s < spanSummaries.size(); ++s) {
            const ScheduleRecord& r = m_records[static_cast<std::size_t>(spanSummaries[s])];
            const int k = spanSources[s];
            spanPass.push_back(k >= 0 ? m_summaryPass[static_cast<std::size_t>(k)] : r);
            spanRolled.push_back(k >= 0 ? m_summaryRolled[static_cast<std::size_t>(k)] : r);
            spanPass.back().m_level = spanRolled.back().m_level = r.m_level;
        }
        ReplaceRange(m_summaryRecords, summaryFrom, summaryTo, spanSummaries);
        ReplaceRange(m_summaryPass, summaryFrom, summaryTo, spanPass);
        ReplaceRange(m_summaryRolled, summaryFrom, summaryTo, spanRolled);
    }
    m_summaryOf.assign(n, -1);
    for (std::size_t k = 0; k < m_summaryRecords.size(); ++k)
        m_summaryOf[static_cast<std::size_t>(m_summaryRecords[k])] = static_cast<int>(k);

    // The key index: the records after the first that changed take their new places; the new
    // records' keys join it. A key beyond what a table by key holds makes the index again (as a
    // table of keys then).
    const bool dense = !m_recordOfDenseKey.empty() &&
                       std::all_of(m_newRecords.begin(), m_newRecords.end(), [&](int i) {
                           return KeysFitTable(m_records[static_cast<std::size_t>(i)].m_key, n);
                       });
    if (!dense) {
        IndexRecordKeys();
        if (m_keyHeldTwice)
            return false;
    } else {
        for (int& record : m_recordOfDenseKey)
            if (record >= static_cast<int>(kept))
                record = newOfOld[static_cast<std::size_t>(record)];
        for (const int i : m_newRecords) {
            const TaskKey key = m_records[static_cast<std::size_t>(i)].m_key;
            if (key >= m_recordOfDenseKey.size())
                m_recordOfDenseKey.resize(static_cast<std::size_t>(key) + 1, -1);
            if (m_recordOfDenseKey[key] >= 0)
                return false;
            m_recordOfDenseKey[key] = i;
        }
    }

    // Each pass's order: the kept records keep their ranks (a new record takes one when its links
    // are known, TakeLinkChanges).
    {
        std::vector<int> was;
        for (std::vector<int>* rank : {&m_forwardRank, &m_backwardRank}) {
            was.assign(rank->begin() + static_cast<std::ptrdiff_t>(kept), rank->end());
            rank->resize(n);
            for (std::size_t i = kept; i < n; ++i) {
                const int old = oldOfNew[i];
                (*rank)[i] = old >= 0 ? was[static_cast<std::size_t>(old) - kept] : 0;
            }
        }
    }

    // The outline; a task under another summary than before: both summaries roll up again.
    const std::size_t settled = CarryOutlineOn(kept, spanEnd, oldEnd);
    for (std::size_t i = kept; i < settled; ++i) {
        const int old = oldOfNew[i];
        if (old < 0)
            continue;
        const int before = m_parentBefore[static_cast<std::size_t>(old) - kept];
        const int parentBefore = before >= 0 ? newOfOld[static_cast<std::size_t>(before)] : -1;
        if (parentBefore == m_parent[i])
            continue;
        seedList.push_back(static_cast<int>(i));
        if (parentBefore >= 0)
            seedList.push_back(parentBefore);
    }
    std::sort(seedList.begin(), seedList.end());
    seedList.erase(std::unique(seedList.begin(), seedList.end()), seedList.end());
    seeds.swap(seedList);
    m_outlineChanged = true;
    KeepOutline();
    return true;
}

// The outline's order and the change counts of the task records as the run reads the outline;
// no order when the outline holds an empty place (the records then stand for fewer places).
void CScheduleRun::KeepOutline()
{
    m_keptKeyChanges = CTaskData::HeldKeyChanges();
    m_keptOutlineChanges = CTaskData::HeldOutlineChanges();
    const std::vector<CTaskData*>& tasks = m_project.TaskList().Tasks();
    m_outline.assign(tasks.begin(), tasks.end());
    if (std::find(m_outline.begin(), m_outline.end(), nullptr) != m_outline.end())
        m_outline.clear();
}

namespace {

bool SameLink(const DependencyLink& a, const DependencyLink& b)
{
    return a.m_predecessor == b.m_predecessor && a.m_successor == b.m_successor && a.m_type == b.m_type &&
           a.m_lag == b.m_lag;
}

// More changed links than this are calculated in full: an edit adds or removes a few.
constexpr std::size_t kMaxChangedLinks = 64;

} // namespace

bool CScheduleRun::TakeLinkChanges(std::vector<std::pair<int, int>>& ends)
{
    ends.clear();
    const CDependencyLinks& list = m_project.Links().List();
    const std::size_t count = static_cast<std::size_t>(list.Count());
    const std::size_t keptCount = m_keptLinks.size();
    const bool listSame = list.Stamp() == m_keptLinkStamp && count == keptCount;
    if (listSame && !m_outlineChanged)
        return true;
    if (m_summaryLinkCopies || (m_outlineChanged && m_summaryLinksChanged) || m_linkPosition.size() != m_links.size())
        return TakeRunLinksAfresh(ends);
    // The kept links that are gone, and the links that came in. Two shapes are known: a run of
    // links replaced by another (the links before it and after it are the same in both lists), and
    // a few links removed and a few put in anywhere (an edit of one task's links takes its links
    // out and adds those of the new text at the end; its undo takes those out and puts the old
    // ones back where they stood).
    std::vector<std::size_t> removed, inserted;
    if (!listSame) {
        const auto listAt = [&list](std::size_t k) -> const DependencyLink& { return list.At(static_cast<int>(k)); };
        std::size_t head = 0;
        while (head < count && head < keptCount && SameLink(listAt(head), m_keptLinks[head]))
            ++head;
        if (head < count || head < keptCount) {
            std::size_t tail = 0;
            while (tail < count - head && tail < keptCount - head &&
                   SameLink(listAt(count - 1 - tail), m_keptLinks[keptCount - 1 - tail]))
                ++tail;
            if ((count - head - tail) + (keptCount - head - tail) <= kMaxChangedLinks) {
                for (std::size_t k = head; k < keptCount - tail; ++k)
                    removed.push_back(k);
                for (std::size_t j = head; j < count - tail; ++j)
                    inserted.push_back(j);
            } else if (!MatchChangedLinks(head, removed, inserted)) {
                return TakeRunLinksAfresh(ends);
            }
        }
    }
    return CarryRunLinksOn(removed, inserted, ends);
}

// Walks the kept links and the list from `head` on, pairing equal links in order; at a link that
// differs, the nearer way to meet again is taken (the list's links up to the kept one are put in,
// or the kept links up to the list's one are taken out; both when neither meets within the
// bound). False when more links than the bound changed.
bool CScheduleRun::MatchChangedLinks(std::size_t head, std::vector<std::size_t>& removed,
                                     std::vector<std::size_t>& inserted) const
{
    const CDependencyLinks& list = m_project.Links().List();
    const std::size_t count = static_cast<std::size_t>(list.Count());
    const std::size_t keptCount = m_keptLinks.size();
    const auto listAt = [&list](std::size_t k) -> const DependencyLink& { return list.At(static_cast<int>(k)); };
    const auto changed = [&] { return removed.size() + inserted.size(); };
    std::size_t k = head, j = head;
    while (k < keptCount && j < count) {
        if (changed() > kMaxChangedLinks)
            return false;
        if (SameLink(listAt(j), m_keptLinks[k])) {
            ++k;
            ++j;
            continue;
        }
        const std::size_t bound = kMaxChangedLinks - changed();
        std::size_t in = 1, out = 1;
        while (in <= bound && j + in < count && !SameLink(listAt(j + in), m_keptLinks[k]))
            ++in;
        while (out <= bound && k + out < keptCount && !SameLink(listAt(j), m_keptLinks[k + out]))
            ++out;
        const bool inMeets = in <= bound && j + in < count;
        const bool outMeets = out <= bound && k + out < keptCount;
        if (outMeets && (!inMeets || out <= in)) {
            for (; out > 0; --out)
                removed.push_back(k++);
        } else if (inMeets) {
            for (; in > 0; --in)
                inserted.push_back(j++);
        } else {
            removed.push_back(k++);
            inserted.push_back(j++);
        }
    }
    for (; k < keptCount; ++k)
        removed.push_back(k);
    for (; j < count && changed() <= kMaxChangedLinks; ++j)
        inserted.push_back(j);
    return changed() <= kMaxChangedLinks;
}

bool CScheduleRun::CarryRunLinksOn(const std::vector<std::size_t>& removed, const std::vector<std::size_t>& inserted,
                                   std::vector<std::pair<int, int>>& ends)
{
    const CDependencyLinks& list = m_project.Links().List();
    const bool remapped = m_outlineChanged;
    const auto after = [&](int record) { return remapped ? m_recordAfter[static_cast<std::size_t>(record)] : record; };

    // The links that come into the run: those added to the list, and those of the list that name
    // a new record (a task put back keeps the links the list kept for it). A link with an end that
    // has no record stays out of the run.
    struct SComing {
        std::size_t position;
        ScheduleLink link;
    };
    std::vector<SComing> coming;
    bool joinsSummary = false;
    const auto take = [&](std::size_t position) {
        const DependencyLink& link = list.At(static_cast<int>(position));
        if (IsDummyTaskKey(link.m_predecessor) || IsDummyTaskKey(link.m_successor))
            return false;
        const int from = RecordOfKey(link.m_predecessor), to = RecordOfKey(link.m_successor);
        if (from < 0 || to < 0)
            return true;
        joinsSummary = joinsSummary || m_records[static_cast<std::size_t>(from)].m_summary ||
                       m_records[static_cast<std::size_t>(to)].m_summary;
        coming.push_back({position, {from, to, link.m_type, link.m_lag}});
        return true;
    };
    for (const std::size_t k : inserted)
        if (!take(k))
            return false;
    if (remapped && !m_newRecords.empty()) {
        std::vector<int> positions;
        for (const int r : m_newRecords) {
            const TaskKey key = m_records[static_cast<std::size_t>(r)].m_key;
            list.LinksFrom(key, positions);
            list.LinksTo(key, positions);
        }
        std::sort(positions.begin(), positions.end());
        positions.erase(std::unique(positions.begin(), positions.end()), positions.end());
        for (const int position : positions) {
            const std::size_t at = static_cast<std::size_t>(position);
            if (!std::binary_search(inserted.begin(), inserted.end(), at) && !take(at))
                return false;
        }
        std::sort(coming.begin(), coming.end(), [](const SComing& a, const SComing& b) { return a.position < b.position; });
    }
    if (joinsSummary)
        return TakeRunLinksAfresh(ends);

    // The kept run links in their new places, dropping those taken out of the list and those of
    // records that are gone, with the coming ones put in among them in the list's order.
    std::vector<ScheduleLink> links(m_links.size() + coming.size());
    std::vector<int> positions(links.size());
    std::vector<int> cameAt;   // where the coming links stand among the run links
    std::size_t placed = 0, r = 0, c = 0, p = 0;
    const auto putComing = [&](const SComing& link) {
        cameAt.push_back(static_cast<int>(placed));
        links[placed] = link.link;
        positions[placed++] = static_cast<int>(link.position);
        ends.emplace_back(link.link.m_predecessor, link.link.m_successor);
    };
    for (std::size_t k = 0; k < m_links.size(); ++k) {
        const ScheduleLink& link = m_links[k];
        const std::size_t was = static_cast<std::size_t>(m_linkPosition[k]);
        while (r < removed.size() && removed[r] < was)
            ++r;
        const bool gone = r < removed.size() && removed[r] == was;
        const int from = after(link.m_predecessor), to = after(link.m_successor);
        if (gone || from < 0 || to < 0) {
            // A record that lost a link to a record that is gone is passed both ways.
            if (from >= 0 && to >= 0)
                ends.emplace_back(from, to);
            else if (from >= 0 || to >= 0)
                ends.emplace_back(std::max(from, to), std::max(from, to));
            continue;
        }
        // The kept links that stay fill the positions that no link came in at, in their order.
        const std::size_t stays = was - r;
        while (p < inserted.size() && inserted[p] <= stays + p)
            ++p;
        const std::size_t position = stays + p;
        for (; c < coming.size() && coming[c].position < position; ++c)
            putComing(coming[c]);
        links[placed] = {from, to, link.m_type, link.m_lag};
        positions[placed++] = static_cast<int>(position);
    }
    for (; c < coming.size(); ++c)
        putComing(coming[c]);
    links.resize(placed);
    positions.resize(placed);
    m_links.swap(links);
    m_linkPosition.swap(positions);
    IndexRunLinks();

    // A new record takes a rank beyond every other: after them all where it only follows others,
    // before them all where it only leads others. One that does both has no such place, and the
    // orders are made again.
    bool rankAgain = false;
    if (remapped) {
        for (const int record : m_newRecords) {
            const std::size_t at = static_cast<std::size_t>(record);
            const bool follows = m_inFirst[at + 1] > m_inFirst[at], leads = m_outFirst[at + 1] > m_outFirst[at];
            rankAgain = rankAgain || (follows && leads);
            m_forwardRank[at] = leads && !follows ? --m_forwardLow : ++m_forwardHigh;
            m_backwardRank[at] = leads && !follows ? ++m_backwardHigh : --m_backwardLow;
        }
    }
    constexpr int kRankLimit = 1 << 30;
    rankAgain = rankAgain || m_forwardHigh > kRankLimit || m_backwardHigh > kRankLimit || m_forwardLow < -kRankLimit ||
                m_backwardLow < -kRankLimit;
    if (rankAgain) {
        if (!RankByLinks(true) || !RankByLinks(false))
            return false;
    } else {
        // Each coming link that goes against an order is mended for in turn; until then it is
        // not followed.
        std::vector<char> pending(m_links.size(), 0);
        std::vector<int> against;
        for (const int k : cameAt) {
            const ScheduleLink& link = m_links[static_cast<std::size_t>(k)];
            const std::size_t from = static_cast<std::size_t>(link.m_predecessor), to = static_cast<std::size_t>(link.m_successor);
            if (m_forwardRank[from] >= m_forwardRank[to] || m_backwardRank[to] >= m_backwardRank[from]) {
                pending[static_cast<std::size_t>(k)] = 1;
                against.push_back(k);
            }
        }
        for (const int k : against) {
            pending[static_cast<std::size_t>(k)] = 0;
            const ScheduleLink& link = m_links[static_cast<std::size_t>(k)];
            if (!OrderForLink(true, link.m_predecessor, link.m_successor, pending) ||
                !OrderForLink(false, link.m_successor, link.m_predecessor, pending))
                return false;
        }
    }
    IndexProjectSuccessorLinks();
    CarryKeptLinksOn(removed, inserted);
    return true;
}

void CScheduleRun::CarryKeptLinksOn(const std::vector<std::size_t>& removed, const std::vector<std::size_t>& inserted)
{
    const CDependencyLinks& list = m_project.Links().List();
    m_keptLinkStamp = list.Stamp();
    if (removed.empty() && inserted.empty())
        return;
    std::vector<DependencyLink> links;
    links.reserve(m_keptLinks.size() - removed.size() + inserted.size());
    std::size_t r = 0, p = 0, k = 0;
    for (std::size_t position = 0; position < static_cast<std::size_t>(list.Count()); ++position) {
        if (p < inserted.size() && inserted[p] == position) {
            links.push_back(list.At(static_cast<int>(position)));
            ++p;
            continue;
        }
        while (r < removed.size() && removed[r] == k) {
            ++r;
            ++k;
        }
        if (!TV_CHECK(k < m_keptLinks.size()))
            break;
        links.push_back(m_keptLinks[k++]);
    }
    TV_CHECK(links.size() == static_cast<std::size_t>(list.Count()));
    m_keptLinks.swap(links);
}

// The run links made again from the project's list as a full calculation makes them (with the
// summaries' links copied onto their subtasks when a summary takes part in a link), and each
// pass's order made again from them; each record's links are compared with its links before (in
// list order, the other end, type and lag), and a record whose links changed is passed both ways.
// Linear in the records and links. False, with the run spent, when a link names a duplicate row
// or the links hold a loop.
bool CScheduleRun::TakeRunLinksAfresh(std::vector<std::pair<int, int>>& ends)
{
    ends.clear();
    const CDependencyLinks& list = m_project.Links().List();
    for (const DependencyLink& link : list)
        if (IsDummyTaskKey(link.m_predecessor) || IsDummyTaskKey(link.m_successor))
            return false;
    std::vector<ScheduleLink> oldLinks;
    std::vector<int> oldInFirst, oldInLinks, oldOutFirst, oldOutLinks;
    oldLinks.swap(m_links);
    oldInFirst.swap(m_inFirst);
    oldInLinks.swap(m_inLinks);
    oldOutFirst.swap(m_outFirst);
    oldOutLinks.swap(m_outLinks);
    m_summaryLinkCopies = SummaryTakesPartInLink();
    if (m_summaryLinkCopies) {
        CDependencyLinks runLinks(list);
        m_project.Links().AddAllSummaryLinksToChildren(runLinks);
        BuildRunLinks(runLinks, false);
    } else {
        BuildRunLinks(list, true);
    }
    if (!RankByLinks(true) || !RankByLinks(false))
        return false;
    std::vector<int> oldSuccessorFirst;
    std::vector<ScheduleLink> oldSuccessorLinks;
    oldSuccessorFirst.swap(m_successorFirst);
    oldSuccessorLinks.swap(m_successorLinks);
    IndexProjectSuccessorLinks();
    m_keptLinks.clear();
    for (const DependencyLink& link : list)
        m_keptLinks.push_back(link);
    m_keptLinkStamp = list.Stamp();

    // The record each record was (the same one while the outline stayed) and back.
    const std::size_t n = m_records.size();
    const std::size_t oldCount = oldInFirst.empty() ? 0 : oldInFirst.size() - 1;
    const bool moved = m_outlineChanged && m_recordBefore.size() == n;
    const auto before = [&](std::size_t i) { return moved ? m_recordBefore[i] : static_cast<int>(i); };
    std::vector<int> newOfOld(oldCount, -1);
    for (std::size_t i = 0; i < n; ++i) {
        const int o = before(i);
        if (o >= 0 && static_cast<std::size_t>(o) < oldCount)
            newOfOld[static_cast<std::size_t>(o)] = static_cast<int>(i);
    }
    // The links of a record now and before (offsets into index arrays, or into the links where
    // `index` is empty), compared by their other end, type and lag.
    struct SLinkTable {
        const std::vector<int>& first;
        const std::vector<int>* index;
        const std::vector<ScheduleLink>& links;
        const ScheduleLink& At(std::size_t record, int k) const
        {
            const std::size_t at = static_cast<std::size_t>(first[record] + k);
            return links[index ? static_cast<std::size_t>((*index)[at]) : at];
        }
        int Count(std::size_t record) const { return first[record + 1] - first[record]; }
    };
    const auto same = [&](const SLinkTable& now, const SLinkTable& was, std::size_t i, int o, bool in) {
        const int count = now.Count(i);
        if (o < 0 || static_cast<std::size_t>(o) >= oldCount)
            return count == 0;
        const std::size_t at = static_cast<std::size_t>(o);
        if (count != was.Count(at))
            return false;
        for (int k = 0; k < count; ++k) {
            const ScheduleLink& a = now.At(i, k);
            const ScheduleLink& b = was.At(at, k);
            const int other = in ? a.m_predecessor : a.m_successor;
            const int otherBefore = in ? b.m_predecessor : b.m_successor;
            if (newOfOld[static_cast<std::size_t>(otherBefore)] != other || a.m_type != b.m_type || a.m_lag != b.m_lag)
                return false;
        }
        return true;
    };
    // The run links both ways, and the project's own links out of each record, which its free
    // slack reads (a summary's own links are not run links while they are copied).
    const SLinkTable inNow{m_inFirst, &m_inLinks, m_links}, inWas{oldInFirst, &oldInLinks, oldLinks};
    const SLinkTable outNow{m_outFirst, &m_outLinks, m_links}, outWas{oldOutFirst, &oldOutLinks, oldLinks};
    const SLinkTable listNow{m_successorFirst, nullptr, m_successorLinks};
    const SLinkTable listWas{oldSuccessorFirst, nullptr, oldSuccessorLinks};
    for (std::size_t i = 0; i < n; ++i) {
        const int o = before(i);
        if (!same(inNow, inWas, i, o, true) || !same(outNow, outWas, i, o, false) ||
            !same(listNow, listWas, i, o, false))
            ends.emplace_back(static_cast<int>(i), static_cast<int>(i));
    }
    return true;
}

// The two sets of a mended order: the records the link's second record leads to whose rank is
// below the first's, and the records leading to the first whose rank is above the second's. Both
// keep their order among themselves and take the ranks they held between them, those leading to
// the first record before the others, so that every link is again taken up in its order.
bool CScheduleRun::OrderForLink(bool forward, int first, int second, const std::vector<char>& pending)
{
    std::vector<int>& rank = forward ? m_forwardRank : m_backwardRank;
    const int lower = rank[static_cast<std::size_t>(second)], upper = rank[static_cast<std::size_t>(first)];
    if (upper < lower)
        return true;
    // The records reached from `start` along the links (`ahead`: forward to successors, backward
    // to predecessors; else the other way) whose rank `within` accepts; false when `stop` is met.
    std::vector<char> seen(m_records.size(), 0);
    const auto reach = [&](int start, bool ahead, int stop, auto within, std::vector<int>& found) {
        const bool successors = ahead == forward;
        const std::vector<int>& linksFirst = successors ? m_outFirst : m_inFirst;
        const std::vector<int>& links = successors ? m_outLinks : m_inLinks;
        std::vector<int> stack{start};
        seen[static_cast<std::size_t>(start)] = 1;
        found.push_back(start);
        while (!stack.empty()) {
            const std::size_t r = static_cast<std::size_t>(stack.back());
            stack.pop_back();
            for (int k = linksFirst[r]; k < linksFirst[r + 1]; ++k) {
                const int l = links[static_cast<std::size_t>(k)];
                if (pending[static_cast<std::size_t>(l)])
                    continue;
                const ScheduleLink& link = m_links[static_cast<std::size_t>(l)];
                const int next = successors ? link.m_successor : link.m_predecessor;
                if (next == stop)
                    return false;
                if (within(rank[static_cast<std::size_t>(next)]) && !seen[static_cast<std::size_t>(next)]) {
                    seen[static_cast<std::size_t>(next)] = 1;
                    found.push_back(next);
                    stack.push_back(next);
                }
            }
        }
        return true;
    };
    std::vector<int> after, before;
    if (!reach(second, true, first, [upper](int r) { return r < upper; }, after))
        return false;
    reach(first, false, -1, [lower](int r) { return r > lower; }, before);
    const auto byRank = [&rank](int a, int b) { return rank[static_cast<std::size_t>(a)] < rank[static_cast<std::size_t>(b)]; };
    std::sort(after.begin(), after.end(), byRank);
    std::sort(before.begin(), before.end(), byRank);
    std::vector<int> ranks;
    ranks.reserve(after.size() + before.size());
    for (const int r : before)
        ranks.push_back(rank[static_cast<std::size_t>(r)]);
    for (const int r : after)
        ranks.push_back(rank[static_cast<std::size_t>(r)]);
    std::sort(ranks.begin(), ranks.end());
    std::size_t next = 0;
    for (const int r : before)
        rank[static_cast<std::size_t>(r)] = ranks[next++];
    for (const int r : after)
        rank[static_cast<std::size_t>(r)] = ranks[next++];
    return true;
}

// The project's finish for the backward pass of a single critical path: the latest early
// finish of the tasks that are not summaries (RunSchedulePasses).
DateValue CScheduleRun::LatestTaskFinish() const
{
    DateValue finish{0.0, DATE_VALID};
    bool anyTask = false;
    for (const ScheduleRecord& r : m_records) {
        if (r.m_summary)
            continue;
        anyTask = true;
        if (Later(r.m_earlyFinish, finish))
            finish = r.m_earlyFinish;
    }
    return anyTask ? finish : m_project.Status().GetProjectStart();
}

void CScheduleRun::PassFromSeeds(bool forward, const std::vector<int>& seeds, const std::vector<char>& inputChanged,
                                 const DateValue& projectDate, std::vector<char>& moved, std::vector<int>& touched,
                                 std::vector<std::pair<int, DateValue>>* finishesBefore)
{
    const std::vector<int>& rank = forward ? m_forwardRank : m_backwardRank;
    const std::vector<int>& waitFirst = forward ? m_inFirst : m_outFirst;
    const std::vector<int>& waitLinks = forward ? m_inLinks : m_outLinks;
    const std::vector<int>& releaseFirst = forward ? m_outFirst : m_inFirst;
    const std::vector<int>& releaseLinks = forward ? m_outLinks : m_inLinks;
    // The records to take up, smallest rank first; each at most once.
    std::vector<std::pair<int, int>> heap;
    std::vector<char>& queued = moved;   // 1 queued, 2 handled and moved, 3 handled and not moved
    const auto push = [&](int r) {
        if (queued[static_cast<std::size_t>(r)] != 0)
            return;
        queued[static_cast<std::size_t>(r)] = 1;
        heap.emplace_back(-rank[static_cast<std::size_t>(r)], r);
        std::push_heap(heap.begin(), heap.end());
    };
    for (const int r : seeds)
        push(r);
    while (!heap.empty()) {
        std::pop_heap(heap.begin(), heap.end());
        const int r = heap.back().second;
        heap.pop_back();
        ScheduleRecord& record = m_records[static_cast<std::size_t>(r)];
        // The record as the full pass finds it: without dates of this pass (forward, without
        // late dates either, which the first pass has not made yet).
        const DateValue oldStart = forward ? record.m_earlyStart : record.m_lateStart;
        const DateValue oldFinish = forward ? record.m_earlyFinish : record.m_lateFinish;
        const DateValue lateStart = record.m_lateStart, lateFinish = record.m_lateFinish;
        record.m_lateStart = record.m_lateFinish = DateValue::Empty();
        if (forward)
            record.m_earlyStart = record.m_earlyFinish = DateValue::Empty();
        const std::size_t at = static_cast<std::size_t>(r);
        HandleRecord(forward, r, waitLinks.data() + waitFirst[at], waitFirst[at + 1] - waitFirst[at], projectDate);
        if (forward) {
            record.m_lateStart = lateStart;
            record.m_lateFinish = lateFinish;
        }
        touched.push_back(r);
        const bool changed = forward ? !SameDate(oldStart, record.m_earlyStart) || !SameDate(oldFinish, record.m_earlyFinish)
                                     : !SameDate(oldStart, record.m_lateStart) || !SameDate(oldFinish, record.m_lateFinish);
        queued[at] = changed ? 2 : 3;
        if (changed && finishesBefore)
            finishesBefore->emplace_back(r, oldFinish);
        // A record whose inputs changed reaches its neighbours through its duration and calendar
        // too, even where its dates stay.
        if (!changed && !inputChanged[at])
            continue;
        for (int k = releaseFirst[at]; k < releaseFirst[at + 1]; ++k) {
            const ScheduleLink& link = m_links[static_cast<std::size_t>(releaseLinks[static_cast<std::size_t>(k)])];
            push(forward ? link.m_successor : link.m_predecessor);
        }
    }
    for (char& mark : moved)
        mark = mark == 2 ? 1 : 0;
}

// The project's finish moved, and every late date with it: the backward pass, the roll-up and
// the results over every record, from the forward pass's dates (which already hold).
void CScheduleRun::RescheduleBackFromFinish(const DateValue& finish)
{
    m_backwardDate = finish;
    for (ScheduleRecord& r : m_records)
        r.m_lateStart = r.m_lateFinish = DateValue::Empty();
    BackwardPass(finish);
    for (std::size_t k = 0; k < m_summaryRecords.size(); ++k)
        m_summaryPass[k] = m_records[static_cast<std::size_t>(m_summaryRecords[k])];
    for (auto q = m_summaryRecords.rbegin(); q != m_summaryRecords.rend(); ++q)
        RollUpSummary(*q);
    for (std::size_t k = 0; k < m_summaryRecords.size(); ++k)
        m_summaryRolled[k] = m_records[static_cast<std::size_t>(m_summaryRecords[k])];
    const std::int32_t criticalSlack = DurationAmount(m_project.Settings().GetCriticalSlack());
    for (std::size_t i = 0; i < m_records.size(); ++i)
        if (WriteRecordResults(i, criticalSlack))
            m_changedTasks.push_back(m_records[i].m_key);
    WriteProjectDates();
}

bool CScheduleRun::Reschedule(const std::vector<int>& edited, const std::vector<std::pair<int, int>>& linkEnds)
{
    CProjectRecords& p = m_project;
    const std::size_t n = m_records.size();
    m_changedTasks.clear();
    const bool outlineChanged = m_outlineChanged;
    m_outlineChanged = false;
    // The passes see the summaries they take up as those left the passes, not as the roll-up left
    // them. No run link reaches a summary, so the passes take one up only as an edited record or
    // at the end of a changed link; the roll-up starts the summaries it rolls up from there too.
    std::vector<char> inPassValues(n, 0);
    std::vector<int> passValued;
    const auto toPassValues = [&](int r) {
        const std::size_t at = static_cast<std::size_t>(r);
        if (r < 0 || at >= n || inPassValues[at] || m_summaryOf[at] < 0)
            return;
        inPassValues[at] = 1;
        passValued.push_back(r);
        m_records[at] = m_summaryPass[static_cast<std::size_t>(m_summaryOf[at])];
    };
    for (const int r : edited)
        toPassValues(r);
    for (const auto& [from, to] : linkEnds) {
        toPassValues(from);
        toPassValues(to);
    }

    std::vector<char> inputChanged(n, 0);
    std::vector<int> seeds;
    for (const int r : edited) {
        const std::size_t at = static_cast<std::size_t>(r);
        if (r < 0 || at >= n || inputChanged[at])
            continue;
        ScheduleRecord& record = m_records[at];
        ScheduleRecord fresh;
        FillRecord(fresh, record.m_task, false, false);
        // A task to be placed as late as possible takes a second run of the passes.
        if (fresh.m_constraintType == CT_AS_LATE_AS_POSSIBLE)
            return false;
        // The dates of the passes stay until the passes take the record up: the forward pass
        // compares its new finish with the one before, which may have been the project's.
        fresh.m_earlyStart = record.m_earlyStart;
        fresh.m_earlyFinish = record.m_earlyFinish;
        fresh.m_lateStart = record.m_lateStart;
        fresh.m_lateFinish = record.m_lateFinish;
        record = fresh;
        inputChanged[at] = 1;
        seeds.push_back(r);
    }

    // Forward from the edited records and the successors of changed links.
    std::vector<int> forwardSeeds = seeds;
    for (const auto& [from, to] : linkEnds)
        forwardSeeds.push_back(to);
    std::vector<char> movedForward(n, 0), movedBackward(n, 0);
    std::vector<int> touched;
    std::vector<std::pair<int, DateValue>> finishesBefore;
    PassFromSeeds(true, forwardSeeds, inputChanged, p.Status().GetProjectStart(), movedForward, touched, &finishesBefore);
    DateValue finish = DateValue::Empty();
    if (!p.Settings().GetMultipleCriticalPaths()) {
        // The latest early finish: the one before, or a later one that moved; looked for again
        // only when a task that held it moved.
        finish = m_backwardDate;
        bool heldFinish = false;
        for (const auto& [r, before] : finishesBefore) {
            const ScheduleRecord& record = m_records[static_cast<std::size_t>(r)];
            if (record.m_summary)
                continue;
            heldFinish = heldFinish || SameDate(before, m_backwardDate);
            if (Later(record.m_earlyFinish, finish))
                finish = record.m_earlyFinish;
        }
        // A task that is gone or became a summary may have held it too, and one that stopped being
        // a summary may finish later.
        if (heldFinish || (outlineChanged && m_finishMayHaveMoved))
            finish = LatestTaskFinish();
        if (!SameDate(finish, m_backwardDate)) {
            for (std::size_t k = 0; k < m_summaryRecords.size(); ++k)
                if (!inPassValues[static_cast<std::size_t>(m_summaryRecords[k])])
                    m_records[static_cast<std::size_t>(m_summaryRecords[k])] = m_summaryPass[k];
            RescheduleBackFromFinish(finish);
            KeepNewWorkingTimes();
            return true;
        }
    }

    // Backward from the edited records, the predecessors of changed links and the records whose
    // early dates moved.
    std::vector<int> backwardSeeds = seeds;
    for (const auto& [from, to] : linkEnds)
        backwardSeeds.push_back(from);
    for (const int r : touched)
        if (movedForward[static_cast<std::size_t>(r)])
            backwardSeeds.push_back(r);
    PassFromSeeds(false, backwardSeeds, inputChanged, finish, movedBackward, touched);

    // The summaries above every record that changed, rolled up from the bottom.
    std::vector<char> roll(n, 0);
    std::vector<int> rollList;
    for (const int r : touched) {
        const std::size_t at = static_cast<std::size_t>(r);
        if (!inputChanged[at] && !movedForward[at] && !movedBackward[at])
            continue;
        int q = m_records[at].m_summary ? r : m_parent[at];
        while (q >= 0 && m_records[static_cast<std::size_t>(q)].m_summary && !roll[static_cast<std::size_t>(q)]) {
            roll[static_cast<std::size_t>(q)] = 1;
            rollList.push_back(q);
            q = m_parent[static_cast<std::size_t>(q)];
        }
    }
    for (const int q : rollList)
        toPassValues(q);
    for (const int q : passValued) {
        const std::size_t at = static_cast<std::size_t>(q);
        const std::size_t k = static_cast<std::size_t>(m_summaryOf[at]);
        m_summaryPass[k] = m_records[at];
        if (!roll[at])
            m_records[at] = m_summaryRolled[k];
    }
    std::sort(rollList.begin(), rollList.end(), std::greater<>());
    for (const int q : rollList) {
        RollUpSummary(q);
        m_summaryRolled[static_cast<std::size_t>(m_summaryOf[static_cast<std::size_t>(q)])] =
            m_records[static_cast<std::size_t>(q)];
    }

    // The results of every record taken up, and of the predecessors whose free slack reads them.
    std::vector<char> write(n, 0);
    std::vector<int> writeList;
    const auto addWrite = [&](int r) {
        if (!write[static_cast<std::size_t>(r)]) {
            write[static_cast<std::size_t>(r)] = 1;
            writeList.push_back(r);
        }
    };
    touched.insert(touched.end(), rollList.begin(), rollList.end());
    for (const int r : touched) {
        addWrite(r);
        const std::size_t at = static_cast<std::size_t>(r);
        for (int k = m_predecessorFirst[at]; k < m_predecessorFirst[at + 1]; ++k)
            addWrite(m_predecessorRecords[static_cast<std::size_t>(k)]);
    }
    std::sort(writeList.begin(), writeList.end());
    const std::int32_t criticalSlack = DurationAmount(p.Settings().GetCriticalSlack());
    for (const int r : writeList)
        if (WriteRecordResults(static_cast<std::size_t>(r), criticalSlack))
            m_changedTasks.push_back(m_records[static_cast<std::size_t>(r)].m_key);
    WriteProjectDates();
    KeepNewWorkingTimes();
    return true;
}

// The calendars a task took up since the run was kept, as they are now: the timelines made
// for them were made now.
void CScheduleRun::KeepNewWorkingTimes()
{
    for (std::size_t k = m_keptWorkingTimes.size(); k < m_timelines.size(); ++k)
        m_keptWorkingTimes.push_back(WorkingTimeOf(m_timelines[k]->Calendar()));
}

// ---------------------------------------------------------------------------------------------

namespace {

// The steps of a full calculation on a run made for it.
void RunFullCalculation(CScheduleRun& run, int foldCosts)
{
    run.BuildScheduleRecords(foldCosts != 0, false);
    if (run.Records().empty())
        return;
    run.RunSchedulePasses();
    if (run.MarkAsSoonAsPossibleTasks())
        run.RunSchedulePasses();
    run.RollUpSummaryTasks();
    run.WriteScheduleResults();
}

} // namespace

int CalculateScheduleWith(CProjectRecords& project, int foldCosts, SchedulePassOrder order)
{
    tvplatform::WaitCursor wait(project.Services().Ui());
    project.Services().Ui().SetStatusText("Calculating schedule");
    const bool hasTasks = project.TaskList().GetTaskCount() > 0;
    if (hasTasks) {
        CScheduleRun run(project, order);
        RunFullCalculation(run, foldCosts);
    }
    project.Rollups().CalculateGroupRowValues();
    project.Services().Ui().SetStatusText(tvplatform::ReadyStatusText());
    return hasTasks ? 1 : 0;
}

std::unique_ptr<CScheduleRun> CalculateScheduleKeeping(CProjectRecords& project, int foldCosts,
                                                       std::vector<TaskKey>& changed)
{
    tvplatform::WaitCursor wait(project.Services().Ui());
    project.Services().Ui().SetStatusText("Calculating schedule");
    std::unique_ptr<CScheduleRun> run;
    changed.clear();
    if (project.TaskList().GetTaskCount() > 0) {
        run = std::make_unique<CScheduleRun>(project, SchedulePassOrder::Topological);
        run->KeepForReschedule();
        RunFullCalculation(*run, foldCosts);
        changed = run->ChangedTasks();
        if (!run->CanReschedule())
            run.reset();
    }
    project.Rollups().CalculateGroupRowValues();
    project.Services().Ui().SetStatusText(tvplatform::ReadyStatusText());
    return run;
}

bool RescheduleKept(CScheduleRun& run, CProjectRecords& project, const std::vector<TaskKey>& edited)
{
    std::vector<std::pair<int, int>> linkEnds;
    std::vector<int> records;
    if (!run.SettingsUnchanged() || !run.TakeOutlineChanges(records) || !run.TakeLinkChanges(linkEnds))
        return false;
    records.reserve(records.size() + edited.size());
    for (const TaskKey key : edited) {
        const int record = run.RecordOfTask(key);
        if (record < 0)
            return false;
        records.push_back(record);
    }
    tvplatform::WaitCursor wait(project.Services().Ui());
    project.Services().Ui().SetStatusText("Calculating schedule");
    const bool done = run.Reschedule(records, linkEnds);
    if (done)
        project.Rollups().CalculateGroupRowValues();
    project.Services().Ui().SetStatusText(tvplatform::ReadyStatusText());
    return done;
}
