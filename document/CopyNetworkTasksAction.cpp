/*
 * Carries an outline move or copy over to one network style and to the field values that the drop
 * implies. PostDo gets the tasks' keys from before and after the outline step, translates its own
 * key lists through KeysAfter and places cards or boxes. PostUndo reverses this from the same
 * m_cells, so it relies on a PostDo that ran before it. Both look the style up again through
 * m_style and skip the card and box work when it is not found.
 */
#include "document/CopyNetworkTasksAction.h"

#include "document/ProjectDocument.h"
#include "netlayout/NetworkGridEdits.h"
#include "platform/LogTarget.h"
#include "viewstyles/NetworkViewStyle.h"

#include <unordered_map>

namespace {

constexpr const char* kSource = "CopyNetworkTasksAction";

// Each key as the outline step left it: a copied task's copy, any other task itself.
std::vector<TaskKey> KeysAfter(const std::vector<TaskKey>& keys, const std::vector<TaskKey>& oldKeys,
                               const std::vector<TaskKey>& newKeys)
{
    // The loop stops at the shorter list, and emplace keeps the first new key if an old key comes
    // twice. With keys {5, 7}, oldKeys {5} and newKeys {12}, the result is {12, 7}.
    std::unordered_map<TaskKey, TaskKey> newOf;
    for (std::size_t i = 0; i < oldKeys.size() && i < newKeys.size(); ++i)
        newOf.emplace(oldKeys[i], newKeys[i]);
    std::vector<TaskKey> after;
    after.reserve(keys.size());
    for (const TaskKey key : keys) {
        const auto found = newOf.find(key);
        after.push_back(found != newOf.end() ? found->second : key);
    }
    return after;
}

} // namespace

CCopyNetworkTasksAction::CCopyNetworkTasksAction(int position, TaskKey target, const CNetworkViewStyle* style,
                                                 std::vector<TaskKey> tasksToPlace, bool copy,
                                                 std::vector<TaskKey> dragged, SNetworkMoveCells cells)
    : CMoveTasksAction(std::move(tasksToPlace), target, position, copy), m_style(style),
      m_dragged(std::move(dragged)), m_cells(std::move(cells))
{
}

void CCopyNetworkTasksAction::PostDo(CProjectDocument* document, const std::vector<TaskKey>& oldKeys,
                                     const std::vector<TaskKey>& newKeys)
{
    TV_CHECK_IN(kSource, oldKeys.size() == newKeys.size());
    if (CNetworkViewStyle* style = m_style.Find<CNetworkViewStyle>(document)) {
        if (style->m_kanban) {
            // A move may come with its new card order; otherwise the cards (the copies, or the
            // moved tasks, which keep their keys) go to the insert position.
            if (m_copy || m_cells.orderAfter.empty())
                m_cells.orderAfter = ComputeKanbanOrder(m_cells.orderBefore, m_cells.kanbanInsert,
                                                        oldKeys.empty() ? m_newKeys : newKeys);
            // The order stays in m_cells, so a redone move takes a computed order again as it is,
            // while a copy computes its order on each run because its cards are the new copies.
            style->m_cardSequence = m_cells.orderAfter;
        } else {
            // KeysAfter keeps length and order, so each translated key still lines up with its
            // cell in m_cells.
            PlaceNetworkBoxes(*style, *document, m_cells, KeysAfter(m_dragged, oldKeys, newKeys));
        }
        style->m_changed = 1;
    }
    // This stands outside the style check: the tasks get their new field values even when the
    // style is gone.
    ApplyImpliedFieldChanges(*document, KeysAfter(m_cells.fieldKeys, oldKeys, newKeys), m_cells, m_cells.newTexts,
                             true);
}

void CCopyNetworkTasksAction::PostUndo(CProjectDocument* document)
{
    if (CNetworkViewStyle* style = m_style.Find<CNetworkViewStyle>(document)) {
        if (style->m_kanban) {
            style->m_cardSequence = m_cells.orderBefore;
        } else {
            RemoveInsertedNetworkCells(*style, m_cells);
            style->m_locked = m_cells.lockedBefore;
            // The copies are gone, and so are their boxes.
            RemoveTaskRecords(*style, m_changedKeys);
            // Only a move has old boxes to put back; m_dragged serves untranslated, since moved
            // tasks keep their keys.
            if (!m_copy)
                PutNetworkBoxesBack(*style, *document, m_cells, m_dragged);
        }
        style->m_changed = 1;
    }
    if (!m_copy)
        ApplyImpliedFieldChanges(*document, m_cells.fieldKeys, m_cells, m_cells.oldTexts, true);
}
