#include "document/EditCalendarAction.h"

#include "document/ProjectDocument.h"
#include "records/ProjectRecords.h"

void CEditCalendarAction::Do(CProjectDocument* document)
{
    Apply(document, m_after, m_before.GetName());
}

void CEditCalendarAction::Undo(CProjectDocument* document)
{
    Apply(document, m_before, m_after.GetName());
}

void CEditCalendarAction::Apply(CProjectDocument* document, const CCalendar& calendar,
                                const std::string& oldName) const
{
    CProjectRecords& records = document->GetRecords();
    // The first calendar stands in when none has the ID any more.
    CCalendar* target = records.FindCalendarByUid(m_calendarUid);
    if (!target)
        return;
    *target = calendar;
    records.RenameCalendar(oldName, calendar.GetName());
    records.UpdateCalendarDefaults();
    records.GetProjectCalendar();
    // A changed project no longer follows its data source (unless that is a linked plan).
    records.TaskList().MarkEdited();
    if (document->CalculateIfNotLinked() != 0)
        document->UpdateAllViews(nullptr, HINT_ROWS_CHANGED);
}
