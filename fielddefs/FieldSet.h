#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class CTaskData;

// An ordered list of distinct text items that a view, a dialog or an exchange needs for each
// task: which field, in which display format, with which label and on which side of the value
// the label stands. Users register an item with FindField, keep the index it returns (a column
// of a chart cell, say) and later ask for the texts of a task. Entries are never reordered or
// removed one by one, so an index handed out stays valid until the set is emptied.
//
// Each entry is a key word and a label:
//   bits 0-8   field id (ids are masked to 9 bits)
//   bit 9      the label stands after the value instead of before it
//   bits 10-31 display format code, interpreted by the field-text formatter per value type
class CFieldSet
{
public:
    static constexpr std::uint32_t kFieldMask = 0x1FF;
    static constexpr std::uint32_t kLabelAfterBit = 0x200;
    static constexpr int kFormatShift = 10;

    // The key word of an item.
    static std::uint32_t MakeKey(int fieldId, unsigned format, bool labelAfter);
    static int KeyField(std::uint32_t key) { return static_cast<int>(key & kFieldMask); }
    static bool KeyLabelAfter(std::uint32_t key) { return (key & kLabelAfterBit) != 0; }
    static unsigned KeyFormat(std::uint32_t key) { return key >> kFormatShift; }

    // The index of the entry with this field, format, label side and exactly this label
    // (byte for byte, case-sensitive); when there is none the entry is appended and its new
    // index returned. Equal items always give the first index they were registered under.
    int FindField(int fieldId, unsigned format, std::string_view label, bool labelAfter);

    int GetCount() const { return static_cast<int>(m_keys.size()); }
    bool IsEmpty() const { return m_keys.empty(); }
    // Entry i; an index outside the set writes the assertion line and gives 0 or "".
    std::uint32_t GetKey(int index) const;
    const std::string& GetLabel(int index) const;
    int GetFieldId(int index) const { return KeyField(GetKey(index)); }
    unsigned GetFormat(int index) const { return KeyFormat(GetKey(index)); }
    bool IsLabelAfter(int index) const { return KeyLabelAfter(GetKey(index)); }
    // The keys and the labels, parallel: label i belongs to key i.
    const std::vector<std::uint32_t>& GetKeys() const { return m_keys; }
    const std::vector<std::string>& GetLabels() const { return m_labels; }

    // Empties the set; indices handed out before lose their meaning.
    void RemoveAll();

    // The display text of one field of a task in a format code (the records' field text).
    using FieldTextFunction = std::function<std::string(const CTaskData& task, int fieldId, unsigned format)>;
    // A task's line through the set: the entries in index order separated by one TAB, each
    // its label (label before), the field's text in the entry's format, its label (label
    // after). A null task writes the assertion line and gives "".
    std::string FormatTaskText(const CTaskData* task, const FieldTextFunction& fieldText) const;

private:
    // The lookup text of an item: the key's four bytes followed by the label.
    static std::string LookupText(std::uint32_t key, std::string_view label);

    std::vector<std::uint32_t> m_keys;
    std::vector<std::string> m_labels;
    // Lookup text of every entry -> its index; only the first of equal items is registered.
    std::unordered_map<std::string, int> m_index;
};
