// Calendar files and the calendar library over any bytes, through the paths the program opens:
// the file read as a library ("calendars" with "calendar" elements) and as one calendar. Every
// calendar read is written, read back and written again to the same text, and answers the
// working-time questions the scheduler asks.
#include "FuzzSupport.h"

#include "calendars/DefaultCalendarSet.h"
#include "xml/XMLOutput.h"

#include <cstdint>
#include <string>

namespace {

const tvfuzz::ScratchFile* g_file = nullptr;

std::string Written(const CCalendar& calendar)
{
    std::string text;
    CXMLOutputStream output(text);
    calendar.WriteXML(output);
    return text;
}

void Check(CCalendar& calendar)
{
    // A calendar read from a file whose root is not "calendar" keeps UID -1, which reads back
    // as 1; that is kept as it is, so the round trip starts from UID 1.
    if (calendar.GetUID() == -1)
        calendar.SetUID(1);
    const std::string text = Written(calendar);
    CCalendar again;
    CXMLInputStream input;
    TV_FUZZ_EXPECT(input.ParseBuffer(text, again), input.GetErrorText() + " in " + text);
    const std::string textAgain = Written(again);
    TV_FUZZ_EXPECT(textAgain == text, text + "\nreads back as\n" + textAgain);

    const DateValue start = MakeDateValue(2024, 3, 15, 8, 30);
    const DateValue finish = MakeDateValue(2031, 7, 1, 17);
    for (std::int32_t amount : {1, 480 * 5, 60 * 24 * 400, kMaxDurationAmount}) {
        for (int unit : {DU_MINUTES, DU_ELAPSED_MINUTES}) {
            const PackedDuration duration = MakePackedDuration(amount, unit);
            calendar.AddWorkingMinutes(duration, start, false);
            calendar.AddWorkingMinutes(duration, finish, true);
        }
    }
    calendar.WorkingMinutesBetween(start, finish, DU_DAYS);
    calendar.WorkingMinutesBetween(finish, start, DU_HOURS);
    DateValue snapped = start;
    calendar.SnapForwardToWorkStart(MakePackedDuration(1, DU_DAYS), snapped);
    snapped = finish;
    calendar.SnapBackToWorkEnd(MakePackedDuration(1, DU_DAYS), snapped);
    // A calendar without normal hours (a file may give "<normalhours/>") has no day start or
    // end: asking for them writes the assertion line by design.
    if (calendar.GetNormalHours().size() >= 2) {
        calendar.GetDayStartTime();
        calendar.GetDayEndTime();
    }
    calendar.GetHoursPerWeek();
    calendar.GetDaysPerMonth();
    calendar.IsRangeNonWorking(start, finish);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    tvfuzz::QuietLogStopAtInternalErrors();
    g_file = &tvfuzz::ScratchFileNamed("Calendars.qcf");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    g_file->Write(data, size);
    CDefaultCalendarSet library;
    if (ReadCalendarLibraryFile(g_file->Path().string(), library))
        for (auto& calendar : library.Calendars())
            Check(*calendar);
    CCalendar calendar;
    if (LoadCalendarFile(calendar, g_file->Path().string()))
        Check(calendar);
    return 0;
}
