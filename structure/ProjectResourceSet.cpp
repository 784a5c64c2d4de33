/*
 * Holds a project's resources in parallel vectors, where one index means the same resource in
 * each, and translates between assignment texts of unique ids with units and the names, initials
 * or groups that people read. Lookups by unique id, name and initials are built on first use; an
 * appended resource joins them in place, while other edits to what they hold call Changed(). The
 * parsers find resources through these lookups and write their result only at the end. Resource
 * calendars sit in a separate pair of vectors keyed by unique id.
 */
#include "structure/ProjectResourceSet.h"

#include "structure/AssignmentText.h"

#include "values/NumberType.h"
#include "values/TextHelpers.h"
#include "values/Utf8.h"

#include "platform/LogTarget.h"

#include <algorithm>
#include <cstdlib>
#include <unordered_set>

namespace {

constexpr const char* kSource = "ProjectResources";

// The leading decimal number of an entry (leading blanks allowed, as an unsigned conversion of
// the C library reads it) and where the rest begins.
long ReadEntryNumber(const std::string& entry, std::size_t& rest)
{
    const char* begin = entry.c_str();
    char* end = nullptr;
    // For "7[50%]" the value is 7 and rest is 1. Without a number strtoul leaves end at begin, so
    // both are 0 and the whole entry counts as the rest.
    const unsigned long value = std::strtoul(begin, &end, 10);
    rest = static_cast<std::size_t>(end - begin);
    return static_cast<long>(value);
}

std::string Entry(int uniqueId, const std::string& units)
{
    // Unique id 7 gives "7" without units and "7[50%]" with the units "50%".
    return units.empty() ? std::to_string(uniqueId) : std::to_string(uniqueId) + "[" + units + "]";
}

} // namespace

CProjectResourceSet::CProjectResourceSet() : m_displaySeparator(GetListSeparator()) {}

CProjectResourceSet::~CProjectResourceSet() = default;

// ---- Resources by index --------------------------------------------------------------------------

bool CProjectResourceSet::CheckIndex(int index) const { return TV_CHECK_IN(kSource, index >= 0 && index < GetCount()); }

// An index out of range gives 0, or an empty text in the getters below, instead of reading outside
// the vectors.
int CProjectResourceSet::GetID(int index) const { return CheckIndex(index) ? m_ids[index] : 0; }
int CProjectResourceSet::GetUID(int index) const { return CheckIndex(index) ? m_uids[index] : 0; }
std::string CProjectResourceSet::GetName(int index) const { return CheckIndex(index) ? m_names[index] : std::string(); }
std::string CProjectResourceSet::GetInitials(int index) const
{
    return CheckIndex(index) ? m_initials[index] : std::string();
}
std::string CProjectResourceSet::GetGroup(int index) const { return CheckIndex(index) ? m_groups[index] : std::string(); }

void CProjectResourceSet::SetIdAt(int index, int id)
{
    // Ids are in none of the lookups, so a new id leaves them correct; the same holds for the
    // group in SetGroup.
    if (CheckIndex(index))
        m_ids[index] = id;
}

void CProjectResourceSet::SetName(int index, const std::string& text)
{
    if (CheckIndex(index)) {
        m_names[index] = text;
        Changed();
    }
}

void CProjectResourceSet::SetInitials(int index, const std::string& text)
{
    if (CheckIndex(index)) {
        m_initials[index] = text;
        Changed();
    }
}

void CProjectResourceSet::SetGroup(int index, const std::string& text)
{
    if (CheckIndex(index))
        m_groups[index] = text;
}

// ---- The list ------------------------------------------------------------------------------------

void CProjectResourceSet::RemoveAll()
{
    m_ids.clear();
    m_uids.clear();
    m_names.clear();
    m_initials.clear();
    m_groups.clear();
    ClearResourceCalendars();
    // The separator is fetched afresh, while m_unitsAsStored and m_activity keep their values.
    m_displaySeparator = GetListSeparator();
    Changed();
}

// The lookup maps are not exchanged and would still describe the resources each set held before,
// hence Changed() on both sides. A new data member of the set has to be added to this list as
// well.
void CProjectResourceSet::Swap(CProjectResourceSet& other) noexcept
{
    std::swap(m_displaySeparator, other.m_displaySeparator);
    std::swap(m_unitsAsStored, other.m_unitsAsStored);
    std::swap(m_activity, other.m_activity);
    m_ids.swap(other.m_ids);
    m_uids.swap(other.m_uids);
    m_names.swap(other.m_names);
    m_initials.swap(other.m_initials);
    m_groups.swap(other.m_groups);
    m_calendarKeys.swap(other.m_calendarKeys);
    m_calendarUids.swap(other.m_calendarUids);
    Changed();
    other.Changed();
}

// The smallest number from 1 up that is not among the values: 1, 2, 4 gives 3, and an empty list
// gives 1. Gaps are filled before the numbering grows.
int CProjectResourceSet::NextFree(const std::vector<int>& values) const
{
    const std::unordered_set<int> used(values.begin(), values.end());
    int next = 1;
    while (used.count(next))
        ++next;
    return next;
}

// Adds a resource or, when the unique id is already held, overwrites the other fields of that one;
// the answer is its index either way. A 0 for either number asks for the next free one, so a
// unique id of 0 leads to a new resource. An id passed in is stored without a look at whether
// another resource has it.
int CProjectResourceSet::SetResource(int uniqueId, int id, const std::string& name, const std::string& initials,
                                     const std::string& group)
{
    if (id == 0)
        id = NextFree(m_ids);
    if (uniqueId == 0)
        uniqueId = NextFree(m_uids);
    // The search also brings the lookups up to date, so AddToLookup below extends complete maps.
    int index = FindByUID(uniqueId);
    if (index < 0) {
        index = GetCount();
        m_ids.push_back(id);
        m_uids.push_back(uniqueId);
        m_names.push_back(name);
        m_initials.push_back(initials);
        m_groups.push_back(group);
        // An appended resource comes last in list order: the lookups take it in place, so that
        // adding many resources one by one (a paste of new names) stays linear.
        AddToLookup(index);
    } else {
        m_ids[index] = id;
        m_names[index] = name;
        m_initials[index] = initials;
        m_groups[index] = group;
        Changed();
    }
    return index;
}

void CProjectResourceSet::RemoveResource(int uniqueId)
{
    const int index = FindByUID(uniqueId);
    if (index < 0)
        return;
    // Taken before the erase, since the renumbering below compares against it.
    const int id = m_ids[index];
    m_ids.erase(m_ids.begin() + index);
    m_uids.erase(m_uids.begin() + index);
    m_names.erase(m_names.begin() + index);
    m_initials.erase(m_initials.begin() + index);
    m_groups.erase(m_groups.begin() + index);
    // The ids close up over the gap: of 1, 2, 3, removing the resource with id 2 turns 3 into 2.
    // Unique ids stay as they are, so assignment texts still name the same resources.
    for (int& other : m_ids) {
        if (other > id)
            --other;
    }
    Changed();
}

int CProjectResourceSet::FindByID(int id) const
{
    // Ids are not in the lookups, so this scans the list; of several resources with one id the
    // first is answered.
    const auto it = std::find(m_ids.begin(), m_ids.end(), id);
    return it == m_ids.end() ? -1 : static_cast<int>(it - m_ids.begin());
}

void CProjectResourceSet::AddToLookup(int index) const
{
    // Without valid lookups there is nothing to extend: the next BuildLookup takes in this
    // resource along with the rest.
    if (!m_lookupValid)
        return;
    // try_emplace leaves an existing key alone. As resources are entered by ascending index, the
    // first in the list wins when a unique id, name or initials occur more than once.
    m_indexOfUid.try_emplace(m_uids[index], index);
    for (int kind = 0; kind < 2; ++kind) {
        const std::string text = TrimResourceText(kind == 0 ? m_names[index] : m_initials[index]);
        m_exactIndex[kind].try_emplace(text, index);
        m_foldedIndex[kind].try_emplace(Utf8LowerCase(text), index);
    }
}

void CProjectResourceSet::BuildLookup() const
{
    if (m_lookupValid)
        return;
    m_indexOfUid.clear();
    for (int kind = 0; kind < 2; ++kind) {
        m_exactIndex[kind].clear();
        m_foldedIndex[kind].clear();
    }
    // Set before the loop, because AddToLookup does nothing while the lookups are not valid.
    m_lookupValid = true;
    for (int i = 0; i < GetCount(); ++i)
        AddToLookup(i);
}

int CProjectResourceSet::FindByUID(int uniqueId) const
{
    BuildLookup();
    const auto it = m_indexOfUid.find(uniqueId);
    return it == m_indexOfUid.end() ? -1 : it->second;
}

// Kind 0 searches the names, kind 1 the initials. An exact match goes before one that ignores
// case: with "Bob" listed before "bob", the text "bob" finds the second and "BOB" the first. The
// stored keys are trimmed but the text is taken as it comes, so callers strip blanks around it.
int CProjectResourceSet::FindByText(int kind, const std::string& text) const
{
    BuildLookup();
    const auto exact = m_exactIndex[kind].find(text);
    if (exact != m_exactIndex[kind].end())
        return exact->second;
    const auto folded = m_foldedIndex[kind].find(Utf8LowerCase(text));
    return folded == m_foldedIndex[kind].end() ? -1 : folded->second;
}

void CProjectResourceSet::CheckConsistency() const { TV_CHECK_IN(kSource, m_ids.size() == m_names.size()); }

void CProjectResourceSet::GetNamesInIDOrder(std::vector<std::string>& names, std::vector<std::string>& initials) const
{
    names.clear();
    initials.clear();
    // max_element on an empty list would give an iterator that must not be dereferenced.
    if (m_ids.empty())
        return;
    std::unordered_map<int, int> firstOfId;
    for (int i = 0; i < GetCount(); ++i)
        firstOfId.try_emplace(m_ids[i], i);
    const int largest = *std::max_element(m_ids.begin(), m_ids.end());
    std::unordered_set<std::string> taken;
    // Counting the ids up puts the names in order without a sort, at a cost that grows with the
    // largest id. Negative ids are passed over, and of resources that share an id only the first
    // is considered.
    for (int id = 0; id <= largest; ++id) {
        const auto it = firstOfId.find(id);
        if (it == firstOfId.end())
            continue;
        const std::string& name = m_names[it->second];
        // The blank test comes first, so blank names never enter the set. Repeats are judged by
        // exact spelling: "Bob" and "bob" are both listed.
        if (IsBlankResourceText(name) || !taken.insert(name).second)
            continue;
        names.push_back(name);
        initials.push_back(m_initials[it->second]);
    }
}

// Answers the place of the first entry with this name, or -1. Only the wanted text is trimmed
// here, and case matters, unlike in FindByText.
int CProjectResourceSet::FindResourceEntryByName(const std::vector<std::string>& entries, const std::string& text)
{
    const std::string wanted = TrimResourceText(text);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (GetAssignmentEntryName(entries[i]) == wanted)
            return static_cast<int>(i);
    }
    return -1;
}

// ---- Calendars -----------------------------------------------------------------------------------

void CProjectResourceSet::ClearResourceCalendars()
{
    m_calendarKeys.clear();
    m_calendarUids.clear();
}

// Keeps one calendar per unique id: a known id has its calendar replaced, a new one is appended to
// both vectors so that they stay the same length. The answer is a place in these vectors, not a
// resource index.
int CProjectResourceSet::SetResourceCalendar(int uniqueId, int calendarUid)
{
    const auto it = std::find(m_calendarKeys.begin(), m_calendarKeys.end(), uniqueId);
    if (it != m_calendarKeys.end()) {
        const int index = static_cast<int>(it - m_calendarKeys.begin());
        m_calendarUids[index] = calendarUid;
        return index;
    }
    m_calendarKeys.push_back(uniqueId);
    m_calendarUids.push_back(calendarUid);
    return static_cast<int>(m_calendarKeys.size()) - 1;
}

int CProjectResourceSet::GetResourceCalendar(int uniqueId) const
{
    const auto it = std::find(m_calendarKeys.begin(), m_calendarKeys.end(), uniqueId);
    return it == m_calendarKeys.end() ? -1 : m_calendarUids[it - m_calendarKeys.begin()];
}

// A resource name that ends in '*' stands for all names that begin with the part before it,
// ignoring case. The longest such beginning decides: for "Bobby", "Bob*" goes before "Bo*". The
// answer is that resource's calendar, or -1.
int CProjectResourceSet::FindCalendarForName(const std::string& text) const
{
    int result = -1;
    std::size_t bestLength = 0;
    // In UTF-32 a length counts code points, so cutting the text to the prefix's length cannot
    // split a character's bytes.
    const std::u32string wanted = Utf8ToUtf32(text);
    for (int i = 0; i < GetCount(); ++i) {
        const std::string& name = m_names[i];
        if (IsBlankResourceText(name) || name.back() != '*')
            continue;
        const std::u32string prefix = Utf8ToUtf32(std::string_view(name).substr(0, name.size() - 1));
        const std::size_t length = prefix.size();
        // Starting from 0, this also passes over a lone "*", whose prefix is empty. Of two
        // prefixes equally long, the earlier one stays.
        if (length <= bestLength || wanted.size() < length)
            continue;
        if (!EqualNoCase(Utf32ToUtf8(wanted.substr(0, length)), Utf32ToUtf8(prefix)))
            continue;
        const int calendar = GetResourceCalendar(m_uids[i]);
        // A prefix without a calendar leaves bestLength alone, so a shorter one that has a
        // calendar can still be chosen.
        if (calendar < 0)
            continue;
        result = calendar;
        bestLength = length;
    }
    return result;
}

// ---- Assignment texts ----------------------------------------------------------------------------

std::string CProjectResourceSet::FormatAssignment(const std::string& assignments, int mode,
                                                  const CNumberType& numbers) const
{
    // Mode 0 shows names with units, 1 initials and 2 groups; another mode is reported and shown
    // as names.
    if (!TV_CHECK_IN(kSource, mode >= 0 && mode <= 2))
        mode = 0;
    std::vector<std::string> entries;
    SplitString(static_cast<unsigned char>(kAssignmentSeparator), assignments, entries);
    std::vector<std::string> shown;
    std::unordered_set<std::string> groups;
    for (const std::string& entry : entries) {
        std::size_t restStart = 0;
        const long uniqueId = ReadEntryNumber(entry, restStart);
        const int index = FindByUID(static_cast<int>(uniqueId));
        // Entries of unknown resources are dropped. The second test catches numbers that do not
        // fit an int: where long has 64 bits, 4294967297 would be cut to 1 and show the wrong
        // resource.
        if (index < 0 || static_cast<long>(m_uids[index]) != uniqueId)
            continue;
        std::string text;
        if (mode == 1) {
            text = m_initials[index];
        } else if (mode == 2) {
            // Each group is shown once, at its first resource; later ones leave the text empty,
            // and empty texts are not joined below.
            if (groups.insert(m_groups[index]).second)
                text = m_groups[index];
        } else {
            const std::string rest = entry.substr(restStart);
            text = m_names[index];
            if (!m_activity && !rest.empty()) {
                if (m_unitsAsStored) {
                    text += rest;
                } else {
                    std::string name, units;
                    // The rest starts at the units and has no name before it, so "x" takes the
                    // name's place; the name split off is not used.
                    SplitResourceUnits("x" + rest, name, units);
                    text += "[" + numbers.FormatPercent(numbers.ParsePercentValue(units), 1) + "]";
                }
            }
        }
        if (!text.empty())
            shown.push_back(std::move(text));
    }
    return JoinStringsWithChar(shown, m_displaySeparator);
}

// Fails as a whole when a name is unknown or its units cannot be read, and then leaves
// `assignments` as it was. Resources are only looked up; ParseResourceNamesAddingNew is the
// variant that creates them.
bool CProjectResourceSet::ParseResourceNames(const std::string& text, std::string& assignments,
                                             const CNumberType& numbers, char32_t separator) const
{
    std::vector<std::string> pieces;
    SplitStringOutsideBrackets(text, pieces, separator);
    std::vector<std::string> out;
    std::unordered_set<int> seen;
    for (const std::string& piece : pieces) {
        std::string name, units;
        SplitResourceUnits(piece, name, units);
        const int index = FindByText(0, name);
        if (index < 0)
            return false;
        // The first mention of a resource counts. In "Bob[50%],Bob[20%]", split at commas, the
        // second piece is skipped before its units are read, so even unreadable units there do not
        // fail the parse.
        if (!seen.insert(m_uids[index]).second)
            continue;
        if (!units.empty()) {
            double fraction = 0;
            if (!numbers.ParsePercentOrNumber(units, fraction))
                return false;
            // Units are rewritten in one form, whether they were typed as a percentage or as a
            // number.
            units = numbers.FormatPercent(fraction, 3);
        }
        out.push_back(Entry(m_uids[index], units));
    }
    assignments = JoinStringsWithChar(out, static_cast<unsigned char>(kAssignmentSeparator));
    return true;
}

// Initials are typed without units, so each resource keeps the units it has in `current`. An
// unknown entry fails the whole parse and leaves `assignments` alone. It is written after the last
// use of `current`, so both may be the same string.
bool CProjectResourceSet::ParseResourceInitials(const std::string& text, const std::string& current,
                                                std::string& assignments, char32_t separator) const
{
    std::vector<std::string> pieces;
    SplitStringOutsideBrackets(text, pieces, separator);
    std::vector<std::string> out;
    std::unordered_set<int> seen;
    for (const std::string& piece : pieces) {
        const int index = FindByText(1, piece);
        if (index < 0)
            return false;
        const int uniqueId = m_uids[index];
        if (seen.insert(uniqueId).second)
            out.push_back(Entry(uniqueId, GetAssignmentUnits(uniqueId, current)));
    }
    assignments = JoinStringsWithChar(out, static_cast<unsigned char>(kAssignmentSeparator));
    return true;
}

// Reads names as ParseResourceNames does but never fails: an unknown name becomes a new resource.
// The resources added stay in the set, and a name that comes again later in the text finds the one
// just added.
void CProjectResourceSet::ParseResourceNamesAddingNew(const std::string& names, const std::string* initials,
                                                      std::string& assignments, const CNumberType& numbers,
                                                      char32_t separator)
{
    std::vector<std::string> namePieces, initialPieces;
    SplitStringOutsideBrackets(names, namePieces, separator);
    if (initials)
        SplitStringOutsideBrackets(*initials, initialPieces, separator);
    std::vector<std::string> out;
    std::unordered_set<int> seen;
    for (std::size_t n = 0; n < namePieces.size(); ++n) {
        std::string name, units;
        SplitResourceUnits(namePieces[n], name, units);
        int index = FindByText(0, name);
        if (index < 0) {
            // Initials go with names by place in the text. Given three names and two initials, a
            // new third resource gets empty initials; only without an initials text are they made
            // from the name. Resources that already exist keep theirs.
            const std::string newInitials =
                initials ? (n < initialPieces.size() ? initialPieces[n] : std::string()) : MakeResourceInitials(name);
            // The zeros ask SetResource for the next free unique id and id.
            index = SetResource(0, 0, name, newInitials, "");
        }
        if (!seen.insert(m_uids[index]).second)
            continue;
        double fraction = 0;
        // Units that cannot be read are kept as typed instead of ending the parse.
        if (!units.empty() && numbers.ParsePercentOrNumber(units, fraction))
            units = numbers.FormatPercent(fraction, 3);
        out.push_back(Entry(m_uids[index], units));
    }
    assignments = JoinStringsWithChar(out, static_cast<unsigned char>(kAssignmentSeparator));
}

// Lists every resource that matches, in list order and without units, where FindByText answers
// just one. Kind 0 compares names, 1 initials and any other value groups, ignoring case. A group
// filter narrows the matches further; null means no filter. Stored values are trimmed for the
// comparison, the text and the filter are not.
void CProjectResourceSet::TextToResourceIDs(int kind, const std::string& text, std::string& assignments,
                                            const std::string* groupFilter) const
{
    std::vector<std::string> out;
    for (int i = 0; i < GetCount(); ++i) {
        const std::string& value = kind == 0 ? m_names[i] : kind == 1 ? m_initials[i] : m_groups[i];
        if (!EqualNoCase(TrimResourceText(value), text))
            continue;
        if (groupFilter && !EqualNoCase(TrimResourceText(m_groups[i]), *groupFilter))
            continue;
        out.push_back(std::to_string(m_uids[i]));
    }
    assignments = JoinStringsWithChar(out, static_cast<unsigned char>(kAssignmentSeparator));
}
