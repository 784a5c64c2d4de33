#include "structure/AssignmentText.h"
#include "structure/ProjectResourceSet.h"
#include "structure/ResourceAssignmentExchange.h"

#include "platform/AppServices.h"
#include "platform/UiServices.h"
#include "support/TestSupport.h"
#include "values/NumberType.h"
#include "values/TextHelpers.h"
#include "xml/XMLInput.h"
#include "xml/XMLOutput.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

const std::string kSep(1, '\x07');

// Ann (unique ID 3, 'AB', 'Eng') and Bob (7, 'B', 'Eng'), shown with a comma.
class ResourceSetTest : public ::testing::Test
{
protected:
    ResourceSetTest()
    {
        m_set.SetResource(3, 1, "Ann", "AB", "Eng");
        m_set.SetResource(7, 2, "Bob", "B", "Eng");
        m_set.SetDisplaySeparator(U',');
    }
    CProjectResourceSet m_set;
    CNumberType m_numbers;
};

TEST_F(ResourceSetTest, AssignmentsShowAsNamesInitialsAndGroups)
{
    struct SCase {
        const char* name;
        std::string stored;
        int mode;
        std::string shown;
    };
    const SCase cases[] = {
        {"names keep stored units", "3[50%]" + kSep + "7", 0, "Ann[50%],Bob"},
        {"initials", "3[50%]" + kSep + "7", 1, "AB,B"},
        {"groups once each", "3[50%]" + kSep + "7", 2, "Eng"},
        {"an entry of no resource is never shown", "9" + kSep + "7", 0, "Bob"},
        {"nor as initials", "9", 1, ""},
        {"nor as groups", "9", 2, ""},
        {"leading blanks before the number", " 7", 0, "Bob"},
        {"empty", "", 0, ""},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(m_set.FormatAssignment(c.stored, c.mode, m_numbers), c.shown);
    }
    m_set.SetUnitsAsStored(false);
    EXPECT_EQ(m_set.FormatAssignment("3[50%]", 0, m_numbers), "Ann[0.5]") << "as a fraction for older plans";
    m_set.SetActivity(true);
    EXPECT_EQ(m_set.FormatAssignment("3[50%]", 0, m_numbers), "Ann") << "activities show no units";
    tvtest::LogCapture log;
    EXPECT_EQ(m_set.FormatAssignment("7", 5, m_numbers), "Bob") << "an unknown mode shows names";
    EXPECT_EQ(log.Count(), 1);
}

TEST_F(ResourceSetTest, TypedNamesAndInitialsParse)
{
    struct SCase {
        const char* name;
        std::string typed;
        bool initials;
        bool accepted;
        std::string stored;
    };
    const SCase cases[] = {
        {"case, fraction and a repeat", "ann , Bob[0.5], Ann[25%]", false, true, "3" + kSep + "7[50%]"},
        {"100% is no units", "Bob[100%]", false, true, "7"},
        {"empty brackets", "Bob[]", false, true, "7"},
        {"units that are no number", "Bob[abc]", false, false, "old"},
        {"zero units", "Bob[0]", false, false, "old"},
        {"an unknown name", "Carl", false, false, "old"},
        {"nothing typed", "", false, true, ""},
        {"initials", "AB,B", true, true, "3[50%]" + kSep + "7"},
        {"initials with a blank", "AB, B", true, false, "old"},
        {"initials never take units", "B[50%]", true, false, "old"},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::string stored = "old";
        const bool accepted = c.initials ? m_set.ParseResourceInitials(c.typed, "3[50%]", stored, U',')
                                         : m_set.ParseResourceNames(c.typed, stored, m_numbers, U',');
        EXPECT_EQ(accepted, c.accepted);
        EXPECT_EQ(stored, c.stored);
    }
}

TEST_F(ResourceSetTest, NamesAddedWhileParsingBecomeResources)
{
    std::string stored;
    const std::string initials = "x,CD";
    m_set.ParseResourceNamesAddingNew("Bob[abc],Carl Dee[0.25],bob", &initials, stored, m_numbers, U',');
    EXPECT_EQ(stored, "7[abc]" + kSep + "1[25%]") << "units that read as no number stay as typed; the repeat goes";
    ASSERT_EQ(m_set.GetCount(), 3);
    EXPECT_EQ(m_set.GetName(2), "Carl Dee");
    EXPECT_EQ(m_set.GetInitials(2), "CD");
    EXPECT_EQ(m_set.GetID(2), 3);
    EXPECT_TRUE(m_set.ParseResourceNames("carl dee", stored, m_numbers, U','));
    EXPECT_EQ(stored, "1") << "an added resource is found at once, ignoring case";
    m_set.ParseResourceNamesAddingNew("Ann Lee-Smith 2", nullptr, stored, m_numbers, U',');
    EXPECT_EQ(m_set.GetInitials(3), "ALS2") << "made from the name without an initials text";
}

TEST_F(ResourceSetTest, TheListKeepsIdsAndUniqueIds)
{
    CProjectResourceSet set;
    set.SetResource(1, 1, "A", "", "");
    set.SetResource(2, 2, "B", "", "");
    set.SetResource(4, 3, "C", "", "");
    EXPECT_EQ(set.SetResource(0, 0, "D", "", ""), 3);
    EXPECT_EQ(set.GetUID(3), 3) << "the first free unique ID";
    EXPECT_EQ(set.GetID(3), 4);
    EXPECT_EQ(set.SetResource(2, 9, "B2", "b", "g"), 1) << "an existing unique ID is overwritten";
    EXPECT_EQ(set.GetID(1), 9);
    EXPECT_EQ(set.FindByUID(4), 2);
    EXPECT_EQ(set.FindByID(9), 1);

    CProjectResourceSet three;
    three.SetResource(11, 1, "A", "", "");
    three.SetResource(12, 2, "B", "", "");
    three.SetResource(13, 3, "C", "", "");
    three.RemoveResource(12);
    ASSERT_EQ(three.GetCount(), 2);
    EXPECT_EQ(three.GetID(0), 1);
    EXPECT_EQ(three.GetID(1), 2) << "IDs above the removed one close the gap";
    three.RemoveResource(99);
    EXPECT_EQ(three.GetCount(), 2);

    tvtest::LogCapture log;
    EXPECT_EQ(three.GetName(5), "");
    EXPECT_EQ(three.GetUID(-1), 0);
    three.SetName(2, "X");
    EXPECT_EQ(log.Count(), 3);
    EXPECT_NE(log.Text().find("ProjectResources"), std::string::npos);
}

TEST_F(ResourceSetTest, WildcardNamesGiveCalendars)
{
    struct SCase {
        const char* name;
        std::vector<std::pair<std::string, int>> resources; // name, calendar (-1 none)
        int expected;
    };
    const SCase cases[] = {
        {"the longest prefix", {{"Cr*", 6}, {"Crew*", 5}}, 5},
        {"only a star", {{"*", 5}}, -1},
        {"no star", {{"Crew", 5}}, -1},
        {"a prefix without calendar", {{"Crew*", -1}, {"Cr*", 6}}, 6},
        {"case ignored", {{"CREW*", 4}}, 4},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        CProjectResourceSet set;
        for (const auto& [name, calendar] : c.resources) {
            const int index = set.SetResource(0, 0, name, "", "");
            if (calendar >= 0)
                set.SetResourceCalendar(set.GetUID(index), calendar);
        }
        EXPECT_EQ(set.FindCalendarForName("Crew A"), c.expected);
    }
}

TEST(AssignmentTextTest, EntriesSplitAndEdit)
{
    struct SCase {
        const char* entry;
        const char* name;
        const char* units;
    };
    const SCase cases[] = {
        {" Bob Smith [50%] ", "Bob Smith", "50%"},
        {"Bob]", "Bob]", ""},
        {"Bob[50%] x", "Bob[50%] x", ""},
        {"7", "7", ""},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.entry);
        std::string name, units;
        SplitResourceUnits(c.entry, name, units);
        EXPECT_EQ(name, c.name);
        EXPECT_EQ(units, c.units);
    }
    EXPECT_EQ(MakeResourceInitials("Ann Lee-Smith 2"), "ALS2");
    EXPECT_EQ(MakeResourceInitials("R2D2 unit"), "R2D2U");
    EXPECT_EQ(MakeResourceInitials("élodie ørn"), "ÉØ");
    EXPECT_EQ(GetAssignmentUnits(7, "3[50%]" + kSep + "7[25%]"), "25%");
    EXPECT_EQ(GetAssignmentUnits(4, "3[50%]"), "");
    std::string list = "1" + kSep + "2[50%]" + kSep + "3";
    RemoveAssignmentEntry(list, "2", U'\x07');
    EXPECT_EQ(list, "1" + kSep + "3");
    EXPECT_EQ(FindResourceListIndex({" Bob ", "Bob"}, "Bob"), 0) << "entries are trimmed, the text is not";
    EXPECT_EQ(FindResourceListIndex({"BOB", "bob"}, "bob"), 1) << "an exact match first";
    EXPECT_EQ(FindResourceListIndex({"BOB"}, " bob"), -1);
}

TEST_F(ResourceSetTest, ResourcesElementReadsBack)
{
    CProjectResourceSet empty;
    std::string bytes;
    CXMLOutputStream none(bytes);
    empty.WriteXML(none, true);
    EXPECT_EQ(bytes, "") << "no resources, no element";

    m_set.SetResourceCalendar(7, 12);
    m_set.SetResource(8, 3, "Carl <C>", "C", "");
    CXMLOutputStream out(bytes);
    m_set.WriteXML(out, false);
    EXPECT_NE(bytes.find("<resource id=\"3\" uid=\"8\" name=\"Carl &lt;C&gt;\" initials=\"C\"/>"), std::string::npos)
        << bytes;
    EXPECT_NE(bytes.find("group=\"Eng\" CalendarUID=\"12\"/>"), std::string::npos) << bytes;

    CProjectResourceSet read;
    CXMLInputStream input;
    ASSERT_TRUE(input.ParseBuffer("<proj>" + bytes + "</proj>", read));
    ASSERT_EQ(read.GetCount(), 3);
    EXPECT_EQ(read.GetName(2), "Carl <C>");
    EXPECT_EQ(read.GetResourceCalendar(7), 12);
    EXPECT_EQ(read.GetResourceCalendar(3), -1);
}

// The default pool file goes to a private folder.
class PoolFileServices : public tvplatform::IAppServices
{
public:
    int GetProfileInt(const std::string&, const std::string&, int value) override { return value; }
    std::string GetProfileString(const std::string&, const std::string&, const std::string& value) override
    {
        return value;
    }
    bool WriteProfileInt(const std::string&, const std::string&, int) override { return false; }
    bool WriteProfileString(const std::string&, const std::string&, const std::string&) override { return false; }
    std::string GetUserDataPath(const std::string& name, bool) override { return (folder / name).string(); }
    std::filesystem::path folder;
};

TEST(ResourcePoolTest, SavedPoolIsTheDeclarationAndNumberedResources)
{
    tvtest::TempDir dir;
    PoolFileServices services;
    services.folder = dir.path();
    tvplatform::ScriptedUiServices ui;
    ASSERT_TRUE(SaveResourcePool(services, ui, {"Ann", "Bob"}, {"A", ""}, {"", "Eng"}));
    const std::string saved = tvtest::ReadFile(dir.path() / "Resources.qcf");
    EXPECT_EQ(saved.substr(0, 56), std::string(CXMLOutputStream::kDeclaration) + "\n");
    EXPECT_NE(saved.find("<resource id=\"1\" uid=\"1\" name=\"Ann\" initials=\"A\"/>"), std::string::npos) << saved;
    EXPECT_NE(saved.find("<resource id=\"2\" uid=\"2\" name=\"Bob\" group=\"Eng\"/>"), std::string::npos) << saved;
    EXPECT_EQ(saved.back(), '\n');

    CProjectResourceSet pool;
    EXPECT_TRUE(pool.LoadDefaultPool(services));
    ASSERT_EQ(pool.GetCount(), 2);
    EXPECT_EQ(pool.GetGroup(1), "Eng");

    // A save that cannot be made leaves the old file as it was.
    std::filesystem::permissions(dir.path() / "Resources.qcf", std::filesystem::perms::owner_read);
    EXPECT_FALSE(SaveResourcePool(services, ui, {"Carl"}, {}, {}));
    EXPECT_EQ(tvtest::ReadFile(dir.path() / "Resources.qcf"), saved);

    services.folder = dir.path() / "missing";
    EXPECT_FALSE(pool.LoadDefaultPool(services));
    EXPECT_EQ(pool.GetCount(), 0) << "a failed load empties the set";
}

class TextBox : public IEditControl
{
public:
    std::string GetText() const override { return text; }
    void SetText(const std::string& value) override { text = value; }
    std::string text;
};

TEST_F(ResourceSetTest, AssignmentBoxExchangesNames)
{
    tvplatform::ScriptedUiServices ui;
    TextBox box;
    std::string assignments = "3[50%]" + kSep + "7";
    EXPECT_TRUE(DDX_ResourceAssignment(ui, false, box, m_set, assignments, m_numbers));
    EXPECT_EQ(box.text, "Ann[50%],Bob");
    box.text = "Bob,Carl";
    EXPECT_FALSE(DDX_ResourceAssignment(ui, true, box, m_set, assignments, m_numbers));
    EXPECT_EQ(assignments, "3[50%]" + kSep + "7");
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text, kResourceMissingMessage);
    box.text = "Bob";
    EXPECT_TRUE(DDX_ResourceAssignment(ui, true, box, m_set, assignments, m_numbers));
    EXPECT_EQ(assignments, "7");
}

} // namespace
