#include "document/xml/XMLInput.h"
#include "document/xml/XMLOutput.h"
#include "printing/PageInfo.h"
#include "printing/PrintStyleManager.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A document root that hands "printInfo" and "pageLayouts" to the page model.
struct SPageRoot : CXMLObject {
    int OnStartElement(CXMLInputStream& input, std::string_view name) override
    {
        if (name == "printInfo")
            page.ReadXml(input);
        else if (name == "pageLayouts")
            layouts.OnBegin(input);
        return 0;
    }
    CPageInfo page;
    CPrintStyleManager layouts;
};

std::string Written(const SPageRoot& root)
{
    std::string text;
    CXMLOutputStream stream(text);
    stream.BeginElement("project");
    stream.CloseStartTag();
    root.page.WriteXml(stream);
    root.layouts.WriteXml(stream, 0);
    stream.EndElement("project");
    return text;
}

} // namespace

TEST(PrintingModelTest, PageSettingsAndLayoutsAreWrittenBackAsRead)
{
    const std::string file = "<project><printInfo orient=\"landscape\" margin=\"0.5in\" title=\"a&amp;b\"/>"
                             "<pageLayouts><pageLayoutSpec name=\"Wide\"><header text=\"x\"/></pageLayoutSpec>"
                             "<pageLayoutSpec name=\"Tall\"/></pageLayouts></project>";
    SPageRoot root;
    CXMLInputStream input;
    ASSERT_TRUE(input.ParseBuffer(file, root));
    ASSERT_EQ(root.page.m_attributes.size(), 3u);
    EXPECT_EQ(root.page.m_attributes[2].second, "a&b");
    EXPECT_EQ(root.layouts.GetLayoutNames(), (std::vector<std::string>{"Wide", "Tall"}));
    const std::string first = Written(root);
    EXPECT_NE(first.find("<printInfo orient=\"landscape\" margin=\"0.5in\" title=\"a&amp;b\"/>"), std::string::npos);
    EXPECT_NE(first.find("<header text=\"x\">"), std::string::npos);

    SPageRoot again;
    CXMLInputStream input2;
    ASSERT_TRUE(input2.ParseBuffer(first, again));
    EXPECT_EQ(Written(again), first);
}

TEST(PrintingModelTest, DefaultLayoutFillsAnEmptyList)
{
    CPrintStyleManager layouts;
    layouts.ClearFrameFills();
    ASSERT_EQ(layouts.GetCount(), 1);
    EXPECT_EQ(layouts.GetAt(0)->name, "Default");
    EXPECT_FALSE(layouts.LoadFolder("/nowhere", 0));
    EXPECT_EQ(layouts.PromptSaveChangedLayouts(), 1);
}
