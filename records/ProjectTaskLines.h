#pragma once

#include "records/ProjectCalendars.h"
#include "records/TaskLineFile.h"

#include <cstdint>
#include <string>
#include <vector>

// The task-line file a project is read from (a text import or an MPX file) as the records walk
// it: each task keeps the offset of its line, and one task's line is current at a time. A layer
// of the records (see CProjectSettings).
class CProjectTaskLines : public CProjectCalendars
{
public:
    // Opens the file (CTaskLineFile::Open); no current task line yet.
    bool OpenTaskLineFile(const std::string& path, int kind, bool temporary);
    // Closes the file and forgets every task's line offset.
    void CloseTaskLineFile();
    bool IsTaskLineFileOpen() const { return m_taskLines.IsOpen(); }
    bool ReadTaskLine() { return m_taskLines.ReadLine(); }
    // Makes a task's line current (split); false out of range or when its line cannot be read.
    bool LoadTaskLine(int index);
    bool RewindTaskFile();
    bool NextTaskLine();
    bool LoadFirstChildLine();
    bool LoadNextSiblingLine();
    std::int32_t GetTaskLineOffsetAt(int index) const;
    bool IsEmptyLevelLine() const;
    // Maps the heading line of a text import to field ids, aliases and grouping fields.
    void ParseImportHeadings(const std::string& line, int count, std::vector<int>& fieldIds, int& firstPlus,
                             int& firstMinus);

    CTaskLineFile m_taskLines;
    int m_currentLineTask = -1;                      // task of the current line of the task-line file
    std::vector<std::uint16_t> m_importGroupFields;  // grouping fields from the import headings
    int m_importGrouped = 0;
    int m_importHasHeadings = 0;
    int m_importAsterisk = 0;

protected:
    explicit CProjectTaskLines(const CProjectServices& services) : CProjectCalendars(services) {}
    ~CProjectTaskLines() = default;
};
