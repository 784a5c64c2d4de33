#pragma once

#include "document/Action.h"
#include "document/NetworkTaskPlace.h"
#include "document/ViewStyleRef.h"
#include "records/WbsCodeJournal.h"

#include <cstdint>
#include <string>
#include <vector>

// A task inserted from a network chart: Do inserts it with its initial values beside the
// reference task (the same key again on redo), inserts the chart row and column asked for and
// puts the task's box in its cell; Undo removes the task with its links and the row and column.
// A Kanban board keeps its own card order: no rows, columns or cells there. Once the chart's
// style is gone the task still goes in and out of the outline.
class CInsertNetworkTaskAction : public CAction
{
public:
    CInsertNetworkTaskAction(const SNetworkTaskPlace& place, std::vector<std::uint16_t> fields,
                             std::vector<std::string> values);

    void Do(CProjectDocument* document) override;
    void Undo(CProjectDocument* document) override;
    const char* GetName() override { return "Insert Task"; }

    CViewStyleRef m_style;
    TaskKey m_newTask = 0; // 0 until the first Do, then the created task's key
    TaskKey m_referenceTask;
    int m_position;
    TaskKey m_predecessor;
    int m_group;
    int m_band;
    int m_row;
    int m_column;
    int m_insertRow;
    int m_insertColumn;
    std::vector<std::uint16_t> m_fields;
    std::vector<std::string> m_values;
    std::vector<TaskKey> m_linkedKeys; // the keys the insertion changed, for a linked plan
    CWbsCodeJournal m_codes;           // the codes the last Do changed, given back by Undo
    bool m_demoted = false;            // the last Do put the reference task under the new one
};
