#pragma once

#include "values/FieldIds.h"
#include "xml/XMLInput.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

class CProjectRecords;
class CXMLOutputStream;

// How a view arranges its rows: not at all (the task outline), by one hierarchical code field,
// or by up to ten grouping fields, each with a value order and a caption for its group of empty
// values; the three sort keys; whether empty groups are shown; which flag field gathers its
// tasks in a group of their own. Besides these settings it remembers what the last build of the
// working task set produced (the dummy keys of group rows and duplicate rows, the user's manual
// row sequence and the outline state of the view), so that the next build gives the same rows
// the same keys. Stored as the XML element "groupspec".
//
// Task keys are 32-bit unique IDs; keys from 0x7FC00000 up are dummy keys of group-header and
// duplicate rows. The const lookups over the remembered rows build their indexes on first use,
// so one grouping is not for use from several threads at once.
class CGroupSpec : public CXMLObject
{
public:
    enum EMode : int { MODE_NONE = 0, MODE_OUTLINE = 1, MODE_GROUP = 2 };
    enum EOrder : std::uint16_t { ORDER_ASCENDING = 0, ORDER_DESCENDING = 1, ORDER_USE = 2 };
    static constexpr int kMaxGroupLevels = 10;
    static constexpr int kSortKeyCount = 3;
    // An unset remembered key.
    static constexpr std::uint32_t kNoKey = 0xFFFFFFFFu;

    CGroupSpec();
    CGroupSpec(const CGroupSpec& other);
    CGroupSpec& operator=(const CGroupSpec& other);
    ~CGroupSpec() override;

    // Copies every setting, remembered row and outline-state key. Null or the object itself
    // writes the assertion line and changes nothing; running out of memory while copying
    // leaves the defaults.
    virtual void CopyFrom(const CGroupSpec* other);
    virtual void Assign(const CGroupSpec* other);
    // No grouping, sort by ID, nothing remembered.
    virtual void Reset();

    // ---- Settings ---------------------------------------------------------------------------
    // Adds the fields the grouping uses, each only when not yet listed: outline mode its
    // outline field; group mode its group fields, then its three sort fields; none nothing.
    void GetUsedFields(std::vector<std::uint16_t>& fields) const;
    // The field of a row level: outline mode the outline field for level 0, else 244; group
    // mode the group field of that level (counted from 1 when the project summary is shown or
    // shifted is set), 244 outside the levels; no grouping 244.
    int GetGroupFieldOfLevel(int level, bool shifted) const;
    // A group field is a resource-list field.
    bool GroupsByResourceField() const;

    // ---- Remembered rows of the last build -------------------------------------------------
    // One more than the largest remembered dummy key of duplicate and group rows; 0 when none.
    std::uint32_t GetNextDummyKey() const;
    // Fills keys with the dummy keys of the remembered duplicate rows, then of the remembered
    // group rows, each once.
    void GetDummyRowKeys(std::vector<std::uint32_t>& keys) const;
    // Fills keys with the dummy keys of the remembered duplicate rows of the task, in order;
    // with the task key itself when it has none.
    void GetDuplicateRowKeys(std::vector<std::uint32_t>& keys, std::uint32_t task) const;
    // Fills path with the key texts leading to remembered group row index of level lv: entry
    // lv - 1 is the row's own text; going back from the row, the nearest row of level lv - 1
    // gives entry lv - 2, the nearest of level lv - 2 before that entry lv - 3, and so on down
    // to level 1. An index outside the rows writes the assertion line and leaves path empty.
    void GetHeaderKeyPath(int index, std::vector<std::string>& path) const;
    // Removes from the sequence list every task that has remembered duplicate rows.
    void DropDuplicatedTasksFromSequence();
    // Remembered duplicate rows, remembered group rows and the sequence list emptied.
    void ClearSavedRows();
    // Remembered duplicate and group rows emptied; the sequence list stays.
    void ClearRememberedRows();

    // Duplicate rows: dummy key, task key and the key of the group row above, parallel.
    void AddDuplicateRow(std::uint32_t dummyKey, std::uint32_t taskKey, std::uint32_t parentKey);
    void SetDuplicateRowParent(int index, std::uint32_t parentKey);
    int GetDuplicateRowCount() const { return static_cast<int>(m_dupKeys.size()); }
    const std::vector<std::uint32_t>& GetDuplicateRowDummyKeys() const { return m_dupKeys; }
    const std::vector<std::uint32_t>& GetDuplicateRowTaskKeys() const { return m_dupTaskKeys; }
    const std::vector<std::uint32_t>& GetDuplicateRowParentKeys() const { return m_dupParentKeys; }
    // Group rows in row order: dummy key, level and key text, parallel.
    void AddGroupRow(std::uint32_t dummyKey, std::uint16_t level, std::string_view keyText);
    int GetGroupRowCount() const { return static_cast<int>(m_hdrKeys.size()); }
    const std::vector<std::uint32_t>& GetGroupRowKeys() const { return m_hdrKeys; }
    const std::vector<std::uint16_t>& GetGroupRowLevels() const { return m_hdrLevels; }
    const std::vector<std::string>& GetGroupRowTexts() const { return m_hdrTexts; }

    // ---- Outline state ----------------------------------------------------------------------
    // The three remembered keys unset, collapsed and hidden keys emptied.
    void ResetOutlineState();
    // For each pair in order: the first equal entry of the collapsed keys and of the hidden
    // keys becomes the new key, and each remembered key equal to the old key the new key.
    void ReplaceTaskKeys(const std::vector<std::uint32_t>& oldKeys, const std::vector<std::uint32_t>& newKeys);
    // For each pair whose old key is collapsed (hidden), appends the new key to the collapsed
    // (hidden) keys: copies of collapsed or hidden rows are collapsed or hidden too.
    void AddRemappedTaskKeys(const std::vector<std::uint32_t>& oldKeys, const std::vector<std::uint32_t>& newKeys);

    // ---- Change of grouping -----------------------------------------------------------------
    // Carries the remembered rows over to the grouping that replaces this one. The new
    // one's remembered rows and sequence are emptied first. When both group the same way
    // (the same mode other than none, and the same outline field or the same group fields in
    // the same order) it takes these remembered rows, and the sequence list unless both the
    // sort keys and some level's order changed; resortRequest then receives 2 when the sort
    // keys differ, 1 when only a level's order differs, and keeps its value otherwise (the
    // records' re-sort request). True when the groupings are the same, and after the
    // assertion line when newSpec is this object; false when they differ.
    bool CopyGroupRowsIfSameGrouping(CGroupSpec& newSpec, int& resortRequest) const;
    // The same with the re-sort request of the project records (GroupSpecRecords.cpp).
    bool CopyGroupRowsIfSameGrouping(CGroupSpec& newSpec, CProjectRecords& records) const;

    // ---- XML --------------------------------------------------------------------------------
    // Writes the element "groupspec": the attributes that differ from their defaults (all of
    // them with writeAll), the "groupby" levels and, with withRows, the remembered rows and
    // the outline state.
    void WriteXML(CXMLOutputStream& stream, bool withRows, bool writeAll) const;
    // Reading starts with Reset, so that a missing attribute takes its default.
    void OnBegin(CXMLInputStream& input) override;
    int OnStartElement(CXMLInputStream& input, std::string_view name) override;
    void OnEndElement(CXMLInputStream& input, std::string_view name) override;

    // ---- Grouping levels ----------------------------------------------------------------------
    // The field, the value order (EOrder) and the caption of the group of empty values of each
    // grouping level, level 1 first.
    const std::vector<std::uint16_t>& GetGroupFields() const { return m_groupFields; }
    const std::vector<std::uint16_t>& GetGroupOrders() const { return m_groupOrders; }
    const std::vector<std::string>& GetBlankLabels() const { return m_blankLabels; }
    void SetGroupFields(std::vector<std::uint16_t> fields) { m_groupFields = std::move(fields); }
    void SetGroupOrders(std::vector<std::uint16_t> orders) { m_groupOrders = std::move(orders); }
    void SetBlankLabels(std::vector<std::string> labels) { m_blankLabels = std::move(labels); }
    // One level's order or caption; a level outside the list is passed over.
    void SetGroupOrder(int level, std::uint16_t order);
    void SetBlankLabel(int level, std::string_view label);
    // Appends a grouping level; removes every level.
    void AddGroupLevel(std::uint16_t field, std::uint16_t order, std::string_view blankLabel);
    void ClearGroupLevels();

    // ---- Other settings -----------------------------------------------------------------------
    int GetMode() const { return m_mode; }
    void SetMode(int mode) { m_mode = mode; }
    // The hierarchical field of the outline mode and the caption of its group of empty values.
    int GetOutlineField() const { return m_outlineField; }
    void SetOutlineField(int field) { m_outlineField = field; }
    const std::string& GetOutlineBlankLabel() const { return m_outlineBlankLabel; }
    void SetOutlineBlankLabel(std::string_view label) { m_outlineBlankLabel = label; }
    // Group rows without tasks are kept.
    bool GetShowEmpty() const { return m_showEmpty; }
    void SetShowEmpty(bool show) { m_showEmpty = show; }
    // The owning view keeps a grouping of its own instead of the project's.
    bool IsIndependent() const { return m_independent; }
    void SetIndependent(bool independent) { m_independent = independent; }
    // The owning view shows the project summary.
    bool GetProjectSummary() const { return m_projectSummary; }
    void SetProjectSummary(bool show) { m_projectSummary = show; }
    // The flag field whose tasks form a group of their own (244 none).
    int GetFlagGroupField() const { return m_flagGroupField; }
    void SetFlagGroupField(int field) { m_flagGroupField = field; }
    // The three sort keys (0..2): field and direction; a key outside them reads as 244 and
    // ascending and is not set.
    int GetSortField(int key) const { return key >= 0 && key < kSortKeyCount ? m_sortFields[key] : FID_BLANK; }
    bool IsSortDescending(int key) const { return key >= 0 && key < kSortKeyCount && m_sortDescending[key]; }
    void SetSortField(int key, int field);
    void SetSortDescending(int key, bool descending);

    // ---- The user's manual sequence -----------------------------------------------------------
    // Row keys in the user's manual order.
    const std::vector<std::uint32_t>& GetSequence() const { return m_sequence; }
    void SetSequence(std::vector<std::uint32_t> keys) { m_sequence = std::move(keys); }

    // ---- Outline state of the owning view -----------------------------------------------------
    // The current row's key, the row standing in for it when it goes (not saved), the focused
    // group's key; kNoKey when unset.
    std::uint32_t GetCurrentKey() const { return m_currentKey; }
    std::uint32_t GetSecondKey() const { return m_secondKey; }
    std::uint32_t GetFocusKey() const { return m_focusKey; }
    void SetCurrentKey(std::uint32_t key) { m_currentKey = key; }
    void SetSecondKey(std::uint32_t key) { m_secondKey = key; }
    void SetFocusKey(std::uint32_t key) { m_focusKey = key; }
    // The keys of the collapsed rows and of the hidden rows.
    const std::vector<std::uint32_t>& GetCollapsedKeys() const { return m_collapsedKeys; }
    const std::vector<std::uint32_t>& GetHiddenKeys() const { return m_hiddenKeys; }
    void SetCollapsedKeys(std::vector<std::uint32_t> keys) { m_collapsedKeys = std::move(keys); }
    void SetHiddenKeys(std::vector<std::uint32_t> keys) { m_hiddenKeys = std::move(keys); }
    void Collapse(std::uint32_t key) { m_collapsedKeys.push_back(key); }
    void Hide(std::uint32_t key) { m_hiddenKeys.push_back(key); }
    // Removes every collapsed entry of the key.
    void Expand(std::uint32_t key);
    // Removes every hidden entry of the keys, in one pass over the hidden keys.
    void Unhide(const std::unordered_set<std::uint32_t>& keys);

private:
    bool SameGrouping(const CGroupSpec& other) const;
    bool SameSortKeys(const CGroupSpec& other) const;
    void WriteAttributes(CXMLOutputStream& stream, bool writeAll) const;
    bool HasOutlineState() const;
    void WriteOutlineState(CXMLOutputStream& stream) const;
    void ReadGroupBy(CXMLInputStream& input);
    void ReadDuplicateRow(CXMLInputStream& input);
    void ReadGroupRow(CXMLInputStream& input);
    // Lookups over the remembered rows, built on first use after a change.
    const std::unordered_map<std::uint32_t, std::vector<std::uint32_t>>& DuplicatesByTask() const;
    const std::vector<int>& GroupRowParents() const;
    void InvalidateLookups();

    std::vector<std::uint32_t> m_dupKeys;
    std::vector<std::uint32_t> m_dupTaskKeys;
    std::vector<std::uint32_t> m_dupParentKeys;
    std::vector<std::uint32_t> m_hdrKeys;
    std::vector<std::uint16_t> m_hdrLevels;
    std::vector<std::string> m_hdrTexts;

    // Task key -> dummy keys of its duplicate rows, in row order.
    mutable std::unordered_map<std::uint32_t, std::vector<std::uint32_t>> m_dupByTask;
    mutable bool m_dupByTaskValid = false;
    // Group row -> nearest earlier group row one level up, -1 when none.
    mutable std::vector<int> m_hdrParents;
    mutable bool m_hdrParentsValid = false;

    std::vector<std::uint16_t> m_groupFields;  // field of each grouping level, level 1 first
    std::vector<std::uint16_t> m_groupOrders;  // EOrder of each level
    std::vector<std::string> m_blankLabels;    // caption of each level's group of empty values
    bool m_showEmpty = false;                  // keep group rows without tasks
    bool m_independent = false;
    bool m_projectSummary = false;             // the owning view shows the project summary
    int m_mode = MODE_NONE;
    int m_outlineField = 244;                  // hierarchical field of the outline mode
    int m_flagGroupField = 244;                // flag field whose tasks form a group of their own
    std::string m_outlineBlankLabel;           // caption of the group of empty outline values
    std::vector<std::uint32_t> m_sequence;     // row keys in the user's manual order
    int m_sortFields[kSortKeyCount] = {FID_ID, FID_BLANK, FID_BLANK};
    bool m_sortDescending[kSortKeyCount] = {false, false, false};
    std::uint32_t m_currentKey = kNoKey;
    std::uint32_t m_secondKey = kNoKey;        // not saved
    std::uint32_t m_focusKey = kNoKey;
    std::vector<std::uint32_t> m_collapsedKeys;
    std::vector<std::uint32_t> m_hiddenKeys;

    // While reading: inside "outline", and the reader's depth at the start of "groupspec".
    bool m_inOutline = false;
    int m_beginDepth = 0;
};
