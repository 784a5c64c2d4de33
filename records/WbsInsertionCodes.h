#pragma once

#include "values/TaskKey.h"

#include <string>
#include <unordered_map>

class CProjectSettings;
class CProjectTaskList;
class CProjectValueLists;

// Generated WBS codes for the tasks that one step inserts one after another (the lines of a
// paste). What the code generator reads of a new task's siblings — how often each last part
// occurs among them, the greatest last part and the first child holding it — is kept for the
// parent of the task coded last and follows each new task, so that a task inserted just after
// the one coded last, among the same siblings, gets its code without a walk of them; any other
// task's siblings are read once and kept in turn. Where codes are not generated, a task
// inserted just after the one numbered last at its level takes the next outline number.
//
// Generate gives the code that GenerateWBSCode (CProjectWbsCodes) gives the new task at that
// moment, provided that nothing but the insertions told through Coded changes the outline or a
// code of the kept parent's children: the caller calls Forget whenever an insertion recodes
// other tasks or is not told. Only in use between Begin and End.
class CWbsInsertionCodes
{
public:
    CWbsInsertionCodes(const CProjectSettings& settings, const CProjectTaskList& taskList,
                       const CProjectValueLists& valueLists)
        : m_settings(settings), m_taskList(taskList), m_valueLists(valueLists)
    {
    }
    CWbsInsertionCodes(const CWbsInsertionCodes&) = delete;
    CWbsInsertionCodes& operator=(const CWbsInsertionCodes&) = delete;

    // Batches nest; the kept state is dropped when the outermost one ends.
    void Begin() { ++m_batches; }
    void End();
    bool Active() const { return m_batches > 0 && m_enabled; }
    // Off, no batch keeps state (each code is generated on its own: the reference tests compare with).
    void Enable(bool on);

    // The generated code of the task just inserted at an outline index, while it has no code
    // and no children; codes are generated for the project.
    std::string Generate(int index);
    // The task that Generate coded last now holds its code for good (after its initial fields).
    void Coded(int index);
    void Forget();
    // The outline number of the task just inserted at an outline index when it follows the task
    // numbered last at the same level (that one's number with its last count one higher);
    // false otherwise. Codes are outline numbers when they are not generated.
    bool NextOutlineNumber(int index, std::string& number) const;
    // The task at an outline index, inserted last, has the outline number.
    void Numbered(int index, const std::string& number);
    // The parent's outline index of the task at an outline index when it is the task coded last
    // (as FindParentTask finds it, without the walk); -1 for any other task.
    int ParentOfLastCoded(int index) const;

private:
    // The kept state of one parent's children (the tasks one level below it in its subtree).
    struct SParent {
        int index = -1; // the parent's outline index; -1 none kept
        TaskKey key = 0;
        int level = 0;
        std::string code;            // the parent's code as the state was read ("" for the project)
        std::size_t partCount = 0;   // parts of that code
        int children = 0;
        // The children's last parts (of the codes with partCount + 1 parts), lower-cased, counted.
        std::unordered_map<std::string, int> lastParts;
        bool hasGreatest = false;
        std::string greatest;        // the greatest last part, as the first child holding it writes it
        int greatestPosition = 0;    // that child's place among the children
    };

    // The parent of the task at an outline index and its place among the parent's children,
    // from the kept state when the task follows the task coded last; false for the project task.
    bool Locate(int index, int& parent, int& position);
    // Reads the children of a parent; the place among them of the task at an outline index.
    void Read(int parent, int index, int& position);
    void Add(const std::string& part, int position);

    const CProjectSettings& m_settings;
    const CProjectTaskList& m_taskList;
    const CProjectValueLists& m_valueLists;
    int m_batches = 0;
    bool m_enabled = true;
    SParent m_parent;
    TaskKey m_lastKey = 0;    // the task Generate coded last; 0 none
    int m_lastPosition = 0;   // its place among m_parent's children
    TaskKey m_numberedKey = 0; // the task numbered last; 0 none
    std::string m_number;      // its outline number
};
