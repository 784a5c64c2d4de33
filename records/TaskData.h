#pragma once

#include "records/TaskDataCustomValues.h"
#include "values/ProjectLocale.h"
#include "values/ValueTypes.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class CProjectRecords;
class CTaskData;

// The style categories of a task packed in one word, one category index per style policy:
// critical path in bits 24-26, flags in bits 16-20, progress in bits 8-13, outline level in
// bits 0-6, and bit 31 set for a summary task.
using StyleKey = std::uint32_t;
enum StylePolicy : int { SP_CRITICAL_PATH = 0, SP_FLAGS = 1, SP_PROGRESS = 2, SP_OUTLINE_LEVEL = 3 };
constexpr StyleKey kStyleKeySummaryBit = 0x80000000u;
// Packs the four category indices; an index too wide for its bits writes the assertion line
// and keeps only the bits that fit.
StyleKey PackStyleKey(int critical, int flag, int progress, int level, bool summary);

// Duration and constraint of a task saved while it is a summary, so that they come back when
// it stops being one.
class CTaskDataPreservedSchedule
{
public:
    virtual ~CTaskDataPreservedSchedule() = default;
    // Copies Duration, Constraint Type and Constraint Date of the task.
    void Save(const CTaskData& task);

    PackedDuration m_duration = 0;
    std::int32_t m_constraintType = 0;
    DateValue m_constraintDate{0.0, DATE_VALID};
};

// Every stored value of one task, in one fixed array per value type; a field id reaches its
// value through the field catalogue's value type and slot. Only task fields (ids 0..242) are
// stored here. Record 0 of the full list is the project summary task. The custom dates, costs
// and numbers live out of line (CTaskDataCustomValues), so that a large project's records stay
// small while most of its tasks use none of them.
class CTaskData
{
public:
    static constexpr int kTextSlots = 53;
    static constexpr int kPercentSlots = 6;
    static constexpr int kFlagSlots = 39;
    static constexpr int kDurationSlots = 21;
    static constexpr int kWorkSlots = 9;
    static constexpr int kCostSlots = 24;
    static constexpr int kDateSlots = 48;
    static constexpr int kNumberSlots = 20;
    static constexpr int kEnumSlots = 6;

    // Units are duration unit codes; durations and work values start at amount 0 in them.
    CTaskData(int durationUnit, int workUnit);
    CTaskData(std::uint32_t uniqueId, int outlineLevel, int durationUnit, int workUnit);
    // Resets with days and hours, then copies the other record (see CopyFrom).
    CTaskData(const CTaskData& other);
    CTaskData& operator=(const CTaskData& other);
    virtual ~CTaskData();

    // Records come from a pool of large-page blocks: a large plan's records then fill a few
    // hundred pages instead of tens of thousands, each of which cost a page fault on first touch.
    static void* operator new(std::size_t size);
    static void operator delete(void* record, std::size_t size) noexcept;

    // Copies the values of another record, but not its preserved schedule, filter hits or
    // linked-plan link texts. A null record or the record itself writes the assertion line.
    virtual void CopyFrom(const CTaskData* other);
    virtual void Assign(const CTaskData* other);
    // Clears every value; durations and work values become amount 0 in the given units.
    virtual void Reset(int durationUnit, int workUnit);

    // Typed access by field id. A field of another value type writes the assertion line and
    // still uses its slot; a slot outside the array writes the assertion line, getters then
    // give an empty value (null for the pointer getters) and setters store nothing.
    const std::string& GetText(int fieldId) const;
    // Stores the text with line breaks normalised: Notes keep them as CR LF, other texts lose them.
    void SetText(int fieldId, std::string_view text);
    int GetFlag(int fieldId) const;
    void SetFlag(int fieldId, int value);
    DateValue GetDate(int fieldId) const;
    // The address of a custom date or cost makes the record's custom block; the const one of a
    // record without the block points at the shared defaults.
    DateValue* GetDatePtr(int fieldId);
    const DateValue* GetDatePtr(int fieldId) const;
    void SetDate(int fieldId, const DateValue& value);
    PackedDuration GetDuration(int fieldId) const;
    void SetDuration(int fieldId, PackedDuration value);
    CostValue GetCost(int fieldId) const;
    CostValue* GetCostPtr(int fieldId);
    void SetCost(int fieldId, const CostValue& value);
    // ID, Outline Level, Unique ID and Objects; other ids write the assertion line.
    std::int32_t GetInteger(int fieldId) const;
    void SetInteger(int fieldId, std::int32_t value);
    double GetNumber(int fieldId) const;
    void SetNumber(int fieldId, double value);
    unsigned GetEnum(int fieldId) const;
    void SetEnum(int fieldId, unsigned value);
    std::int32_t GetPercent(int fieldId) const;
    void SetPercent(int fieldId, std::int32_t value);
    PackedDuration GetWork(int fieldId) const;
    void SetWork(int fieldId, PackedDuration value);

    // Sets the Summary flag. Becoming a summary saves Duration and the constraint and takes the
    // given constraint type with no constraint date; ceasing to be one restores them.
    void SetSummary(bool summary, int constraintType);
    // Records once whether the Notes text was empty when first read from the linked plan.
    void UpdateNotesIndicator();
    // 1..20: the first set flag among Flag1..Flag10, then Flag11..Flag20; 0 when none is set.
    int FirstSetFlagNumber() const;
    // Recomputes the style categories for the outline level of the task's row and the percent
    // field chosen as progress measure.
    void UpdateStyleKey(int level, int progressField);
    // The category of one style policy (StylePolicy).
    int GetStyleCategory(int policy) const;
    void GetStyleCategoryInfo(int policy, int& category, bool& notSummary, bool& started, bool& completed) const;

    // The saved Duration and constraint while the task is a summary; null otherwise.
    const CTaskDataPreservedSchedule* PreservedSchedule() const { return m_preservedSchedule.get(); }
    // ID: the task's place in the outline, renumbered as tasks come and go.
    std::int32_t Id() const { return m_id; }
    void SetId(std::int32_t id) { m_id = id; }
    // Unique ID: the task's key, kept for its life.
    std::uint32_t UniqueId() const { return m_uniqueId; }
    void SetUniqueId(std::uint32_t uniqueId) { StoreUniqueId(uniqueId); }
    // Grows whenever a record that some task list holds changes its key (by any setter, copy or
    // reset): a key index built at one value is exact for as long as the value stays.
    static std::uint64_t HeldKeyChanges() { return s_heldKeyChanges.load(std::memory_order_relaxed); }
    // 0 for the project summary task.
    std::int32_t OutlineLevel() const { return m_outlineLevel; }
    void SetOutlineLevel(std::int32_t level) { StoreOutlineLevel(level); }
    // Grows whenever a record that some task list holds changes its outline level or its Summary
    // flag (by any setter, copy or reset): with the outline's order and the keys, what was read of
    // a list's levels and summaries holds for as long as the value stays.
    static std::uint64_t HeldOutlineChanges() { return s_heldOutlineChanges.load(std::memory_order_relaxed); }
    // Direct subtasks the linked plan reported at the last fetch; -1 when never fetched.
    std::int32_t LinkedChildCount() const { return m_linkedChildCount; }
    // The packed style categories (UpdateStyleKey).
    StyleKey GetStyleKey() const { return m_styleKey; }
    void SetStyleKey(StyleKey key) { m_styleKey = key; }
    // Position of the task's line in the task-line file; -1 when it has none.
    std::int32_t LineOffset() const { return m_lineOffset; }
    void SetLineOffset(std::int32_t offset) { m_lineOffset = offset; }
    // Data word of the task's row in the working task set.
    std::uint32_t RowData() const { return m_rowData; }
    void SetRowData(std::uint32_t data) { m_rowData = data; }
    // 0 not checked; 1 Notes were non-empty when first read from the linked plan; 2 empty.
    std::uint32_t NotesState() const { return m_notesState; }
    // 0 when the applied filter shows the task.
    std::uint32_t FilterHits() const { return m_filterHits; }
    void SetFilterHits(std::uint32_t hits) { m_filterHits = hits; }
    // Resource IDs with optional units, separated by 0x07.
    const std::string& Assignments() const { return m_assignments; }
    void SetAssignments(std::string assignments) { m_assignments = std::move(assignments); }
    // Adds one resource entry after the others, with the separator when there are others.
    void AppendAssignment(std::string_view entry);
    // Link texts in unique IDs as last read from the linked plan.
    const std::string& UidPredecessorsText() const { return m_uidPredecessorsText; }
    void SetUidPredecessorsText(std::string text) { m_uidPredecessorsText = std::move(text); }
    const std::string& UidSuccessorsText() const { return m_uidSuccessorsText; }
    void SetUidSuccessorsText(std::string text) { m_uidSuccessorsText = std::move(text); }

private:
    std::unique_ptr<CTaskDataPreservedSchedule> m_preservedSchedule; // while a summary; may be null
    std::int32_t m_id = -1;             // ID
    std::uint32_t m_uniqueId = 0xFFFFFFFFu; // Unique ID: the task's key
    std::int32_t m_outlineLevel = -1;   // 0 for the project summary task
    std::int32_t m_objects = 0;
    std::int32_t m_linkedChildCount = -1;
    // Set when a task list takes the record into its pool or outline; never copied or reset, so
    // that a copy made for a later adoption changes keys without touching the lists' indexes.
    bool m_heldByList = false;
    // Text of each slot, made on its first non-empty value (most slots of most tasks stay
    // empty); once made, a slot's string lives as long as the record.
    std::unique_ptr<std::string> m_texts[kTextSlots];
    std::int32_t m_percents[kPercentSlots] = {};        // whole percent
    std::uint32_t m_flagWords[2] = {};                  // flag slot s is bit s % 32 of word s / 32
    PackedDuration m_durations[kDurationSlots] = {};
    PackedDuration m_works[kWorkSlots] = {};
    std::uint8_t m_enums[kEnumSlots] = {};
    StyleKey m_styleKey = 0;
    std::int32_t m_lineOffset = -1;     // position of the task's line in the task-line file; -1 none
    std::uint32_t m_rowData = 0;        // data word of the task's row in the working task set
    std::uint32_t m_notesState = 0;
    std::uint32_t m_filterHits = 0;
    std::string m_assignments;          // resource IDs with optional units, separated by 0x07
    std::string m_uidPredecessorsText;  // as last read from the linked plan
    std::string m_uidSuccessorsText;

    static constexpr int kInlineDateSlots = kDateSlots - CTaskDataCustomValues::kDates;
    static constexpr int kInlineCostSlots = kCostSlots - CTaskDataCustomValues::kCosts;
    static_assert(kNumberSlots == CTaskDataCustomValues::kNumbers, "every number slot is custom");

    friend std::string* TextFieldSlot(int fieldId, CTaskData& task);
    friend class CProjectTaskList; // marks the records it holds (m_heldByList)

    void StoreUniqueId(std::uint32_t uniqueId)
    {
        if (m_heldByList && uniqueId != m_uniqueId)
            s_heldKeyChanges.fetch_add(1, std::memory_order_relaxed);
        m_uniqueId = uniqueId;
    }
    static inline std::atomic<std::uint64_t> s_heldKeyChanges{0};
    void StoreOutlineLevel(std::int32_t level)
    {
        if (level != m_outlineLevel)
            NoteOutlineChange();
        m_outlineLevel = level;
    }
    void NoteOutlineChange()
    {
        if (m_heldByList)
            s_heldOutlineChanges.fetch_add(1, std::memory_order_relaxed);
    }
    static inline std::atomic<std::uint64_t> s_heldOutlineChanges{0};
    // The custom values to read: the block, or the defaults when the record has none.
    const CTaskDataCustomValues& CustomValues() const
    {
        return m_customValues ? *m_customValues : CTaskDataCustomValues::Defaults();
    }
    // The block to write, made on first use.
    CTaskDataCustomValues& CustomValuesToWrite();
    // The stored date or cost of a checked slot.
    const DateValue& DateAt(int slot) const
    {
        const int home = kTaskValueHomes.dates[slot];
        return home >= 0 ? m_dates[home] : CustomValues().m_dates[~home];
    }
    const CostValue& CostAt(int slot) const
    {
        const int home = kTaskValueHomes.costs[slot];
        return home >= 0 ? m_costs[home] : CustomValues().m_costs[~home];
    }
    DateValue& DateToWrite(int slot);
    CostValue& CostToWrite(int slot);

    // The field's slot: a well-typed access takes the catalogue's word at once (the scheduler
    // and the roll-ups read many values of every task); anything else goes to CheckedSlot.
    static int SlotOf(int fieldId, int valueType, int slotCount)
    {
        if (fieldId >= 0 && fieldId < kFieldCount) {
            const std::uint32_t word = kFieldCatalogue[fieldId].word;
            const int slot = static_cast<int>(word >> 4);
            if (static_cast<int>(word & 0xF) == valueType && slot < slotCount)
                return slot;
        }
        return CheckedSlot(fieldId, valueType, slotCount);
    }
    // The field's slot after checking its value type and the slot range; -1 when out of range.
    static int CheckedSlot(int fieldId, int valueType, int slotCount);

    CostValue m_costs[kInlineCostSlots];
    DateValue m_dates[kInlineDateSlots];
    std::unique_ptr<CTaskDataCustomValues> m_customValues; // null until a custom value is written
};

inline int CTaskData::GetFlag(int fieldId) const
{
    const int slot = SlotOf(fieldId, FT_FLAG, kFlagSlots);
    return slot < 0 ? 0 : static_cast<int>((m_flagWords[slot / 32] >> (slot % 32)) & 1u);
}
inline DateValue CTaskData::GetDate(int fieldId) const
{
    const int slot = SlotOf(fieldId, FT_DATE, kDateSlots);
    return slot < 0 ? DateValue::Empty() : DateAt(slot);
}
inline PackedDuration CTaskData::GetDuration(int fieldId) const
{
    const int slot = SlotOf(fieldId, FT_DURATION, kDurationSlots);
    return slot < 0 ? MakePackedDuration(0, DU_NO_VALUE) : m_durations[slot];
}
inline CostValue CTaskData::GetCost(int fieldId) const
{
    const int slot = SlotOf(fieldId, FT_COST, kCostSlots);
    return slot < 0 ? CostValue{0, COST_EMPTY} : CostAt(slot);
}
inline double CTaskData::GetNumber(int fieldId) const
{
    const int slot = SlotOf(fieldId, FT_NUMBER, kNumberSlots);
    return slot < 0 ? 0.0 : CustomValues().m_numbers[slot];
}
inline unsigned CTaskData::GetEnum(int fieldId) const
{
    const int slot = SlotOf(fieldId, FT_ENUM, kEnumSlots);
    return slot < 0 ? 0u : m_enums[slot];
}
inline std::int32_t CTaskData::GetPercent(int fieldId) const
{
    const int slot = SlotOf(fieldId, FT_PERCENT, kPercentSlots);
    return slot < 0 ? 0 : m_percents[slot];
}
inline PackedDuration CTaskData::GetWork(int fieldId) const
{
    const int slot = SlotOf(fieldId, FT_WORK, kWorkSlots);
    return slot < 0 ? MakePackedDuration(0, DU_NO_VALUE) : m_works[slot];
}

// Address of a text field's stored string, for callers that fill it without the line-break
// rules; null when the field has no text slot.
std::string* TextFieldSlot(int fieldId, CTaskData& task);

// A text cut before its trailing decimal digits, and the value of those digits (saturated at
// the largest 64-bit value). An all-digit text is all head with number 0.
struct STrailingDigits {
    std::string_view head;
    std::uint64_t number = 0;
};
STrailingDigits SplitTrailingDigits(std::string_view text);

// Compares one field of two task records in ascending order: -1, 0 or 1.
int CompareTaskField(int fieldId, const CTaskData& first, const CTaskData& second);

// Sorts task records by up to three keys, each ascending or descending; the key Blank (244)
// ends the keys. Equal records end in no particular order. The project records are there for
// the resource names of resource-list keys; until the records hold resources, those keys
// compare the stored assignment texts.
void SortTaskRecords(std::vector<CTaskData*>& tasks, const CProjectRecords* records, int field1, bool descending1,
                     int field2, bool descending2, int field3, bool descending3);
