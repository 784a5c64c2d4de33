/*
 * Reads page settings and page layouts from XML, writes them out and reads them again, and checks
 * that nothing is lost or renamed on the way. A small document root passes the two elements of
 * interest to the models, and a helper wraps their output in a root element so that it can be
 * parsed again. The other tests cover how layout names are kept unique and how single layout files
 * are loaded from and saved to a temporary folder.
 */
#include "printing/PageInfo.h"
#include "platform/UiServices.h"
#include "printing/PrintStyleManager.h"
#include "support/TestSupport.h"
#include "xml/XMLInput.h"
#include "xml/XMLOutput.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

// A document root that hands "printInfo" and "pageLayouts" to the page model.
struct SPageRoot : CXMLObject {
    // Any other element, the enclosing "project" included, is passed over with the same result of
    // 0.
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

// The models write only their own elements. The "project" element around them makes the text a
// document with a single root, which SPageRoot can read back.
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

// The layout carries no id, so the same text serves as a layout file, whose title comes from its
// file name, and as an element of a project, where the test puts an id in.
const char* const kWideLayout =
    "<pageLayoutSpec description=\"Wide &amp; tall\" SheetNumbers=\"yes\" Gridlines=\"no\" "
    "BorderLegendFormat=\"outsideused\" LegendPosition=\"belowfooter\" ChartHAlign=\"right\">"
    "<grid id=\"frame\"/><header bkcolor=\"#FFEECC\"><hfsection HAlign=\"left\" Valign=\"top\">"
    "{\\rtf1 Plan\t&#10;}</hfsection><hfsection HAlign=\"right\" image=\"AAEC\"/></header>"
    "<footer><hfsection HAlign=\"center\" Valign=\"bottom\">Page</hfsection></footer></pageLayoutSpec>";

} // namespace

TEST(PrintingModelTest, PageSettingsAndLayoutsReadAndWriteBackTheSame)
{
    // Skipping 15 characters drops "<pageLayoutSpec" from kWideLayout, so its attributes and
    // content continue the start tag that already has the id "Wide". The entries after it cover a
    // repeated name, a name with a colon, an element that is no layout, and the "name" attribute.
    const std::string file = std::string("<project><printInfo orient=\"landscape\" margin=\"0.5in\" title=\"a&amp;b\"/>"
                                         "<pageLayouts>") +
                             "<pageLayoutSpec id=\"Wide\"" + (kWideLayout + 15) +
                             "<pageLayoutSpec id=\"Wide\"/><pageLayout id=\"a:b\"/><other id=\"x\"/>"
                             "<pageLayoutSpec name=\"Saved before\"/>"
                             "</pageLayouts></project>";
    SPageRoot root;
    CXMLInputStream input;
    ASSERT_TRUE(input.ParseBuffer(file, root));
    ASSERT_EQ(root.page.m_attributes.size(), 3u);
    EXPECT_EQ(root.page.m_attributes[2].second, "a&b");
    // Names stay unique; a name that is no file name becomes "Page Layout"; documents of
    // earlier versions named a layout with "name".
    EXPECT_EQ(root.layouts.GetLayoutNames(),
              (std::vector<std::string>{"Wide", "Wide 1", "Page Layout", "Saved before"}));
    const CPrintStyle& wide = *root.layouts.GetAt(0);
    EXPECT_EQ(wide.m_description, "Wide & tall");
    EXPECT_TRUE(wide.m_sheetNumbers);
    EXPECT_FALSE(wide.m_gridlines);
    // The source gives no border attribute, so this is the default.
    EXPECT_TRUE(wide.m_border);
    EXPECT_EQ(wide.m_borderLegendFormat, 3);
    EXPECT_EQ(wide.m_legendPosition, 1);
    EXPECT_EQ(wide.m_chartHAlign, 2);
    // The file writes red first, as #FFEECC, while the stored value holds red in its lowest byte,
    // so the bytes appear reversed.
    EXPECT_EQ(wide.m_headerBackground, 0xCCEEFFu);
    // The header's left, centre and right sections come first and the footer's follow. The
    // header's right section is therefore index 2 and the footer's centre is 3 + 1 = 4.
    EXPECT_EQ(wide.m_sections[0].text, "{\\rtf1 Plan}") << "tabs and line feeds are dropped";
    EXPECT_EQ(wide.m_sections[0].verticalAlign, 0);
    ASSERT_TRUE(wide.m_sections[2].image);
    // The base64 text stands for three bytes of which the first is zero, so the expected string
    // needs its length given.
    EXPECT_EQ(*wide.m_sections[2].image, std::string("\x00\x01\x02", 3));
    EXPECT_EQ(wide.m_sections[4].text, "Page");
    EXPECT_EQ(wide.m_sections[4].verticalAlign, 2);
    EXPECT_EQ(root.layouts.GetAt(1)->m_border, true) << "another layout keeps the defaults";

    // The first output is not compared with the input as a whole, because names were changed and
    // one element was skipped. What must hold is that reading this output and writing it again
    // gives the same text.
    const std::string first = Written(root);
    EXPECT_NE(first.find("<printInfo orient=\"landscape\" margin=\"0.5in\" title=\"a&amp;b\"/>"), std::string::npos);
    EXPECT_NE(first.find("<pageLayoutSpec id=\"Wide 1\">"), std::string::npos);
    EXPECT_EQ(first.find("frame"), std::string::npos) << "the frame is built when printing, never written";
    SPageRoot again;
    CXMLInputStream input2;
    ASSERT_TRUE(input2.ParseBuffer(first, again));
    EXPECT_EQ(Written(again), first);
}

TEST(PrintingModelTest, NamesAreMadeUniqueAndTheDefaultFillsAnEmptyList)
{
    CPrintStyleManager layouts;
    // Called on a new manager, after which the list holds the one default layout.
    layouts.ClearFrameFills();
    ASSERT_EQ(layouts.GetCount(), 1);
    EXPECT_EQ(layouts.GetAt(0)->m_name, "Default");
    EXPECT_EQ(layouts.LoadFolder(tvplatform::SilentUiServices(), "/nowhere", 0), 0);
    EXPECT_EQ(layouts.PromptSaveChangedLayouts(), 1);
    for (const char* expected : {"Page Layout", "Page Layout 1", "Page Layout 2"})
        EXPECT_EQ(layouts.AddNewLayout()->m_name, expected);
    // The second argument is the index of a layout to leave out of the comparison, and -1 leaves
    // out none. Passing a layout's own index lets it keep its name.
    EXPECT_EQ(layouts.MakeUniqueName("default", -1), "default") << "names compare case-sensitively";
    EXPECT_EQ(layouts.MakeUniqueName("Default", -1), "Default 1");
    EXPECT_EQ(layouts.MakeUniqueName("Default", 0), "Default") << "its own index is excluded";
    // A blank name and one with a slash both fall back to "Page Layout", which is taken along with
    // 1 and 2, so the next free number is 3. The second call gives 3 again because MakeUniqueName
    // only returns a name and adds no layout.
    EXPECT_EQ(layouts.MakeUniqueName(" \n", -1), "Page Layout 3");
    EXPECT_EQ(layouts.MakeUniqueName("a/b", -1), "Page Layout 3");
}

// Layout files of the library folder load under their titles; a second load with only new
// names adds nothing; refused files leave the list as it was and say why.
TEST(PrintingModelTest, LayoutFilesLoadUnderTheirTitlesAndBadFilesChangeNothing)
{
    tvtest::TempDir dir;
    const std::string declaration = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n";
    tvtest::WriteFile(dir.path() / "Wide.tvp", declaration + kWideLayout);
    // The extension matches in either case, and the title comes from the file name "small", not
    // from the id "Other".
    tvtest::WriteFile(dir.path() / "small.TVP", declaration + "<pageLayout id=\"Other\" Border=\"no\"/>");
    tvtest::WriteFile(dir.path() / "notes.txt", declaration + kWideLayout);
    struct Bad {
        const char* file;
        const char* bytes;
        const char* reason;
    };
    const Bad bad[] = {
        {"Broken.tvp", "<pageLayoutSpec><header>", "not well-formed"},
        {"Empty.tvp", "", "not well-formed"},
        {"View.tvp", "<wbs_view id=\"x\"><pageLayoutSpec/></wbs_view>", "holds no page layout"},
    };
    for (const Bad& file : bad)
        tvtest::WriteFile(dir.path() / file.file, file.bytes);
    // A folder with the right extension must be passed over by LoadFolder and reported as
    // unreadable when loaded directly.
    fs::create_directory(dir.path() / "Folder.tvp");

    CPrintStyleManager layouts;
    EXPECT_EQ(layouts.LoadFolder(tvplatform::SilentUiServices(), dir.path().string(), 0), 2);
    // The order ignores case: in plain byte order the capital W would come before the small s.
    EXPECT_EQ(layouts.GetLayoutNames(), (std::vector<std::string>{"small", "Wide"}));
    EXPECT_FALSE(layouts.GetAt(0)->m_border);
    EXPECT_EQ(layouts.GetAt(1)->m_sections[4].text, "Page");
    EXPECT_EQ(layouts.LoadFolder(tvplatform::SilentUiServices(), dir.path().string(), 1), 0) << "their titles are layouts already";

    for (const Bad& file : bad) {
        // A failed load returns false and leaves its reason in GetLoadError. The count of 2
        // checked after both loops shows that no half-read layout was added.
        EXPECT_FALSE(layouts.LoadLayoutFile(dir.path() / file.file)) << file.file;
        EXPECT_NE(layouts.GetLoadError().find(file.reason), std::string::npos) << layouts.GetLoadError();
    }
    for (const char* unreadable : {"Missing.tvp", "Folder.tvp"}) {
        EXPECT_FALSE(layouts.LoadLayoutFile(dir.path() / unreadable)) << unreadable;
        EXPECT_NE(layouts.GetLoadError().find("cannot be read"), std::string::npos) << layouts.GetLoadError();
    }
    EXPECT_EQ(layouts.GetCount(), 2);

    // A written file has no "id" and reads back as the same layout under the new title.
    ASSERT_TRUE(SavePageLayoutFile(tvplatform::SilentUiServices(), dir.path() / "Copy.tvp", *layouts.GetAt(1)));
    const std::string written = tvtest::ReadFile(dir.path() / "Copy.tvp");
    // Searching backwards from position 0 matches only at the very start. The description follows
    // the element name directly, so no id was written.
    EXPECT_EQ(written.rfind(declaration + "<pageLayoutSpec description=", 0), 0u) << written;
    EXPECT_EQ(written.back(), '\n');
    // Loading one file by name does not skip a title already present, as the second folder load
    // did. It adds the layout under the next free name.
    ASSERT_TRUE(layouts.LoadLayoutFile(dir.path() / "Wide.tvp"));
    EXPECT_EQ(layouts.GetAt(2)->m_name, "Wide 1");
    CPrintStyleManager copy;
    ASSERT_TRUE(copy.LoadLayoutFile(dir.path() / "Copy.tvp"));
    EXPECT_EQ(copy.GetAt(0)->m_name, "Copy");
    ASSERT_TRUE(SavePageLayoutFile(tvplatform::SilentUiServices(), dir.path() / "Again.tvp", *copy.GetAt(0)));
    // The two files have different names but equal bytes, so the title is not part of the content
    // and a save, load and save loses nothing.
    EXPECT_EQ(tvtest::ReadFile(dir.path() / "Again.tvp"), written);
}
