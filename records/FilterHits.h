#pragma once

class CProjectRecords;

// The summary rule of an applied filter: while the records' filter-active flag is set, every
// summary task except the project summary task is hidden, then each shown task shows its
// parent, so a summary task stays shown exactly when a task at any depth below it is shown.
// One pass down the outline for the parents and one pass up.
void HideUnmatchedSummaries(CProjectRecords& records);
