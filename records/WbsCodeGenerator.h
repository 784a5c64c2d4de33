#pragma once

#include "records/values/TaskKey.h"

#include <cstddef>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

class CProjectValueLists;
class CValueList;

// Generates WBS codes for one operation. The children of each parent are found once; the
// last parts of the children that the operation does not recode are counted once per parent
// and counted again only after a code under that parent may have changed. So recoding every
// child of a parent with many children stays linear.
//
// Keep one generator for every task an operation recodes: it gives each task the code that
// GenerateWBSCode (CProjectWbsCodes) gives at that moment, provided that the outline keeps its
// shape while the generator lives and CodeChanged follows every code the caller writes.
class CWbsCodeGenerator
{
public:
    // `keys` (may be null): the tasks that the operation recodes, counted as if they had no code.
    CWbsCodeGenerator(const CProjectValueLists& records, const std::vector<TaskKey>* keys);

    // The parent of a task; the children of every parent met are remembered.
    int ParentOf(int index);
    // The generated code of the task at an outline index; "" for an index outside the outline.
    // `positional` (may be null) is set to 1 when the code is the task's position among its siblings.
    std::string Generate(int index, int* positional);
    // The code of the task at an outline index has been written.
    void CodeChanged(int index);

private:
    struct SParent {
        std::vector<int> children;                       // direct children in outline order
        bool counted = false;
        std::size_t partCount = 0;                       // parts of the parent's code when counted
        std::unordered_map<std::string, int> fixedParts; // lower-cased last parts of children not recoded
    };

    SParent& Parent(int parent);
    bool IsListed(int index) const;
    bool HasConflict(const CValueList& mask, SParent& info, int index, int n, const std::string& t);
    std::string GreatestLastPart(const CValueList& mask, const SParent& info, int index, int n) const;

    const CProjectValueLists& m_records;
    std::unordered_set<TaskKey> m_keys;
    std::unordered_map<int, SParent> m_parents;
    std::unordered_map<int, int> m_parentOf; // child index -> parent index
};
