// Text pasted into the cells of the task sheet, over any bytes: the clipboard's plain text, its
// "Cell Data" (the same tab-separated lines with a heading line) or its "Task Data", from any
// focus cell of a sheet whose blank rows (IDs no task has) turn into tasks. The clipboard text is
// checked first (a zero byte ends it; a text that is not UTF-8 is refused with a message). A
// paste that is refused or changes nothing adds no step and leaves the outline as it was; one
// that is taken is one step, whose undo puts back every task with its key, ID, level and name.
#include "FuzzSupport.h"

#include "document/ProjectDocument.h"
#include "grid/MyGridCtrl.h"
#include "platform/ClipboardReader.h"
#include "platform/CommandIds.h"
#include "platform/ModalInputLoop.h"
#include "records/CalendarLibrary.h"
#include "records/ProjectRecords.h"
#include "records/ProjectServices.h"
#include "schedule/CriticalPathScheduler.h"
#include "tasksheet/ProjectTaskSheetView.h"
#include "viewstyles/ViewManager.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <memory>
#include <string>

extern "C" void VandrelEntry();

namespace {

constexpr int kLevels[] = {1, 2, 2, 1, 2, 1};
constexpr int kIds[] = {1, 2, 4, 5, 8, 9};
constexpr const char* kFormats[] = {"", "Cell Data", "Task Data"};

const CProjectServices& Services()
{
    static CCriticalPathScheduler scheduler;
    static const CProjectServices services(&scheduler, tvplatform::SilentUiServices(), tvplatform::NoAppServices());
    return services;
}

// Every task's key, ID, level and name in outline order.
std::string Outline(const CProjectRecords& records)
{
    std::string text;
    for (const CTaskData* task : records.TaskList().Tasks())
        text += std::to_string(task->UniqueId()) + ":" + std::to_string(task->Id()) + "/" +
                std::to_string(task->OutlineLevel()) + "/" + task->GetText(FID_NAME) + " ";
    return text;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // The paste's assertion lines name outside input: headings no field has, texts a field refuses.
    tvfuzz::QuietLogStopAtInternalErrors("ProjectRecordsPaste.cpp");
    VandrelEntry();
    CalendarLibrary().push_back(std::make_unique<CCalendar>("Standard", 1, CALPATTERN_STANDARD));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzedDataProvider input(data, size);
    const char* format = input.PickValueInArray(kFormats);
    const int focusRow = input.ConsumeIntegralInRange(1, 12);
    const int focusColumn = input.ConsumeIntegralInRange(1, 6);
    const bool before = input.ConsumeBool();
    const std::string text = input.ConsumeRemainingBytesAsString();

    CProjectDocument document(Services());
    CProjectRecords& records = document.GetRecords();
    records.Calendars().AppendCalendar(std::make_unique<CCalendar>("Standard", 1, CALPATTERN_STANDARD));
    records.Calendars().SetProjectCalendarUid(1);
    int n = 0;
    for (int level : kLevels) {
        ++n;
        records.CreateTaskData(n, static_cast<TaskKey>(n), level, -1);
        records.GetTaskDataAt(n)->SetText(FID_NAME, "T" + std::to_string(n));
        records.GetTaskDataAt(n)->SetId(kIds[n - 1]);
    }
    records.TaskList().SetNextUniqueId(static_cast<TaskKey>(n) + 1);
    records.RecomputeSummaryFlags();
    records.OutlineState().SetSubsetActive(1);
    records.CalculateSchedule(0);
    document.GetViewManager().EnsureViewOfEachKind(0);
    CViewManager& views = document.GetViewManager();
    views.SetCurrentViewName(views.GetLastViewName(2));
    const std::string outline = Outline(records);
    const int tasks = records.TaskList().GetTaskCount();

    tvplatform::ScriptedClipboardReader clipboard;
    clipboard.Set(tvplatform::kClipboardText, text);
    if (*format)
        clipboard.Set(tvplatform::RegisterClipboardFormat(format), text);
    {
        CProjectTaskSheetView sheet(document);
        TV_FUZZ_EXPECT(sheet.CreateGrid(800, 400), "the headless grid was not made");
        STaskSheetClipboardServices services;
        services.reader = &clipboard;
        sheet.SetClipboardServices(services);
        sheet.OnInitialUpdate();
        CMyGridCtrl& grid = *sheet.GetGrid();
        if (focusRow < grid.GetRowCount() && focusColumn < grid.GetColumnCount()) {
            grid.SetFocusCell(focusRow, focusColumn);
            grid.SetSelectedRange(focusRow, focusColumn, focusRow, focusColumn);
        }
        sheet.OnCommand(before ? ID_EDIT_PASTE_BEFORE : ID_EDIT_PASTE_MAIN);
        tvplatform::DispatchPostedMessages();
    }
    const int steps = document.GetActionManager().GetDoneCount();
    TV_FUZZ_EXPECT(steps <= 1, "a paste made " + std::to_string(steps) + " steps");
    if (steps == 0) {
        TV_FUZZ_EXPECT(Outline(records) == outline, "a paste without a step changed the outline: " + Outline(records));
        return 0;
    }
    const int pasted = records.TaskList().GetTaskCount() - tasks;
    document.OnEditUndo();
    TV_FUZZ_EXPECT(Outline(records) == outline, "the undo of a paste left " + Outline(records));
    document.OnEditRedo();
    TV_FUZZ_EXPECT(records.TaskList().GetTaskCount() - tasks == pasted, "the redo pasted another number of tasks");
    document.OnEditUndo();
    TV_FUZZ_EXPECT(Outline(records) == outline, "the second undo left " + Outline(records));
    return 0;
}
