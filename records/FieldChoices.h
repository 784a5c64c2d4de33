#pragma once

#include <cstdint>
#include <string>
#include <vector>

class CFieldSet;
class CProjectRecords;

// The field lists of the dialogs (ProjectRecordsTitles.cpp) and the neutral column list of whole
// tasks (ProjectRecordsFieldRules.cpp).

// Options of CollectFieldChoices; a field must pass every option that is set.
struct SFieldChoiceOptions {
    bool withBlank = false;
    int kind = 0;                   // 0, 1 task fields (1 also the Name rule); 2 project fields
    bool pageConnectorOnly = false;
    bool plainTexts = false;
    bool scheduleDatesOnly = false;
    bool groupingTexts = false;
    bool keyFields = false;
    bool codeTexts = false;
    bool commonFields = false;
    bool withAliases = false;
    bool datesOnly = false;
    bool customTextsOnly = false;
};
void CollectFieldChoices(std::vector<std::string>& titles, std::vector<int>& ids, const SFieldChoiceOptions& options,
                         const CProjectRecords* records);

// A combo box as the field lists fill it: texts with one data word each.
class IFieldComboBox
{
public:
    virtual ~IFieldComboBox() = default;
    virtual int InsertString(int index, const std::string& text) = 0;
    virtual void SetItemData(int index, int data) = 0;
    virtual int GetCount() const = 0;
    virtual std::string GetText(int index) const = 0;
    virtual int GetItemData(int index) const = 0;
    virtual int GetCurSel() const = 0;
    virtual void SetCurSel(int index) = 0;
};
void FillFieldList(IFieldComboBox& combo, SFieldChoiceOptions options, const CProjectRecords* records);
void DDX_FieldCombo(const CProjectRecords* records, bool saveAndValidate, IFieldComboBox& combo, int& field);

// Inserts an entry into parallel lists sorted by their first texts: by the text before a trailing
// number ignoring case, then by that number ("Text2" before "Text10").
void InsertFieldChoiceSorted(std::vector<std::string>& firsts, std::vector<std::string>& seconds,
                             std::vector<int>& ids, const std::string& first, const std::string& second, int id);
// The text before a trailing decimal number and that number (0 without one; the largest value
// when it does not fit).
void SplitTrailingNumber(const std::string& text, std::string& prefix, std::uint64_t& number);

// Empties the set, then lists every stored task field but the keys, links and outline numbers,
// in id order: WBS and Calendar as stored, dates in format 37, every other field plain.
void FillTaskFieldList(CFieldSet& fields);
