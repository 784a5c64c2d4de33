#pragma once

#include "exchange/OutlineCounter.h"
#include "values/TaskKey.h"
#include "values/ValueTypes.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

class CProjectRecords;
class CTaskData;
class CXMLInputStream;

// Builds the tasks of a Microsoft Project XML file and places them in the records: the values
// of one "Task" element with its baseline 0, custom fields and predecessor links, then its
// place at the end of the outline (or in the project summary row for UID 0). Unique IDs and
// levels a file gives that the outline cannot hold are replaced, with a log line; links are
// added at the end of the file, when every task they name is known.
class CMSProjectTaskBuilder
{
public:
    explicit CMSProjectTaskBuilder(CProjectRecords& records);
    ~CMSProjectTaskBuilder();
    CMSProjectTaskBuilder(const CMSProjectTaskBuilder&) = delete;
    CMSProjectTaskBuilder& operator=(const CMSProjectTaskBuilder&) = delete;

    // A new record with the project's default units; an unfinished one is dropped.
    void StartTask();
    bool HasTask() const { return m_task != nullptr; }
    // The number of a leaf of "Task" by its element name, -1 for an element the builder does
    // not read; the reader looks it up once per element of its tree.
    static int TaskLeafIndex(std::string_view element);
    // A leaf of "Task" by that number; "IsNull" 1 drops the record.
    void ApplyTaskLeaf(int leafIndex, const std::string& text, CXMLInputStream& input);
    // Places the record or drops it (no unique ID or no level).
    void EndTask();

    void StartBaseline();
    void SetBaselineItem(std::string_view element, const std::string& text);
    void EndBaseline();

    void StartAttribute();
    void SetAttributeItem(std::string_view element, const std::string& text);
    void EndAttribute(CXMLInputStream& input);

    void StartLink();
    void SetLinkItem(std::string_view element, const std::string& text);
    void EndLink();
    // Adds the links collected; those naming a task the file did not place are dropped with a
    // log line.
    void AddLinks();

    // The placed task with that unique ID; null when none.
    CTaskData* FindPlacedTask(TaskKey uid) const;

private:
    TaskKey NextFreeUid() const;
    void ReadUid(const std::string& text);
    // The outline number of the row appended last, from counters kept as rows are appended.
    std::string AppendOutlineNumber(int level);

    CProjectRecords& m_records;
    std::unique_ptr<CTaskData> m_task;
    bool m_uidSet = false;
    bool m_levelSet = false;
    bool m_wbsRead = false;
    int m_durationUnit = 0;
    bool m_estimated = false;
    int m_highestId = -1;
    // Unique IDs of the rows placed, and whether the project summary row took a UID-0 task.
    std::unordered_map<TaskKey, CTaskData*> m_placed;
    bool m_summaryMerged = false;
    COutlineCounter m_outline;

    struct SBaseline {
        int number = -1;
        std::string start, finish, duration, durationFormat, estimatedDuration, cost, work;
    } m_baseline;
    struct SAttribute {
        std::string fieldId, value, durationFormat;
    } m_attribute;
    struct SLinkItems {
        std::string predecessorUid, type, crossProject, linkLag, lagFormat;
    } m_link;
    struct SLink {
        TaskKey predecessor;
        TaskKey successor;
        std::int16_t type;
        PackedDuration lag;
    };
    std::vector<SLink> m_links;
};
