// A reschedule after an edit against a full calculation: two copies of a generated plan take the
// same edits, one rescheduled after each edit, the other calculated in full, and every stored
// value of every task must agree.
#include "ScheduleTestSupport.h"
#include "support/TestSupport.h"
#include "schedule/StoredScheduleValues.h"

#include "records/ProjectServices.h"
#include "shell/AppServices.h"
#include "structure/DependencyLink.h"
#include "structure/DependencyLinks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

constexpr int kDay = 480;

struct SPlanOptions {
    unsigned seed = 1;
    int tasks = 10000;
    bool lateTasks = false;      // as-late-as-possible tasks (a second run places them)
    bool loops = false;          // links that run backwards and may close loops
    bool fromStart = true;
    bool multipleCriticalPaths = false;
    bool summaryLinks = true;    // links may join summaries (a run then copies them to subtasks)
    int linksPerTenTasks = 15;
};

// A plan with summaries over runs of tasks, the four link types with negative, positive,
// percentage and elapsed lags, dated constraints, actual dates, percentages, fixed costs,
// baselines and two calendars (the second one with exceptions and a weekday off).
void GeneratePlan(CProjectRecords& p, const SPlanOptions& options)
{
    std::mt19937 random(options.seed);
    auto pick = [&random](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    auto chance = [&pick](int percent) { return pick(100) < percent; };

    SetUpGeneratedProject(p, options.fromStart, options.multipleCriticalPaths, MakeDateValue(2025, 6, 27, 17));

    const int count = options.tasks;
    int level = 1;
    for (int n = 1; n <= count; ++n) {
        // Mostly detail tasks below a summary; now and then a deeper or shallower level.
        level = n == 1 ? 1 : std::max(1, std::min(4, level + (chance(12) ? 1 : 0) - (chance(10) ? 1 : 0)));
        const int index = p.CreateTaskData(n, static_cast<TaskKey>(n), level, -1);
        CTaskData* task = p.GetTaskDataAt(index);
        const int unit = chance(10) ? DU_ELAPSED_DAYS : (chance(20) ? DU_HOURS : DU_DAYS);
        task->SetDuration(FID_DURATION, MakePackedDuration(chance(8) ? 0 : (30 + pick(6 * kDay)), unit));
        if (chance(20))
            task->SetText(FID_CALENDAR, chance(50) ? "site" : "Site");
    }
    p.RecomputeSummaryFlags();
    for (int index = 1; index <= count; ++index) {
        CTaskData* task = p.GetTaskDataAt(index);
        const DateValue somewhere = MakeDateValue(2024, 1 + pick(12), 1 + pick(28), 6 + pick(12), pick(4) * 15);
        if (chance(10)) {
            int type = 2 + pick(6);
            if (options.lateTasks && chance(30))
                type = CT_AS_LATE_AS_POSSIBLE;
            task->SetEnum(FID_CONSTRAINT_TYPE, static_cast<unsigned>(type));
            task->SetDate(FID_CONSTRAINT_DATE, chance(90) ? somewhere : DateValue::Empty());
        }
        if (!task->GetFlag(FID_SUMMARY) && chance(4)) {
            task->SetDate(FID_ACTUAL_START, somewhere);
            if (chance(50))
                task->SetDate(FID_ACTUAL_FINISH,
                              p.Calendars().List()[0]->AddWorkingMinutes(MakePackedDuration(kDay, DU_DAYS), somewhere, false));
        }
        task->SetPercent(FID_PERCENT_COMPLETE, chance(10) ? 100 : pick(60));
        if (chance(20))
            task->SetCost(FID_FIXED_COST, {static_cast<std::int64_t>(pick(100000)), COST_VALID});
        if (chance(15)) {
            task->SetDate(FID_BASELINE_START, somewhere);
            task->SetDate(FID_BASELINE_FINISH, MakeDateValue(2024, 1 + pick(12), 1 + pick(28), 17));
            task->SetDuration(FID_BASELINE_DURATION, MakePackedDuration(pick(5 * kDay), DU_DAYS));
        }
    }
    const int links = count * options.linksPerTenTasks / 10;
    for (int l = 0; l < links; ++l) {
        const int from = 1 + pick(count);
        const int to = options.loops && chance(5) ? 1 + pick(count) : std::min(count, from + 1 + pick(12));
        if (to == from)
            continue;
        const PackedDuration lag = GeneratedLag(pick);
        if (!options.summaryLinks && (p.GetTaskDataAt(from)->GetFlag(FID_SUMMARY) || p.GetTaskDataAt(to)->GetFlag(FID_SUMMARY)))
            continue;
        p.AddLink(static_cast<TaskKey>(from), static_cast<TaskKey>(to), static_cast<std::int16_t>(chance(70) ? 1 : pick(4)),
                  lag);
    }
}

// One edit applied alike to both copies; the keys of the tasks whose own values it changed.
using Edit = std::function<std::vector<TaskKey>(CProjectRecords&)>;

// A generated plan, how many random edits it takes, and whether most of them are to be
// rescheduled without the full pass.
// Plans from this size on are the ones the sanitizer build shortens.
constexpr int kLargePlan = 10000;

struct SEditCase {
    SPlanOptions plan;
    int edits;
    bool carriesOn;
};

class IncrementalScheduleTest : public ScheduleTest
{
protected:
    CProjectServices ServicesWith(IScheduleCalculator& scheduler)
    {
        return CProjectServices(&scheduler, m_ui, m_app);
    }

    // Applies the edits one after the other to both copies; after each the rescheduled copy must
    // equal the one calculated in full, and the changed tasks it reports must name every task
    // whose stored values changed. The number of reschedules that did not fall back.
    int CompareAfterEdits(const SPlanOptions& options, const std::vector<Edit>& edits)
    {
        CCriticalPathScheduler incrementalScheduler, fullScheduler;
        CProjectRecords incremental(ServicesWith(incrementalScheduler));
        CProjectRecords full(ServicesWith(fullScheduler));
        GeneratePlan(incremental, options);
        GeneratePlan(full, options);
        incremental.CalculateSchedule(0);
        full.CalculateSchedule(0);
        // A full calculation that keeps its run (and rolls up through its outline index) gives
        // what a run that keeps nothing gives.
        {
            CProjectRecords plain(ServicesWith(fullScheduler));
            GeneratePlan(plain, options);
            CalculateScheduleWith(plain, 0, SchedulePassOrder::Topological);
            for (int i = 0; i < plain.TaskList().GetTaskCount(); ++i)
                if (StoredValues(*plain.GetTaskDataAt(i)) != StoredValues(*full.GetTaskDataAt(i)))
                    ADD_FAILURE() << "task " << plain.GetTaskDataAt(i)->UniqueId() << " differs from a run that keeps nothing";
        }
        int carriedOn = 0;
        for (std::size_t e = 0; e < edits.size(); ++e) {
            SCOPED_TRACE(testing::Message() << "edit " << e);
            const std::vector<TaskKey> keys = edits[e](incremental);
            EXPECT_EQ(keys, edits[e](full));
            // By key: inserted and deleted tasks move the others.
            std::unordered_map<TaskKey, std::string> before;
            for (int i = 0; i < incremental.TaskList().GetTaskCount(); ++i)
                before.emplace(incremental.GetTaskDataAt(i)->UniqueId(), StoredValues(*incremental.GetTaskDataAt(i)));
            incremental.CalculateScheduleAfterEdit(keys);
            full.CalculateSchedule(0);
            carriedOn += incrementalScheduler.LastWasIncremental() ? 1 : 0;
            const std::vector<std::string> after = AllStoredValues(incremental);
            const std::vector<TaskKey>* changed = incremental.ScheduleChangedTasks();
            EXPECT_TRUE(changed != nullptr);
            const std::set<TaskKey> named = changed ? std::set<TaskKey>(changed->begin(), changed->end()) : std::set<TaskKey>();
            if (incremental.TaskList().GetTaskCount() != full.TaskList().GetTaskCount()) {
                ADD_FAILURE() << "the copies hold different numbers of tasks";
                break;
            }
            for (int i = 0; i < full.TaskList().GetTaskCount(); ++i) {
                const CTaskData& task = *incremental.GetTaskDataAt(i);
                if (task.UniqueId() != full.GetTaskDataAt(i)->UniqueId() ||
                    after[static_cast<std::size_t>(i)] != StoredValues(*full.GetTaskDataAt(i)))
                    ADD_FAILURE() << "task " << task.UniqueId() << " differs from the full calculation";
                const auto was = before.find(task.UniqueId());
                if ((was == before.end() || was->second != after[static_cast<std::size_t>(i)]) &&
                    named.count(task.UniqueId()) == 0)
                    ADD_FAILURE() << "task " << task.UniqueId() << " changed but is not among the changed tasks";
            }
            EXPECT_EQ(ScheduleDateText(incremental.Status().GetProjectFinish()),
                      ScheduleDateText(full.Status().GetProjectFinish()));
            if (HasFailure())
                break;
        }
        return carriedOn;
    }

    // Each case's random edits (made by `edits` from the seed, the plan's size and the count)
    // compared with the full calculation.
    void CompareCases(const std::vector<SEditCase>& cases, std::vector<Edit> (*edits)(unsigned, int, int))
    {
        for (const SEditCase& c : cases) {
            SCOPED_TRACE(testing::Message() << "seed " << c.plan.seed << ", " << c.plan.tasks << " tasks");
            // Under the address sanitizer the large plans take the first edits of the same
            // sequence only: there the run looks for memory faults, which the first edits of every
            // kind already reach, while the full sequence would take many minutes.
            const int count = c.plan.tasks >= kLargePlan ? std::max(8, c.edits / tvtest::kSanitizerSlowdown) : c.edits;
            const int carriedOn = CompareAfterEdits(c.plan, edits(c.plan.seed, c.plan.tasks, count));
            if (HasFailure())
                return;
            if (c.carriesOn) {
                EXPECT_GT(carriedOn, count / 3);
            }
        }
    }
};

// Random edits of single tasks' values, some of two tasks at once, and now and then a change
// of structure, calendar or settings, which the reschedule must notice.
std::vector<Edit> RandomEdits(unsigned seed, int tasks, int count)
{
    std::mt19937 random(seed * 7919u + 13u);
    auto pick = [&random](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    std::vector<Edit> edits;
    for (int e = 0; e < count; ++e) {
        const TaskKey key = static_cast<TaskKey>(1 + pick(tasks));
        const TaskKey other = static_cast<TaskKey>(1 + pick(tasks));
        const int kind = pick(14);
        const int amount = pick(6 * kDay);
        const DateValue date = MakeDateValue(2024, 1 + pick(12), 1 + pick(28), 8 + pick(9));
        const auto task = [](CProjectRecords& p, TaskKey k) { return p.GetTaskDataAt(p.FindTaskIndexByUid(k)); };
        switch (kind) {
        case 0:
        case 1:
        case 2: // a duration, in days or hours
            edits.push_back([=](CProjectRecords& p) {
                task(p, key)->SetDuration(FID_DURATION, MakePackedDuration(amount, kind == 2 ? DU_HOURS : DU_DAYS));
                return std::vector<TaskKey>{key};
            });
            break;
        case 3: // a dated constraint
            edits.push_back([=](CProjectRecords& p) {
                task(p, key)->SetEnum(FID_CONSTRAINT_TYPE, static_cast<unsigned>(2 + amount % 6));
                task(p, key)->SetDate(FID_CONSTRAINT_DATE, date);
                return std::vector<TaskKey>{key};
            });
            break;
        case 4: // the constraint taken away
            edits.push_back([=](CProjectRecords& p) {
                task(p, key)->SetEnum(FID_CONSTRAINT_TYPE, CT_AS_SOON_AS_POSSIBLE);
                return std::vector<TaskKey>{key};
            });
            break;
        case 5: // percent complete
            edits.push_back([=](CProjectRecords& p) {
                task(p, key)->SetPercent(FID_PERCENT_COMPLETE, amount % 101);
                return std::vector<TaskKey>{key};
            });
            break;
        case 6: // the task's calendar
            edits.push_back([=](CProjectRecords& p) {
                task(p, key)->SetText(FID_CALENDAR, amount % 3 == 0 ? "" : (amount % 3 == 1 ? "Site" : "Standard"));
                return std::vector<TaskKey>{key};
            });
            break;
        case 7: // an actual start set or taken away
            edits.push_back([=](CProjectRecords& p) {
                task(p, key)->SetDate(FID_ACTUAL_START, amount % 2 ? date : DateValue::Empty());
                return std::vector<TaskKey>{key};
            });
            break;
        case 8: // fixed cost and baseline
            edits.push_back([=](CProjectRecords& p) {
                task(p, key)->SetCost(FID_FIXED_COST, {static_cast<std::int64_t>(amount * 10), COST_VALID});
                task(p, key)->SetDate(FID_BASELINE_START, date);
                return std::vector<TaskKey>{key};
            });
            break;
        case 9: // two tasks at once
            edits.push_back([=](CProjectRecords& p) {
                task(p, key)->SetDuration(FID_DURATION, MakePackedDuration(amount, DU_DAYS));
                task(p, other)->SetDuration(FID_DURATION, MakePackedDuration(amount / 2, DU_DAYS));
                return std::vector<TaskKey>{key, other};
            });
            break;
        case 10: // a link added, or the last one removed: a change of structure
            edits.push_back([=](CProjectRecords& p) {
                if (amount % 2 && p.Links().Count() > 0)
                    p.TruncateLinks(p.Links().Count() - 1);
                else if (key != other)
                    p.AddLink(std::min(key, other), std::max(key, other), 1, 0);
                return std::vector<TaskKey>{key, other};
            });
            break;
        case 11: // the second calendar's working time
            edits.push_back([=](CProjectRecords& p) {
                p.GetCalendarByName("Site")->SetDayWorking(2024, 1 + amount % 12, 1 + amount % 28, amount % 2);
                return std::vector<TaskKey>{};
            });
            break;
        case 12: // a setting the results read
            edits.push_back([=](CProjectRecords& p) {
                p.Settings().SetCriticalSlack(MakePackedDuration(amount % 2 ? kDay : 0, DU_DAYS));
                return std::vector<TaskKey>{};
            });
            break;
        default: // a task's duration set to what it is: nothing moves
            edits.push_back([=](CProjectRecords& p) {
                CTaskData* t = task(p, key);
                t->SetDuration(FID_DURATION, t->GetDuration(FID_DURATION));
                return std::vector<TaskKey>{key};
            });
            break;
        }
    }
    return edits;
}

bool IsSummary(const CProjectRecords& p, TaskKey key)
{
    const int index = p.FindTaskIndexByUid(key);
    return index >= 0 && p.GetTaskDataAt(index)->GetFlag(FID_SUMMARY) != 0;
}

// The project's links become these, as the document's link edits hand a new list over.
void ReplaceLinks(CProjectRecords& p, const std::vector<DependencyLink>& links)
{
    CDependencyLinks list;
    list.Assign(links);
    p.Links().ReplaceList(std::move(list));
}

std::vector<DependencyLink> LinksOf(const CProjectRecords& p)
{
    std::vector<DependencyLink> links;
    for (const DependencyLink& link : p.Links())
        links.push_back(link);
    return links;
}

// Whether the links would hold a loop.
bool ClosesLoop(const CProjectRecords& p, const std::vector<DependencyLink>& links)
{
    CDependencyLinks list;
    list.Assign(links);
    std::vector<TaskKey> loop;
    return p.Links().FindLinkLoop(list, loop);
}

// The link added at the end of the list unless it joins a summary or a task with itself or closes
// a loop; its successor, or nothing when it was not added.
std::vector<TaskKey> AddDetailLink(CProjectRecords& p, const DependencyLink& link)
{
    if (link.m_predecessor == link.m_successor || IsSummary(p, link.m_predecessor) || IsSummary(p, link.m_successor))
        return {};
    std::vector<DependencyLink> links = LinksOf(p);
    links.push_back(link);
    if (ClosesLoop(p, links))
        return {};
    ReplaceLinks(p, links);
    return {link.m_successor};
}

// Random edits of the links, as the document makes them: a link taken out anywhere in the list,
// links added between tasks in either order of the outline (often against the order in which
// the passes took the tasks up), a task's predecessors replaced (its links taken out and the new
// ones added at the end), a link's type and lag changed where it stands, a link that joins a
// summary (which the reschedule must notice) and its removal, and a duration edit with a link
// added. An edit
// that would close a loop is left out, as the document refuses it.
std::vector<Edit> RandomLinkEdits(unsigned seed, int tasks, int count)
{
    std::mt19937 random(seed * 104729u + 7u);
    auto pick = [&random](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    std::vector<Edit> edits;
    for (int e = 0; e < count; ++e) {
        const int kind = pick(9);
        const TaskKey a = static_cast<TaskKey>(1 + pick(tasks));
        // Mostly a near task (either side), now and then one anywhere in the plan.
        const int reach = pick(4) == 0 ? tasks : 30;
        const TaskKey b = static_cast<TaskKey>(std::clamp(static_cast<int>(a) + pick(2 * reach + 1) - reach, 1, tasks));
        const TaskKey c = static_cast<TaskKey>(1 + pick(tasks));
        const int position = pick(1 << 30);
        const auto type = static_cast<std::int16_t>(pick(3) == 0 ? pick(4) : 1);
        const PackedDuration lag = GeneratedLag(pick);
        const int amount = pick(6 * kDay);
        switch (kind) {
        case 0:
        case 1: // a link taken out
            edits.push_back([=](CProjectRecords& p) {
                std::vector<DependencyLink> links = LinksOf(p);
                if (links.empty())
                    return std::vector<TaskKey>{};
                const auto at = links.begin() + position % static_cast<int>(links.size());
                const std::vector<TaskKey> keys{at->m_predecessor, at->m_successor};
                links.erase(at);
                ReplaceLinks(p, links);
                return keys;
            });
            break;
        case 2:
        case 3:
        case 4: // a link added between two detail tasks
            edits.push_back([=](CProjectRecords& p) { return AddDetailLink(p, {a, b, type, lag}); });
            break;
        case 5: // a task's predecessors replaced by one or two others
            edits.push_back([=](CProjectRecords& p) {
                if (IsSummary(p, b) || IsSummary(p, a) || IsSummary(p, c))
                    return std::vector<TaskKey>{};
                std::vector<DependencyLink> links;
                for (const DependencyLink& link : p.Links())
                    if (link.m_successor != b)
                        links.push_back(link);
                if (a != b)
                    links.push_back({a, b, type, lag});
                if (c != b && c != a)
                    links.push_back({c, b, 1, 0});
                if (ClosesLoop(p, links))
                    return std::vector<TaskKey>{};
                ReplaceLinks(p, links);
                return std::vector<TaskKey>{b};
            });
            break;
        case 6: // a link's type and lag changed
            edits.push_back([=](CProjectRecords& p) {
                std::vector<DependencyLink> links = LinksOf(p);
                if (links.empty())
                    return std::vector<TaskKey>{};
                DependencyLink& link = links[static_cast<std::size_t>(position) % links.size()];
                link.m_type = type;
                link.m_lag = lag;
                ReplaceLinks(p, links);
                return std::vector<TaskKey>{link.m_successor};
            });
            break;
        case 7: // a link that joins a summary, and taken out again by the next edit
            edits.push_back([=](CProjectRecords& p) {
                TaskKey summary = a;
                while (summary > 1 && !IsSummary(p, summary))
                    --summary;
                if (!IsSummary(p, summary) || summary == c)
                    return std::vector<TaskKey>{};
                std::vector<DependencyLink> links = LinksOf(p);
                links.push_back({summary, c, 1, 0});
                if (ClosesLoop(p, links))
                    return std::vector<TaskKey>{};
                ReplaceLinks(p, links);
                return std::vector<TaskKey>{c};
            });
            edits.push_back([=](CProjectRecords& p) {
                std::vector<DependencyLink> links = LinksOf(p);
                if (links.empty() || !IsSummary(p, links.back().m_predecessor))
                    return std::vector<TaskKey>{};
                const std::vector<TaskKey> keys{links.back().m_successor};
                links.pop_back();
                ReplaceLinks(p, links);
                return keys;
            });
            break;
        default: // a duration edit and a link added in one
            edits.push_back([=](CProjectRecords& p) {
                p.GetTaskDataAt(p.FindTaskIndexByUid(c))->SetDuration(FID_DURATION, MakePackedDuration(amount, DU_DAYS));
                std::vector<DependencyLink> links = LinksOf(p);
                if (a != b && !IsSummary(p, a) && !IsSummary(p, b))
                    links.push_back({b, a, type, lag});
                if (!ClosesLoop(p, links))
                    ReplaceLinks(p, links);
                return std::vector<TaskKey>{c, a};
            });
            break;
        }
    }
    return edits;
}

// The random link edits with, after every second one, a task's predecessors replaced and that
// replacement undone as the history undoes it: the links it added (the last of the list) taken out
// and the task's old links put back where they stood among the others.
std::vector<Edit> RandomLinkEditsUndone(unsigned seed, int tasks, int count)
{
    std::mt19937 random(seed * 6271u + 5u);
    auto pick = [&random](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    const std::vector<Edit> others = RandomLinkEdits(seed, tasks, count);
    // Each copy of the plan keeps its own list from before the replacement.
    auto saved = std::make_shared<std::map<const CProjectRecords*, std::vector<DependencyLink>>>();
    std::vector<Edit> edits;
    for (int e = 0; static_cast<int>(edits.size()) < count && e < count; ++e) {
        edits.push_back(others[static_cast<std::size_t>(e)]);
        if (e % 2 == 0)
            continue;
        const TaskKey b = static_cast<TaskKey>(1 + pick(tasks));
        const TaskKey a = static_cast<TaskKey>(std::clamp(static_cast<int>(b) - 1 - pick(20), 1, tasks));
        const PackedDuration lag = GeneratedLag(pick);
        edits.push_back([=](CProjectRecords& p) {
            if (IsSummary(p, a) || IsSummary(p, b) || a == b)
                return std::vector<TaskKey>{};
            std::vector<DependencyLink> links;
            for (const DependencyLink& link : p.Links())
                if (link.m_successor != b)
                    links.push_back(link);
            links.push_back({a, b, 1, lag});
            if (ClosesLoop(p, links))
                return std::vector<TaskKey>{};
            (*saved)[&p] = LinksOf(p);
            ReplaceLinks(p, links);
            return std::vector<TaskKey>{b};
        });
        edits.push_back([=](CProjectRecords& p) {
            const auto found = saved->find(&p);
            if (found == saved->end())
                return std::vector<TaskKey>{};
            ReplaceLinks(p, found->second);
            saved->erase(found);
            return std::vector<TaskKey>{b};
        });
    }
    edits.resize(std::min(edits.size(), static_cast<std::size_t>(count)));
    return edits;
}

// A task of the plan by its position (1 up to the last), as edits that insert and delete must
// pick them: keys come and go.
CTaskData* TaskAt(CProjectRecords& p, int position)
{
    const int count = p.TaskList().GetTaskCount();
    return count > 1 ? p.GetTaskDataAt(1 + position % (count - 1)) : nullptr;
}

// Random changes of the outline, as the document makes them: a task inserted before, after or
// above a task or as its first child (now and then linked to the task before), a task deleted
// alone (its subtasks move up) or with its subtree, with its links taken out or left in the list
// as a deletion leaves them, a task's level raised or lowered by one; among them duration edits,
// links added between detail tasks, and a task set to be placed as late as possible (which
// takes a second run of the passes).
// The links that join a summary taken out: an outline edit that makes a linked task a summary
// would otherwise leave the plan with summary links (and every later edit calculated in full).
void DropSummaryLinks(CProjectRecords& p)
{
    std::set<TaskKey> summaries;
    for (int i = 0; i < p.TaskList().GetTaskCount(); ++i)
        if (p.GetTaskDataAt(i)->GetFlag(FID_SUMMARY))
            summaries.insert(p.GetTaskDataAt(i)->UniqueId());
    std::vector<DependencyLink> links;
    for (const DependencyLink& link : p.Links())
        if (summaries.count(link.m_predecessor) == 0 && summaries.count(link.m_successor) == 0)
            links.push_back(link);
    if (links.size() != static_cast<std::size_t>(p.Links().Count()))
        ReplaceLinks(p, links);
}

// The outline's order with each task's ID and level, as the undo of a sequence edit puts it back.
struct SOutlineOrder {
    std::vector<CTaskData*> tasks;
    std::vector<std::int32_t> ids, levels;
};

SOutlineOrder TakeOrder(const CProjectRecords& p)
{
    SOutlineOrder order;
    for (CTaskData* task : p.TaskList().Tasks()) {
        order.tasks.push_back(task);
        order.ids.push_back(task->Id());
        order.levels.push_back(task->OutlineLevel());
    }
    return order;
}

void PutOrderBack(CProjectRecords& p, const SOutlineOrder& order)
{
    for (std::size_t i = 0; i < order.tasks.size(); ++i) {
        order.tasks[i]->SetId(order.ids[i]);
        order.tasks[i]->SetOutlineLevel(order.levels[i]);
    }
    p.TaskList().SetOutline(order.tasks);
    p.TaskList().MarkEdited();
    p.RecomputeSummaryFlags();
    p.Rollups().RecalculateRollups();
}

// The index after the task's subtree.
int SubtreeEnd(const CProjectRecords& p, int index)
{
    int end = index + 1;
    while (end < p.TaskList().GetTaskCount() && p.GetTaskLevelAt(end) > p.GetTaskLevelAt(index))
        ++end;
    return end;
}

// The tasks (each with its subtree) moved as the document moves a selection: the first before,
// after or as the first subtask of the target, each further one after the one before; a task
// whose subtree holds the target stays. Whether any moved.
bool MoveTasksTo(CProjectRecords& p, const std::vector<TaskKey>& tasks, TaskKey target, int position)
{
    bool moved = false;
    for (const TaskKey key : tasks) {
        const int source = p.FindTaskIndexByUid(key);
        const int at = p.FindTaskIndexByUid(target);
        if (source <= 0 || at <= 0 || (at >= source && at < SubtreeEnd(p, source)))
            continue;
        std::vector<TaskKey> keys, newKeys, codeKeys;
        std::vector<std::string> codeTexts;
        if (p.MoveTasks(0, position, source, at, false, keys, newKeys, codeKeys, codeTexts) == 0)
            continue;
        moved = true;
        target = key;
        position = IP_AFTER_SUBTREE;
    }
    return moved;
}

std::vector<Edit> OutlineEdits(unsigned seed, int tasks, int count, bool dropSummaryLinks)
{
    std::mt19937 random(seed * 15485863u + 3u);
    auto pick = [&random](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    static const int kPositions[] = {IP_BEFORE, IP_AFTER_SUBTREE, IP_ABOVE, IP_FIRST_CHILD};
    static const int kMovePositions[] = {IP_BEFORE, IP_AFTER_SUBTREE, IP_FIRST_CHILD};
    std::vector<Edit> edits;
    for (int e = 0; e < count; ++e) {
        const int kind = pick(21);
        const int at = pick(1 << 30), other = pick(1 << 30);
        const int amount = pick(6 * kDay);
        const int position = kPositions[pick(4)];
        const bool option = pick(2) == 0;
        const std::size_t first = edits.size();
        switch (kind) {
        case 0:
        case 1:
        case 2: // a task inserted
            edits.push_back([=](CProjectRecords& p) {
                const int reference = p.FindTaskIndexByUid(TaskAt(p, at)->UniqueId());
                const TaskKey before = option && reference > 1 ? p.GetTaskDataAt(reference - 1)->UniqueId() : 0;
                std::vector<TaskKey> texts;
                // A key no task had (the generated tasks take theirs without drawing them).
                const TaskKey fresh = static_cast<TaskKey>(tasks + 1 + e);
                const TaskKey key =
                    p.InsertTask(reference, fresh, position, 0, 1, IsSummary(p, before) ? 0 : before, {}, {}, texts);
                return std::vector<TaskKey>{key};
            });
            break;
        case 3:
        case 4: { // a task deleted, alone or with its subtree; one whose links the list keeps now and
                  // then put back by the next edit with them, as the undo puts the order back
            auto orders = std::make_shared<std::unordered_map<const CProjectRecords*, SOutlineOrder>>();
            edits.push_back([=](CProjectRecords& p) {
                if (p.TaskList().GetTaskCount() < 20)
                    return std::vector<TaskKey>{};
                (*orders)[&p] = TakeOrder(p);
                const int index = p.FindTaskIndexByUid(TaskAt(p, at)->UniqueId());
                if (option)
                    p.DeleteTaskLinks(index);
                p.DeleteTaskRows(index, (kind == 4 ? DTO_WITH_SUBTREE : DTO_TASK_ONLY) | DTO_RENUMBER_IDS);
                return std::vector<TaskKey>{};
            });
            if (!option && pick(2) == 0) {
                edits.push_back([=](CProjectRecords& p) {
                    const auto order = orders->find(&p);
                    if (order != orders->end())
                        PutOrderBack(p, order->second);
                    return std::vector<TaskKey>{};
                });
            }
            break;
        }
        case 5:
        case 6:
        case 7:
        case 8: // a task's level raised or lowered by one
            edits.push_back([=](CProjectRecords& p) {
                CTaskData* task = TaskAt(p, at);
                const int level = std::max(1, task->OutlineLevel() + (kind < 7 ? 1 : -1));
                p.SetTaskFieldFromText(p.FindTaskIndexByUid(task->UniqueId()), FID_OUTLINE_LEVEL, std::to_string(level), true);
                return std::vector<TaskKey>{task->UniqueId()};
            });
            break;
        case 9:
        case 10:
        case 11: // a duration
            edits.push_back([=](CProjectRecords& p) {
                CTaskData* task = TaskAt(p, at);
                task->SetDuration(FID_DURATION, MakePackedDuration(amount, DU_DAYS));
                return std::vector<TaskKey>{task->UniqueId()};
            });
            break;
        case 12:
        case 13:
        case 14: // a link added between two near detail tasks
            edits.push_back([=](CProjectRecords& p) {
                return AddDetailLink(p, {TaskAt(p, at)->UniqueId(), TaskAt(p, at + 1 + other % 20)->UniqueId(), 1, 0});
            });
            break;
        case 16:
        case 17:
        case 18:
        case 19: { // a task, a summary or a block of tasks moved up or down, near or far, and now
                   // and then moved back by the next edit as the undo puts the order back
            const int movePosition = kMovePositions[pick(3)];
            const bool summary = kind == 18;
            const int blockSize = kind == 19 ? 2 + pick(3) : 1;
            const bool far = pick(3) == 0;
            const int step = 1 + other % 40;
            auto orders = std::make_shared<std::unordered_map<const CProjectRecords*, SOutlineOrder>>();
            const bool undo = pick(3) == 0;
            edits.push_back([=](CProjectRecords& p) {
                const int count = p.TaskList().GetTaskCount();
                if (count < 20)
                    return std::vector<TaskKey>{};
                int source = p.FindTaskIndexByUid(TaskAt(p, at)->UniqueId());
                if (summary) {
                    while (source > 1 && !p.GetTaskDataAt(source)->GetFlag(FID_SUMMARY))
                        --source;
                }
                // A block: the task and those after its subtree, or scattered a few tasks apart.
                std::vector<TaskKey> block;
                for (int next = source; block.size() < static_cast<std::size_t>(blockSize) && next < count;
                     next = option ? SubtreeEnd(p, next) : next + 3)
                    block.push_back(p.GetTaskDataAt(next)->UniqueId());
                const int target = far ? 1 + other % (count - 1)
                                       : std::clamp(source + (option ? step : -step), 1, count - 1);
                (*orders)[&p] = TakeOrder(p);
                MoveTasksTo(p, block, p.GetTaskDataAt(target)->UniqueId(), movePosition);
                return std::vector<TaskKey>{};
            });
            if (undo) {
                edits.push_back([=](CProjectRecords& p) {
                    const auto order = orders->find(&p);
                    if (order != orders->end())
                        PutOrderBack(p, order->second);
                    return std::vector<TaskKey>{};
                });
            }
            break;
        }
        default: // a task placed as late as possible (a second run), and back by the next edit
            edits.push_back([=](CProjectRecords& p) {
                CTaskData* task = TaskAt(p, at);
                task->SetEnum(FID_CONSTRAINT_TYPE, CT_AS_LATE_AS_POSSIBLE);
                return std::vector<TaskKey>{task->UniqueId()};
            });
            edits.push_back([=](CProjectRecords& p) {
                CTaskData* task = TaskAt(p, at);
                task->SetEnum(FID_CONSTRAINT_TYPE, CT_AS_SOON_AS_POSSIBLE);
                return std::vector<TaskKey>{task->UniqueId()};
            });
            break;
        }
        if (dropSummaryLinks && (kind <= 8 || (kind >= 16 && kind <= 19))) {
            edits[first] = [edit = edits[first]](CProjectRecords& p) {
                std::vector<TaskKey> keys = edit(p);
                DropSummaryLinks(p);
                return keys;
            };
        }
    }
    return edits;
}

std::vector<Edit> RandomOutlineEdits(unsigned seed, int tasks, int count)
{
    return OutlineEdits(seed, tasks, count, true);
}
std::vector<Edit> RandomOutlineEditsWithSummaryLinks(unsigned seed, int tasks, int count)
{
    return OutlineEdits(seed, tasks, count, false);
}

// Inserts, deletes, indents and outdents among field and link edits, on plans whose links join
// detail tasks only (an outline edit that makes a linked task a summary takes those links out
// again) and on plans where summaries take part in links, which a run copies onto their subtasks
// (links come to join a summary as outline edits make linked tasks summaries): the reschedule
// carries the run on from most of them.
TEST_F(IncrementalScheduleTest, RescheduleAfterOutlineEditsEqualsFullCalculation)
{
    const std::vector<SEditCase> cases = {
        {{51, 10000, false, false, true, false, false}, 60, true},
        {{52, 10000, false, false, true, true, false}, 40, true},
        {{53, 300, false, false, true, false, false}, 150, true},
        {{54, 60, false, false, true, false, false, 5}, 150, true},
    };
    CompareCases(cases, RandomOutlineEdits);
    const std::vector<SEditCase> summaryLinks = {
        {{55, 10000, false, false, true, false, false}, 30, true},
        {{56, 300}, 40, true},
    };
    CompareCases(summaryLinks, RandomOutlineEditsWithSummaryLinks);
}

// Moves, each undone by the next edit as the undo puts the order back: a task from the top to
// the bottom and back, a summary with its subtree, a block of scattered tasks, a task made the
// first subtask of another, a task one place down among its siblings. The run is carried on
// through every one of them with the results of a full calculation.
TEST_F(IncrementalScheduleTest, MovesAndTheirUndoCarryTheRunOn)
{
    using Pick = std::function<int(const CProjectRecords&)>;   // an outline index
    const auto indexAt = [](int index) {
        return Pick([index](const CProjectRecords& p) { return index < 0 ? p.TaskList().GetTaskCount() + index : index; });
    };
    const auto firstWhere = [](int from, std::function<bool(const CProjectRecords&, int)> holds) {
        return Pick([from, holds](const CProjectRecords& p) {
            int index = from;
            while (index + 1 < p.TaskList().GetTaskCount() && !holds(p, index))
                ++index;
            return index;
        });
    };
    const Pick summary = firstWhere(20, [](const CProjectRecords& p, int i) { return p.IsSummaryAt(i) != 0; });
    const Pick beforeSibling = firstWhere(30, [](const CProjectRecords& p, int i) {
        return p.IsSummaryAt(i) == 0 && p.GetTaskLevelAt(i + 1) == p.GetTaskLevelAt(i);
    });
    const Pick afterIt = [beforeSibling](const CProjectRecords& p) { return beforeSibling(p) + 1; };
    auto orders = std::make_shared<std::unordered_map<const CProjectRecords*, SOutlineOrder>>();
    const auto move = [orders](std::vector<Pick> tasks, Pick target, int position) {
        return Edit([=](CProjectRecords& p) {
            std::vector<TaskKey> keys;
            for (const Pick& task : tasks)
                keys.push_back(p.GetTaskUidAt(task(p)));
            (*orders)[&p] = TakeOrder(p);
            EXPECT_TRUE(MoveTasksTo(p, keys, p.GetTaskUidAt(target(p)), position));
            return std::vector<TaskKey>{};
        });
    };
    const Edit undo = [orders](CProjectRecords& p) {
        PutOrderBack(p, orders->at(&p));
        return std::vector<TaskKey>{};
    };
    const std::vector<Edit> edits = {
        move({indexAt(2)}, indexAt(-1), IP_AFTER_SUBTREE), undo,
        move({indexAt(-1)}, indexAt(2), IP_BEFORE), undo,
        move({summary}, indexAt(-1), IP_AFTER_SUBTREE), undo,
        move({indexAt(250), indexAt(200), indexAt(150)}, indexAt(10), IP_BEFORE), undo,
        move({indexAt(280)}, indexAt(5), IP_FIRST_CHILD), undo,
        move({beforeSibling}, afterIt, IP_AFTER_SUBTREE), undo,
    };
    EXPECT_EQ(CompareAfterEdits({71, 300, false, false, true, false, false}, edits), static_cast<int>(edits.size()));
}

// A task inserted with a key far beyond every other (the records are then looked up by a table of
// keys, not by a table as long as the largest key), edited, linked and deleted: carried on, with
// the results of a full calculation.
TEST_F(IncrementalScheduleTest, ATaskWithAKeyFarBeyondTheOthersIsCarriedOn)
{
    constexpr TaskKey kFar = 0xF0000000u;
    const std::vector<Edit> edits = {
        [](CProjectRecords& p) {
            std::vector<TaskKey> texts;
            return std::vector<TaskKey>{p.InsertTask(40, kFar, IP_AFTER_SUBTREE, 0, 1, 0, {}, {}, texts)};
        },
        [](CProjectRecords& p) {
            p.GetTaskDataAt(p.FindTaskIndexByUid(kFar))->SetDuration(FID_DURATION, MakePackedDuration(3 * kDay, DU_DAYS));
            return std::vector<TaskKey>{kFar};
        },
        [](CProjectRecords& p) { return AddDetailLink(p, {kFar, p.GetTaskUidAt(p.FindTaskIndexByUid(kFar) + 2), 1, 0}); },
        [](CProjectRecords& p) {
            p.DeleteTaskRows(p.FindTaskIndexByUid(kFar), DTO_TASK_ONLY | DTO_RENUMBER_IDS);
            return std::vector<TaskKey>{};
        },
    };
    EXPECT_EQ(CompareAfterEdits({81, 300, false, false, true, false, false}, edits), static_cast<int>(edits.size()));
}

// Link edits on plans whose links join detail tasks only, whose reschedule carries the run on;
// and on plans with summary links, loops, a schedule from the finish, multiple critical paths
// and as-late-as-possible tasks, where it must fall back to the full pass.
TEST_F(IncrementalScheduleTest, RescheduleAfterLinkEditsEqualsFullCalculation)
{
    const std::vector<SEditCase> cases = {
        {{21, 10000, false, false, true, false, false}, 40, true},
        {{22, 10000, false, false, true, true, false}, 30, true},
        {{23, 300, false, false, true, false, false}, 150, true},
        {{24, 60, false, false, true, false, false}, 150, true},
        {{25, 300}, 30, false},
        {{26, 300, true, false, true, false, false}, 30, false},
        {{27, 300, false, true, true, false, false}, 30, false},
        {{28, 300, false, false, false, false, false}, 30, false},
    };
    CompareCases(cases, RandomLinkEdits);
}

// A replaced task's links put back where they stood (the undo of a link edit) carry the run on
// as the edit itself does.
TEST_F(IncrementalScheduleTest, LinksPutBackByAnUndoCarryTheRunOn)
{
    const std::vector<SEditCase> cases = {
        {{41, 10000, false, false, true, false, false}, 30, true},
        {{42, 300, false, false, true, false, false}, 120, true},
        {{43, 60, false, false, true, false, false}, 120, true},
    };
    CompareCases(cases, RandomLinkEditsUndone);
}

// Links that close a loop and open it again, and many links changed at once: each falls back
// where it must, and the edits after it carry on again from the full calculation.
TEST_F(IncrementalScheduleTest, LoopsAndManyLinksAtOnceFallBack)
{
    const auto addLink = [](TaskKey from, TaskKey to) {
        return Edit([=](CProjectRecords& p) {
            p.AddLink(from, to, 1, 0);
            return std::vector<TaskKey>{to};
        });
    };
    const auto removeLast = [](CProjectRecords& p) {
        std::vector<DependencyLink> links = LinksOf(p);
        const std::vector<TaskKey> keys{links.back().m_successor};
        links.pop_back();
        ReplaceLinks(p, links);
        return keys;
    };
    const auto removeEveryThird = [](CProjectRecords& p) {
        std::vector<DependencyLink> links;
        std::vector<TaskKey> keys;
        int k = 0;
        for (const DependencyLink& link : p.Links())
            if (++k % 3 != 0)
                links.push_back(link);
        ReplaceLinks(p, links);
        return keys;
    };
    const SPlanOptions plan{31, 400, false, false, true, false, false};
    // Find a pair the generated links join, to close a loop over it.
    CCriticalPathScheduler scheduler;
    CProjectRecords probe(ServicesWith(scheduler));
    GeneratePlan(probe, plan);
    const DependencyLink joined = probe.Links().At(probe.Links().Count() / 2);
    const std::vector<Edit> edits{addLink(joined.m_successor, joined.m_predecessor), removeLast,
                                  addLink(joined.m_predecessor, joined.m_successor + 3), removeEveryThird,
                                  addLink(joined.m_predecessor + 1, joined.m_successor + 5), removeLast};
    EXPECT_GE(CompareAfterEdits(plan, edits), 1);
}

TEST_F(IncrementalScheduleTest, RescheduleEqualsFullCalculationOnGeneratedPlans)
{
    // The plans of 10,000 tasks this is about, and small ones with loops, as-late-as-possible
    // tasks, a schedule from the finish and multiple critical paths, where it must fall back.
    const std::vector<SEditCase> cases = {
        {{1, 10000}, 40, true},
        {{2, 10000}, 40, true},
        {{3, 10000, false, false, true, true}, 30, true},
        {{4, 2000, true}, 25, false},
        {{5, 300, false, true}, 40, false},
        {{6, 300, false, false, false}, 30, false},
        {{7, 300}, 80, true},
        {{8, 300, false, false, true, true}, 80, true},
    };
    CompareCases(cases, RandomEdits);
}

// The task that finishes last made shorter or longer: the project's finish and with it every
// late date follow (the edited task's finish before the edit is the one the finish was held by).
TEST_F(IncrementalScheduleTest, TheLastTaskToFinishEditedMovesTheFinish)
{
    const auto lastToFinish = [](CProjectRecords& p) {
        CTaskData* last = nullptr;
        for (int i = 0; i < p.TaskList().GetTaskCount(); ++i) {
            CTaskData* task = p.GetTaskDataAt(i);
            if (!task->GetFlag(FID_SUMMARY) &&
                (!last || task->GetDate(FID_EARLY_FINISH).m_dt > last->GetDate(FID_EARLY_FINISH).m_dt))
                last = task;
        }
        return last;
    };
    std::vector<Edit> edits;
    for (const int amount : {30, 5 * kDay, 0, 2 * kDay}) {
        edits.push_back([=](CProjectRecords& p) {
            CTaskData* last = lastToFinish(p);
            last->SetDuration(FID_DURATION, MakePackedDuration(amount, DU_DAYS));
            return std::vector<TaskKey>{last->UniqueId()};
        });
    }
    for (const unsigned seed : {41u, 42u})
        CompareAfterEdits({seed, 300, false, false, true, false, false}, edits);
}

// A task set to be placed as late as possible takes a second run of the passes, which a
// reschedule cannot give: it calculates in full, and so do the edits after it while the task
// stays so; the edit that sets it back carries on again.
TEST_F(IncrementalScheduleTest, ATaskSetAsLateAsPossibleIsCalculatedInFull)
{
    const auto constrain = [](TaskKey key, unsigned type) {
        return Edit([=](CProjectRecords& p) {
            p.GetTaskDataAt(p.FindTaskIndexByUid(key))->SetEnum(FID_CONSTRAINT_TYPE, type);
            return std::vector<TaskKey>{key};
        });
    };
    std::vector<Edit> edits;
    for (const TaskKey key : {37u, 120u, 201u}) {
        edits.push_back(constrain(key, CT_AS_LATE_AS_POSSIBLE));
        edits.push_back(constrain(key, CT_AS_SOON_AS_POSSIBLE));
        edits.push_back(constrain(key + 1, CT_AS_SOON_AS_POSSIBLE));
    }
    EXPECT_GE(CompareAfterEdits({61, 300, false, false, true, false, false}, edits), 2);
}

// After a reschedule the kept run goes on: a second edit is rescheduled from the first one's
// results, not from the full calculation before both.
TEST_F(IncrementalScheduleTest, EditsInARowEachCarryOnFromTheLast)
{
    std::vector<Edit> edits;
    for (int round = 0; round < 12; ++round) {
        edits.push_back([round](CProjectRecords& p) {
            const TaskKey key = static_cast<TaskKey>(40 + round * 3);
            p.GetTaskDataAt(p.FindTaskIndexByUid(key))->SetDuration(FID_DURATION, MakePackedDuration(60 + round * 20, DU_HOURS));
            return std::vector<TaskKey>{key};
        });
    }
    EXPECT_GT(CompareAfterEdits({11, 400}, edits), 6);
}

} // namespace
