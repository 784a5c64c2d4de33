#include "document/ActionManager.h"

#include "document/ProjectDocument.h"
#include "records/ProjectRecords.h"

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
    m_linkEdits.emplace_back();
    ++m_done;
    // Recorded before it runs: Do cannot refuse.
    Run(m_history.size() - 1, false);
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
    m_linkEdits.pop_back();
    action->Discard(m_document);
}

void CActionManager::Undo()
{
    if (m_done == 0)
        return;
    --m_done;
    Run(static_cast<std::size_t>(m_done), true);
}

void CActionManager::Redo()
{
    if (m_done >= GetCount())
        return;
    ++m_done;
    Run(static_cast<std::size_t>(m_done - 1), false);
}

namespace {

// Points the records' links at a log for one run and back at what they had before.
class CLinkLogScope
{
public:
    CLinkLogScope(CProjectLinks& links, CLinkEditLog& log, bool undo) : m_links(links)
    {
        if (undo) {
            log.StartTakingBack();
            m_links.SetTakenBackLog(&log);
        } else {
            log.Clear();
            m_links.SetRecordingLog(&log);
        }
    }
    ~CLinkLogScope()
    {
        m_links.SetRecordingLog(nullptr);
        m_links.SetTakenBackLog(nullptr);
    }
    CLinkLogScope(const CLinkLogScope&) = delete;
    CLinkLogScope& operator=(const CLinkLogScope&) = delete;

private:
    CProjectLinks& m_links;
};

} // namespace

void CActionManager::Run(std::size_t place, bool undo)
{
    CAction& action = *m_history[place];
    if (!m_document) {
        undo ? action.Undo(m_document) : action.Do(m_document);
        return;
    }
    CLinkLogScope scope(m_document->GetRecords().Links(), m_linkEdits[place], undo);
    undo ? action.Undo(m_document) : action.Do(m_document);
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
