#pragma once

#include <span>
#include <string_view>
#include <unordered_map>
#include <vector>

// One element of the tree a Microsoft Project XML reader expects: its name, the state that
// reads it and the state of its parent.
struct SMSProjectElement {
    int parent;
    const char* name;
    int state;
};

// The lookup tables ("OutlineCodes") and WBS masks ("WBSMasks") under "Project", as both readers
// expect them: consecutive states from a first one, in this order.
enum MSProjectCodeState : int {
    CS_OUTLINE_CODES, CS_OUTLINE_CODE, CS_FIELD_ID, CS_FIELD_NAME, CS_GUID, CS_VALUES, CS_VALUE, CS_VALUE_ID,
    CS_PARENT_VALUE_ID, CS_VALUE_TEXT, CS_DESCRIPTION, CS_ALL_LEVELS, CS_ONLY_TABLE_VALUES, CS_MASKS, CS_MASK,
    CS_MASK_LEVEL, CS_MASK_TYPE, CS_MASK_LENGTH, CS_MASK_SEPARATOR, CS_WBS_MASKS, CS_WBS_MASK, CS_VERIFY_UNIQUE,
    CS_GENERATE, CS_PREFIX, CS_WBS_LEVEL, CS_WBS_TYPE, CS_WBS_LENGTH, CS_WBS_SEPARATOR,
};
// Appends those elements, numbered from `first`, under the project's state.
void AppendCodeElements(std::vector<SMSProjectElement>& elements, int projectState, int first);

// The expected element tree of a reader, looked up by state and child name. Every state but the
// root's appears once as a child; states without children are leaves.
class CMSProjectElementTree
{
public:
    CMSProjectElementTree(std::span<const SMSProjectElement> elements, int stateCount);

    // The state of a child element the state lists; -1 when it lists none of that name.
    int Child(int state, std::string_view name) const;
    // Where the end tag of a state's element returns; -1 for the root.
    int Parent(int state) const;
    // The element name of a state; empty for the root.
    std::string_view Name(int state) const;
    bool IsLeaf(int state) const
    {
        return state >= 0 && state < StateCount() && m_children[static_cast<std::size_t>(state)].empty();
    }
    int StateCount() const { return static_cast<int>(m_parents.size()); }

private:
    std::vector<std::unordered_map<std::string_view, int>> m_children;
    std::vector<int> m_parents;
    std::vector<std::string_view> m_names;
};
