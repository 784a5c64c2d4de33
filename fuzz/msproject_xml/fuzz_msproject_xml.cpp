// A Microsoft Project XML file over any bytes, through the full import and the reader of a live
// fetch's extra XML. Whatever the import accepts must leave an outline the rest of the program
// can hold: task keys distinct and outside the dummy range, levels that step down at most one at
// a time, links only between tasks of the project; calendars stay within their date budget.
#include "FuzzSupport.h"

#include "calendars/Calendar.h"
#include "exchange/MSProjectXMLImport.h"
#include "exchange/MSProjectXMLParser.h"
#include "records/ProjectRecords.h"
#include "records/ProjectServices.h"
#include "records/ScheduleCalculator.h"
#include "values/TaskKey.h"

#include <cstdint>
#include <string>
#include <unordered_set>

namespace {

// Schedules nothing: the target is the reader, not the scheduler.
struct SNoScheduler : IScheduleCalculator {
    int CalculateSchedule(CProjectRecords&, int) override { return 1; }
    bool CalculateSummarySchedule(CProjectRecords&) override { return true; }
};

// What the records are given: the scheduler above, no user interface, no profile.
const CProjectServices& Services()
{
    static SNoScheduler scheduler;
    static const CProjectServices services(&scheduler, tvplatform::SilentUiServices(), tvplatform::NoAppServices());
    return services;
}

void CheckRecords(const CProjectRecords& records)
{
    std::unordered_set<TaskKey> keys;
    for (int i = 0; i < records.TaskList().GetTaskCount(); ++i) {
        const TaskKey key = records.GetTaskUidAt(i);
        TV_FUZZ_EXPECT(keys.insert(key).second, "key " + std::to_string(key) + " twice");
        TV_FUZZ_EXPECT(!IsDummyTaskKey(key), "dummy key " + std::to_string(key));
        if (i > 0)
            TV_FUZZ_EXPECT(records.GetTaskLevelAt(i) >= 1 &&
                               records.GetTaskLevelAt(i) <= records.GetTaskLevelAt(i - 1) + 1,
                           "level at row " + std::to_string(i));
    }
    for (int i = 0; i < records.Links().Count(); ++i) {
        const DependencyLink& link = records.Links().At(i);
        TV_FUZZ_EXPECT(keys.count(link.m_predecessor) != 0 && keys.count(link.m_successor) != 0,
                       "link " + std::to_string(link.m_predecessor) + "->" + std::to_string(link.m_successor));
    }
    for (const auto& calendar : records.Calendars().List())
        TV_FUZZ_EXPECT(calendar->GetExceptionCount() <= 2 * kMaxExpandedRuleDates, "calendar exceptions");
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    tvfuzz::QuietLogStopAtInternalErrors();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    {
        CProjectRecords records(Services());
        records.ResetContents();
        records.InitNewProject();
        std::string reason;
        if (ImportMSProjectXMLText(records, input, reason))
            CheckRecords(records);
        else
            TV_FUZZ_EXPECT(!reason.empty(), "refused without a reason");
    }
    {
        CProjectRecords records(Services());
        records.ResetContents();
        records.InitNewProject();
        CMSProjectXMLParser parser(records);
        parser.ParseText(input);
    }
    return 0;
}
