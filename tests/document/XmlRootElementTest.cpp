/*
 * Checks how FindXmlRootElement sorts the first bytes of a file into Root, NotXml or Undecided,
 * and which name it hands back through its second argument. A table covers what may stand before
 * the root, input that is not XML, and heads cut off too early; a final check finds a root behind
 * a very long comment.
 */
#include "xml/XmlRootElement.h"

#include <gtest/gtest.h>

#include <string>

// The Open command sends a file to the reader of its format from its first bytes: these must
// name the root element past everything XML allows before it, and say "undecided" rather than
// guess when the bytes end too early or are not UTF-8.
TEST(XmlRootElementTest, FindsTheRootPastTheProlog)
{
    struct SCase {
        const char* what;
        std::string head;
        XmlHead kind;
        const char* root;
    };
    // 70007 bytes in all, so its first 65536 bytes, used as a case below, end inside the comment.
    const std::string longComment = "<!--" + std::string(70000, ' ') + "-->";
    // A '>' or '?' inside a literal, a comment or a document type's subset must not end the
    // construct around it. The prefix stays part of the name. The two UTF-16 heads are built with
    // an explicit length because they contain zero bytes, at which a plain literal would stop.
    const SCase kCases[] = {
        {"bare root", "<project version=\"5\">", XmlHead::Root, "project"},
        {"declaration and blanks", "<?xml version=\"1.0\"?>\r\n\t<Project xmlns=\"x\">", XmlHead::Root, "Project"},
        {"byte-order mark", "\xEF\xBB\xBF<?xml version=\"1.0\"?><project>", XmlHead::Root, "project"},
        {"empty root", "<project/>", XmlHead::Root, "project"},
        {"comment holding a tag", "<?xml version=\"1.0\"?><!-- <project> --><Project>", XmlHead::Root, "Project"},
        {"processing instruction", "<?xml-stylesheet href=\"a?b\"?><Project>", XmlHead::Root, "Project"},
        {"document type with a subset", "<!DOCTYPE project [<!ENTITY a \"<x>\">]><project>", XmlHead::Root, "project"},
        {"document type with a literal", "<!DOCTYPE Project SYSTEM \"a>b\"><Project>", XmlHead::Root, "Project"},
        {"prefixed name", "<ms:Project xmlns:ms=\"u\">", XmlHead::Root, "ms:Project"},
        {"empty", "", XmlHead::NotXml, ""},
        {"blanks only", " \r\n", XmlHead::NotXml, ""},
        {"MPX", "MPX,Microsoft Project for Windows,4.0,ANSI\r\n", XmlHead::NotXml, ""},
        {"delimited text", "Name\tDuration\n<b>\t1d\n", XmlHead::NotXml, ""},
        {"text before the root", "<?xml version=\"1.0\"?>text<project>", XmlHead::NotXml, ""},
        {"unknown declaration", "<!ELEMENT project ANY><project>", XmlHead::NotXml, ""},
        {"root name cut off", "<?xml version=\"1.0\"?><proj", XmlHead::Undecided, ""},
        {"declaration cut off", "<?xml version=\"1.0\"", XmlHead::Undecided, ""},
        {"long comment cut off", longComment.substr(0, 65536), XmlHead::Undecided, ""},
        {"lone '<'", "<", XmlHead::Undecided, ""},
        {"UTF-16 with its mark", std::string("\xFF\xFE<\0p\0", 6), XmlHead::Undecided, ""},
        {"UTF-16 big-endian without a mark", std::string("\0<\0p", 4), XmlHead::Undecided, ""},
    };
    for (const SCase& c : kCases) {
        SCOPED_TRACE(c.what);
        // Starts with a leftover value to show that the function empties the name when it finds no
        // root.
        std::string root = "stale";
        EXPECT_EQ(FindXmlRootElement(c.head, root), c.kind);
        EXPECT_EQ(root, c.root);
    }
    std::string root;
    // With the comment complete, the root behind it is found although it starts more than 70000
    // bytes in.
    EXPECT_EQ(FindXmlRootElement(longComment + "<Project>", root), XmlHead::Root);
    EXPECT_EQ(root, "Project");
}
