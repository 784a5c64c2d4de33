#pragma once

#include "xml/XMLInput.h"

#include <array>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <unordered_set>

// A named set of per-task baseline values that a project document can carry: the keys of the
// tasks it covers and six tables of saved values keyed by task key, each value in the storage
// form of its field. Documents read it from a "baseline" element, of which only the "id" is
// taken; nothing writes one.
class SavedBaseline : public CXMLObject
{
public:
    static constexpr int kTableCount = 6;
    using ValueTable = std::unordered_map<std::uint32_t, std::string>;

    SavedBaseline();
    ~SavedBaseline() override;

    // Takes the element's "id" when it has one and reads the element's content over itself.
    void OnBegin(CXMLInputStream& input) override;
    // At the end of its "baseline" element it hands the reader back to its owner.
    void OnEndElement(CXMLInputStream& input, std::string_view name) override;

    std::string m_id = "current";
    std::unordered_set<std::uint32_t> m_taskKeys;
    std::array<ValueTable, kTableCount> m_values;

private:
    int m_beginDepth = 0; // the reader's depth at the start of the element
};
