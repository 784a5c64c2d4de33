#include "records/ProjectRecords.h"

#include "values/ProjectLocale.h"

// Empties the project for a new document, a re-read of a linked data source and destruction.
void CProjectRecords::ResetContents()
{
    Settings().SetLinkedPlanChanged(0);
    TaskLines().SetCurrentLineTask(-1);
    TaskLines().CloseTaskLineFile();
    DeleteAllTaskData();
    DeleteAllLinks();
    DeleteAllSubprojects();
    DeleteValueLists(false);
    ValueLists().EnsureCodeValueLists();
    DeleteCalendars();
}
