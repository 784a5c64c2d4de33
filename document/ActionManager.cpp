#include "document/ActionManager.h"

#include "document/ProjectDocument.h"

// The document's views may be gone already: the actions are deleted without Discard.
CActionManager::~CActionManager() = default;

void CActionManager::AddAndDo(std::unique_ptr<CAction> action)
{
    if (!action)
        return;
    if (m_savedDone > m_done)
        m_savedDone = -1;
    while (m_done < GetCount())
        DiscardLast();
    m_history.push_back(std::move(action));
    ++m_done;
    // Recorded before it runs: Do cannot refuse.
    m_history.back()->Do(m_document);
    if (m_document)
        m_document->SetModifiedFlag(true);
}

void CActionManager::Clear()
{
    // The data stay as they are: they are the saved ones exactly when they were before.
    m_savedDone = m_savedDone == m_done ? 0 : -1;
    while (!m_history.empty())
        DiscardLast();
    m_done = 0;
}

void CActionManager::DiscardLast()
{
    std::unique_ptr<CAction> action = std::move(m_history.back());
    m_history.pop_back();
    action->Discard(m_document);
}

void CActionManager::Undo()
{
    if (m_done == 0)
        return;
    --m_done;
    m_history[static_cast<std::size_t>(m_done)]->Undo(m_document);
}

void CActionManager::Redo()
{
    if (m_done >= GetCount())
        return;
    ++m_done;
    m_history[static_cast<std::size_t>(m_done - 1)]->Do(m_document);
}

void CActionManager::GetUndoText(std::string& text) const
{
    if (m_done == 0)
        text = "Can't Undo";
    else
        text = std::string("Undo ") + m_history[static_cast<std::size_t>(m_done - 1)]->GetName();
}

void CActionManager::GetRedoText(std::string& text) const
{
    if (m_done >= GetCount())
        text = "Can't Redo";
    else
        text = std::string("Redo ") + m_history[static_cast<std::size_t>(m_done)]->GetName();
}
