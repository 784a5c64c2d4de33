#include "records/ProjectRecords.h"

#include "values/ProjectLocale.h"

#include "platform/LogTarget.h"

#include <algorithm>
#include <climits>
#include <map>
#include <utility>

// Renumbering: the children of every summary task are put in order of their Start, each
// subtree moving with its task, and every task gets the ID of its new place.

namespace {

// The children of one summary task in Start order. A child goes before the first child listed
// whose Start is later than its own, else last; a Start that is not a valid date never counts
// as later. Valid starts therefore stay sorted among themselves in list order, so the child to
// go before is the listed one with the smallest later Start that arrived first: an ordered map
// of (Start, arrival) finds it, and a linked list over arrivals keeps the order.
class CStartOrder
{
public:
    void Add(int task, const DateValue& start)
    {
        const int arrival = static_cast<int>(m_tasks.size());
        m_tasks.push_back(task);
        m_next.push_back(-1);
        m_prev.push_back(-1);
        int before = -1;
        if (start.IsValid()) {
            const auto later = m_valid.upper_bound({start.m_dt, INT_MAX});
            if (later != m_valid.end())
                before = later->second;
            m_valid.emplace(std::make_pair(start.m_dt, arrival), arrival);
        }
        if (before < 0) {
            m_prev[arrival] = m_last;
            if (m_last >= 0)
                m_next[m_last] = arrival;
            else
                m_first = arrival;
            m_last = arrival;
            return;
        }
        m_next[arrival] = before;
        m_prev[arrival] = m_prev[before];
        if (m_prev[before] >= 0)
            m_next[m_prev[before]] = arrival;
        else
            m_first = arrival;
        m_prev[before] = arrival;
    }

    template <class Function> void ForEach(Function&& function) const
    {
        for (int k = m_first; k >= 0; k = m_next[k])
            function(m_tasks[k]);
    }

private:
    std::vector<int> m_tasks;  // full-list index of each arrival
    std::vector<int> m_next, m_prev;
    int m_first = -1, m_last = -1;
    std::map<std::pair<double, int>, int> m_valid;
};

} // namespace

void CProjectRecords::RenumberTasks()
{
    const int count = TaskList().GetTaskCount();
    if (count == 0)
        return;
    // The new order as a list linked through the full-list indices, starting at task 0.
    std::vector<int> next(count, -1);
    std::vector<std::pair<DateValue, int>> children;
    int placed = 1;
    for (int parent = 0; parent < count; ++parent) {
        const int firstChild = FindFirstChildTask(parent);
        if (firstChild < 0)
            continue;
        children.clear();
        bool allValid = true;
        for (int child = firstChild; child >= 0; child = FindNextSiblingTask(child)) {
            DateValue start = TaskList().Tasks()[child]->GetDate(FID_START);
            allValid = TV_CHECK(start.IsValid()) && allValid;
            children.push_back({start, child});
        }
        int after = parent;
        const int rest = next[parent];
        auto place = [&](int child) {
            next[after] = child;
            after = child;
            ++placed;
        };
        if (allValid) {
            // With valid starts only, the insertion is a stable sort by Start.
            std::stable_sort(children.begin(), children.end(),
                             [](const auto& a, const auto& b) { return a.first.m_dt < b.first.m_dt; });
            for (const auto& child : children)
                place(child.second);
        } else {
            CStartOrder order;
            for (const auto& [start, child] : children)
                order.Add(child, start);
            order.ForEach(place);
        }
        next[after] = rest;
    }
    // Tasks that are no child of the task above them (a level skipped) would be lost: then
    // the order stays as it is.
    if (!TV_CHECK(placed == count))
        return;
    std::vector<CTaskData*> tasks;
    tasks.reserve(count);
    for (int index = 0; index >= 0; index = next[index])
        tasks.push_back(TaskList().Tasks()[index]);
    TaskList().SetOutline(std::move(tasks));
    for (int index = 0; index < count; ++index)
        TaskList().Tasks()[index]->SetId(index);
}
