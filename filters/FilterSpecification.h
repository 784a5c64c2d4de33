#pragma once

#include "filters/FilterTest.h"
#include "xml/XMLInput.h"

#include <memory>
#include <string>
#include <vector>

class CProjectRecords;
class CTaskData;
class CXMLOutputStream;

// A named filter: tests joined left to right by And or Or, runs of them grouped by brackets.
// Before a filter is applied to tasks, PrepareExpression checks the brackets, asks the prompt
// tests and builds the expression; Evaluate then tests one task at a time. As an XML handler
// it reads a "filter" element and its "test" children.
class CFilterSpecification : public CXMLObject
{
public:
    CFilterSpecification();
    // Resets the new filter, then copies the other (without expression and changed flag).
    CFilterSpecification(const CFilterSpecification& other);
    CFilterSpecification& operator=(const CFilterSpecification& other);
    ~CFilterSpecification() override;

    // Takes the other's name and copies its tests; expression, work string and changed flag
    // stay. A null other or the filter itself writes the assertion line.
    virtual void CopyFrom(const CFilterSpecification* other);
    virtual void Assign(const CFilterSpecification& other) { CopyFrom(&other); }
    // Empties the name and deletes the tests; expression and changed flag stay.
    virtual void Reset();

    // Appends a reset test and returns it.
    CFilterTest& AddTest();

    // Walking the tests, the open brackets minus the close brackets never drop below zero
    // and end at zero.
    static bool BracketsBalanced(const CFilterSpecification& filter);
    // Checks the brackets, asks each prompt test in turn (PromptForTestValue) and, with three
    // tests or more, builds the expression. False when the filter must not be applied:
    // unbalanced brackets, too many brackets, or a prompt cancelled.
    static bool PrepareExpression(CFilterSpecification& filter, const CProjectRecords& records);
    // Whether the task passes the filter, by the expression of the last PrepareExpression. A
    // filter without tests passes every task.
    static bool Evaluate(CFilterSpecification& filter, const CProjectRecords& records, const CTaskData& task);

    int OnStartElement(CXMLInputStream& input, std::string_view name) override;
    // Pushes the filter and reads "name".
    void OnBegin(CXMLInputStream& input) override;
    void OnEndElement(CXMLInputStream& input, std::string_view name) override;
    // One "filter" element; "name" only with withName (documents; filter files hold none).
    bool Write(CXMLOutputStream& output, bool withName) const;

    // The bracket expression of the tests ("A&(B|C)"): the letters A-Z name the first 26
    // tests, "[n]" the test of index n beyond them; empty with fewer than three tests.
    std::string m_expression;
    // The expression as evaluation reads it: test indices and the token values below.
    std::vector<int> m_tokens;
    std::vector<int> m_work;                // the copy each evaluation reduces in place
    bool m_changed = false;                 // edited or renamed since last saved to the library
    std::string m_name;
    std::vector<std::unique_ptr<CFilterTest>> m_tests;

    // Tokens besides test indices (which are 0 and up).
    enum Token : int { TK_BLANK = -1, TK_OPEN = -2, TK_CLOSE = -3, TK_AND = -4, TK_OR = -5, TK_TRUE = -6, TK_FALSE = -7 };

private:
    int m_childDepth = 0;                   // reader depth of the filter's own children
    // The bracket reduction of the work string; the result of the last round.
    bool EvaluateTokens(const CProjectRecords& records, const CTaskData& task);
};

// The filter prompt loop for one test: a prompt test is asked until its answer is accepted
// (stored into the test's value slot; the test stays a prompt) or cancelled (false). Other
// tests give true at once.
bool PromptForTestValue(const std::string& filterName, const CProjectRecords& records, CFilterTest& test);
