#pragma once

#include "values/NumberType.h"
#include "values/TaskKey.h"
#include "xml/XMLInput.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_set>
#include <utility>
#include <vector>

class CProjectRecords;
class CTaskData;

// Reads the element "proj" of a native document into the project records. The document's
// reader hands it the element (OnBegin); the reader then takes the element's children itself
// and hands "calendar", "valuelist", "resources" and "groupspec" to their own readers.
//
// No value makes the read fail: a value that does not parse leaves the field as it was. Task
// elements from outside are made safe: a task without a usable unique ID, with a dummy-range
// key or with a key already read gets the next free key (with a log line); only the first
// UniqueID 0 names the project summary task, which keeps level 0; a task never lies more than
// one level below the task before it.
class CProjReader : public CXMLObject
{
public:
    explicit CProjReader(CProjectRecords& records);

    int OnStartElement(CXMLInputStream& input, std::string_view name) override;
    void OnBegin(CXMLInputStream& input) override;
    void OnEndElement(CXMLInputStream& input, std::string_view name) override;

    // Set when a "proj" element was read.
    bool WasProjRead() const { return m_projRead; }
    void ClearProjRead() { m_projRead = false; }
    // The current and focus rows that the "outline" element remembered; -1 when none.
    int GetCurrentRow() const { return m_currentRow; }
    int GetFocusRow() const { return m_focusRow; }

private:
    void ReadSummary(CXMLInputStream& input);
    void ReadTask(CXMLInputStream& input);
    void ReadField(CXMLInputStream& input);
    void ReadBorder(CXMLInputStream& input);
    // The key a new task gets when its own cannot be used; never a dummy key or one in use.
    TaskKey NextFreeKey();
    void NoteKeyUsed(TaskKey key);
    void ReadTaskAttributes(CXMLInputStream& input, CTaskData* task, bool hadResources, bool& hadDuration,
                            bool& hadStart, bool& hadFinish);
    // The field of a task attribute name (-1 when none), remembered by the attribute's position:
    // the tasks of one file mostly list the same attributes in the same order.
    int TaskAttributeField(std::size_t position, std::string_view name);

    CProjectRecords& m_records;
    CNumberType m_numbers; // the stream's neutral formats with the project's duration factors
    bool m_projRead = false;
    bool m_inFields = false, m_inBorders = false, m_inTasks = false, m_inOutline = false;
    bool m_everyTaskHadDuration = true;
    bool m_calendarRead = false;
    bool m_summaryTaskRead = false;
    int m_currentRow = -1, m_focusRow = -1;
    std::unordered_set<TaskKey> m_usedKeys;
    std::vector<std::pair<std::string, int>> m_attributeFields; // name and field by position; -2 not looked up
    TaskKey m_lowScan = 1; // the lowest key that may still be free, when the keys above run out
};
