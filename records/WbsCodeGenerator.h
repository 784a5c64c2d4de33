#pragma once

#include "values/TaskKey.h"

#include <cstddef>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

class CProjectSettings;
class CProjectTaskList;
class CProjectValueLists;
class CValueList;

// Generates WBS codes for one operation. The children of each parent are found once; the
// last parts of the children are indexed once per parent (counted for the children that the
// operation does not recode, ranked for all when a clash needs the greatest one) and the index
// is updated child by child as codes change. The ranking is a heap built in one pass whose
// replaced entries are dropped only when they reach the top, so a changed code costs no search
// of the siblings and recoding every child of a parent with many children stays linear, also
// when positions clash with typed codes.
//
// Keep one generator for every task an operation recodes: it gives each task the code that
// GenerateWBSCode (CProjectWbsCodes) gives at that moment, provided that the outline keeps its
// shape while the generator lives and CodeChanged follows every code the caller writes.
class CWbsCodeGenerator
{
public:
    // `keys` (may be null): the tasks that the operation recodes, counted as if they had no code.
    CWbsCodeGenerator(const CProjectSettings& settings, const CProjectTaskList& taskList,
                      const CProjectValueLists& valueLists, const std::vector<TaskKey>* keys);

    // The parent of a task; the children of every parent met are remembered.
    int ParentOf(int index);
    // The generated code of the task at an outline index; "" for an index outside the outline.
    // `positional` (may be null) is set to 1 when the code is the task's position among its siblings.
    std::string Generate(int index, int* positional);
    // The code of the task at an outline index has been written.
    void CodeChanged(int index);
    // The numbering style (FormatNumberStyle) of positions at a mask level: letters for letter
    // levels, else decimal.
    static int NumberStyle(const CValueList& mask, int level);

private:
    // A child's last part in the ranking, with its length in characters (compared first).
    struct SRanked {
        std::string part;
        std::size_t length = 0;
        int position = 0;   // the child's place among its parent's children
        unsigned stamp = 0; // the entry is current while the child's stamp is this one
    };
    // Heap order: true when `a` ranks after `b` (greatest last part first; among equal ones the
    // earlier child first), so the heap's top ranks first.
    struct SRankOrder {
        bool operator()(const SRanked& a, const SRanked& b) const;
    };
    // What the index keeps of one child, in one array by the child's place among the children,
    // so that following a changed code reads and writes beside the other children's state
    // instead of in tables keyed by task.
    struct SChild {
        std::string fixedPart; // the last part of a child not recoded, while `fixed`
        unsigned stamp = 0;    // the stamp of the child's current entry in the ranking; 0 none
        bool listed = false;   // the operation recodes the child
        bool fixed = false;
    };
    struct SParent {
        std::vector<int> children; // direct children in outline order
        bool indexed = false;
        std::size_t partCount = 0;                       // parts of the parent's code when indexed
        std::vector<SChild> state; // by place among the children, when indexed
        // The fixed last parts counted: those that write a position in decimal ("1" up to the
        // count of children, the parts that positions clash with) by their number, the others
        // lower-cased in a table.
        std::vector<int> positionCounts;
        std::unordered_map<std::string, int> fixedParts;
        bool ranked = false;
        std::size_t rankedCount = 0;  // children with a current entry
        std::vector<SRanked> ranking; // heap of entries, replaced ones among them
        unsigned lastStamp = 0;
    };

    SParent& Parent(int parent);
    bool IsListed(int index) const;
    // The place of a child among its parent's children.
    static int PositionOf(const SParent& info, int child);
    // The last part of a child's code when the code has partCount + 1 parts.
    bool LastPartOf(const CValueList& mask, const SParent& info, int child, std::string& part) const;
    void Index(const CValueList& mask, SParent& info, int n);
    void Rank(const CValueList& mask, SParent& info);
    // Adds the current last part of the child at a place to the index, or takes it out.
    void Track(const CValueList& mask, SParent& info, int position, bool add);
    // How many children not recoded have the last part (without case); adds `step` to the count.
    static int CountFixed(SParent& info, const std::string& part, int step);
    static bool IsCurrent(const SParent& info, const SRanked& entry);
    // Drops replaced entries from the top of the ranking, and rebuilds it once they outnumber
    // the current ones.
    static void DropReplaced(SParent& info);
    bool HasConflict(const CValueList& mask, SParent& info, int position, int n, const std::string& t);
    std::string GreatestLastPart(const CValueList& mask, SParent& info, int position);

    const CProjectSettings& m_settings;
    const CProjectTaskList& m_taskList;
    const CProjectValueLists& m_valueLists;
    std::unordered_set<TaskKey> m_keys;
    std::unordered_map<int, SParent> m_parents;
    std::unordered_map<int, int> m_parentOf; // child index -> parent index
};
