/*
 * Holds how a view groups, outlines and sorts its tasks, together with the rows and the outline
 * state remembered from the last display, and writes and reads all of it as a "groupspec" XML
 * element. Group levels, duplicate rows and header rows are each stored as parallel lists that
 * must grow and shrink together. Two lookups over the remembered rows are built on first use and
 * marked stale when their rows change. Reading starts with OnBegin, which resets the object and
 * takes over the input's events until the element's end.
 */
#include "fielddefs/GroupSpec.h"

#include "platform/LogTarget.h"
#include "values/ProjectLocale.h"
#include "values/Utf8.h"
#include "xml/XMLOutput.h"

#include <algorithm>
#include <cstdlib>
#include <new>
#include <functional>
#include <unordered_set>

namespace {

// Serves both Reset and WriteAttributes: sort settings equal to these are left out of the file and
// come back through the Reset in OnBegin.
constexpr int kDefaultSortFields[CGroupSpec::kSortKeyCount] = {FID_ID, FID_BLANK, FID_BLANK};
// A word's position is the enum value it stands for, so both tables must keep the order of their
// enums; writing indexes them directly.
constexpr const char* kModeWords[] = {"none", "outline", "group"};
constexpr const char* kOrderWords[] = {"ascending", "descending", "use"};
constexpr const char* kSortFieldNames[] = {"sortfield1", "sortfield2", "sortfield3"};
constexpr const char* kSortDescendingNames[] = {"sortd1", "sortd2", "sortd3"};

void AddUnique(std::vector<std::uint16_t>& fields, int field)
{
    // Narrowed before the search, so that the value compared is the value stored. The fields keep
    // the order in which they were first added.
    const auto value = static_cast<std::uint16_t>(field);
    if (std::find(fields.begin(), fields.end(), value) == fields.end())
        fields.push_back(value);
}

// A key attribute: unsigned decimal; a signed 32-bit value is taken as its bit pattern. False
// when missing or not a number in that range.
bool GetKeyAttribute(CXMLInputStream& input, std::string_view name, std::uint32_t& key)
{
    const char* text = input.FindAttribute(name);
    if (!text)
        return false;
    char* end = nullptr;
    const long long value = std::strtoll(text, &end, 10);
    if (end == text || value < -2147483648LL || value > 0xFFFFFFFFLL)
        return false;
    // -1 becomes 4294967295, the same 32 bits read as unsigned. On the failure returns above key
    // is left untouched, so a caller's preset value survives.
    key = static_cast<std::uint32_t>(value);
    return true;
}

void WriteKeyAttribute(CXMLOutputStream& stream, std::string_view name, std::uint32_t key)
{
    stream.WriteAttribute(name, std::to_string(key));
}

// The field id of a catalogue name attribute; 244 for a name the catalogue does not know.
bool GetFieldAttribute(CXMLInputStream& input, std::string_view name, int& field)
{
    std::string text;
    // A missing attribute leaves field alone, which lets OnBegin keep the defaults set by Reset.
    if (!input.GetStringAttribute(name, text))
        return false;
    field = FieldIndexFromName(text);
    return true;
}

// For each pair in order, the first entry equal to the old key becomes the new key. The
// positions of every value are kept as a min-heap, so that long lists need no scan per pair.
void ReplaceFirstEntries(std::vector<std::uint32_t>& list, const std::vector<std::uint32_t>& oldKeys,
                         const std::vector<std::uint32_t>& newKeys, std::size_t pairs)
{
    if (list.empty())
        return;
    const std::greater<std::size_t> later;
    // Worked through with the list 5, 7, 5 and the pairs 5 to 7 and 7 to 9: the first pair changes
    // position 0 and files it under 7 beside position 1; the second pair then takes the smaller of
    // these, 0, and the list ends as 9, 7, 5.
    std::unordered_map<std::uint32_t, std::vector<std::size_t>> positions;
    positions.reserve(list.size());
    for (std::size_t i = 0; i < list.size(); ++i)
        positions[list[i]].push_back(i); // ascending: already a min-heap
    for (std::size_t p = 0; p < pairs; ++p) {
        // Replacing a key by itself would change nothing, so the heaps need not be touched.
        if (oldKeys[p] == newKeys[p])
            continue;
        const auto found = positions.find(oldKeys[p]);
        if (found == positions.end() || found->second.empty())
            continue;
        std::vector<std::size_t>& from = found->second;
        // pop_heap moves the smallest position to the back of the vector, where it can be read and
        // removed. The same comparison must be used for every heap call here, or the order breaks.
        std::pop_heap(from.begin(), from.end(), later);
        const std::size_t at = from.back();
        from.pop_back();
        list[at] = newKeys[p];
        // The position now holds the new key and is filed there, so a later pair that names this
        // key as its old one can find it.
        std::vector<std::size_t>& to = positions[newKeys[p]];
        to.push_back(at);
        std::push_heap(to.begin(), to.end(), later);
    }
}

void AppendRemapped(std::vector<std::uint32_t>& list, const std::vector<std::uint32_t>& oldKeys,
                    const std::vector<std::uint32_t>& newKeys, std::size_t pairs)
{
    if (list.empty())
        return;
    // The old keys stay in the list and the new ones go behind them. New keys join the set too, so
    // pairs can chain: the list 5 with the pairs 5 to 8 and 8 to 9 becomes 5, 8, 9.
    std::unordered_set<std::uint32_t> present(list.begin(), list.end());
    for (std::size_t p = 0; p < pairs; ++p) {
        if (present.count(oldKeys[p])) {
            list.push_back(newKeys[p]);
            present.insert(newKeys[p]);
        }
    }
}

} // namespace

CGroupSpec::CGroupSpec() { Reset(); }

CGroupSpec::CGroupSpec(const CGroupSpec& other) : CXMLObject()
{
    // The base is built fresh rather than copied, and Reset gives the members that CopyFrom passes
    // over, such as m_inOutline, a defined value.
    Reset();
    CopyFrom(&other);
}

CGroupSpec& CGroupSpec::operator=(const CGroupSpec& other)
{
    Assign(&other);
    return *this;
}

CGroupSpec::~CGroupSpec() = default;

void CGroupSpec::CopyFrom(const CGroupSpec* other)
{
    // Assigning an object to itself ends here with its content unchanged.
    if (!TV_CHECK(other != nullptr) || !TV_CHECK(other != this))
        return;
    try {
        m_groupFields = other->m_groupFields;
        m_groupOrders = other->m_groupOrders;
        m_blankLabels = other->m_blankLabels;
        m_showEmpty = other->m_showEmpty;
        m_independent = other->m_independent;
        m_projectSummary = other->m_projectSummary;
        m_mode = other->m_mode;
        m_outlineField = other->m_outlineField;
        m_flagGroupField = other->m_flagGroupField;
        m_outlineBlankLabel = other->m_outlineBlankLabel;
        m_dupKeys = other->m_dupKeys;
        m_dupTaskKeys = other->m_dupTaskKeys;
        m_dupParentKeys = other->m_dupParentKeys;
        m_hdrKeys = other->m_hdrKeys;
        m_hdrLevels = other->m_hdrLevels;
        m_hdrTexts = other->m_hdrTexts;
        m_sequence = other->m_sequence;
        for (int i = 0; i < kSortKeyCount; ++i) {
            m_sortFields[i] = other->m_sortFields[i];
            m_sortDescending[i] = other->m_sortDescending[i];
        }
        m_currentKey = other->m_currentKey;
        m_secondKey = other->m_secondKey;
        m_focusKey = other->m_focusKey;
        m_collapsedKeys = other->m_collapsedKeys;
        m_hiddenKeys = other->m_hiddenKeys;
        // The lookups themselves are not copied; they are rebuilt from the copied rows when next
        // asked for.
        InvalidateLookups();
    } catch (const std::bad_alloc&) {
        // Memory may run out after some lists were copied and others not. An empty object is
        // consistent, while parallel lists of different lengths would be indexed past their end.
        Reset();
    }
}

void CGroupSpec::Assign(const CGroupSpec* other) { CopyFrom(other); }

void CGroupSpec::Reset()
{
    m_groupFields.clear();
    m_groupOrders.clear();
    m_blankLabels.clear();
    m_showEmpty = false;
    m_independent = false;
    m_projectSummary = false;
    m_mode = MODE_NONE;
    m_outlineField = FID_BLANK;
    m_flagGroupField = FID_BLANK;
    m_outlineBlankLabel.clear();
    // Clears the task sequence too, which ResetOutlineState below does not touch.
    ClearSavedRows();
    for (int i = 0; i < kSortKeyCount; ++i) {
        m_sortFields[i] = kDefaultSortFields[i];
        m_sortDescending[i] = false;
    }
    ResetOutlineState();
    m_inOutline = false;
}

// ---------------------------------------------------------------------------------------------
// Settings

void CGroupSpec::GetUsedFields(std::vector<std::uint16_t>& fields) const
{
    // Adds to whatever the caller's list already holds. Without grouping nothing is added, and the
    // sort fields count in group mode only; blank ones among them are added like any other.
    if (m_mode == MODE_OUTLINE) {
        AddUnique(fields, m_outlineField);
    } else if (m_mode == MODE_GROUP) {
        for (const std::uint16_t field : m_groupFields)
            AddUnique(fields, field);
        for (const int field : m_sortFields)
            AddUnique(fields, field);
    }
}

int CGroupSpec::GetGroupFieldOfLevel(int level, bool shifted) const
{
    if (m_mode == MODE_OUTLINE)
        return level == 0 ? m_outlineField : FID_BLANK;
    if (m_mode != MODE_GROUP)
        return FID_BLANK;
    // With a project summary or the shifted flag, level 0 belongs to no group field. Two group
    // fields then answer for levels 1 and 2, while levels 0 and 3 fall outside the list and give
    // FID_BLANK.
    const int index = (m_projectSummary || shifted) ? level - 1 : level;
    if (index < 0 || index >= static_cast<int>(m_groupFields.size()))
        return FID_BLANK;
    return m_groupFields[static_cast<std::size_t>(index)];
}

bool CGroupSpec::GroupsByResourceField() const
{
    // Looks at the stored group fields whatever the mode is.
    return std::any_of(m_groupFields.begin(), m_groupFields.end(),
                       [](std::uint16_t field) { return FieldValueType(field) == FT_RESOURCE_LIST; });
}

// ---------------------------------------------------------------------------------------------
// Remembered rows

std::uint32_t CGroupSpec::GetNextDummyKey() const
{
    // 0 stands for no remembered row at all. Otherwise the answer lies above every key in use:
    // duplicates 101 and 104 with header 103 give 105.
    if (m_dupKeys.empty() && m_hdrKeys.empty())
        return 0;
    std::uint32_t largest = 0;
    for (const std::uint32_t key : m_dupKeys)
        largest = std::max(largest, key);
    for (const std::uint32_t key : m_hdrKeys)
        largest = std::max(largest, key);
    return largest + 1;
}

// Duplicate rows come first, then header rows, each key once at its first place.
void CGroupSpec::GetDummyRowKeys(std::vector<std::uint32_t>& keys) const
{
    keys.clear();
    std::unordered_set<std::uint32_t> seen;
    for (const auto* list : {&m_dupKeys, &m_hdrKeys})
        for (const std::uint32_t key : *list)
            if (seen.insert(key).second)
                keys.push_back(key);
}

// The list is never empty on return: a task without remembered duplicates is answered with its own
// key.
void CGroupSpec::GetDuplicateRowKeys(std::vector<std::uint32_t>& keys, std::uint32_t task) const
{
    keys.clear();
    const auto& byTask = DuplicatesByTask();
    if (const auto found = byTask.find(task); found != byTask.end())
        keys = found->second;
    else
        keys.push_back(task);
}

// Builds the header texts from level 1 down to the row's own level. With rows A (level 1), x (2),
// B (1) and y (2), index 3 gives "B", "y". The path is empty for a bad index or a level of 0.
void CGroupSpec::GetHeaderKeyPath(int index, std::vector<std::string>& path) const
{
    path.clear();
    if (!TV_CHECK(index >= 0 && index < GetGroupRowCount()))
        return;
    const auto row = static_cast<std::size_t>(index);
    const int level = m_hdrLevels[row];
    if (level <= 0)
        return;
    path.resize(static_cast<std::size_t>(level));
    path[static_cast<std::size_t>(level - 1)] = m_hdrTexts[row];

    const std::vector<int>& parents = GroupRowParents();
    int anchor = index;
    for (int wanted = level - 1; wanted >= 1; --wanted) {
        int found = -1;
        // GroupRowParents only knows the row one level up, so it can be used only while the anchor
        // sits directly below the wanted level.
        if (m_hdrLevels[static_cast<std::size_t>(anchor)] == wanted + 1) {
            found = parents[static_cast<std::size_t>(anchor)];
        } else {
            // A level was missing further up: look back from the last row found.
            for (int i = anchor - 1; i >= 0; --i) {
                if (m_hdrLevels[static_cast<std::size_t>(i)] == wanted) {
                    found = i;
                    break;
                }
            }
        }
        // A missing level keeps its empty text and the anchor stays. For a level 3 row right after
        // a level 1 row "A", the path is "A", "", and the row's own text.
        if (found < 0)
            continue;
        path[static_cast<std::size_t>(wanted - 1)] = m_hdrTexts[static_cast<std::size_t>(found)];
        anchor = found;
    }
}

// A task that is shown through duplicate rows loses its own place in the sequence; the other keys
// keep their order.
void CGroupSpec::DropDuplicatedTasksFromSequence()
{
    if (m_dupTaskKeys.empty() || m_sequence.empty())
        return;
    const std::unordered_set<std::uint32_t> duplicated(m_dupTaskKeys.begin(), m_dupTaskKeys.end());
    std::erase_if(m_sequence, [&](std::uint32_t key) { return duplicated.count(key) != 0; });
}

// Drops the sequence as well, whereas ClearRememberedRows alone keeps it.
void CGroupSpec::ClearSavedRows()
{
    ClearRememberedRows();
    m_sequence.clear();
}

void CGroupSpec::ClearRememberedRows()
{
    m_dupKeys.clear();
    m_dupTaskKeys.clear();
    m_dupParentKeys.clear();
    m_hdrKeys.clear();
    m_hdrLevels.clear();
    m_hdrTexts.clear();
    InvalidateLookups();
}

// The three lists are read by one shared index, so each call adds to all of them. Header rows are
// not affected, and their lookup stays valid.
void CGroupSpec::AddDuplicateRow(std::uint32_t dummyKey, std::uint32_t taskKey, std::uint32_t parentKey)
{
    m_dupKeys.push_back(dummyKey);
    m_dupTaskKeys.push_back(taskKey);
    m_dupParentKeys.push_back(parentKey);
    m_dupByTaskValid = false;
}

void CGroupSpec::SetDuplicateRowParent(int index, std::uint32_t parentKey)
{
    // The lookup by task holds no parent keys, so it need not be marked stale.
    if (TV_CHECK(index >= 0 && index < GetDuplicateRowCount()))
        m_dupParentKeys[static_cast<std::size_t>(index)] = parentKey;
}

// Rows must be added from top to bottom, because a header's parent is searched among the rows
// added before it.
void CGroupSpec::AddGroupRow(std::uint32_t dummyKey, std::uint16_t level, std::string_view keyText)
{
    m_hdrKeys.push_back(dummyKey);
    m_hdrLevels.push_back(level);
    m_hdrTexts.emplace_back(keyText);
    m_hdrParentsValid = false;
}

const std::unordered_map<std::uint32_t, std::vector<std::uint32_t>>& CGroupSpec::DuplicatesByTask() const
{
    // Built on the first call after a change and reused until the next one. The dummy keys of a
    // task stand in row order, and the returned reference shows new content once the lookup is
    // rebuilt.
    if (!m_dupByTaskValid) {
        m_dupByTask.clear();
        for (std::size_t i = 0; i < m_dupKeys.size(); ++i)
            m_dupByTask[m_dupTaskKeys[i]].push_back(m_dupKeys[i]);
        m_dupByTaskValid = true;
    }
    return m_dupByTask;
}

const std::vector<int>& CGroupSpec::GroupRowParents() const
{
    if (!m_hdrParentsValid) {
        // A row's parent is the last earlier row exactly one level up, or -1. Levels 1, 2, 2, 1, 2
        // give the parents -1, 0, 0, -1, 3. One pass is enough because lastOfLevel remembers the
        // latest row of each level.
        m_hdrParents.assign(m_hdrLevels.size(), -1);
        std::unordered_map<int, int> lastOfLevel;
        for (std::size_t i = 0; i < m_hdrLevels.size(); ++i) {
            const int level = m_hdrLevels[i];
            if (const auto found = lastOfLevel.find(level - 1); found != lastOfLevel.end())
                m_hdrParents[i] = found->second;
            lastOfLevel[level] = static_cast<int>(i);
        }
        m_hdrParentsValid = true;
    }
    return m_hdrParents;
}

void CGroupSpec::InvalidateLookups()
{
    m_dupByTaskValid = false;
    m_hdrParentsValid = false;
}

// ---------------------------------------------------------------------------------------------
// Outline state

void CGroupSpec::ResetOutlineState()
{
    // m_sequence is left alone here, although WriteOutlineState writes it along with these keys;
    // ClearSavedRows is what empties it.
    m_currentKey = kNoKey;
    m_secondKey = kNoKey;
    m_focusKey = kNoKey;
    m_collapsedKeys.clear();
    m_hiddenKeys.clear();
}

void CGroupSpec::ReplaceTaskKeys(const std::vector<std::uint32_t>& oldKeys, const std::vector<std::uint32_t>& newKeys)
{
    TV_CHECK(oldKeys.size() == newKeys.size());
    // Lists of unequal length are reported, and the keys without a partner are then ignored.
    const std::size_t pairs = std::min(oldKeys.size(), newKeys.size());
    ReplaceFirstEntries(m_collapsedKeys, oldKeys, newKeys, pairs);
    ReplaceFirstEntries(m_hiddenKeys, oldKeys, newKeys, pairs);
    // The pairs apply one after another, so a key can move more than once: with 5 to 7 and 7 to 9,
    // a current key of 5 ends as 9.
    for (std::size_t p = 0; p < pairs; ++p) {
        for (std::uint32_t* key : {&m_currentKey, &m_secondKey, &m_focusKey})
            if (*key == oldKeys[p])
                *key = newKeys[p];
    }
}

// Unlike ReplaceTaskKeys this keeps the old keys and only adds to the collapsed and hidden lists;
// the current, second and focus keys stay as they are.
void CGroupSpec::AddRemappedTaskKeys(const std::vector<std::uint32_t>& oldKeys,
                                     const std::vector<std::uint32_t>& newKeys)
{
    TV_CHECK(oldKeys.size() == newKeys.size());
    const std::size_t pairs = std::min(oldKeys.size(), newKeys.size());
    AppendRemapped(m_collapsedKeys, oldKeys, newKeys, pairs);
    AppendRemapped(m_hiddenKeys, oldKeys, newKeys, pairs);
}

// ---------------------------------------------------------------------------------------------
// Change of grouping

bool CGroupSpec::SameGrouping(const CGroupSpec& other) const
{
    // Two specs without grouping count as different, since there are no group rows worth carrying
    // over. Sort orders are not compared here.
    if (m_mode != other.m_mode || m_mode == MODE_NONE)
        return false;
    if (m_mode == MODE_OUTLINE)
        return m_outlineField == other.m_outlineField;
    return m_groupFields == other.m_groupFields;
}

bool CGroupSpec::SameSortKeys(const CGroupSpec& other) const
{
    for (int i = 0; i < kSortKeyCount; ++i)
        if (m_sortFields[i] != other.m_sortFields[i] || m_sortDescending[i] != other.m_sortDescending[i])
            return false;
    return true;
}

bool CGroupSpec::CopyGroupRowsIfSameGrouping(CGroupSpec& newSpec, int& resortRequest) const
{
    // The rows are already in place when both are the same object, and the clearing below would
    // destroy them.
    if (!TV_CHECK(&newSpec != this))
        return true;
    // Done before the comparison, so that a spec with another grouping is not left with rows of
    // its own that no longer fit.
    newSpec.ClearSavedRows();
    if (!SameGrouping(newSpec))
        return false;
    try {
        newSpec.m_dupKeys = m_dupKeys;
        newSpec.m_dupTaskKeys = m_dupTaskKeys;
        newSpec.m_dupParentKeys = m_dupParentKeys;
        newSpec.m_hdrKeys = m_hdrKeys;
        newSpec.m_hdrLevels = m_hdrLevels;
        newSpec.m_hdrTexts = m_hdrTexts;
        newSpec.InvalidateLookups();
        // Header and duplicate rows are carried over whatever the sort settings. The sequence goes
        // along unless both the sort keys and the group orders changed: a change of sort keys
        // alone asks for 2, of group orders alone for 1, and with neither the request keeps the
        // caller's value.
        const bool sortChanged = !SameSortKeys(newSpec);
        const bool orderChanged = m_groupOrders != newSpec.m_groupOrders;
        if (!(sortChanged && orderChanged)) {
            newSpec.m_sequence = m_sequence;
            if (sortChanged)
                resortRequest = 2;
            else if (orderChanged)
                resortRequest = 1;
        }
    } catch (const std::bad_alloc&) {
        // Takes back the lists copied so far, so that the caller sees the same result as for a
        // different grouping: false and no rows.
        newSpec.ClearSavedRows();
        return false;
    }
    return true;
}

// ---------------------------------------------------------------------------------------------
// Writing

void CGroupSpec::WriteAttributes(CXMLOutputStream& stream, bool writeAll) const
{
    // Settings at their default are left out unless writeAll is set; OnBegin resets before it
    // reads, so they return as the same defaults.
    if (writeAll || m_mode != MODE_NONE) {
        // The mode indexes kModeWords, so a value outside the table is written as "none".
        const bool known = m_mode >= MODE_NONE && m_mode <= MODE_GROUP;
        stream.WriteAttribute("mode", kModeWords[known ? m_mode : MODE_NONE]);
    }
    if (writeAll || m_showEmpty)
        stream.WriteBoolAttribute("showempty", m_showEmpty);
    if (writeAll || m_independent)
        stream.WriteBoolAttribute("independent", m_independent);
    if (writeAll || m_projectSummary)
        stream.WriteBoolAttribute("projectsummary", m_projectSummary);
    if (writeAll || m_flagGroupField != FID_BLANK)
        stream.WriteAttribute("flaggroupfield", FieldNameFromIndex(m_flagGroupField));
    if (writeAll || m_outlineField != FID_BLANK)
        stream.WriteAttribute("outlinefield", FieldNameFromIndex(m_outlineField));
    if (writeAll || !m_outlineBlankLabel.empty())
        stream.WriteAttribute("outlineblank", m_outlineBlankLabel);

    bool sortDefault = true;
    for (int i = 0; i < kSortKeyCount; ++i)
        if (m_sortFields[i] != kDefaultSortFields[i] || m_sortDescending[i])
            sortDefault = false;
    // Once one sort setting differs, the first field is written even if it is the default. The ID
    // field descending with two blank keys writes sortfield1 and sortd1 only.
    if (writeAll || !sortDefault) {
        for (int i = 0; i < kSortKeyCount; ++i) {
            if (i == 0 || m_sortFields[i] != FID_BLANK)
                stream.WriteAttribute(kSortFieldNames[i], FieldNameFromIndex(m_sortFields[i]));
            if (m_sortDescending[i])
                stream.WriteBoolAttribute(kSortDescendingNames[i], true);
        }
    }
}

bool CGroupSpec::HasOutlineState() const
{
    // m_secondKey does not count, because WriteOutlineState does not write it.
    return m_currentKey != kNoKey || m_focusKey != kNoKey || !m_collapsedKeys.empty() || !m_hiddenKeys.empty() ||
           !m_sequence.empty();
}

void CGroupSpec::WriteOutlineState(CXMLOutputStream& stream) const
{
    stream.BeginElement("outline");
    if (m_currentKey != kNoKey)
        WriteKeyAttribute(stream, "current", m_currentKey);
    if (m_focusKey != kNoKey)
        WriteKeyAttribute(stream, "focus", m_focusKey);
    // Without any list the element carries only its attributes and is closed as an empty one; the
    // start tag must not be closed before this is known.
    if (m_collapsedKeys.empty() && m_hiddenKeys.empty() && m_sequence.empty()) {
        stream.EndEmptyElement();
        return;
    }
    stream.CloseStartTag();
    // The names are those OnStartElement looks for within "outline", so a change here needs the
    // same change there.
    const std::pair<const char*, const std::vector<std::uint32_t>*> lists[] = {
        {"collapse", &m_collapsedKeys}, {"hidden", &m_hiddenKeys}, {"seq", &m_sequence}};
    for (const auto& [name, keys] : lists) {
        for (const std::uint32_t key : *keys) {
            stream.BeginElement(name);
            WriteKeyAttribute(stream, "uid", key);
            stream.EndEmptyElement();
        }
    }
    stream.EndElement("outline");
}

void CGroupSpec::WriteXML(CXMLOutputStream& stream, bool withRows, bool writeAll) const
{
    stream.BeginElement("groupspec");
    WriteAttributes(stream, writeAll);
    // Must cover every child written below, since an element ended as empty can take none. Rows
    // and outline state count only when withRows asks for them.
    const bool hasChildren = !m_groupFields.empty() ||
                             (withRows && (!m_dupKeys.empty() || !m_hdrKeys.empty() || HasOutlineState()));
    if (!hasChildren) {
        stream.EndEmptyElement();
        return;
    }
    stream.CloseStartTag();

    for (std::size_t i = 0; i < m_groupFields.size(); ++i) {
        stream.BeginElement("groupby");
        stream.WriteAttribute("field", FieldNameFromIndex(m_groupFields[i]));
        // The orders may be fewer than the fields; a level without one is ascending. A value above
        // ORDER_USE is also written as ascending, as it would index past kOrderWords.
        std::uint16_t order = i < m_groupOrders.size() ? m_groupOrders[i] : std::uint16_t{ORDER_ASCENDING};
        if (order > ORDER_USE)
            order = ORDER_ASCENDING;
        if (writeAll || order != ORDER_ASCENDING)
            stream.WriteAttribute("order", kOrderWords[order]);
        const std::string blank = i < m_blankLabels.size() ? m_blankLabels[i] : std::string();
        if (writeAll || !blank.empty())
            stream.WriteAttribute("blank", blank);
        stream.EndEmptyElement();
    }

    if (withRows) {
        for (std::size_t i = 0; i < m_dupKeys.size(); ++i) {
            stream.BeginElement("dup");
            WriteKeyAttribute(stream, "uid", m_dupKeys[i]);
            WriteKeyAttribute(stream, "tuid", m_dupTaskKeys[i]);
            WriteKeyAttribute(stream, "puid", m_dupParentKeys[i]);
            stream.EndEmptyElement();
        }
        for (std::size_t i = 0; i < m_hdrKeys.size(); ++i) {
            stream.BeginElement("hdr");
            WriteKeyAttribute(stream, "uid", m_hdrKeys[i]);
            stream.WriteIntAttribute("lv", m_hdrLevels[i]);
            stream.WriteAttribute("key", m_hdrTexts[i]);
            stream.EndEmptyElement();
        }
        if (HasOutlineState())
            WriteOutlineState(stream);
    }
    stream.EndElement("groupspec");
}

// ---------------------------------------------------------------------------------------------
// Reading

void CGroupSpec::OnBegin(CXMLInputStream& input)
{
    // The object may hold earlier content, and attributes missing from the file leave their
    // members untouched, so the defaults must be in place first.
    Reset();
    input.GetEnumAttribute("mode", kModeWords, m_mode);
    input.GetBoolAttribute("showempty", m_showEmpty);
    input.GetBoolAttribute("independent", m_independent);
    input.GetBoolAttribute("projectsummary", m_projectSummary);
    GetFieldAttribute(input, "flaggroupfield", m_flagGroupField);
    GetFieldAttribute(input, "outlinefield", m_outlineField);
    input.GetStringAttribute("outlineblank", m_outlineBlankLabel);
    for (int i = 0; i < kSortKeyCount; ++i) {
        GetFieldAttribute(input, kSortFieldNames[i], m_sortFields[i]);
        input.GetBoolAttribute(kSortDescendingNames[i], m_sortDescending[i]);
    }
    // Taken before the children are read; OnEndElement compares against it to recognise the end of
    // this very element.
    m_beginDepth = input.GetDepth();
    input.PushHandler(*this);
}

void CGroupSpec::ReadGroupBy(CXMLInputStream& input)
{
    int field = FID_BLANK;
    // A level without a field, or with the blank one, is skipped before anything is stored.
    if (!GetFieldAttribute(input, "field", field) || field == FID_BLANK)
        return;
    // The levels a view can show; further levels of a hand-made file are dropped.
    if (static_cast<int>(m_groupFields.size()) >= kMaxGroupLevels)
        return;
    std::uint16_t order = ORDER_ASCENDING;
    if (const char* text = input.FindAttribute("order")) {
        // Case is ignored, and an unknown word leaves the order ascending.
        for (std::uint16_t i = 0; i <= ORDER_USE; ++i)
            if (EqualNoCase(text, kOrderWords[i]))
                order = i;
    }
    std::string blank;
    input.GetStringAttribute("blank", blank);
    // The three lists are extended together at the end, after all the reasons to skip, which keeps
    // them the same length.
    m_groupFields.push_back(static_cast<std::uint16_t>(field));
    m_groupOrders.push_back(order);
    m_blankLabels.push_back(std::move(blank));
}

void CGroupSpec::ReadDuplicateRow(CXMLInputStream& input)
{
    std::uint32_t dummy = 0, task = 0, parent = 0;
    if (!GetKeyAttribute(input, "uid", dummy) || !GetKeyAttribute(input, "tuid", task) ||
        !GetKeyAttribute(input, "puid", parent))
        return;
    // A row needs all three keys; a 0 in one of them drops the whole row, not just that key.
    if (dummy == 0 || task == 0 || parent == 0)
        return;
    AddDuplicateRow(dummy, task, parent);
}

void CGroupSpec::ReadGroupRow(CXMLInputStream& input)
{
    std::uint32_t dummy = 0;
    int level = 0;
    if (!GetKeyAttribute(input, "uid", dummy) || !input.GetIntAttribute("lv", level))
        return;
    // A header row without a key or a level is dropped, while a missing "key" text is accepted and
    // stored as empty.
    if (dummy == 0 || level == 0)
        return;
    std::string key;
    input.GetStringAttribute("key", key);
    AddGroupRow(dummy, static_cast<std::uint16_t>(level), key);
}

int CGroupSpec::OnStartElement(CXMLInputStream& input, std::string_view name)
{
    if (name == "groupby") {
        ReadGroupBy(input);
    } else if (name == "dup") {
        ReadDuplicateRow(input);
    } else if (name == "hdr") {
        ReadGroupRow(input);
    } else if (name == "outline") {
        // The flag makes "collapse", "hidden" and "seq" count only between the start and the end
        // of "outline"; elsewhere these names are ignored.
        m_inOutline = true;
        // A missing attribute leaves kNoKey from the Reset in OnBegin.
        GetKeyAttribute(input, "current", m_currentKey);
        GetKeyAttribute(input, "focus", m_focusKey);
    } else if (m_inOutline) {
        std::vector<std::uint32_t>* list = name == "collapse" ? &m_collapsedKeys
                                           : name == "hidden" ? &m_hiddenKeys
                                           : name == "seq"    ? &m_sequence
                                                              : nullptr;
        std::uint32_t key = 0;
        // Keys are added in file order, which for "seq" is the order of the tasks. An unknown name
        // gives no list and is passed over.
        if (list && GetKeyAttribute(input, "uid", key))
            list->push_back(key);
    }
    return 0;
}

void CGroupSpec::OnEndElement(CXMLInputStream& input, std::string_view name)
{
    if (name == "outline")
        m_inOutline = false;
    else if (name == "groupspec" && input.GetDepth() == m_beginDepth + 1)
        input.PopHandler();
}

// ---- Settings -----------------------------------------------------------------------------------

void CGroupSpec::SetGroupOrder(int level, std::uint16_t order)
{
    // A level that does not exist is ignored rather than added; levels are created by
    // AddGroupLevel. The order itself is not checked here, and WriteXML writes an unknown one as
    // ascending.
    if (level >= 0 && level < static_cast<int>(m_groupOrders.size()))
        m_groupOrders[static_cast<std::size_t>(level)] = order;
}

void CGroupSpec::SetBlankLabel(int level, std::string_view label)
{
    if (level >= 0 && level < static_cast<int>(m_blankLabels.size()))
        m_blankLabels[static_cast<std::size_t>(level)] = label;
}

void CGroupSpec::AddGroupLevel(std::uint16_t field, std::uint16_t order, std::string_view blankLabel)
{
    // All three lists grow together, so one index names the same level in each. kMaxGroupLevels is
    // applied by ReadGroupBy only, not here.
    m_groupFields.push_back(field);
    m_groupOrders.push_back(order);
    m_blankLabels.emplace_back(blankLabel);
}

void CGroupSpec::ClearGroupLevels()
{
    // Only the level settings go; the mode and the remembered rows stay until they are cleared on
    // their own.
    m_groupFields.clear();
    m_groupOrders.clear();
    m_blankLabels.clear();
}

void CGroupSpec::SetSortField(int key, int field)
{
    // A key outside the sort keys is ignored, which also keeps the fixed array from being written
    // past its end.
    if (key >= 0 && key < kSortKeyCount)
        m_sortFields[key] = field;
}

void CGroupSpec::SetSortDescending(int key, bool descending)
{
    if (key >= 0 && key < kSortKeyCount)
        m_sortDescending[key] = descending;
}

// ---- Outline state ------------------------------------------------------------------------------

void CGroupSpec::Expand(std::uint32_t key)
{
    // Removes every occurrence, since AddRemappedTaskKeys and reading can both put a key in the
    // list more than once. A key that is not collapsed changes nothing.
    std::erase(m_collapsedKeys, key);
}

void CGroupSpec::Unhide(const std::unordered_set<std::uint32_t>& keys)
{
    // One pass over the hidden keys serves the whole set, and those not in it keep their order.
    if (!keys.empty())
        std::erase_if(m_hiddenKeys, [&](std::uint32_t hidden) { return keys.count(hidden) != 0; });
}
