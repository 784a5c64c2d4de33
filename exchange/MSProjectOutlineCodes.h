#pragma once

#include "structure/ValueList.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

// The lookup tables ("OutlineCode" with its "Values" and "Masks") and the WBS masks of a
// Microsoft Project XML file as its readers collect them: the values and masks of the element
// being read, the lists built from them, and the lists that wait for an extended-attribute
// definition to name their field ("Ltuid" = the list's "Guid").
class CMSProjectOutlineCodes
{
public:
    // Empties the values, or the masks, collected so far.
    void ClearValues();
    void ClearMasks();
    // A value needs non-empty ValueID, ParentValueID and Value texts; otherwise it is dropped.
    void AddValue(const std::string& valueId, const std::string& parentValueId, const std::string& value,
                  const std::string& description);
    // A mask needs a non-empty Level; an empty Type or Length counts as 0.
    void AddMask(const std::string& level, const std::string& type, const std::string& length,
                 const std::string& separator);
    // A list of the field with the collected values (each one level below its parent) and masks.
    std::unique_ptr<CValueList> BuildList(int fieldId) const;
    // Sets the collected masks as the list's mask levels; the number of levels set.
    int ApplyMasks(CValueList& list) const;

    // The field of an "OutlineCode" FieldID: Outline Code1-10 for 188744096-188744114, any
    // other custom field by its FieldID (the export writes every custom field's list so);
    // FID_BLANK for none. An empty FieldID or 0 gives -1 (the list waits under its Guid).
    static int TargetField(const std::string& fieldIdText, bool textFieldsOnly);

    // A list that waited under its Guid (made for Outline Code1) as the list of the field that
    // claims it: a list of that field's kind with the same values, masks and restriction.
    static std::unique_ptr<CValueList> ForField(const CValueList& pending, int field);

    // Lists waiting under their Guid; a later list with the same Guid takes the entry's place.
    void KeepPending(const std::string& guid, std::unique_ptr<CValueList> list);
    // The list waiting under the Guid, taken out of the map; null when none.
    std::unique_ptr<CValueList> TakePending(const std::string& guid);
    std::size_t PendingCount() const { return m_pending.size(); }

private:
    struct SValue {
        int id;
        int parentId;
        std::string value;
        std::string description;
    };
    struct SMask {
        int level;
        int type;
        int length;
        std::string separator;
    };
    std::vector<SValue> m_values;
    std::vector<SMask> m_masks;
    std::map<std::string, std::unique_ptr<CValueList>> m_pending;
};
