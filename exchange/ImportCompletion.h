#pragma once

class CProjectRecords;

// The last steps of an import before its outline is built.

// Fields the file did not carry, derived from those it did: Critical from Total Slack,
// Milestone and Actual Duration from the durations, Start and Finish from the early (or late)
// dates; WBS codes that only repeat the outline number are cleared, and the project's start
// and finish come from the tasks when the file gave none.
void CompleteImportedFields(CProjectRecords& records);
// Every task's unique ID and ID become its outline position, the links follow.
void RenumberImportedTasks(CProjectRecords& records);
// The tasks' resource assignments from the Resource Names (and Resource Initials) columns of
// their lines; resources not yet known are added.
void ReadAssignmentsFromLines(CProjectRecords& records);
