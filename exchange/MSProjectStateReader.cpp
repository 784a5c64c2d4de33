/*
 * Turns the callbacks of an XML parse into moves over a fixed element tree. A start tag picks a
 * child state, character data fills the buffer of a leaf, and an end tag hands the element to the
 * derived reader and goes back to the parent. Both parse calls reset the position, run the stream
 * with this object as its handler and finish through Run. The order guesses stay from one parse to
 * the next, as they only shorten a lookup.
 */
#include "exchange/MSProjectStateReader.h"

#include "exchange/MSProjectElementTree.h"
#include "exchange/MSProjectXmlCodes.h"

CMSProjectStateReader::CMSProjectStateReader(const CMSProjectElementTree& tree, int projectState, int calendarsState,
                                             int endState)
    : m_tree(tree), m_projectState(projectState), m_calendarsState(calendarsState), m_endState(endState),
      m_nextGuess(static_cast<std::size_t>(tree.StateCount()), -1),
      m_firstGuess(static_cast<std::size_t>(tree.StateCount()), -1)
{
}

CMSProjectStateReader::~CMSProjectStateReader() = default;

bool CMSProjectStateReader::ParseFile(const std::filesystem::path& path)
{
    m_state = 0;
    m_skipDepth = 0;
    m_lastSibling = -1;
    CXMLInputStream input;
    const bool parsed = input.ParseFile(path, *this);
    m_error = parsed ? std::string() : input.GetErrorText();
    if (!parsed && m_error.empty())
        m_error = "the file cannot be read";
    return Run(parsed);
}

bool CMSProjectStateReader::ParseText(std::string_view text)
{
    m_state = 0;
    m_skipDepth = 0;
    m_lastSibling = -1;
    CXMLInputStream input;
    const bool parsed = input.ParseBuffer(text, *this);
    m_error = parsed ? std::string() : input.GetErrorText();
    if (!parsed && m_error.empty())
        m_error = "the text is not well-formed XML";
    return Run(parsed);
}

bool CMSProjectStateReader::Run(bool parsed)
{
    AfterParse(parsed);
    return parsed;
}

std::string_view CMSProjectStateReader::NameOf(int state) const { return m_tree.Name(state); }

int CMSProjectStateReader::OnStartElement(CXMLInputStream& input, std::string_view name)
{
    // An unlisted element that holds one child takes the depth through 1, 2, 1, 0, so the skip
    // ends with its own end tag.
    if (m_skipDepth > 0) {
        ++m_skipDepth;
        return 0;
    }
    if (m_state == m_calendarsState && name == "Calendar") {
        StartCalendar(input);
        return 0;
    }
    const int child = ChildState(name);
    if (child < 0) {
        m_skipDepth = 1;
        return 0;
    }
    m_state = child;
    m_lastSibling = -1;
    m_text.clear();
    StartElement(input, child);
    return 0;
}

void CMSProjectStateReader::OnCharacterData(CXMLInputStream& input, std::string_view text)
{
    // Text of elements that fill no buffer (containers, skipped elements) is dropped.
    if (m_skipDepth > 0 || !m_tree.IsLeaf(m_state))
        return;
    AppendXmlTextToAnsi(m_text, text.data(), text.size(), input);
}

void CMSProjectStateReader::OnEndElement(CXMLInputStream& input, std::string_view name)
{
    if (m_skipDepth > 0) {
        --m_skipDepth;
        return;
    }
    if (name != m_tree.Name(m_state))
        return;
    // The final state replaces the usual return to the parent, and EndContainer is not called for
    // this element.
    if (m_state == m_projectState) {
        m_state = m_endState;
        return;
    }
    if (m_tree.IsLeaf(m_state))
        ApplyLeaf(input, m_state);
    else
        EndContainer(input, m_state);
    // Stored before the move to the parent, because the child just closed selects the guess for
    // the next one.
    m_lastSibling = m_state;
    m_state = m_tree.Parent(m_state);
}

int CMSProjectStateReader::ChildState(std::string_view name)
{
    if (m_state < 0 || m_state >= m_tree.StateCount())
        return -1;
    // A reference, so that a successful lookup below corrects the very slot that was tried.
    int& guess = m_lastSibling >= 0 ? m_nextGuess[static_cast<std::size_t>(m_lastSibling)]
                                    : m_firstGuess[static_cast<std::size_t>(m_state)];
    // A guess is kept per sibling or per parent, so an equal name is enough to identify the right
    // child.
    if (guess >= 0 && m_tree.Name(guess) == name)
        return guess;
    const int child = m_tree.Child(m_state, name);
    if (child >= 0)
        guess = child;
    return child;
}
