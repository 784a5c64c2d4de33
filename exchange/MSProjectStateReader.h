#pragma once

#include "xml/XMLInput.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

class CMSProjectElementTree;

// What the Microsoft Project XML readers share: the root handler of one parse that follows the
// file with a state per element of the expected tree. A state moves to a child's state at a
// child it lists; any other element is skipped with its whole subtree (its text included). A
// leaf collects its text through XmlTextToAnsi and applies it at its end tag; every element
// returns to its parent's state at its end tag, and the end of "Project" gives the final state.
// "Calendar" elements in the calendars' state are handed to the reader, which gives them to a
// calendar of its own.
class CMSProjectStateReader : public CXMLObject
{
public:
    ~CMSProjectStateReader() override;
    CMSProjectStateReader(const CMSProjectStateReader&) = delete;
    CMSProjectStateReader& operator=(const CMSProjectStateReader&) = delete;

    // False when the file (or text) cannot be read or is not well-formed XML.
    bool ParseFile(const std::filesystem::path& path);
    bool ParseText(std::string_view text);
    // Why the last parse failed; empty after success.
    const std::string& GetErrorText() const { return m_error; }
    // The root was "Project" and the file was read to its end.
    bool ReachedEnd() const { return m_state == m_endState; }

    int OnStartElement(CXMLInputStream& input, std::string_view name) final;
    void OnCharacterData(CXMLInputStream& input, std::string_view text) final;
    void OnEndElement(CXMLInputStream& input, std::string_view name) final;

protected:
    // The tree, the state of "Project", the state of "Calendars" and the final state.
    CMSProjectStateReader(const CMSProjectElementTree& tree, int projectState, int calendarsState, int endState);

    // A "Calendar" element starts in the calendars' state.
    virtual void StartCalendar(CXMLInputStream& input) = 0;
    // A listed child started; the state is already the child's.
    virtual void StartElement(CXMLInputStream& input, int state) = 0;
    // A leaf ended with its text (Text()).
    virtual void ApplyLeaf(CXMLInputStream& input, int state) = 0;
    // A container other than "Project" ended.
    virtual void EndContainer(CXMLInputStream& input, int state) = 0;
    // The parse ended, well formed or not.
    virtual void AfterParse(bool parsed) = 0;

    const std::string& Text() const { return m_text; }
    // The element name of a state.
    std::string_view NameOf(int state) const;

private:
    bool Run(bool parsed);
    // The state of a child element of the current state; -1 when the state lists none of that
    // name.
    int ChildState(std::string_view name);

    const CMSProjectElementTree& m_tree;
    const int m_projectState;
    const int m_calendarsState;
    const int m_endState;
    int m_state = 0;
    int m_skipDepth = 0;   // > 0 inside an element the state does not list
    // The files write the children of an element in the same order every time, so the child
    // that followed a sibling last time is tried before the name is looked up: the sibling
    // whose end tag came last in the current state (-1 before the first), the child seen after
    // each state, and the first child seen in each state.
    int m_lastSibling = -1;
    std::vector<int> m_nextGuess;
    std::vector<int> m_firstGuess;
    std::string m_text;    // the current leaf's text
    std::string m_error;
};
