#pragma once

#include "structure/CodeMask.h"
#include "xml/XMLInput.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class CXMLOutputStream;
namespace tvplatform {
class IUiServices;
}

// Order in which a list offers its values.
enum ValueListOrder : int { VLO_AS_STORED = 0, VLO_ASCENDING = 1, VLO_DESCENDING = 2 };

// Display styles of a value (GetValueListDisplayFormats lists their names).
enum ValueDisplayStyle : int {
    VDS_VALUE = 0,
    VDS_DESCRIPTION = 1,
    VDS_VALUE_DESCRIPTION = 2,
    VDS_DESCRIPTION_VALUE = 3,
    VDS_RELATIVE_VALUE = 4,
    VDS_RELATIVE_VALUE_DESCRIPTION = 5,
    VDS_DESCRIPTION_RELATIVE_VALUE = 6
};

// The separator that every level of a list that is not a code list reports; given to
// SetMaskRule it stands for ".".
constexpr char32_t kPlainListSeparator = 0xFF;

// The values one field may take, with descriptions, a default and options. For the code
// fields (WBS, 16, and Outline Code1-10, 228-237) the list is a code list: its values form a
// tree in list order (each value followed by its sub-values, one level deeper), a value holds
// only its own part of a code such as "A.02.x", and a code mask of per-level rules (sequence
// type, separator, length) says how parts are checked, padded and joined.
class CValueList : public CXMLObject
{
public:
    // The list of a field with the defaults of Clear.
    explicit CValueList(int fieldId);
    // A list of no field, then a copy of the other list (without first value ID and GUIDs).
    CValueList(const CValueList& other);
    ~CValueList() override;

    // Reading the "valuelist" element; the list pushes itself at its start and pops itself
    // at its end.
    int OnStartElement(CXMLInputStream& input, std::string_view name) override;
    void OnBegin(CXMLInputStream& input) override;
    void OnEndElement(CXMLInputStream& input, std::string_view name) override;

    // Copies everything but the first value ID and the GUIDs. A null list or the list itself
    // writes the assertion line and copies nothing; a copy that runs out of memory resets
    // the list.
    virtual void CopyFrom(const CValueList* other);
    virtual void Assign(const CValueList* other);
    // Field id -1, then Clear.
    virtual void Reset();
    CValueList& operator=(const CValueList& other);

    // Empties texts, values and mask and sets the options to the defaults of the field.
    void Clear();

    // The field whose values the list holds; -1 for none.
    int GetFieldId() const { return m_fieldId; }
    // The list's own title and description.
    const std::string& GetTitle() const { return m_title; }
    void SetTitle(std::string_view title) { m_title = title; }
    const std::string& GetListDescription() const { return m_description; }
    void SetListDescription(std::string_view description) { m_description = description; }
    // The value a new task takes; an empty default makes the choices start with an empty entry.
    const std::string& GetDefaultValue() const { return m_defaultValue; }
    void SetDefaultValue(std::string_view text) { m_defaultValue = text; }
    // Text every full code starts with.
    const std::string& GetPrefix() const { return m_prefix; }
    void SetPrefix(std::string_view prefix) { m_prefix = prefix; }

    // Options, each 0 or 1 as stored in the files.
    // Only values of the list are accepted.
    int GetRestricted() const { return m_restricted; }
    void SetRestricted(int flag) { m_restricted = flag; }
    // A typed value that is not in the list is added to it.
    int GetAppend() const { return m_append; }
    void SetAppend(int flag) { m_append = flag; }
    // A value added so asks for its description.
    int GetPrompt() const { return m_prompt; }
    void SetPrompt(int flag) { m_prompt = flag; }
    // Codes are to be unique among the tasks.
    int GetUnique() const { return m_unique; }
    void SetUnique(int flag) { m_unique = flag; }
    // Codes are generated for new tasks.
    int GetGenerate() const { return m_generate; }
    void SetGenerate(int flag) { m_generate = flag; }
    // A code's last part belongs to its task alone and is not held in the list.
    int GetAutoSuffix() const { return m_autoSuffix; }
    void SetAutoSuffix(int flag) { m_autoSuffix = flag; }
    // The values form a tree of code parts under a mask (set by the field in Clear).
    int GetCodeList() const { return m_codeList; }
    void SetCodeList(int flag) { m_codeList = flag; }
    // ValueListOrder of the offered values.
    int GetOrder() const { return m_order; }
    void SetOrder(int order) { m_order = order; }

    // The values in list order: own part, description, level and collapsed flag of each.
    int ValueCount() const { return static_cast<int>(m_values.size()); }
    const std::vector<std::string>& Values() const { return m_values; }
    const std::vector<std::string>& Descriptions() const { return m_descriptions; }
    const std::vector<std::uint8_t>& Levels() const { return m_levels; }
    const std::vector<std::uint8_t>& CollapsedFlags() const { return m_collapsed; }
    // Adds a value after the last, as given (no parents added, no mask check).
    void AppendValue(std::string value, std::string description, std::uint8_t level, bool collapsed = false);
    // Takes the values of the other list with their descriptions, levels and collapsed flags;
    // the value GUIDs are dropped.
    void CopyValuesFrom(const CValueList& other);
    // Removes every value with its description, level, collapsed flag and GUID; the mask stays.
    void ClearValues();

    // Reading values. Index -1 means no value and gives the empty result; any other index
    // outside the list writes the assertion line and gives the empty result.
    std::string GetDescription(int index) const;
    int GetValueLevel(int index) const;
    int IsCollapsed(int index) const;
    // An index outside the list is ignored.
    void SetCollapsed(int index, bool collapsed);
    std::string GetValueGuid(int index) const;
    // The full code (full and a code list) or the relative code; empty for an empty value.
    std::string GetFullCode(int index, bool full) const;
    // The own parts of the value and its ancestors, level 0 first (level + 1 entries).
    void GetCodeParts(int index, std::vector<std::string>& parts) const;
    // Appends the full code of every value, trailing white space removed.
    void GetFullCodes(std::vector<std::string>& out) const;
    // Number of values that follow the value and lie deeper than it.
    int GetSubtreeSize(int index) const;
    // Appends the own parts of the direct sub-values of the value the parts lead to.
    void GetChildValues(const std::vector<std::string>& parts, std::vector<std::string>& out) const;

    // Codes and masks.
    const CCodeMask& Mask() const { return m_mask; }
    bool HasMask() const { return !m_mask.IsEmpty(); }
    void SetMask(const CCodeMask& mask) { m_mask = mask; }
    void ClearMask() { m_mask.Clear(); }
    // Appends the parts of a code: without the prefix, split at the separators of the mask.
    void SplitCode(const std::string& code, std::vector<std::string>& parts) const;
    // Joins parts into a code; level -1 puts part i at level i, any other level is used for
    // every part. Parts are padded and cased by the rule of their level.
    std::string JoinCode(const std::vector<std::string>& parts, int level) const;
    // Sequence type and length of `level` and the separator of `separatorLevel`.
    void GetMaskRule(int separatorLevel, int level, int& type, char32_t& separator, int& length) const;
    void SetMaskRule(int level, int type, char32_t separator, int length);
    // Adds a "chr" level for every value level the mask lacks; the number of levels.
    int EnsureMaskLevels();
    // Whether a part fits the rule of its level; never asks.
    bool PartFitsMask(const std::string& part, const std::string& description, int level) const;
    // Whether a part fits the rule of its level, where a part longer than the rule allows may
    // lift the level's length limit after asking the user through ui; the level is then stored
    // in adjustedLevel.
    bool CheckPartAgainstMask(tvplatform::IUiServices& ui, const std::string& part, const std::string& description,
                              int level, int& adjustedLevel);
    bool CheckValuesAgainstMask() const;
    // The part cut to the rule's length when it fits the level, else the fallback.
    std::string ConformPart(const std::string& part, int level, const std::string& fallback) const;
    std::string ConformCode(const std::string& code, const std::string& fallbackCode) const;
    // A code of the source list written in this list's form; empty when it lies at or under
    // one of the deleted codes.
    std::string TranslateCode(const std::vector<std::string>& deletedCodes, const std::string& code,
                              const CValueList& source) const;
    // With automatic suffix, drops the last part of the code.
    void StripAutoSuffix(std::string& code) const;

    // Finding, adding and changing values.
    // Looks the parts up level by level. Found: index of the value, depth the number of parts.
    // Not found: depth is the number of parts matched and index the position at which the
    // first missing part belongs (among its siblings in order when sorted).
    bool FindValueByParts(const std::vector<std::string>& parts, int& index, int& depth, bool sorted) const;
    int FindValue(const std::string& code) const;
    // By style-2 text, else by full code, ignoring case.
    bool FindValueByText(const std::string& text, int& index) const;
    // Adds a code (in a code list with the missing parents); with lookUpFirst an existing
    // value only takes the description.
    void AddValue(const std::string& code, const std::string& description, bool sorted, bool lookUpFirst);
    // Null leaves the text as it is; an index beyond the end grows the list.
    void SetValue(int index, const std::string* value, const std::string* description);
    void InsertBlankValue(int index);
    // Removes the value and its sub-values.
    void DeleteValue(int index);
    bool RenameValue(const std::string& oldCode, const std::string& newCode, const std::string* description = nullptr);
    bool ChangeLevel(int index, bool indent);
    // Move the value with its sub-values past its previous or next sibling; the new index.
    int MoveValueUp(int index);
    int MoveValueDown(int index);
    void RemoveEmptyAndDuplicateValues();
    void RemoveLeafValues();

    // Checking what a user types.
    // A code typed over an existing code: only the lowest part may change. On success the
    // new code is padded and cased by the mask. Refusals and questions go to ui.
    bool ValidateCodeEdit(tvplatform::IUiServices& ui, std::string& newCode, const std::string& oldCode,
                          int& adjustedLevel, int& duplicate);
    // A value typed for the list's field; may add it (asking ui for a description when the
    // list prompts). The added value and description come back when one was added.
    bool AcceptValue(tvplatform::IUiServices& ui, std::string& code, const std::string& fieldTitle, int& adjustedLevel,
                     std::string& addedValue, std::string& addedDescription);

    // Display.
    std::string GetItemDisplayText(int index, int style) const;
    // A stored code shown in a style; a code under an automatic suffix shows its parent's
    // description.
    std::string GetDisplayText(const std::string& code, int style) const;
    // The choices of a drop-down list, indented by level and ordered.
    void GetIndentedDisplayTexts(std::vector<std::string>& out, int style) const;

    // Files.
    void WriteXML(CXMLOutputStream& stream) const;
    // The "OutlineCode" element of the project exchange format; nextValueId runs on over all
    // lists.
    void WriteMSProjectOutlineCode(CXMLOutputStream& stream, int& nextValueId, const std::string& fieldIdText,
                                   const std::string& alias);
    // A new GUID for the list and for each value.
    void AssignGuids();
    // The GUIDs given; valueGuids[i] belongs to value i, values beyond it have none.
    void SetGuids(std::string guid, std::vector<std::string> valueGuids);
    // No GUID for the list or its values.
    void ClearGuids();
    // The list's GUID of the last export; empty when none.
    const std::string& GetGuid() const { return m_guid; }
    const std::vector<std::string>& ValueGuids() const { return m_valueGuids; }
    // ValueID of the first value in the last outline-code export.
    int GetFirstValueId() const { return m_firstValueId; }

private:
    // True for an index of the list; false for -1 and, with the assertion line, any other.
    bool CheckIndex(int index) const;
    enum class PartFit { Fits, Invalid, TooLong };
    // The mask check of a part at its level, without asking about a part that is too long.
    PartFit FitPart(const std::string& part, const std::string& description, int level) const;
    // Moves the values [first, last) to stand before `target`, all four arrays together.
    void MoveBlock(int first, int last, int target);

    int m_fieldId = -1;
    std::string m_title;
    std::string m_description;
    // Per value, parallel: own part of the code, description, level (0 top) and collapsed flag.
    std::vector<std::string> m_values;
    std::vector<std::string> m_descriptions;
    std::vector<std::uint8_t> m_levels;
    std::vector<std::uint8_t> m_collapsed;
    CCodeMask m_mask;
    std::string m_defaultValue;
    int m_restricted = 1;
    int m_append = 0;
    int m_prompt = 0;
    int m_order = VLO_AS_STORED;
    int m_codeList = 0;
    int m_unique = 0;
    int m_generate = 0;
    int m_autoSuffix = 0;
    std::string m_prefix;
    int m_firstValueId = 0;
    // GUIDs of the last export: the list's and one per value (fewer when values came later).
    std::string m_guid;
    std::vector<std::string> m_valueGuids;
};

// A field's values are held in a code list: WBS (16) and Outline Code1-10 (228-237).
bool IsCodeListField(int fieldId);

// Appends the names of the display styles 0-3 and, with relative styles, 4-6.
void GetValueListDisplayFormats(std::vector<std::string>& out, bool withRelative);

// A new random GUID as 36 upper-case hexadecimal digits and hyphens; empty when the system
// has no random source.
std::string NewGuidText();
