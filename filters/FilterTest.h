#pragma once

#include "values/FieldIds.h"
#include "values/ValueTypes.h"
#include "xml/XMLInput.h"

#include <string>
#include <string_view>

class CProjectRecords;
class CTaskData;
class CXMLOutputStream;

// The most brackets one side of a test may have; a filter with more is not applied.
constexpr int kMaxFilterBrackets = 1000;

// How a test joins the next one.
enum FilterLogic : int { FL_AND = 0, FL_OR = 1 };
// What a test compares the task's field with.
enum FilterValueKind : int { FVK_VALUE = 0, FVK_FIELD = 1, FVK_PROMPT = 2 };

// One test of a filter: a task field, an operator of the field's family (FilterOperators.h)
// and a constant, another field of the same task or a value asked when the filter is applied.
// Only the value slot of the field's value type means anything; the others keep their reset
// values. As an XML handler it reads its attributes from a "test" element and is never pushed
// (the element has no children).
class CFilterTest : public CXMLObject
{
public:
    CFilterTest();
    // Resets the new test, then copies the other.
    CFilterTest(const CFilterTest& other);
    CFilterTest& operator=(const CFilterTest& other);
    ~CFilterTest() override;

    // Copies every member; a null other or the test itself writes the assertion line.
    virtual void CopyFrom(const CFilterTest* other);
    virtual void Assign(const CFilterTest& other) { CopyFrom(&other); }
    // And, field 244, no operator, value kind value, no brackets, every value slot empty.
    virtual void Reset();

    // Whether the task passes the test.
    bool Evaluate(const CTaskData& task, const CProjectRecords& records) const;

    // Reads "logic", "field", "type", "op", "value", "openbr" and "closebr". A test whose field
    // is unknown (or missing) or whose operator keyword is not in the field's family keeps its
    // reset state, which fails every task.
    void OnBegin(CXMLInputStream& input) override;
    // One "test" element.
    bool Write(CXMLOutputStream& output) const;

    // Value texts (FilterTestValues.cpp).
    // Stores a text entered for the value kind: the prompt text, the compared field's title
    // (an alias or a default title), or a value the entry parser takes. False, test unchanged,
    // when the text is refused.
    static bool StoreValueText(int valueKind, int field, int op, const std::string& text, CFilterTest& test,
                               const CProjectRecords& records);
    // The lenient reading of a "value" attribute (and of the built-in filters) by the test's
    // field type; never fails (see FilterTestValues.cpp for what an unreadable text leaves).
    static void ReadValueText(std::string_view text, CXMLInputStream& reader, CFilterTest& test);
    // The value as the dialog shows it.
    static std::string GetValueText(const CProjectRecords& records, const CFilterTest& test);
    // The "value" attribute; nothing for an empty date.
    bool WriteValueAttribute(CXMLOutputStream& output) const;
    // A test with logic And, value kind value, no brackets and the value read leniently.
    static void InitSimple(int field, int op, std::string_view text, CFilterTest& test);

    int m_logic = FL_AND;
    int m_field = FID_BLANK;                 // 244: the test has no field
    int m_operator = -1;                     // index in the field family's list; -1 none
    int m_valueKind = FVK_VALUE;
    int m_openBrackets = 0;                  // "(" before the test
    int m_closeBrackets = 0;                 // ")" after the test
    int m_integer = 0;                       // flag 0/1, integer, enumeration index, percent; kind field: the compared field
    double m_number = 0.0;
    std::string m_text;
    PackedDuration m_duration = MakePackedDuration(0, DU_DAYS); // amount in minutes
    CostValue m_cost;
    DateValue m_date = DateValue::Empty();
    std::string m_promptText;                // the question of a prompt test
};

// The entry parser of the dialog and of prompts: true when the text is acceptable for the
// field with the operator (dates take a time of day by the operator); it then gives the text
// in normalised display form and, with a test, stores the typed value into the test's slot.
bool ParseFilterValue(const CProjectRecords& records, int field, int op, std::string_view text,
                      std::string& normalised, CFilterTest* test);
