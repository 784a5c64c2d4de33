#include "MSProjectXmlExportFixture.h"

#include "structure/ValueList.h"

#include <gtest/gtest.h>

namespace {

std::size_t Count(const std::string& text, const std::string& part)
{
    std::size_t n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++n;
    return n;
}

// The text between the first start tag of an element and its end tag.
std::string Section(const std::string& text, const std::string& name)
{
    const std::size_t from = text.find("<" + name + ">");
    const std::size_t to = text.find("</" + name + ">", from);
    return from == std::string::npos || to == std::string::npos ? std::string() : text.substr(from, to - from);
}

} // namespace

TEST_F(MSProjectXmlExportTest, OnlyUsedOrNamedCustomFieldsAreDefined)
{
    Records().SetFieldAlias("Phase", FID_TEXT5);
    CTaskData& task = AddTask();
    task.SetFlag(FID_FLAG1, 1);
    task.SetDuration(FID_DURATION1, MakePackedDuration(0, DU_WEEKS));
    task.SetDuration(FID_DURATION1 + 1, MakePackedDuration(2400, DU_WEEKS, true));
    task.SetNumber(FID_NUMBER1, 2.25);
    task.SetCost(FID_COST1, CostValue{12345 * 100, COST_VALID});
    AddTask().SetFlag(FID_FLAG2, 0);
    const std::string text = Export();
    const std::string definitions = Section(text, "ExtendedAttributes");

    EXPECT_FALSE(Holds(text, "<FieldID>188743737</FieldID>"));   // Text3: unused, no alias
    EXPECT_TRUE(Holds(definitions, "<ExtendedAttribute><FieldID>188743743</FieldID><FieldName>Text5</FieldName>"
                                   "<Alias>Phase</Alias><Guid>"));
    EXPECT_EQ(Count(text, "<FieldID>188743743</FieldID>"), 1u);  // defined, in no task
    EXPECT_EQ(Count(text, "<FieldID>188743752</FieldID>"), 2u);  // Flag1: defined, one task value
    EXPECT_FALSE(Holds(text, "<FieldID>188743753</FieldID>"));   // Flag2 off
    EXPECT_FALSE(Holds(text, "<FieldID>188743783</FieldID>"));   // Duration1 of 0 minutes
    // Flags come first in a task, numbers last.
    EXPECT_TRUE(Holds(TaskElement(text, task.UniqueId()),
                      "<ExtendedAttribute><FieldID>188743752</FieldID><Value>1</Value></ExtendedAttribute>"
                      "<ExtendedAttribute><FieldID>188743786</FieldID><Value>12345</Value></ExtendedAttribute>"
                      "<ExtendedAttribute><FieldID>188743784</FieldID><Value>PT40H0M0S</Value>"
                      "<DurationFormat>41</DurationFormat></ExtendedAttribute>"
                      "<ExtendedAttribute><FieldID>188743767</FieldID><Value>2.25</Value></ExtendedAttribute>"));
}

TEST_F(MSProjectXmlExportTest, ValueListsNumberTheirValuesAcrossTheFile)
{
    CValueList* first = Records().GetOrCreateValueList(FID_OUTLINE_CODE1);
    for (const char* code : {"A", "B", "C"})
        first->AddValue(code, "", false, false);
    first->SetDefaultValue("Z");
    CValueList* second = Records().GetOrCreateValueList(FID_OUTLINE_CODE1 + 1);
    for (const char* code : {"W", "X", "Y", "Z"})
        second->AddValue(code, std::string("about ") + code, false, false);
    second->SetDefaultValue("Y");
    CTaskData& task = AddTask();
    task.SetText(FID_OUTLINE_CODE1 + 1, "X");
    task.SetText(FID_TEXT1, "free text");
    const std::string text = Export();

    const std::string codes = Section(text, "OutlineCodes");
    for (int id = 1; id <= 7; ++id)
        EXPECT_TRUE(Holds(codes, "<ValueID>" + std::to_string(id) + "</ValueID>")) << id;
    EXPECT_TRUE(Holds(codes, "<FieldID>188744096</FieldID>"));
    EXPECT_TRUE(Holds(codes, "<FieldID>188744098</FieldID>"));

    // The task's value names the second value of the second list, with that value's GUID.
    const std::string element = TaskElement(text, task.UniqueId());
    const std::size_t valueGuidAt = element.find("<ValueID>5</ValueID><ValueGUID>");
    ASSERT_NE(valueGuidAt, std::string::npos) << element;
    const std::string guid = element.substr(valueGuidAt + 31, 36);
    EXPECT_TRUE(Holds(codes, "<ValueID>5</ValueID><FieldGUID>" + guid + "</FieldGUID>"));
    EXPECT_TRUE(Holds(element, "<FieldID>188743731</FieldID><Value>free text</Value></ExtendedAttribute>"));

    // Definitions: a list's GUID and default; "DefaultGuid" only for a default among the values.
    const std::string definitions = Section(text, "ExtendedAttributes");
    EXPECT_TRUE(Holds(definitions, "<FieldName>Outline Code1</FieldName><Ltuid>"));
    EXPECT_TRUE(Holds(definitions, "<Default>Z</Default><Guid>"));
    EXPECT_TRUE(Holds(definitions, "<Default>Y</Default><DefaultGuid>"));
    // Fields met in the lists come first, in the lists' order.
    EXPECT_LT(definitions.find("188744096"), definitions.find("188744098"));
    EXPECT_LT(definitions.find("188744098"), definitions.find("188743731"));

    // The GUIDs live for one export only: none are left, and the next export makes new ones.
    EXPECT_TRUE(first->GetGuid().empty());
    EXPECT_TRUE(second->ValueGuids().empty());
    EXPECT_FALSE(Holds(Export(), guid));
}
