#pragma once

#include "document/OverrideSnapshotAction.h"
#include "values/TaskKey.h"

#include <cstdint>
#include <string>
#include <vector>

class CBaseViewStyle;

// A change of the per-task box formats of some tasks of a chart view (resetting their box
// styles, for example), with the creator's label. The tasks' override entries are kept as
// snapshots in the style: before the change under the action, after it under the action plus
// one. The creator has changed the boxes already, so the first Do does nothing; a redo or an
// undo puts the tasks' entries of one snapshot back and rebuilds the view (HINT_REBUILD_VIEW
// with the first task and the keys to select). A style that is gone leaves everything as it is.
//
// The creator's steps: build the action, CaptureOverrides(document, false), change the boxes,
// CaptureOverrides(document, true), then add the action.
class CCustomBoxSettingsAction : public COverrideSnapshotAction
{
public:
    using Style = CBaseViewStyle;

    // tasks: the tasks whose entries change; select: the keys the rebuilt view selects.
    CCustomBoxSettingsAction(CBaseViewStyle* style, std::vector<TaskKey> tasks, std::vector<TaskKey> select,
                             std::string name);

    // The views commit their edits (chart views write their boxes' formats into the override
    // text), then the tasks' entries move out of the text into the snapshot before (or after).
    void CaptureOverrides(CProjectDocument& document, bool after);
    const std::vector<TaskKey>& Tasks() const { return m_tasks; }

    void Do(CProjectDocument* document) override;
    void Undo(CProjectDocument* document) override;
    const char* GetName() override { return m_name.c_str(); }

protected:
    // The activation step without a code of its own: the style, or null when it is gone.
    CBaseViewStyle* Begin(CProjectDocument& document);
    // The tasks' entries dropped, the snapshot under the key merged back, the view rebuilt
    // with the first task and the keys to select, "Ready".
    void ApplySnapshot(CProjectDocument& document, CBaseViewStyle& style, std::uintptr_t key);

    std::vector<TaskKey> m_tasks;
    std::vector<TaskKey> m_select;

private:
    std::string m_name;
    int m_skipFirst = 1;
};
