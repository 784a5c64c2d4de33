#include "xml/XmlRootElement.h"

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

void SkipBlanks(std::string_view& text)
{
    std::size_t i = 0;
    while (i < text.size() && IsBlank(text[i]))
        ++i;
    text.remove_prefix(i);
}

// Drops text up to and including end; false when end does not occur.
bool SkipPast(std::string_view& text, std::string_view end)
{
    const std::size_t at = text.find(end);
    if (at == std::string_view::npos)
        return false;
    text.remove_prefix(at + end.size());
    return true;
}

// Drops a document type declaration up to its closing '>', past quoted literals and the
// internal subset in brackets; false when the text ends first.
bool SkipDoctype(std::string_view& text)
{
    char quote = 0;
    int brackets = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (quote != 0) {
            if (c == quote)
                quote = 0;
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == '[') {
            ++brackets;
        } else if (c == ']') {
            --brackets;
        } else if (c == '>' && brackets <= 0) {
            text.remove_prefix(i + 1);
            return true;
        }
    }
    return false;
}

} // namespace

XmlHead FindXmlRootElement(std::string_view head, std::string& name)
{
    name.clear();
    // Byte-order marks of UTF-16 and UTF-32, and their first '<' without a mark.
    if (head.substr(0, 2) == "\xFE\xFF" || head.substr(0, 2) == "\xFF\xFE" ||
        (head.size() >= 2 && (head[0] == '\0' || head[1] == '\0')))
        return XmlHead::Undecided;
    if (head.substr(0, 3) == "\xEF\xBB\xBF")
        head.remove_prefix(3);
    SkipBlanks(head);
    if (head.empty() || head[0] != '<')
        return XmlHead::NotXml;
    for (;;) {
        SkipBlanks(head);
        if (head.size() < 2)
            return XmlHead::Undecided;
        if (head[0] != '<')
            return XmlHead::NotXml; // text before the root element: no well-formed XML
        bool skipped = true;
        if (head[1] == '?')
            skipped = SkipPast(head, "?>");
        else if (head.substr(0, 4) == "<!--")
            skipped = SkipPast(head, "-->");
        else if (head.substr(0, 9) == "<!DOCTYPE")
            skipped = SkipDoctype(head);
        else if (head[1] == '!')
            return head.size() < 9 ? XmlHead::Undecided : XmlHead::NotXml;
        else
            break;
        if (!skipped)
            return XmlHead::Undecided;
    }
    head.remove_prefix(1);
    std::size_t end = 0;
    while (end < head.size() && !IsBlank(head[end]) && head[end] != '/' && head[end] != '>')
        ++end;
    if (end == head.size())
        return XmlHead::Undecided;
    name.assign(head.substr(0, end));
    return XmlHead::Root;
}
