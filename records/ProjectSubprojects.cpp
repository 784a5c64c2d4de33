/*
 * Keeps the list of plans inserted into a project and answers which of them a task belongs to.
 * Both build methods first reduce their source, the task records or the lines of the open task
 * file, to the same small structure per task, and one shared routine then turns these into the
 * list. A plan can be found by path, by name or by the subproject part of a task key, and the
 * first match in list order wins. The remaining methods use the key look-up to name a task's plan,
 * shift outline levels or qualify a link reference.
 */
#include "records/ProjectSubprojects.h"
#include "records/TextPieces.h"

#include "values/ProjectLocale.h"

#include "platform/LogTarget.h"
#include "structure/Subproject.h"
#include "values/Utf8.h"

namespace {

// The texts of one task that the subproject list is built from.
struct SPlanTexts {
    TaskKey key = 0;
    int level = 0;
    bool external = false;
    std::string subproject;
    std::string project;
};

// The three look-ups are free functions over a list, so that the build routine can use them on a
// list it is still filling and the class methods can share them.
int FindPlanByPath(const std::vector<std::unique_ptr<CSubproject>>& list, const std::string& text)
{
    for (std::size_t i = 0; i < list.size(); ++i)
        if (EqualNoCase(list[i]->Path(), text))
            return static_cast<int>(i);
    return -1;
}

int FindPlanByName(const std::vector<std::unique_ptr<CSubproject>>& list, const std::string& text)
{
    for (std::size_t i = 0; i < list.size(); ++i)
        if (EqualNoCase(list[i]->Name(), text))
            return static_cast<int>(i);
    return -1;
}

int FindPlanOfKey(const std::vector<std::unique_ptr<CSubproject>>& list, TaskKey key)
{
    // Only the subproject part of the key is compared. An entry whose prefix is still 0 therefore
    // answers for keys without a subproject part.
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i]->KeyPrefix() == (key & kSubprojectMask))
            return static_cast<int>(i);
    return -1;
}

} // namespace

void CProjectSubprojects::DeleteAllSubprojects()
{
    m_subprojects.clear();
}

int CProjectSubprojects::FindSubprojectByPath(const std::string& text) const { return FindPlanByPath(m_subprojects, text); }

int CProjectSubprojects::FindSubprojectByName(const std::string& text) const { return FindPlanByName(m_subprojects, text); }

int CProjectSubprojects::FindSubprojectOfKey(TaskKey key) const { return FindPlanOfKey(m_subprojects, key); }

std::string CProjectSubprojects::GetTaskSubprojectName(const CTaskData* task) const
{
    if (!task)
        return {};
    // An index out of range reaches this method as a null task, so both overloads give an empty
    // name for a missing task as well as for a key that no plan owns.
    const int found = FindSubprojectOfKey(task->UniqueId());
    return found >= 0 ? m_subprojects[static_cast<std::size_t>(found)]->Name() : std::string();
}

std::string CProjectSubprojects::GetTaskSubprojectName(int index) const
{
    return GetTaskSubprojectName(m_taskList.GetTaskDataAt(index));
}

// Expects the key to belong to a listed plan; the check reports one that does not, and the level
// is then left unshifted by returning 0.
int CProjectSubprojects::GetSubprojectOffset(TaskKey key) const
{
    const int found = FindSubprojectOfKey(key);
    if (!TV_CHECK(found >= 0))
        return 0;
    return m_subprojects[static_cast<std::size_t>(found)]->LevelOffset();
}

void CProjectSubprojects::ApplySubprojectLevelOffsets(bool apply)
{
    // Switching off clears the offsets stored in the plans and does not touch the tasks, so levels
    // that were already shifted stay shifted.
    if (!apply) {
        for (const auto& subproject : m_subprojects)
            subproject->SetLevelOffset(0);
        return;
    }
    // The offset is added to the level the task has now and stays stored in the plan, so a second
    // call would add it again. A task at level 1 in a plan with offset 2 goes to 3, then to 5.
    for (CTaskData* task : m_taskList.Tasks())
        task->SetOutlineLevel(task->OutlineLevel() + GetSubprojectOffset(task->UniqueId()));
}

std::string CProjectSubprojects::FormatTaskReference(TaskKey key, PackedDuration lag) const
{
    std::string qualifier;
    // With fewer than two plans the number alone is enough, so the path is added only from the
    // second plan on.
    if (m_subprojects.size() >= 2) {
        const int found = FindSubprojectOfKey(key);
        if (found >= 0)
            qualifier = m_subprojects[static_cast<std::size_t>(found)]->Path();
    }
    std::string text;
    FormatLinkReference(lag, m_settings.DisplayNumbers(), text, qualifier, static_cast<int>(key & kPlanNumberMask), 1);
    return text;
}

namespace {

// Builds the list from the tasks' texts, in outline order; true when a task is external.
// `addLevelAgain` is the step that only the rebuild from task records makes.
bool BuildSubprojectList(std::vector<std::unique_ptr<CSubproject>>& list, const std::string& linkedPath,
                         const std::vector<SPlanTexts>& tasks, bool addLevelAgain)
{
    // The look-ups capture the list by reference, so each task also sees the plans that earlier
    // tasks added. This is why the outline order of the tasks matters.
    const auto byPath = [&list](const std::string& text) { return FindPlanByPath(list, text); };
    const auto byName = [&list](const std::string& text) { return FindPlanByName(list, text); };
    const auto byKey = [&list](TaskKey key) { return FindPlanOfKey(list, key); };
    // The linked plan goes in first, with key prefix 0 and no offset, so it comes before inserted
    // plans in every look-up.
    if (!linkedPath.empty())
        list.push_back(std::make_unique<CSubproject>(linkedPath, PlanNameFromPath(linkedPath), 0, 0));
    bool external = false;
    for (const SPlanTexts& task : tasks) {
        // An external task only sets the result; its texts add no plan and change none.
        if (task.external) {
            external = true;
            continue;
        }
        bool unknownOwnPlan = false;
        // A path that is already listed needs nothing more. Otherwise an entry of the same name,
        // such as one added earlier from a project text, receives the path instead of a second
        // entry being made.
        if (!task.subproject.empty() && byPath(task.subproject) < 0) {
            const int named = byName(task.subproject);
            if (named >= 0) {
                list[static_cast<std::size_t>(named)]->SetPath(task.subproject);
            } else {
                const int own = byKey(task.key);
                unknownOwnPlan = own < 0;
                // The inserted plan starts at the level of the task that holds it, plus the offset
                // of the plan that task belongs to. A task at level 2 in a plan with offset 1
                // gives 3.
                const int offset = task.level + (own >= 0 ? list[static_cast<std::size_t>(own)]->LevelOffset() : 0);
                list.push_back(
                    std::make_unique<CSubproject>(task.subproject, PlanNameFromPath(task.subproject), 0, offset));
            }
        }
        if (!task.project.empty()) {
            const int named = byName(task.project);
            if (named < 0) {
                list.push_back(std::make_unique<CSubproject>(task.project, task.project, task.key, 0));
            } else {
                // The project text names the plan the task itself is in, so the task's key
                // supplies the prefix for that plan.
                list[static_cast<std::size_t>(named)]->SetKeyPrefix(task.key & kSubprojectMask);
                // This applies only if the path was added in this same pass while no entry owned
                // the task's key. At level 2 the offset was then stored as 2 and becomes 4.
                if (addLevelAgain && unknownOwnPlan) {
                    const int inserted = byPath(task.subproject);
                    if (inserted >= 0) {
                        CSubproject& plan = *list[static_cast<std::size_t>(inserted)];
                        plan.SetLevelOffset(plan.LevelOffset() + task.level);
                    }
                }
            }
        }
    }
    return external;
}

} // namespace

bool CProjectSubprojects::RebuildSubprojectsFromTasks()
{
    // The build routine only appends or updates, so plans from an earlier build have to go first.
    DeleteAllSubprojects();
    std::vector<SPlanTexts> tasks;
    tasks.reserve(m_taskList.Tasks().size());
    for (const CTaskData* task : m_taskList.Tasks()) {
        tasks.push_back({task->UniqueId(), task->OutlineLevel(), task->GetFlag(FID_EXTERNAL_TASK) != 0,
                         task->GetText(FID_SUBPROJECT), task->GetText(FID_PROJECT)});
    }
    return BuildSubprojectList(m_subprojects, m_settings.GetLinkedPlanPath(), tasks, true);
}

bool CProjectSubprojects::BuildSubprojectsFromTaskLines()
{
    // The list is expected to be empty already, because this method does not clear it as the
    // rebuild from records does.
    TV_CHECK(m_subprojects.empty());
    const int projectColumn = FindWordIndex(m_taskLines.File().FieldIds(), FID_PROJECT);
    const int subprojectColumn = FindWordIndex(m_taskLines.File().FieldIds(), FID_SUBPROJECT);
    const int externalColumn = FindWordIndex(m_taskLines.File().FieldIds(), FID_EXTERNAL_TASK);
    // Both text columns are required, and without them the list stays as it was. The external
    // column is optional, and without it no task counts as external.
    if (projectColumn < 0 || subprojectColumn < 0)
        return false;
    std::vector<SPlanTexts> tasks;
    tasks.reserve(static_cast<std::size_t>(m_taskList.GetTaskCount()));
    for (int i = 0; i < m_taskList.GetTaskCount(); ++i) {
        if (!m_taskLines.LoadTaskLine(i))
            continue;
        const std::string external =
            externalColumn >= 0 ? GetTabField(externalColumn, m_taskLines.File().CurrentLine()) : std::string();
        // Key and level come from the task record at the same index, and only the texts come from
        // the line, so the tasks must exist before this runs.
        tasks.push_back({m_taskList.Tasks()[i]->UniqueId(), m_taskList.Tasks()[i]->OutlineLevel(),
                         !external.empty() && m_settings.TransferNumbers().ParseBoolean(external),
                         GetTabField(subprojectColumn, m_taskLines.File().CurrentLine()),
                         GetTabField(projectColumn, m_taskLines.File().CurrentLine())});
    }
    return BuildSubprojectList(m_subprojects, m_settings.GetLinkedPlanPath(), tasks, false);
}
