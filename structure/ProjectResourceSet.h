#pragma once

#include "xml/XMLInput.h"

#include <string>
#include <unordered_map>
#include <vector>

class CNumberType;
class CXMLOutputStream;
namespace tvplatform {
class IAppServices;
class IUiServices;
}

// The project's resources: per resource an ID (its row in the Resources dialog), a unique ID
// that never changes while the resource exists, a name, initials and a group, and the calendar
// of resources that have one of their own. Tasks name resources only by unique ID in their
// assignment texts (structure/AssignmentText.h); the set turns those into the names, initials
// or groups shown and reads typed names and initials back. It reads and writes itself as the
// "resources" element of a document and seeds new projects from the default pool file.
// An accessor given an index outside the list writes the assertion line and answers 0 or ""
// (a setter then changes nothing).
class CProjectResourceSet : public CXMLObject
{
public:
    CProjectResourceSet();
    ~CProjectResourceSet() override;
    CProjectResourceSet(const CProjectResourceSet&) = delete;
    CProjectResourceSet& operator=(const CProjectResourceSet&) = delete;

    // ---- Resources by index ------------------------------------------------------------------
    int GetCount() const { return static_cast<int>(m_ids.size()); }
    int GetID(int index) const;
    int GetUID(int index) const;
    std::string GetName(int index) const;
    std::string GetInitials(int index) const;
    std::string GetGroup(int index) const;
    void SetIdAt(int index, int id);
    void SetName(int index, const std::string& text);
    void SetInitials(int index, const std::string& text);
    void SetGroup(int index, const std::string& text);

    // ---- The list ----------------------------------------------------------------------------
    // Empties the resources and the calendar map; the display separator is read again from the
    // locale.
    void RemoveAll();
    // Exchanges the resources and settings with another set (an import taken over whole).
    void Swap(CProjectResourceSet& other) noexcept;
    // Stores a resource by unique ID (overwriting one that has it, else appending); an ID of 0
    // takes the next free ID, then a unique ID of 0 the next free unique ID. Its index.
    int SetResource(int uniqueId, int id, const std::string& name, const std::string& initials,
                    const std::string& group);
    // Removes the resource and closes the gap in the IDs above its ID; the calendar map stays.
    void RemoveResource(int uniqueId);
    // First index with that ID / unique ID, -1 when none.
    int FindByID(int id) const;
    int FindByUID(int uniqueId) const;
    // The assertion line when the lists differ in length; nothing is repaired.
    void CheckConsistency() const;
    // Names in ID order, each once and none blank, with the initials of the same resources.
    void GetNamesInIDOrder(std::vector<std::string>& names, std::vector<std::string>& initials) const;
    // Index of the first entry whose name part equals the trimmed text; -1 when none.
    static int FindResourceEntryByName(const std::vector<std::string>& entries, const std::string& text);

    // ---- Calendars of resources --------------------------------------------------------------
    void ClearResourceCalendars();
    // Replaces the calendar of the unique ID or adds the pair; the pair's index.
    int SetResourceCalendar(int uniqueId, int calendarUid);
    // The calendar UID of the unique ID, -1 when it has none.
    int GetResourceCalendar(int uniqueId) const;
    // The calendar of the longest wildcard resource name ('Crew*') that the text begins with
    // ignoring case and that has a calendar; -1 when none.
    int FindCalendarForName(const std::string& text) const;

    // ---- Assignment texts --------------------------------------------------------------------
    // A stored assignment shown in a mode: 0 names with their units, 1 initials, 2 groups (each
    // once); entries of no resource are left out; joined by the display separator. Another mode
    // writes the assertion line and shows names.
    std::string FormatAssignment(const std::string& assignments, int mode, const CNumberType& numbers) const;
    // Typed names ('Ann, Bob[50%]') into an assignment text; false, leaving it unchanged, for an
    // unknown name or units that are no positive percentage or fraction.
    bool ParseResourceNames(const std::string& text, std::string& assignments, const CNumberType& numbers,
                            char32_t separator) const;
    // Typed initials into an assignment text; each resource keeps the units of the current text.
    bool ParseResourceInitials(const std::string& text, const std::string& current, std::string& assignments,
                               char32_t separator) const;
    // Typed names (with the initials of the same positions, or made from the names, for names
    // not yet in the list: those resources are added) into an assignment text. Never fails.
    void ParseResourceNamesAddingNew(const std::string& names, const std::string* initials, std::string& assignments,
                                     const CNumberType& numbers, char32_t separator);
    // The unique IDs of the resources whose name (kind 0), initials (1) or group (2) is the text
    // ignoring case, within the group when one is given, joined as an assignment text.
    void TextToResourceIDs(int kind, const std::string& text, std::string& assignments,
                           const std::string* groupFilter) const;

    // ---- Files (ProjectResourceSetXml.cpp) ---------------------------------------------------
    // The "resources" element; nothing when the set is empty.
    void WriteXML(CXMLOutputStream& stream, bool writeEmptyGroup) const;
    // A "resources" element handed over by the reader of the element around it (the native
    // document's "proj"): the set reads its children.
    void OnBegin(CXMLInputStream& input) override;
    int OnStartElement(CXMLInputStream& input, std::string_view name) override;
    void OnEndElement(CXMLInputStream& input, std::string_view name) override;
    // Reads the default pool file (found through the application's data paths) into the set;
    // false, with the set emptied, when there is no such file or it cannot be read.
    bool LoadDefaultPool(tvplatform::IAppServices& app);

    // ---- How assignments are shown ----------------------------------------------------------
    // The separator that joins shown entries (and splits typed ones in the assignment edit).
    char32_t DisplaySeparator() const { return m_displaySeparator; }
    void SetDisplaySeparator(char32_t separator) { m_displaySeparator = separator; }
    // Whether units are shown as stored (a percentage); false shows them as a plain fraction,
    // as older linked plans do.
    bool UnitsAsStored() const { return m_unitsAsStored; }
    void SetUnitsAsStored(bool asStored) { m_unitsAsStored = asStored; }
    // Whether the project is of the activity kind, whose assignments show names without units.
    bool IsActivity() const { return m_activity; }
    void SetActivity(bool activity) { m_activity = activity; }

private:
    bool CheckIndex(int index) const;
    // Index of the first resource whose trimmed name (kind 0) or initials (1) equals the text,
    // else equals it ignoring case; -1 when none. Answers as FindResourceListIndex over the list.
    int FindByText(int kind, const std::string& text) const;
    int NextFree(const std::vector<int>& values) const;
    void Changed() { m_lookupValid = false; }
    void BuildLookup() const;
    // Takes the resource at the index into valid lookups, behind the entries already there.
    void AddToLookup(int index) const;

    char32_t m_displaySeparator;
    bool m_unitsAsStored = true;
    bool m_activity = false;
    std::vector<int> m_ids;
    std::vector<int> m_uids;
    std::vector<std::string> m_names;
    std::vector<std::string> m_initials;
    std::vector<std::string> m_groups;
    std::vector<int> m_calendarKeys;
    std::vector<int> m_calendarUids;

    // Lookups over the lists, rebuilt on first use after a change.
    mutable bool m_lookupValid = false;
    mutable std::unordered_map<int, int> m_indexOfUid;
    mutable std::unordered_map<std::string, int> m_exactIndex[2];
    mutable std::unordered_map<std::string, int> m_foldedIndex[2];
};

// Saves names, initials and groups as the default pool file (IDs and unique IDs 1, 2, ... by
// position) through a safe save, showing ui's wait cursor; false, with the old file kept, when
// it cannot be written.
bool SaveResourcePool(tvplatform::IAppServices& app, tvplatform::IUiServices& ui, const std::vector<std::string>& names,
                      const std::vector<std::string>& initials, const std::vector<std::string>& groups);
