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
void WriteDate(CProjectRecords& project, CTaskData* task, int field, const DateValue& value)
{
    if (DatesDiffer(task->GetDate(field), value))
        project.SetDateField(task, field, value);
}
void WriteDuration(CProjectRecords& project, CTaskData* task, int field, PackedDuration value)
{
    if (task->GetDuration(field) != value)
        project.SetDurationField(task, field, value);
}
void WriteWork(CProjectRecords& project, CTaskData* task, int field, PackedDuration value)
{
    if (task->GetWork(field) != value)
        project.SetDurationField(task, field, value);
}
void WriteCost(CProjectRecords& project, CTaskData* task, int field, const CostValue& value)
{
    const CostValue old = task->GetCost(field);
    if (old.m_amount != value.m_amount || old.m_state != value.m_state)
        project.SetCostField(task, field, value);
}
void WritePercent(CProjectRecords& project, CTaskData* task, int field, int value)
{
    if (task->GetPercent(field) != value)
        project.SetPercentField(task, field, value);
}
void WriteFlag(CProjectRecords& project, CTaskData* task, int field, int value)
{
    if ((task->GetFlag(field) != 0) != (value != 0))
        project.SetFlagField(task, field, value);
}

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
    // An empty list is filled from the calendar library first.
    if (!project.m_calendars.empty() || project.GetCalendarByName({}) != nullptr)
        m_projectCalendar = project.FindCalendarByUid(project.m_projectCalendarUid);
    if (!m_projectCalendar)
        m_projectCalendar = &FallbackCalendar();
    m_buffers = TakeScheduleRunBuffers();
    if (m_buffers)
        SwapBuffers();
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
    m_inFirst.swap(m_buffers->m_inFirst);
    m_inLinks.swap(m_buffers->m_inLinks);
    m_outFirst.swap(m_buffers->m_outFirst);
    m_outLinks.swap(m_buffers->m_outLinks);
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
    const bool costProgress = p.Settings().GetCalculateCostProgress() != 0;
    m_records.clear();
    m_records.reserve(static_cast<std::size_t>(p.GetTaskCount()));
    for (int index = 0; index < p.GetTaskCount(); ++index) {
        CTaskData* task = p.GetTaskDataAt(index);
        if (!task)
            continue;
        ScheduleRecord r;
        r.m_index = index;
        r.m_key = task->m_uniqueId;
        r.m_task = task;
        r.m_level = task->m_outlineLevel;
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
        m_records.push_back(std::move(r));
    }
    IndexRecordKeys();
}

// Keys are task numbers of the plans, so a table by key is used while they stay dense.
void CScheduleRun::IndexRecordKeys()
{
    TaskKey largest = 0;
    for (const ScheduleRecord& r : m_records)
        largest = std::max(largest, r.m_key);
    m_recordOfDenseKey.clear();
    m_recordOfKey.clear();
    if (largest < 4 * m_records.size() + 1024) {
        m_recordOfDenseKey.assign(static_cast<std::size_t>(largest) + 1, -1);
        for (int i = static_cast<int>(m_records.size()) - 1; i >= 0; --i)
            m_recordOfDenseKey[m_records[static_cast<std::size_t>(i)].m_key] = i;
        return;
    }
    for (int i = 0; i < static_cast<int>(m_records.size()); ++i)
        m_recordOfKey.emplace(m_records[static_cast<std::size_t>(i)].m_key, i);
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

void CScheduleRun::BuildRunLinks(const CDependencyLinks& links)
{
    m_links.clear();
    m_links.reserve(static_cast<std::size_t>(links.Count()));
    for (const DependencyLink& link : links) {
        const int from = RecordOfKey(link.m_predecessor);
        const int to = RecordOfKey(link.m_successor);
        if (from >= 0 && to >= 0)
            m_links.push_back({from, to, link.m_type, link.m_lag});
    }
    // Each record's links in list order, as offsets into one array per direction.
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
        if (SummaryTakesPartInLink()) {
            CDependencyLinks runLinks(p.Links().List());
            p.Links().AddAllSummaryLinksToChildren(runLinks);
            BuildRunLinks(runLinks);
        } else {
            BuildRunLinks(p.Links().List());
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
void CScheduleRun::TopologicalPass(bool forward, const DateValue& projectDate)
{
    const std::vector<int>& waitFirst = forward ? m_inFirst : m_outFirst;
    const std::vector<int>& waitLinks = forward ? m_inLinks : m_outLinks;
    const std::vector<int>& releaseFirst = forward ? m_outFirst : m_inFirst;
    const std::vector<int>& releaseLinks = forward ? m_outLinks : m_inLinks;
    const std::size_t n = m_records.size();
    auto position = [forward, n](std::size_t r) { return forward ? r : n - 1 - r; };
    std::vector<int> waiting(n);   // links still to be done; -1 once the record is handled
    for (std::size_t r = 0; r < n; ++r)
        waiting[r] = waitFirst[r + 1] - waitFirst[r];
    std::vector<std::size_t> ready;
    for (std::size_t step = 0; step < n; ++step) {
        const std::size_t first = forward ? step : n - 1 - step;
        if (waiting[first] != 0)
            continue;
        ready.push_back(first);
        while (!ready.empty()) {
            const std::size_t r = ready.back();
            ready.pop_back();
            HandleRecord(forward, static_cast<int>(r), waitLinks.data() + waitFirst[r], waitFirst[r + 1] - waitFirst[r],
                         projectDate);
            waiting[r] = -1;
            for (int k = releaseFirst[r]; k < releaseFirst[r + 1]; ++k) {
                const ScheduleLink& link = m_links[static_cast<std::size_t>(releaseLinks[static_cast<std::size_t>(k)])];
                const auto next = static_cast<std::size_t>(forward ? link.m_successor : link.m_predecessor);
                if (--waiting[next] == 0 && position(next) <= step)
                    ready.push_back(next);
            }
        }
    }
    for (std::size_t r = 0; r < n; ++r)
        if (waiting[r] > 0)
            ApplyConstraint(forward, static_cast<int>(r), projectDate);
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
    const int durationUnit = m_project.Settings().GetDefaultDurationUnit();
    const int workUnit = m_project.Settings().GetDefaultWorkUnit();
    auto inUnit = [](PackedDuration d, int unit) {
        return MakePackedDuration(DurationAmount(d), unit, DurationIsEstimated(d));
    };
    for (int q = static_cast<int>(m_records.size()) - 1; q >= 0; --q) {
        ScheduleRecord& s = m_records[static_cast<std::size_t>(q)];
        if (!s.m_summary)
            continue;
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
    CProjectRecords& p = m_project;
    const std::int32_t criticalSlack = DurationAmount(p.Settings().GetCriticalSlack());
    IndexProjectSuccessorLinks();
    for (std::size_t i = 0; i < m_records.size(); ++i) {
        const ScheduleRecord& r = m_records[i];
        CTaskData* task = r.m_task;
        const CWorkingTimeline& calendar = *r.m_calendar;
        WriteDate(p, task, FID_EARLY_START, r.m_earlyStart);
        WriteDate(p, task, FID_EARLY_FINISH, r.m_earlyFinish);
        WriteDate(p, task, FID_LATE_START, r.m_lateStart);
        WriteDate(p, task, FID_LATE_FINISH, r.m_lateFinish);
        const bool late = r.m_constraintType == CT_AS_LATE_AS_POSSIBLE;
        const DateValue start = late ? r.m_lateStart : r.m_earlyStart;
        const DateValue finish = late ? r.m_lateFinish : r.m_earlyFinish;
        WriteDate(p, task, FID_START, start);
        WriteDate(p, task, FID_FINISH, finish);

        PackedDuration duration = r.m_duration;
        if (r.m_summary) {
            WritePercent(p, task, FID_PERCENT_COMPLETE, r.m_percentComplete);
            duration = calendar.WorkingMinutesBetween(start, finish, p.Settings().GetDefaultDurationUnit());
            WriteDuration(p, task, FID_DURATION, duration);
            const auto actualAmount = ScaledRound(DurationAmount(duration), r.m_percentComplete, 100);
            const PackedDuration actual = MakePackedDuration(static_cast<std::int32_t>(actualAmount),
                                                             DurationUnitOf(duration), DurationIsEstimated(duration));
            WriteDuration(p, task, FID_ACTUAL_DURATION, actual);
            WriteDuration(p, task, FID_REMAINING_DURATION, SubtractDurations(duration, actual));
            WriteDate(p, task, FID_ACTUAL_START, r.m_actualStart);
            WriteDate(p, task, FID_ACTUAL_FINISH, r.m_actualFinish);
            WritePercent(p, task, FID_PERCENT_WORK_COMPLETE, Percent(r.m_actualWork, r.m_work));
            WriteWork(p, task, FID_WORK, r.m_work);
            WriteWork(p, task, FID_ACTUAL_WORK, r.m_actualWork);
            WriteWork(p, task, FID_REMAINING_WORK, r.m_remainingWork);
        }

        WriteCost(p, task, FID_REMAINING_COST, r.m_remainingCost);
        WriteCost(p, task, FID_ACTUAL_COST, r.m_actualCost);
        const CostValue cost = AddCosts(r.m_actualCost, r.m_remainingCost);
        WriteCost(p, task, FID_COST, cost);

        std::int32_t slack = 0;
        if (!late) {
            const std::int32_t startSlack =
                DurationAmount(calendar.WorkingMinutesBetween(start, r.m_lateStart, DU_DAYS));
            const std::int32_t finishSlack =
                DurationAmount(calendar.WorkingMinutesBetween(r.m_earlyFinish, r.m_lateFinish, DU_DAYS));
            slack = r.m_summary ? std::max(startSlack, finishSlack) : std::min(startSlack, finishSlack);
        }
        const PackedDuration totalSlack = MakePackedDuration(slack, DU_DAYS, DurationIsEstimated(duration));
        WriteDuration(p, task, FID_TOTAL_SLACK, totalSlack);
        WriteFlag(p, task, FID_CRITICAL, r.m_percentComplete < 100 && slack <= criticalSlack ? 1 : 0);
        WriteDuration(p, task, FID_FREE_SLACK, FreeSlack(static_cast<int>(i), totalSlack));

        p.SetDurationField(task, FID_WORK_VARIANCE, SubtractDurations(r.m_work, task->GetWork(FID_BASELINE_WORK)));
        p.SetDurationField(task, FID_DURATION_VARIANCE,
                           SubtractDurations(duration, task->GetDuration(FID_BASELINE_DURATION)));
        p.SetCostField(task, FID_COST_VARIANCE, SubtractCosts(cost, task->GetCost(FID_BASELINE_COST)));
        const int unit = DurationUnitOf(duration);
        const DateValue baselineStart = task->GetDate(FID_BASELINE_START);
        const DateValue baselineFinish = task->GetDate(FID_BASELINE_FINISH);
        if (baselineStart.IsValid())
            p.SetDurationField(task, FID_START_VARIANCE, calendar.WorkingMinutesBetween(baselineStart, start, unit));
        if (baselineFinish.IsValid())
            p.SetDurationField(task, FID_FINISH_VARIANCE, calendar.WorkingMinutesBetween(baselineFinish, finish, unit));
    }
    if (CTaskData* summary = p.GetTaskDataAt(0)) {
        if (p.Settings().GetScheduleFromStart())
            p.Status().SetProjectFinish(summary->GetDate(FID_FINISH));
        else
            p.Status().SetProjectStart(summary->GetDate(FID_START));
    }
}

// ---------------------------------------------------------------------------------------------

int CalculateScheduleWith(CProjectRecords& project, int foldCosts, SchedulePassOrder order)
{
    tvplatform::WaitCursor wait;
    project.Services().Ui().SetStatusText("Calculating schedule");
    const bool hasTasks = project.GetTaskCount() > 0;
    if (hasTasks) {
        CScheduleRun run(project, order);
        run.BuildScheduleRecords(foldCosts != 0, false);
        if (!run.Records().empty()) {
            run.RunSchedulePasses();
            if (run.MarkAsSoonAsPossibleTasks())
                run.RunSchedulePasses();
            run.RollUpSummaryTasks();
            run.WriteScheduleResults();
        }
    }
    project.CalculateGroupRowValues();
    project.Services().Ui().SetStatusText(tvplatform::ReadyStatusText());
    return hasTasks ? 1 : 0;
}
