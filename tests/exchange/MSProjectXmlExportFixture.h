#pragma once

#include "calendars/Calendar.h"
#include "exchange/MSProjectXmlExport.h"
#include "records/ProjectRecordsFixture.h"
#include "records/TaskData.h"
#include "values/FieldIds.h"
#include "xml/XMLOutput.h"

#include <string>

// Records with a "Standard" project calendar (UID 1) and tasks added one by one, written to
// the exchange XML without indentation so that expectations read as one line.
class MSProjectXmlExportTest : public ProjectRecordsTest
{
protected:
    MSProjectXmlExportTest()
    {
        CProjectRecords& records = MakeRecords();
        records.Calendars().AppendCalendar(std::make_unique<CCalendar>("Standard", 1, CALPATTERN_STANDARD));
        records.Calendars().SetProjectCalendarUid(1);
        records.Calendars().StoreProjectCalendarName("Standard");
    }

    CProjectRecords& Records() { return *m_records; }
    // A task at the end of the outline; IDs and unique IDs count from 1.
    CTaskData& AddTask(int level = 1, bool summary = false)
    {
        const int n = Records().TaskList().GetTaskCount();
        CTaskData* task = Records().GetTaskDataAt(Records().CreateTaskData(n, static_cast<TaskKey>(n), level, -1));
        task->SetText(FID_NAME, "Task " + std::to_string(n));
        if (summary)
            task->SetFlag(FID_SUMMARY, 1);
        return *task;
    }
    std::string Export()
    {
        std::string text;
        CXMLOutputStream stream(text);
        stream.SetIndent(false);
        WriteMSProjectXmlDocument(stream, Records());
        return text;
    }
    // The "Task" element of a unique ID in a written text; empty when there is none.
    static std::string TaskElement(const std::string& text, TaskKey uid)
    {
        const std::string head = "<Task><UID>" + std::to_string(uid) + "</UID>";
        const std::size_t from = text.find(head);
        if (from == std::string::npos)
            return {};
        const std::size_t to = text.find("</Task>", from);
        return text.substr(from, to - from + 7);
    }
    static bool Holds(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }
};
