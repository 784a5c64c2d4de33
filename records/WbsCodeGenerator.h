#pragma once

#include "values/TaskKey.h"

#include <cstddef>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

class CProjectListParts;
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
    CWbsCodeGenerator(const CProjectListParts& records, const std::vector<TaskKey>* keys);

    // The parent of a task; the children of every parent met are remembered.
    int ParentOf(int index);
    // The generated code of the task at an outline index; "" for an index outside the outline.
    // `positional` (may be null) is set to 1 when the code is the task's position among its siblings.
    std::string Generate(int index, int* positional);
    // The code of the task at an outline index has been written.
    void CodeChanged(int index);

private:
    // A child's last part in the ranking, with its length in characters (compared first).
    struct SRanked {
        std::string part;
        std::size_t length = 0;
        int child = 0;
        unsigned stamp = 0; // the entry is current while the child's stamp in rankedOf is this one
    };
    // Heap order: true when `a` ranks after `b` (greatest last part first; among equal ones the
    // earlier child first), so the heap's top ranks first.
    struct SRankOrder {
        bool operator()(const SRanked& a, const SRanked& b) const;
    };
    struct SParent {
        std::vector<int> children; // direct children in outline order
        bool indexed = false;
        std::size_t partCount = 0;                       // parts of the parent's code when indexed
        std::unordered_map<int, std::string> fixedOf;    // last part of each child not recoded
        std::unordered_map<std::string, int> fixedParts; // their lower-cased last parts, counted
        bool ranked = false;
        std::unordered_map<int, unsigned> rankedOf; // stamp of every ranked child's current entry
        std::vector<SRanked> ranking;               // heap of entries, replaced ones among them
        unsigned lastStamp = 0;
    };

    SParent& Parent(int parent);
    bool IsListed(int index) const;
    // The last part of a child's code when the code has partCount + 1 parts.
    bool LastPartOf(const CValueList& mask, const SParent& info, int child, std::string& part) const;
    void Index(const CValueList& mask, SParent& info, int n);
    void Rank(const CValueList& mask, SParent& info);
    void Track(const CValueList& mask, SParent& info, int child, bool add);
    static bool IsCurrent(const SParent& info, const SRanked& entry);
    // Drops replaced entries from the top of the ranking, and rebuilds it once they outnumber
    // the current ones.
    static void DropReplaced(SParent& info);
    bool HasConflict(const CValueList& mask, SParent& info, int index, int n, const std::string& t);
    std::string GreatestLastPart(const CValueList& mask, SParent& info, int index);

    const CProjectListParts& m_records;
    std::unordered_set<TaskKey> m_keys;
    std::unordered_map<int, SParent> m_parents;
    std::unordered_map<int, int> m_parentOf; // child index -> parent index
};
