#pragma once

#include "calendars/Calendar.h"
#include "document/Action.h"

#include <cstdint>

// One edit of a project calendar in the Modify Calendar dialog: its working times and its name.
// Do puts the edited calendar in place of the one with the unique ID (the tasks and the project
// calendar name follow a new name) and reschedules; Undo puts the old one back.
class CEditCalendarAction : public CAction
{
public:
    explicit CEditCalendarAction(std::int32_t calendarUid) : m_calendarUid(calendarUid) {}

    void Do(CProjectDocument* document) override;
    void Undo(CProjectDocument* document) override;
    const char* GetName() override { return "Edit Calendar"; }

    CCalendar m_before;          // the calendar as it was, its name included
    CCalendar m_after;           // the calendar as the dialog left it
    std::int32_t m_calendarUid;  // the edited calendar's unique ID

private:
    void Apply(CProjectDocument* document, const CCalendar& calendar, const std::string& oldName) const;
};
