#pragma once

// The task sheet of a document over the real grid, headless (1200 × 600, system metrics
// pinned), with scripted clipboard services: what the sheet copies goes to a scripted writer,
// what it pastes comes from a scripted reader, a drag runs over a scripted drop target, the drop
// menu answers a scripted command. Clicks reach the grid as mouse messages.
#include "document/DocumentFixture.h"

#include "grid/MyGridCtrl.h"
#include "platform/ClipboardReader.h"
#include "records/CalendarLibrary.h"
#include "platform/ModalInputLoop.h"
#include "platform/SystemMetrics.h"
#include "platform/Window.h"
#include "tasksheet/ProjectTaskSheetView.h"
#include "viewstyles/TaskSheetViewStyle.h"
#include "viewstyles/ViewManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

extern "C" void VandrelEntry();

class SheetEditTest : public DocumentTest
{
public:
    void SetUp() override
    {
        VandrelEntry();
        tvplatform::ResetSystemMetrics();
        tvplatform::SetSystemMetric(tvplatform::kSmCxVScroll, 17);
        tvplatform::SetSystemMetric(tvplatform::kSmCyHScroll, 17);
        tvplatform::DispatchPostedMessages();
        // New tasks are dated on the library's first calendar.
        DeleteCalendarLibrary();
        CalendarLibrary().push_back(std::make_unique<CCalendar>("Standard", 1, CALPATTERN_STANDARD));
        Doc().GetViewManager().EnsureViewOfEachKind(0);
        UseViewKind(2);
    }
    void TearDown() override
    {
        m_sheet.reset();
        tvplatform::DispatchPostedMessages();
        tvplatform::ResetSystemMetrics();
        DeleteCalendarLibrary();
    }
    // A new document with its views, the task sheet current; the sheet of the old one goes first.
    void RenewDocument()
    {
        m_sheet.reset();
        NewDocument();
        Doc().GetViewManager().EnsureViewOfEachKind(0);
        UseViewKind(2);
    }
    // The current view: 2 the task sheet, 3 the Gantt chart, 4 the swim lanes.
    void UseViewKind(int kind)
    {
        CViewManager& views = Doc().GetViewManager();
        views.SetCurrentViewName(views.GetLastViewName(kind));
    }
    CTaskSheetViewStyle& Style() { return *dynamic_cast<CTaskSheetViewStyle*>(Doc().GetCurrentViewStyle()); }
    // The sheet, built, with the scripted services; the project summary row hidden unless asked.
    CProjectTaskSheetView& Open(bool projectRow = false)
    {
        Style().SetShowProjectSummary(projectRow);
        m_sheet = std::make_unique<CProjectTaskSheetView>(Doc());
        EXPECT_TRUE(m_sheet->CreateGrid(1200, 600));
        STaskSheetClipboardServices services;
        services.writer = &m_writer;
        services.reader = &m_reader;
        services.trackMenu = [this](const std::vector<SChartMenuEntry>&, const std::vector<int>& enabled,
                                    tvplatform::PointI) {
            m_menuEnabled = enabled;
            return m_menuAnswer;
        };
        m_sheet->SetClipboardServices(services);
        m_sheet->OnInitialUpdate();
        return *m_sheet;
    }
    CMyGridCtrl& Grid() { return *m_sheet->GetGrid(); }

    // The document fixture's outline, new tasks taking the keys after its own.
    void MakeOutline(const std::vector<int>& levels)
    {
        DocumentTest::MakeOutline(levels);
        Records().TaskList().SetNextUniqueId(static_cast<TaskKey>(levels.size() + 1));
    }
    // Tasks at the levels with the IDs (keys from 1), named "T" and the key, one day each,
    // scheduled; the IDs no task has show as blank rows.
    void MakeTasks(const std::vector<int>& levels, const std::vector<int>& ids)
    {
        MakeOutline(levels);
        for (std::size_t i = 0; i < ids.size(); ++i)
            Records().GetTaskDataAt(static_cast<int>(i) + 1)->SetId(ids[i]);
        Records().OutlineState().SetSubsetActive(1);
        m_view.hints.clear();
    }
    void Rename(TaskKey key, const std::string& name)
    {
        Records().GetTaskDataAt(Records().FindTaskIndexByUid(key))->SetText(FID_NAME, name);
    }

    // The grid column of a field (-1 when the sheet shows none).
    int ColumnOf(int field)
    {
        for (int j = 0; j < Style().GetColumnCount(); ++j)
            if (Style().GetColumnField(j) == field)
                return m_sheet->StyleColumnToGridColumn(j);
        return -1;
    }
    // The grid row that shows a task (0 when none does).
    int GridRowOfKey(TaskKey key) { return m_sheet->RowToGridRow(Records().FindRowOfTaskKey(key)); }

    // Mouse messages to the grid at the middle of a cell (keys: kMouseShift, kMouseControl).
    tvplatform::PointI Middle(int row, int column)
    {
        tvplatform::RectI cell;
        EXPECT_TRUE(Grid().GetCellRect(row, column, cell)) << "cell " << row << "," << column << " not shown";
        return {(cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2};
    }
    void Press(unsigned message, tvplatform::PointI at, unsigned keys)
    {
        tvplatform::SendWindowMessage(Grid().GetSafeHwnd(), message, keys, tvplatform::MakePointParam(at.x, at.y));
    }
    void ClickCell(int row, int column, unsigned keys = 0)
    {
        const tvplatform::PointI at = Middle(row, column);
        Press(tvplatform::kMsgLButtonDown, at, tvplatform::kMouseLeft | keys);
        Press(tvplatform::kMsgLButtonUp, at, keys);
    }
    // The cells from one corner to the other, by a click and a Shift+click.
    void SelectBlock(int row1, int column1, int row2, int column2)
    {
        ClickCell(row1, column1);
        ClickCell(row2, column2, tvplatform::kMouseShift);
    }
    // Whole rows by their headings (the fixed first column).
    void SelectRows(int first, int last)
    {
        ClickCell(first, 0);
        if (last != first)
            ClickCell(last, 0, tvplatform::kMouseShift);
    }
    // A whole column by its heading (Ctrl adds it to the columns selected).
    void SelectColumn(int column, bool add = false) { ClickCell(0, column, add ? tvplatform::kMouseControl : 0u); }

    // The field of the task with the key, as the sheet shows it.
    std::string Shown(TaskKey key, int field) { return Doc().GetRowFieldText(Records().FindRowOfTaskKey(key), field, 0); }
    int HistoryCount() { return Doc().GetActionManager().GetCount(); }
    // What a receiving program reads of what the sheet put on the clipboard.
    std::string Offered(const std::string& name)
    {
        std::string bytes;
        m_writer.Request(name == "CF_TEXT" ? tvplatform::kClipboardText : tvplatform::RegisterClipboardFormat(name), bytes);
        return bytes;
    }
    std::vector<std::string> OfferedNames()
    {
        std::vector<std::string> names;
        for (const unsigned format : m_writer.OfferedFormats())
            names.push_back(tvplatform::ClipboardFormatName(format));
        return names;
    }
    // The clipboard holds the text (as another program would put it there).
    void ClipboardText(const std::string& text)
    {
        m_reader.Clear();
        m_reader.Set(tvplatform::kClipboardText, text);
    }
    // The text of the boxes shown since the last call.
    std::vector<std::string> TakeBoxes()
    {
        std::vector<std::string> texts;
        for (const auto& box : m_ui.boxes)
            texts.push_back(box.text);
        m_ui.boxes.clear();
        return texts;
    }

    std::unique_ptr<CProjectTaskSheetView> m_sheet;
    tvplatform::ScriptedClipboardWriter m_writer;
    tvplatform::ScriptedClipboardReader m_reader;
    int m_menuAnswer = 0;
    std::vector<int> m_menuEnabled;
};
