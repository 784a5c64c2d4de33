#pragma once

#include "records/ProjectFieldTitles.h"
#include "records/ProjectTaskList.h"
#include "records/TaskLineFile.h"

#include <cstdint>
#include <string>
#include <vector>

// The task-line file a project is read from (a text import or an MPX file) as the records walk
// it: each task keeps the offset of its line, and one task's line is current at a time. It walks
// the task list it is made with, and the import headings set the field titles' aliases; the
// records own it (CProjectParts::TaskLines()).
class CProjectTaskLines
{
public:
    CProjectTaskLines(const CProjectTaskList& tasks, CProjectFieldTitles& titles) : m_taskList(tasks), m_fieldTitles(titles)
    {
    }
    CProjectTaskLines(const CProjectTaskLines&) = delete;
    CProjectTaskLines& operator=(const CProjectTaskLines&) = delete;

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

    // The file itself: its kind, field columns, separators and current line.
    const CTaskLineFile& File() const { return m_taskLines; }
    CTaskLineFile& File() { return m_taskLines; }
    // The task whose line is current; -1 for none, -2 after the last line.
    int GetCurrentLineTask() const { return m_currentLineTask; }
    void SetCurrentLineTask(int index) { m_currentLineTask = index; }
    // What the import headings set: the grouping fields, whether the import groups by them,
    // whether there were headings and whether a heading asked for the asterisk option.
    const std::vector<std::uint16_t>& ImportGroupFields() const { return m_importGroupFields; }
    int GetImportGrouped() const { return m_importGrouped; }
    int GetImportHasHeadings() const { return m_importHasHeadings; }
    void SetImportHasHeadings(int flag) { m_importHasHeadings = flag; }
    int GetImportAsterisk() const { return m_importAsterisk; }
    void SetImportAsterisk(int flag) { m_importAsterisk = flag; }

    // Exchanges the file and the import state with another project's (an import handing its
    // project over).
    void SwapContents(CProjectTaskLines& other);

private:
    const CProjectTaskList& m_taskList;
    CProjectFieldTitles& m_fieldTitles;
    CTaskLineFile m_taskLines;
    int m_currentLineTask = -1;                      // task of the current line of the task-line file
    std::vector<std::uint16_t> m_importGroupFields;  // grouping fields from the import headings
    int m_importGrouped = 0;
    int m_importHasHeadings = 0;
    int m_importAsterisk = 0;
};
