/*
 * Turns a flat list of elements into tables indexed by state, so a reader can step down by child
 * name and back up at an end tag. The constructor fills all the tables once, and the lookups then
 * answer out-of-range states with -1 or an empty name instead of failing. The code and mask
 * elements are appended to a reader's list first, and the tree is built from the finished list.
 */
#include "exchange/MSProjectElementTree.h"

CMSProjectElementTree::CMSProjectElementTree(std::span<const SMSProjectElement> elements, int stateCount)
    : m_children(static_cast<std::size_t>(stateCount)), m_parents(static_cast<std::size_t>(stateCount), -1),
      m_names(static_cast<std::size_t>(stateCount))
{
    for (const SMSProjectElement& element : elements) {
        // Parent and state index the tables unchecked, so both must lie in 0 to stateCount - 1. If
        // a parent lists one name twice, the first state is kept. Only views of the names are
        // stored, so their text must outlive the tree.
        m_children[static_cast<std::size_t>(element.parent)].emplace(element.name, element.state);
        m_parents[static_cast<std::size_t>(element.state)] = element.parent;
        m_names[static_cast<std::size_t>(element.state)] = element.name;
    }
}

int CMSProjectElementTree::Child(int state, std::string_view name) const
{
    if (state < 0 || state >= static_cast<int>(m_children.size()))
        return -1;
    const auto& children = m_children[static_cast<std::size_t>(state)];
    const auto found = children.find(name);
    return found == children.end() ? -1 : found->second;
}

int CMSProjectElementTree::Parent(int state) const
{
    return state < 0 || state >= static_cast<int>(m_parents.size()) ? -1 : m_parents[static_cast<std::size_t>(state)];
}

std::string_view CMSProjectElementTree::Name(int state) const
{
    return state < 0 || state >= static_cast<int>(m_names.size()) ? std::string_view() : m_names[static_cast<std::size_t>(state)];
}

void AppendCodeElements(std::vector<SMSProjectElement>& elements, int projectState, int first)
{
    const SMSProjectElement kCodes[] = {
        {-1, "OutlineCodes", CS_OUTLINE_CODES},
        {CS_OUTLINE_CODES, "OutlineCode", CS_OUTLINE_CODE},
        {CS_OUTLINE_CODE, "FieldID", CS_FIELD_ID}, {CS_OUTLINE_CODE, "FieldName", CS_FIELD_NAME},
        {CS_OUTLINE_CODE, "Guid", CS_GUID}, {CS_OUTLINE_CODE, "Values", CS_VALUES},
        {CS_OUTLINE_CODE, "AllLevelsRequired", CS_ALL_LEVELS},
        {CS_OUTLINE_CODE, "OnlyTableValuesAllowed", CS_ONLY_TABLE_VALUES}, {CS_OUTLINE_CODE, "Masks", CS_MASKS},
        {CS_VALUES, "Value", CS_VALUE},
        {CS_VALUE, "ValueID", CS_VALUE_ID}, {CS_VALUE, "ParentValueID", CS_PARENT_VALUE_ID},
        {CS_VALUE, "Value", CS_VALUE_TEXT}, {CS_VALUE, "Description", CS_DESCRIPTION},
        {CS_MASKS, "Mask", CS_MASK},
        {CS_MASK, "Level", CS_MASK_LEVEL}, {CS_MASK, "Type", CS_MASK_TYPE}, {CS_MASK, "Length", CS_MASK_LENGTH},
        {CS_MASK, "Separator", CS_MASK_SEPARATOR},
        {-1, "WBSMasks", CS_WBS_MASKS},
        {CS_WBS_MASKS, "WBSMask", CS_WBS_MASK}, {CS_WBS_MASKS, "VerifyUniqueCodes", CS_VERIFY_UNIQUE},
        {CS_WBS_MASKS, "GenerateCodes", CS_GENERATE}, {CS_WBS_MASKS, "Prefix", CS_PREFIX},
        {CS_WBS_MASK, "Level", CS_WBS_LEVEL}, {CS_WBS_MASK, "Type", CS_WBS_TYPE},
        {CS_WBS_MASK, "Length", CS_WBS_LENGTH}, {CS_WBS_MASK, "Separator", CS_WBS_SEPARATOR},
    };
    // A parent of -1 stands for the project state, which is not shifted. With first = 100,
    // "FieldID" (2) becomes state 102 under parent 101.
    for (const SMSProjectElement& code : kCodes)
        elements.push_back({code.parent < 0 ? projectState : first + code.parent, code.name, first + code.state});
}
