/*
 * Switches the override entries of a fixed set of tasks between two snapshots that the style
 * holds, one under BeforeKey and one under AfterKey. Do and Undo take the same path through Begin
 * and ApplySnapshot and differ only in the key, so both snapshots must have been captured by then.
 */
#include "document/CustomBoxSettingsAction.h"

#include "document/NetworkStyleActivation.h"
#include "document/ProjectDocument.h"
#include "document/ProjectUpdateHint.h"
#include "platform/UiServices.h"
#include "styles/BaseViewStyle.h"

CCustomBoxSettingsAction::CCustomBoxSettingsAction(CBaseViewStyle* style, std::vector<TaskKey> tasks,
                                                   std::vector<TaskKey> select, std::string name)
    : COverrideSnapshotAction(style), m_tasks(std::move(tasks)), m_select(std::move(select)), m_name(std::move(name))
{
}

void CCustomBoxSettingsAction::CaptureOverrides(CProjectDocument& document, bool after)
{
    CBaseViewStyle* style = m_style.Find(&document);
    if (!style)
        return;
    // The commit has to come first, or edits still open in a view would be missing from the
    // snapshot.
    document.BroadcastUpdate(HINT_COMMIT_EDIT);
    style->SaveOverrideSnapshot(m_tasks, after ? AfterKey() : BeforeKey(), m_tasks);
}

CBaseViewStyle* CCustomBoxSettingsAction::Begin(CProjectDocument& document)
{
    CBaseViewStyle* style = m_style.Find(&document);
    if (style)
        BeginStyleChange(&document, style, HINT_REBUILD_VIEW);
    return style;
}

void CCustomBoxSettingsAction::ApplySnapshot(CProjectDocument& document, CBaseViewStyle& style, std::uintptr_t key)
{
    // Restoring only merges entries in, so the current ones are dropped first. Otherwise a task
    // that got its first override through the change would keep it after an undo.
    style.RemoveTaskOverrides(m_tasks);
    style.RestoreOverrideSnapshot(key, 0);
    CProjectUpdateHint hint(HINT_REBUILD_VIEW, m_tasks.empty() ? -1 : static_cast<int>(m_tasks.front()), -1);
    hint.m_ids.assign(m_select.begin(), m_select.end());
    document.BroadcastUpdate(HINT_REBUILD_VIEW, &hint);
    document.Services().Ui().SetStatusText("Ready");
}

void CCustomBoxSettingsAction::Do(CProjectDocument* document)
{
    if (m_skipFirst) {
        // Cleared once and not set again here: the first Do returns, and each later one applies
        // the after snapshot.
        m_skipFirst = 0;
        return;
    }
    if (CBaseViewStyle* style = Begin(*document))
        ApplySnapshot(*document, *style, AfterKey());
}

void CCustomBoxSettingsAction::Undo(CProjectDocument* document)
{
    if (CBaseViewStyle* style = Begin(*document))
        ApplySnapshot(*document, *style, BeforeKey());
}
