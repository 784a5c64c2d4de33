/*
 * Sets the subtask arrangement of a list of tasks and can put the earlier values back. The two
 * factories build parallel lists of tasks and their earlier arrangements; Do and Undo both run
 * through Apply and differ only in the value they supply for each index.
 */
#include "document/WBSArrangementSetCustomAction.h"

#include "document/ProjectDocument.h"
#include "platform/LogTarget.h"
#include "platform/UiServices.h"

#include <unordered_set>

CWBSArrangementSetCustomAction::CWBSArrangementSetCustomAction(CWBSViewStyle* style, std::vector<TaskKey> tasks,
                                                               std::vector<int> saved, int newArrangement)
    : CWBSArrangementAction(style), m_tasks(std::move(tasks)), m_saved(std::move(saved)), m_new(newArrangement)
{
}

std::unique_ptr<CWBSArrangementSetCustomAction>
CWBSArrangementSetCustomAction::ForTasks(CWBSViewStyle* style, const std::vector<TaskKey>& tasks, int arrangement)
{
    std::vector<TaskKey> changed;
    std::vector<int> saved;
    for (const TaskKey key : tasks) {
        const int current = style->GetItemArrangement(key);
        // Tasks already arranged this way stay out of both lists, so Undo won't touch them.
        // Choosing 2 for tasks at 0, 2 and 4 keeps the first and third, with 0 and 4 saved.
        if (current == arrangement)
            continue;
        changed.push_back(key);
        saved.push_back(current);
    }
    if (changed.empty())
        return nullptr;
    return std::make_unique<CWBSArrangementSetCustomAction>(style, std::move(changed), std::move(saved), arrangement);
}

std::unique_ptr<CWBSArrangementSetCustomAction>
CWBSArrangementSetCustomAction::ForReset(CWBSViewStyle* style, const std::vector<TaskKey>& tasks)
{
    const std::unordered_set<TaskKey> among(tasks.begin(), tasks.end());
    std::vector<TaskKey> keys;
    std::vector<int> saved;
    for (const auto& [key, arrangement] : style->GetArrangements().Entries()) {
        // An empty set means no restriction, so every task with an own entry is taken.
        if (!among.empty() && among.count(key) == 0)
            continue;
        keys.push_back(key);
        saved.push_back(arrangement);
    }
    if (keys.empty())
        return nullptr;
    // The default is read once, here, and stored as the new value; Do doesn't look it up again.
    return std::make_unique<CWBSArrangementSetCustomAction>(style, std::move(keys), std::move(saved),
                                                            style->GetDefaultArrangement());
}

template <class Arrangement>
void CWBSArrangementSetCustomAction::Apply(CProjectDocument& document, Arrangement arrangement)
{
    // A saved arrangement missing for a task would be read from outside its list: nothing
    // changes.
    if (!TV_CHECK_IN("Action.cpp", m_tasks.size() == m_saved.size())) {
        document.Services().Ui().SetStatusText("Ready");
        return;
    }
    // Begin comes after the length check, so mismatched lists activate no view and change no
    // style.
    CWBSViewStyle* style = Begin(document);
    if (!style)
        return;
    for (std::size_t i = 0; i < m_tasks.size(); ++i)
        style->SetItemArrangement(m_tasks[i], arrangement(i));
    Finish(document, *style);
}

void CWBSArrangementSetCustomAction::Do(CProjectDocument* document)
{
    Apply(*document, [this](std::size_t) { return m_new; });
}

void CWBSArrangementSetCustomAction::Undo(CProjectDocument* document)
{
    // Index i picks the value saved for task i, which is why the two lists must stay parallel.
    Apply(*document, [this](std::size_t i) { return m_saved[i]; });
}
