#pragma once

#include "values/DateType.h"
#include "xml/XMLInput.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

// What Microsoft Project stored in a Microsoft Project XML file, read with a small reader of the
// test's own (not the program's import): each task's identity, outline, dates and results, its
// predecessor links and what keeps its dates out of a comparison with the program's scheduler.
namespace storedplan {

struct SStoredLink {
    int predecessor = 0;
    int type = 1;
    long long lag = 0;      // tenths of a minute, as written
    int lagFormat = 7;
    bool crossProject = false;
};

struct SStoredTask {
    int uid = -1;
    int id = -1;
    int level = 0;
    bool isNull = false;
    bool manual = false;
    bool actuals = false;
    std::string name;
    std::string start, finish;                  // as written
    std::map<std::string, std::string> values;  // EarlyStart ... Critical as written
    std::vector<SStoredLink> links;
};

struct SStoredPlan : CXMLObject {
    int OnStartElement(CXMLInputStream&, std::string_view name) override
    {
        path.emplace_back(name);
        text.clear();
        if (name == "Task" && Parent() == "Tasks")
            tasks.emplace_back();
        if (name == "PredecessorLink" && Parent() == "Task" && !tasks.empty())
            tasks.back().links.emplace_back();
        return 0;
    }
    void OnCharacterData(CXMLInputStream&, std::string_view data) override { text += data; }
    void OnEndElement(CXMLInputStream&, std::string_view name) override
    {
        const std::string parent = Parent();
        if (parent == "Task" && Under("Tasks") && !tasks.empty()) {
            SStoredTask& task = tasks.back();
            if (name == "UID")
                task.uid = std::atoi(text.c_str());
            else if (name == "ID")
                task.id = std::atoi(text.c_str());
            else if (name == "Name")
                task.name = text;
            else if (name == "OutlineLevel")
                task.level = std::atoi(text.c_str());
            else if (name == "IsNull")
                task.isNull = text == "1";
            else if (name == "Manual")
                task.manual = text == "1";
            else if (name == "Start")
                task.start = text;
            else if (name == "Finish")
                task.finish = text;
            else if (name == "ActualStart" && !text.empty())
                task.actuals = true;
            else if (name == "PercentComplete" && std::atoi(text.c_str()) > 0)
                task.actuals = true;
            else if (name == "EarlyStart" || name == "EarlyFinish" || name == "LateStart" || name == "LateFinish" ||
                     name == "TotalSlack" || name == "FreeSlack" || name == "Critical")
                task.values[std::string(name)] = text;
        } else if (parent == "PredecessorLink" && !tasks.empty() && !tasks.back().links.empty()) {
            SStoredLink& link = tasks.back().links.back();
            if (name == "PredecessorUID")
                link.predecessor = std::atoi(text.c_str());
            else if (name == "Type")
                link.type = std::atoi(text.c_str());
            else if (name == "LinkLag")
                link.lag = std::atoll(text.c_str());
            else if (name == "LagFormat")
                link.lagFormat = std::atoi(text.c_str());
            else if (name == "CrossProject")
                link.crossProject = text == "1";
        } else if (parent == "Assignment" && name == "TaskUID") {
            assignmentTask = std::atoi(text.c_str());
        } else if (parent == "Assignment" && name == "Work") {
            if (text != "PT0H0M0S" && !text.empty())
                workTasks.insert(assignmentTask);
        } else if (parent == "Project" && name == "StartDate") {
            projectStart = text;
        }
        path.pop_back();
    }
    std::string Parent() const { return path.size() >= 2 ? path[path.size() - 2] : std::string(); }
    bool Under(const char* element) const { return std::find(path.begin(), path.end(), element) != path.end(); }

    // The tasks the import keeps: those that are not blank rows.
    std::vector<const SStoredTask*> KeptTasks() const
    {
        std::vector<const SStoredTask*> kept;
        for (const SStoredTask& task : tasks)
            if (!task.isNull)
                kept.push_back(&task);
        return kept;
    }

    std::vector<std::string> path;
    std::string text;
    std::vector<SStoredTask> tasks;
    std::set<int> workTasks;
    std::string projectStart;
    int assignmentTask = -1;
};

inline bool ReadStoredPlan(const std::filesystem::path& file, SStoredPlan& plan)
{
    CXMLInputStream input;
    return input.ParseFile(file, plan);
}

// UIDs of the tasks whose dates Microsoft Project computed the way the program does: neither
// they nor a task they depend on (predecessors, outline) is manual, has actuals or has work
// assigned (Microsoft Project then schedules by the resources' work and calendars). The project
// summary task (outline level 0) only rolls up: a task of its plan does not depend on it.
inline std::set<int> QualifyingTasks(const SStoredPlan& plan)
{
    const std::vector<SStoredTask>& tasks = plan.tasks;
    std::set<int> out;
    std::map<int, std::size_t> byUid;
    for (std::size_t i = 0; i < tasks.size(); ++i)
        byUid[tasks[i].uid] = i;
    std::vector<bool> bad(tasks.size(), false);
    for (std::size_t i = 0; i < tasks.size(); ++i)
        bad[i] = tasks[i].manual || tasks[i].actuals || plan.workTasks.count(tasks[i].uid) != 0;
    for (bool changed = true; changed;) {
        changed = false;
        for (std::size_t i = 0; i < tasks.size(); ++i) {
            bool now = bad[i];
            for (const SStoredLink& link : tasks[i].links) {
                const auto found = byUid.find(link.predecessor);
                now = now || (found != byUid.end() && bad[found->second]);
            }
            // The outline: a summary depends on its subtasks and a subtask on its summary.
            for (std::size_t j = i + 1; j < tasks.size() && tasks[j].level > tasks[i].level; ++j) {
                now = now || bad[j];
                if (bad[i] && !bad[j] && tasks[i].level > 0) {
                    bad[j] = true;
                    changed = true;
                }
            }
            if (now != bad[i]) {
                bad[i] = now;
                changed = true;
            }
        }
    }
    for (std::size_t i = 0; i < tasks.size(); ++i)
        if (!bad[i])
            out.insert(tasks[i].uid);
    return out;
}

} // namespace storedplan
