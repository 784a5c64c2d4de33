// The task-line file (a text export with a heading line, or an MPX file) over any bytes,
// through the path the records open: the headings mapped to fields, the lines read in order
// with a task made for each, then every task's line read again by its offset, the outline
// walked line by line, and the links and subprojects built from the lines.
#include "FuzzSupport.h"

#include "records/ProjectRecords.h"
#include "records/StructureEdits.h"
#include "values/ProjectLocale.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

namespace {

const tvfuzz::ScratchFile* g_file = nullptr;
// Tasks made from one file at most: enough for every path, small enough to stay quick.
constexpr int kMaxTasks = 500;
// The MPX task record's columns (after the record number): ID, Name, Outline Level, Unique ID
// Predecessors, Project, Subproject File, External Task and Notes.
const std::vector<std::uint16_t> kMpxColumns = {0xFFFF, FID_ID, FID_NAME, FID_OUTLINE_LEVEL, 95, 84, 26,
                                                FID_EXTERNAL_TASK, FID_NOTES};

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    tvfuzz::QuietLogStopAtInternalErrors();
    g_file = &tvfuzz::ScratchFileNamed("tasks.txt");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1)
        return 0;
    // The first byte chooses the kind of file and its separator.
    const int kind = (data[0] & 1) ? 2 : 1;
    const char32_t separators[] = {U'\t', U',', U';', U'\u00A7'};
    g_file->Write(data + 1, size - 1);

    CProjectRecords records{CProjectServices()};
    records.Settings().SetTransferListSeparator(U',');
    if (!records.TaskLines().OpenTaskLineFile(g_file->Path().string(), kind, false))
        tvfuzz::Fail("cannot open the scratch file");
    if (kind == 2) {
        records.TaskLines().File().SetFieldSeparator(U',');
        records.TaskLines().File().SetFieldIds(kMpxColumns);
    } else {
        records.TaskLines().File().SetFieldSeparator(separators[(data[0] >> 1) & 3]);
        records.ReadTaskLine();
        std::string headings = records.TaskLines().File().CurrentLine();
        const int count = ReplaceCharOutsideQuotes(headings, records.TaskLines().File().FieldSeparator(), records.TaskLines().File().QuoteCharacter());
        std::vector<int> fields;
        int plus = 0, minus = 0;
        records.ParseImportHeadings(headings, count, fields, plus, minus);
        std::vector<std::uint16_t> columns;
        for (int field : fields)
            columns.push_back(field < 0 ? 0xFFFF : static_cast<std::uint16_t>(field));
        records.TaskLines().File().SetFieldIds(std::move(columns));
    }

    // Sequential reading: one task per line, at the line's level kept within the outline.
    const int levelColumn = FindWordIndex(records.TaskLines().File().FieldIds(), FID_OUTLINE_LEVEL);
    int previousLevel = 0;
    int tasks = 0;
    if (records.RewindTaskFile()) {
        do {
            int level = levelColumn >= 0 ? std::atoi(GetTabField(levelColumn, records.TaskLines().File().CurrentLine()).c_str()) : 1;
            level = std::clamp(level, 1, previousLevel + 1);
            previousLevel = level;
            ++tasks;
            records.CreateTaskData(tasks, static_cast<TaskKey>(tasks), level,
                                   static_cast<std::int32_t>(records.TaskLines().File().LastLinePosition()));
        } while (tasks < kMaxTasks && records.NextTaskLine());
    }
    records.TaskList().SetNextUniqueId(static_cast<std::uint32_t>(tasks) + 1);
    records.RecomputeSummaryFlags();

    // Random access by task, backwards, and the outline walk.
    for (int i = records.TaskList().GetTaskCount() - 1; i >= 0; --i) {
        records.LoadTaskLine(i);
        if (records.LoadFirstChildLine())
            while (records.LoadNextSiblingLine()) {
            }
    }
    records.BuildLinksFromTaskLines();
    records.TaskLines().CloseTaskLineFile();
    return 0;
}
