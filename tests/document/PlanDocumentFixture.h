#pragma once

#include "DocumentFixture.h"

#include <memory>

// A new document (the libraries loaded) on the standard calendar, with the night-shift
// calendar beside it and one task of one day, given the services.
inline std::unique_ptr<CProjectDocument> MakePlanDocument(const CProjectServices& services)
{
    auto document = std::make_unique<CProjectDocument>(services);
    document->SetTitle("Plan1");
    EXPECT_TRUE(document->OnNewDocument());
    CProjectRecords& records = document->GetRecords();
    records.Calendars().AppendCalendar(std::make_unique<CCalendar>("Standard", 1, CALPATTERN_STANDARD));
    records.Calendars().AppendCalendar(std::make_unique<CCalendar>("Night Shift", 2, CALPATTERN_NIGHT_SHIFT));
    records.Calendars().SetProjectCalendarUid(1);
    records.Calendars().StoreProjectCalendarName("Standard");
    records.UpdateCalendarDefaults();
    const int index = records.CreateTaskData(1, 1, 1, -1);
    records.GetTaskDataAt(index)->SetText(FID_NAME, "T1");
    records.GetTaskDataAt(index)->SetDuration(FID_DURATION, MakePackedDuration(480, DU_DAYS));
    records.TaskList().SetNextUniqueId(2);
    records.RecomputeSummaryFlags();
    return document;
}
