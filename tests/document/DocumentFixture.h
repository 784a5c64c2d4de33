#pragma once

#include "calendars/Calendar.h"
#include "document/Action.h"
#include "document/ProjectDocument.h"
#include "document/ProjectUpdateHint.h"
#include "document/View.h"
#include "records/ProjectRecordsFixture.h"
#include "records/TaskData.h"
#include "styles/BaseViewStyle.h"
#include "schedule/CriticalPathScheduler.h"
#include "values/FieldIds.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

// A view that records every broadcast and answers the queries: the item count (23), the current
// row (26, when it has one) and the selected rows (33).
class RecordingView : public CView
{
public:
    struct Hint {
        int code = 0;
        bool hasRecord = false;
        int value = 0;
        int value2 = 0;
        int result = 0;
        std::vector<std::uint64_t> ids;
    };

    void OnUpdate(CView*, int hint, CProjectUpdateHint* record) override
    {
        if (record && hint == HINT_QUERY_ITEM_COUNT) {
            record->m_count = itemCount;
            record->m_result = showsProjectRow;
        }
        if (record && hint == HINT_QUERY_CURRENT_TASK && currentRow >= 0)
            record->m_result = currentRow;
        if (record && hint == HINT_QUERY_SELECTED_ROWS)
            record->m_ids.assign(selectedRows.begin(), selectedRows.end());
        Hint entry;
        entry.code = hint;
        if (record) {
            entry.hasRecord = true;
            entry.value = record->m_value;
            entry.value2 = record->m_value2;
            entry.result = record->m_result;
            entry.ids = record->m_ids;
        }
        hints.push_back(entry);
    }

    // The codes received, in order.
    std::vector<int> Codes() const
    {
        std::vector<int> codes;
        for (const Hint& hint : hints)
            codes.push_back(hint.code);
        return codes;
    }

    std::vector<Hint> hints;
    int itemCount = 0;
    int showsProjectRow = 0;
    int currentRow = -1;
    std::vector<std::uint32_t> selectedRows;
};

// An action that changes no task field: it counts its runs.
class CountingAction : public CAction
{
public:
    explicit CountingAction(std::string name, int* state = nullptr) : m_name(std::move(name)), m_state(state) {}
    void Do(CProjectDocument*) override
    {
        ++doCount;
        if (m_state)
            ++*m_state;
    }
    void Undo(CProjectDocument*) override
    {
        ++undoCount;
        if (m_state)
            --*m_state;
    }
    const char* GetName() override { return m_name.c_str(); }

    int doCount = 0;
    int undoCount = 0;

private:
    std::string m_name;
    int* m_state;
};

// A project document over the private settings of the records' fixture, with a recording view
// registered, given the critical-path scheduler. The project is on the standard
// calendar from Monday 2024-01-08 08:00.
class DocumentTest : public ProjectRecordsTest
{
protected:
    DocumentTest()
    {
        m_projectScheduler = &m_scheduler;
        NewDocument();
    }

    // Replaces the document by a new one with the view registered.
    void NewDocument()
    {
        m_document = std::make_unique<CProjectDocument>(Services());
        m_document->AddView(&m_view);
        m_view.hints.clear();
        CProjectRecords& records = Records();
        records.Calendars().AppendCalendar(std::make_unique<CCalendar>("Standard", 1, CALPATTERN_STANDARD));
        records.Calendars().SetProjectCalendarUid(1);
        records.Calendars().StoreProjectCalendarName("Standard");
        records.Status().SetProjectStart(MakeDateValue(2024, 1, 8, 8));
        records.Settings().SetDefaultDurationUnit(DU_DAYS);
    }
    ~DocumentTest() override
    {
        m_document.reset();
    }

    CProjectDocument& Doc() { return *m_document; }
    CProjectRecords& Records() { return m_document->GetRecords(); }

    // The keys of the tasks with their own box formats in a view style, ascending.
    static std::vector<TaskKey> FormattedTasks(const CBaseViewStyle& style)
    {
        std::vector<TaskKey> ids;
        EXPECT_TRUE(style.CollectOverrideTaskIds(ids));
        std::sort(ids.begin(), ids.end());
        return ids;
    }

    // The outline after the project summary task as words of each task's key, then ":" and its
    // ID when `ids`, then "/" and its level when `levels`: "4:3/2".
    std::string OutlineWords(bool ids, bool levels)
    {
        std::string text;
        for (int i = 1; i < Records().TaskList().GetTaskCount(); ++i) {
            const CTaskData* task = Records().GetTaskDataAt(i);
            text += (text.empty() ? "" : " ") + std::to_string(task->UniqueId());
            if (ids)
                text += ":" + std::to_string(task->Id());
            if (levels)
                text += "/" + std::to_string(task->OutlineLevel());
        }
        return text;
    }

    // Every task takes the WBS code generated for its place (the records generate them).
    void GiveGeneratedCodes()
    {
        CProjectRecords& records = Records();
        for (int i = 1; i < records.TaskList().GetTaskCount(); ++i)
            records.GetTaskDataAt(i)->SetText(FID_WBS, records.GenerateWBSCode(i, nullptr));
    }
    // The outline after the project summary task as "key:code" words of the WBS codes.
    std::string CodeWords()
    {
        std::string text;
        for (int i = 1; i < Records().TaskList().GetTaskCount(); ++i) {
            const CTaskData* task = Records().GetTaskDataAt(i);
            text += (text.empty() ? "" : " ") + std::to_string(task->UniqueId()) + ":" + task->GetText(FID_WBS);
        }
        return text;
    }

    // Tasks at the outline levels after the project summary task, keys and IDs from 1, names
    // "T1", "T2", ..., one day each, summary flags from the outline, scheduled once.
    void MakeOutline(const std::vector<int>& levels)
    {
        CProjectRecords& records = Records();
        for (std::size_t i = 0; i < levels.size(); ++i) {
            const int n = static_cast<int>(i) + 1;
            const int index = records.CreateTaskData(n, static_cast<TaskKey>(n), levels[i], -1);
            records.GetTaskDataAt(index)->SetText(FID_NAME, "T" + std::to_string(n));
            records.GetTaskDataAt(index)->SetDuration(FID_DURATION, MakePackedDuration(480, DU_DAYS));
        }
        records.GetTaskDataAt(0)->SetText(FID_NAME, "Project");
        records.RecomputeSummaryFlags();
        records.CalculateSchedule(0);
        m_view.hints.clear();
    }

    // Four groups of six tasks under a summary each (keys 1, 8, 15 and 22 the summaries); the
    // tasks of a group follow each other and each group follows the last task of the one before;
    // durations of one to three days; scheduled once.
    void MakeChainedGroups()
    {
        std::vector<int> levels;
        for (int group = 0; group < 4; ++group) {
            levels.push_back(1);
            for (int task = 0; task < 6; ++task)
                levels.push_back(2);
        }
        MakeOutline(levels);
        CProjectRecords& records = Records();
        for (int i = 1; i < records.TaskList().GetTaskCount(); ++i)
            records.GetTaskDataAt(i)->SetDuration(FID_DURATION, MakePackedDuration(480 * (1 + i % 3), DU_DAYS));
        for (TaskKey key = 2; key <= 28; ++key) {
            if ((key - 1) % 7 == 0)
                continue;
            if ((key - 2) % 7 != 0)
                records.AddLink(key - 1, key, 1, 0);
            else if (key > 7)
                records.AddLink(key - 2, key, 1, 0);
        }
        records.RecomputeSummaryFlags();
        records.CalculateSchedule(0);
        records.TaskList().SetNextUniqueId(static_cast<TaskKey>(records.TaskList().GetTaskCount()));
        m_view.hints.clear();
    }

    std::string Text(TaskKey key, int field) { return Doc().GetTaskFieldTextByUid(key, field); }
    std::string UndoText()
    {
        CCommandUpdate update(ID_EDIT_UNDO);
        Doc().OnUpdateCommand(update);
        return update.m_text;
    }
    std::string RedoText()
    {
        CCommandUpdate update(ID_EDIT_REDO);
        Doc().OnUpdateCommand(update);
        return update.m_text;
    }

    CCriticalPathScheduler m_scheduler;
    RecordingView m_view;
    std::unique_ptr<CProjectDocument> m_document;
};
