#pragma once

#include "values/TaskKey.h"

#include <cstdint>
#include <ostream>
#include <vector>

class CFieldSet;
class CProjectRecords;

// What CProjectRecords::FormatTaskRowsAsText writes: the columns of a field set for a list or
// range of rows, as tab-delimited (or otherwise separated) text with an optional heading line.
struct TaskRowsTextRequest {
    const CProjectRecords* records = nullptr;
    std::ostream* output = nullptr;                   // receives the bytes
    const CFieldSet* fields = nullptr;                // columns: field id and format per entry
    std::vector<std::int32_t> rowList;                // rows to write; empty: firstRow..endRow-1
    char32_t separator = U'\t';
    bool heading = false;                             // a heading line first
    bool zeroResourceCosts = false;                   // Cost and Fixed Cost 0 for tasks with work and resources
    bool lineBreaksAsVT = false;                      // in quoted cells a line feed as character 11
    int firstRow = 0, endRow = 0;
    bool useWorkingSet = false;                       // rows of the working set, else full-list indices
    bool typeMarkers = false;                         // headings with a type mark and the display title
    bool projectColumns = false;                      // every line begins with the project's columns
    bool blankOutlineWBS = false;                     // a WBS equal to the Outline Number is written empty
    int projectDateFormat = 0;                        // of the Project Start and Project Finish columns
    int maximumCellLength = 0;                        // above 0: cells cut to that many characters
    const std::vector<TaskKey>* keepKeys = nullptr;   // passed on to the link texts
    const std::vector<std::int32_t>* replacementNumbers = nullptr;
    bool outlineIndent = false;                       // Outline Level relative to the first row's level
};
