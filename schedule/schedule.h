#pragma once

#include "calendars/CalendarException.h"
#include "records/ProjectRecords.h"
#include "structure/DependencyLink.h"
#include "values/ProjectLocale.h"
#include "values/ValueTypes.h"

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

class CCalendar;
class CTaskData;
class CWorkingTimeline;
struct SScheduleRunBuffers;

// The order in which a pass takes up the records. Sweeps walk the pending records again and
// again in outline order (the reference); Topological takes each record as soon as every
// predecessor is done. Both give the same dates: a record is handled only after all of its
// predecessors, and its handling reads nothing else that the pass changes.
enum class SchedulePassOrder { Sweeps, Topological };

// One task during one calculation; the dates of the passes and the values the roll-up adds up.
struct ScheduleRecord {
    CTaskData* m_task = nullptr;
    const CWorkingTimeline* m_calendar = nullptr;   // the task's calendar, as this run's timeline
    TaskKey m_key = 0;
    int m_level = 0;
    std::int32_t m_calendarUid = -1;
    bool m_summary = false;
    std::int8_t m_constraintType = CT_AS_SOON_AS_POSSIBLE; // ConstraintType
    std::int8_t m_secondRunMark = 0;     // 1: late dates stand for the task, 2: early dates do
    std::int8_t m_fixedCostAccrual = 2;  // 0 at the start, 1 at the end, other values prorated
    int m_percentComplete = 0;
    int m_percentWorkComplete = 0;
    PackedDuration m_duration = 0, m_actualDuration = 0;
    PackedDuration m_work = 0, m_actualWork = 0, m_remainingWork = 0;
    DateValue m_earlyStart = DateValue::Empty(), m_earlyFinish = DateValue::Empty();
    DateValue m_lateStart = DateValue::Empty(), m_lateFinish = DateValue::Empty();
    DateValue m_actualStart = DateValue::Empty(), m_actualFinish = DateValue::Empty();
    DateValue m_constraintDate = DateValue::Empty();
    CostValue m_fixedCost, m_remainingCost, m_actualCost;
    // The baseline values are read from the task when the results are written.
};

// A dependency of the current run between two records (indexes into the records).
struct ScheduleLink {
    int m_predecessor = 0;
    int m_successor = 0;
    int m_type = 1;                  // 0 FF, 1 FS, 2 SF, 3 SS
    PackedDuration m_lag = 0;
};

// The fixed cost that is not accrued yet: accrual 0 accrues all at the start, 1 all at 100 %
// complete, any other value in proportion to the percent complete.
CostValue RemainingFixedCost(const ScheduleRecord& record);

// One calculation over a project's records: building the records, the passes, the roll-up and
// the write-back. The records and the run's link table live as long as the object.
class CScheduleRun
{
public:
    CScheduleRun(CProjectRecords& project, SchedulePassOrder order);
    ~CScheduleRun();
    CScheduleRun(const CScheduleRun&) = delete;
    CScheduleRun& operator=(const CScheduleRun&) = delete;

    void BuildScheduleRecords(bool foldCosts, bool summaryOnly);
    // The run's links (on the first call; with the summary links copied to the subtasks when a
    // summary takes part in a link) and the two passes in the schedule's direction. The project's
    // link list is only read.
    void RunSchedulePasses();
    // Marks the tasks that the second run places by their other dates; true when any was marked.
    bool MarkAsSoonAsPossibleTasks();
    void RollUpSummaryTasks();
    void WriteScheduleResults();

    void ForwardPass(const DateValue& projectStart);
    void BackwardPass(const DateValue& projectFinish);
    // `linked`: the base comes from the record's links (its predecessors forward, its successors
    // backward), which the project's own start or finish never overrides.
    void ApplyConstraintForward(const DateValue& base, ScheduleRecord& record, bool linked = false) const;
    void ApplyConstraintBackward(const DateValue& base, ScheduleRecord& record, bool linked = false) const;

    const std::vector<ScheduleRecord>& Records() const { return m_records; }

    // ---- Keeping the run for a reschedule after an edit --------------------------------------
    // Before the passes: the passes note the order in which they take up the records, and the
    // run keeps what a later reschedule of a few records needs (its records, links, timelines).
    void KeepForReschedule() { m_keep = true; }
    // After a full calculation that kept itself: whether an edit can be rescheduled from this
    // run's values. Not when the links form a loop, a second run placed tasks by their other
    // dates, the schedule runs from the finish, or the project is linked to a plan.
    bool CanReschedule() const;
    // The project still has the settings and calendars this run was built from.
    bool SettingsUnchanged() const;
    // Brings the run's records in step with the project's outline when tasks were inserted,
    // deleted, moved to another level or moved to another place (one task or blocks of them)
    // since (or none): the records are matched by key between the first and the last that differ,
    // the records of that stretch and those after it are carried to their new positions (those
    // that moved out of order set aside and put back), and the summaries, the outline, the key
    // index and the passes' orders follow (the run links are carried over by TakeLinkChanges).
    // `seeds` receives the records the reschedule must take up again (new tasks, tasks that
    // became or stopped being summaries, moved out of order or under another summary, summaries
    // that lost a subtask). False, with the run spent, when a key names another task than before
    // or two records hold one key.
    bool TakeOutlineChanges(std::vector<int>& seeds);
    // Brings the run's links in step with the project's list and outline when a few links were
    // added or removed since, or the outline changed (or neither): the run's links are carried
    // over (those of records that are gone dropped, those of new records and the added ones put in
    // at their places in the list's order), their tables made again from them, and each pass's
    // order mended around the links that came in. `ends` receives the records at the two ends of
    // every link added or removed (predecessor, successor; a record that lost a link to a record
    // that is gone at both). When many links changed, when a changed link joins a summary, when a
    // task with links became or stopped being a summary, or when the run copies summary links onto
    // subtasks, the run links and both orders are made again whole and every record whose links
    // changed is named (TakeRunLinksAfresh). False, with the run spent, where carrying on is not
    // sound: a link names a duplicate row, or the links close a loop.
    bool TakeLinkChanges(std::vector<std::pair<int, int>>& ends);
    // Takes the inputs of the given records from their tasks again and passes only the records
    // whose dates can change (forward through successors, backward through predecessors), rolls
    // up the summaries above them and writes their results: the values a full calculation gives.
    // The successor of a changed link (`linkEnds`) is passed forward, its predecessor backward.
    // False when the project's finish moved, since every late date then moves with it: the run
    // is spent and the caller calculates in full.
    bool Reschedule(const std::vector<int>& edited, const std::vector<std::pair<int, int>>& linkEnds = {});
    int RecordOfTask(TaskKey key) const { return RecordOfKey(key); }
    // The tasks whose stored values the last writing of results changed, in outline order.
    const std::vector<TaskKey>& ChangedTasks() const { return m_changedTasks; }

private:
    void FillRecord(ScheduleRecord& r, CTaskData* task, bool foldCosts, bool summaryOnly);
    void RollUpSummary(int q);
    // Writes one record's results; true when any stored value changed.
    bool WriteRecordResults(std::size_t i, std::int32_t criticalSlack);
    void WriteProjectDates();
    void KeepAfterFullRun();
    void KeepNewWorkingTimes();
    void IndexOutline();
    // The outline index carried over an outline change whose records between stand from `kept`
    // to `spanEnd` (from `kept` to `oldEnd` before); the first record from which the index is the
    // one before, moved on. m_parentBefore then holds the parents before of the records from
    // `kept` on.
    std::size_t CarryOutlineOn(std::size_t kept, std::size_t spanEnd, std::size_t oldEnd);
    std::vector<int> m_parentBefore;
    void RescheduleBackFromFinish(const DateValue& finish);
    // One pass over the records reached from the seeds, in the order the full pass took them up;
    // `moved` marks the records whose dates of the pass changed.
    void PassFromSeeds(bool forward, const std::vector<int>& seeds, const std::vector<char>& inputChanged,
                       const DateValue& projectDate, std::vector<char>& moved, std::vector<int>& touched,
                       std::vector<std::pair<int, DateValue>>* finishesBefore = nullptr);
    DateValue LatestTaskFinish() const;
    // Run links from a list of links; links with an end that has no record are left out. Built
    // from the project's own list, each run link notes its position there.
    void BuildRunLinks(const CDependencyLinks& links, bool projectList);
    // Each record's run links in list order (m_inFirst ... m_outLinks) from m_links.
    void IndexRunLinks();
    // The kept links and the list paired from `head` on (TakeLinkChanges): the kept positions
    // taken out and the list positions put in, both ascending; false past the bound of changes.
    bool MatchChangedLinks(std::size_t head, std::vector<std::size_t>& removed, std::vector<std::size_t>& inserted) const;
    // The run links carried over to the list and outline as they are now (TakeLinkChanges):
    // `removed` are the kept list positions of links taken out (ascending), `inserted` the list
    // positions of the links that came in (ascending); the kept links that stay take the list's
    // other positions, in their order.
    bool CarryRunLinksOn(const std::vector<std::size_t>& removed, const std::vector<std::size_t>& inserted,
                         std::vector<std::pair<int, int>>& ends);
    // The kept copy of the list brought in step the same way.
    void CarryKeptLinksOn(const std::vector<std::size_t>& removed, const std::vector<std::size_t>& inserted);
    bool LinkCandidate(bool forward, const ScheduleLink& link, const ScheduleRecord& own, DateValue& candidate) const;
    void HandleRecord(bool forward, int record, const int* links, int count, const DateValue& projectDate);
    void ApplyConstraint(bool forward, int record, const DateValue& base, bool linked = false);
    void Sweep(bool forward, const DateValue& projectDate);
    void TopologicalPass(bool forward, const DateValue& projectDate);
    // Kahn's order over the run links (see TopologicalPass), visit(record) for each record taken
    // up; m_waiting is left above 0 for the records on or behind a loop.
    template <class Visit>
    void WalkTopologically(bool forward, Visit visit);
    bool RankByLinks(bool forward);
    bool TakeRunLinksAfresh(std::vector<std::pair<int, int>>& ends);
    const CCalendar* CalendarOfTask(const CTaskData& task);
    const CWorkingTimeline* TimelineOf(const CCalendar* calendar);
    int RecordOfKey(TaskKey key) const;
    TaskKey RealKey(TaskKey key) const;
    bool SummaryTakesPartInLink() const;
    int FirstChildRecord(int record) const;
    int NextSiblingRecord(int record) const;
    // The project's own links by predecessor record (m_successorFirst, m_successorLinks) and, in
    // a kept run, the predecessors of each record; from the run links when they are the list's.
    void IndexProjectSuccessorLinks();
    void IndexProjectSuccessorLinksFromList();
    // Mends a pass's order of records (`rank`: forward, a record after its predecessors; backward,
    // after its successors) for a new link of the graph that asks `first` to come before `second`.
    // The run links marked in `pending` are added links not mended for yet, and are not followed.
    // False when the link closes a loop.
    bool OrderForLink(bool forward, int first, int second, const std::vector<char>& pending);
    PackedDuration FreeSlack(int record, PackedDuration totalSlack) const;

    CProjectRecords& m_project;
    SchedulePassOrder m_order;
    // The thread's kept arrays (ScheduleRunBuffers.h), swapped in for the run and back after it.
    SScheduleRunBuffers* m_buffers = nullptr;
    void SwapBuffers();
    std::vector<ScheduleRecord> m_records;
    void IndexRecordKeys();
    std::vector<int> m_recordOfDenseKey;                  // first record of each key, while keys are dense
    std::unordered_map<TaskKey, int> m_recordOfKey;       // otherwise
    bool m_keyHeldTwice = false;                          // two records hold one key
    std::unordered_map<std::string, const CCalendar*> m_calendarOfText;
    const CCalendar* m_projectCalendar = nullptr;
    std::vector<std::unique_ptr<CWorkingTimeline>> m_timelines;   // one per calendar in use
    std::vector<ScheduleLink> m_links;
    // Each run link's position in the project's list, while the run links are the list's own
    // (no summary links copied); else empty.
    std::vector<int> m_linkPosition;
    bool m_runLinksBuilt = false;
    // The run links of each record, in list order: predecessors' links and successors' links.
    std::vector<int> m_inFirst, m_inLinks, m_outFirst, m_outLinks;
    // The topological pass's counters and stack, sized once per run.
    std::vector<int> m_waiting;
    std::vector<std::size_t> m_ready;
    // For the free slack: the links of the project's own list (no copies of summary links) by
    // predecessor record, as offsets into one array.
    std::vector<int> m_successorFirst;
    std::vector<ScheduleLink> m_successorLinks;

    // What a kept run holds for a reschedule after an edit.
    bool m_keep = false;
    bool m_acyclic = true;               // every record was taken up after its links
    bool m_marked = false;               // a second run placed tasks by their other dates
    bool m_dummyLinkEnds = false;        // a link names a duplicate row's key
    bool m_summaryLinkCopies = false;    // the run links hold copies of summary links
    DateValue m_backwardDate = DateValue::Empty();   // where the backward pass started
    std::vector<int> m_forwardRank, m_backwardRank;  // when each pass took each record up
    // The lowest and highest rank of each order: a new record takes one beyond them.
    int m_forwardLow = 0, m_forwardHigh = 0, m_backwardLow = 0, m_backwardHigh = 0;
    std::vector<int> m_parent;                       // the record above, -1 at the top
    std::vector<int> m_nextSibling;                  // -1 after the last child
    // The summary records and their values after the passes and after the roll-up.
    std::vector<int> m_summaryRecords, m_summaryOf;
    std::vector<ScheduleRecord> m_summaryPass, m_summaryRolled;
    // The predecessors of each record in the project's own list, for the free slack.
    std::vector<int> m_predecessorFirst, m_predecessorRecords;
    std::vector<DependencyLink> m_keptLinks;
    std::uint64_t m_keptLinkStamp = 0;   // the list's stamp when m_keptLinks was taken
    bool m_outlineChanged = false;       // tasks came, went or moved since the last passes
    // Then: the record each record was (-1 for a new one), the record each former record became
    // (-1 for one that is gone), the new records, whether a task with links became or stopped
    // being a summary, and whether a task that may have held the project's finish is gone, became
    // a summary or stopped being one.
    std::vector<int> m_recordBefore, m_recordAfter, m_newRecords;
    // The outline's order when the run last read it, with the task records' change counts of
    // keys, levels and summary flags then (KeepOutline).
    std::vector<CTaskData*> m_outline;
    std::uint64_t m_keptKeyChanges = 0, m_keptOutlineChanges = 0;
    void KeepOutline();
    bool m_summaryLinksChanged = false;
    bool m_finishMayHaveMoved = false;
    struct SScheduleSettings {
        int m_costProgress = 0, m_durationUnit = 0, m_workUnit = 0, m_fromStart = 0, m_multiple = 0;
        PackedDuration m_criticalSlack = 0;
        double m_projectStart = 0;
        std::int32_t m_projectStartStatus = 0;
        bool m_linked = false;
        bool operator==(const SScheduleSettings&) const = default;
    };
    static SScheduleSettings SettingsOf(const CProjectRecords& project);
    SScheduleSettings m_keptSettings;
    // The working time of each calendar the run's timelines read, as it was.
    struct SWorkingTime {
        const CCalendar* m_calendar = nullptr;
        std::uint8_t m_weekdayMask = 0;
        PeriodList m_normalHours;
        std::vector<PeriodList> m_weekdayHours;
        std::vector<CalendarException> m_exceptions;
    };
    static SWorkingTime WorkingTimeOf(const CCalendar& calendar);
    static bool SameWorkingTime(const SWorkingTime& kept, const CCalendar& calendar);
    std::vector<SWorkingTime> m_keptWorkingTimes;
    const CCalendar* ProjectCalendarOf() const;
    std::vector<TaskKey> m_changedTasks;
};

// The full calculation with the passes in the given order (the records call it with Topological).
int CalculateScheduleWith(CProjectRecords& project, int foldCosts, SchedulePassOrder order);
// The full calculation in topological order, handing back its run when a later edit can be
// rescheduled from it (else, and for a project without tasks, nothing); `changed` receives the
// tasks whose stored values changed.
std::unique_ptr<CScheduleRun> CalculateScheduleKeeping(CProjectRecords& project, int foldCosts,
                                                       std::vector<TaskKey>& changed);
// Reschedules a kept run of the same project after an edit of the given tasks; false, with the
// project's results to be calculated in full, when the project's structure changed since, a key
// has no record or the edit moved the project's finish.
bool RescheduleKept(CScheduleRun& run, CProjectRecords& project, const std::vector<TaskKey>& edited);
