/*
 * Checks how filters are named, read and written as XML, kept as .tvf files in a library folder
 * and saved on closing. Filters in a document carry their names, while a library file takes its
 * name from the file, so names must be unique and valid as file names. The fixture points the
 * library setting at a folder of its own, through which the managers and the file functions
 * exchange real files. Questions are answered from scripted queues in m_ui, and the boxes shown
 * are recorded there.
 */
#include "FilterFixture.h"

#include "xml/XMLOutput.h"
#include "filters/FilterLibrary.h"
#include "filters/FilterOperators.h"
#include "filters/FilterSpecificationManager.h"
#include "records/TaskData.h"
#include "values/FileNames.h"
#include "tests/filters/FiltersElementRoot.h"
#include "support/PrivateFileSystem.h"

#include <filesystem>

namespace {

// Filters over a library folder of the test's own (the "TemplateFolder" setting).
class FilterManagerTest : public FilterTest
{
protected:
    FilterManagerTest()
    {
        // Made before any test runs, because the helpers write straight into this folder.
        std::filesystem::create_directories(Library());
        SetOption("TemplateFolder", Library().string());
        MakeRecords();
    }
    std::filesystem::path Library() const { return m_dir.path() / "library"; }
    void SetOption(const char* entry, const std::string& text)
    {
        m_store.SetString(std::string(kProfileKeyPath) + "\\Options", entry, text);
    }
    // Integer arguments take this overload, including a literal 0, which is an exact match for int
    // and so never turns into a null string pointer.
    void SetOption(const char* entry, int value)
    {
        m_store.SetDword(std::string(kProfileKeyPath) + "\\Options", entry, static_cast<std::uint32_t>(value));
    }
    // Parses XML text from memory and lets the root element put the filters it finds into the
    // manager. The result only tells whether the parse succeeded.
    static bool ReadDocument(const std::string& text, CFilterSpecificationManager& manager)
    {
        CFiltersElementRoot root(manager);
        CXMLInputStream input;
        return input.ParseBuffer(text, root);
    }
    static std::vector<std::string> Names(const CFilterSpecificationManager& manager)
    {
        std::vector<std::string> names;
        manager.GetFilterNames(names);
        return names;
    }
    // ASSERT_TRUE leaves just this helper, which is why it returns void; the calling test carries
    // on after a failure.
    void WriteLibraryFilter(const std::string& fileName, int builtIn)
    {
        CFilterSpecification filter;
        MakeBuiltInFilter(builtIn, filter);
        ASSERT_TRUE(WriteFilterFile(Services(), Library() / fileName, filter));
    }
};

TEST_F(FilterManagerTest, NamesBecomeUniqueValidFileNamesAsFiltersLoad)
{
    CFilterSpecificationManager manager(Services());
    // The second "Late" gets a number. "a/b" is no valid file name and becomes "Filter"; the blank
    // name becomes "Filter 1". The real "Filter 1" then finds its name taken and ends as "Filter 1
    // 1". The filter outside the filters element is not read.
    ASSERT_TRUE(ReadDocument("<project><filters><filter name=\"Late\"/><filter name=\"Late\"/>"
                             "<filter name=\"a/b\"/><filter name=\"  \"/><filter name=\"Filter 1\"/></filters>"
                             "<filter name=\"outside\"/></project>",
                             manager));
    EXPECT_EQ(Names(manager), (std::vector<std::string> {"Late", "Late 1", "Filter", "Filter 1", "Filter 1 1"}));

    CFilterSpecification& copy = manager.CopyFilter(*manager.GetFilter(0));
    CFilterSpecification& second = manager.CopyFilter(*manager.GetFilter(0));
    EXPECT_EQ(copy.m_name, "Copy of Late");
    EXPECT_EQ(second.m_name, "Copy of Late 1");
    // "Filter" and "Filter 1" are in use, so the next free number is 2.
    EXPECT_EQ(manager.AddNewFilter().m_name, "Filter 2");

    struct SCase {
        const char* name;
        bool renamed;
    };
    // A filter may keep its own name, but not take that of another, here "Late 1". Blank names and
    // characters not allowed in file names are refused. All rows rename the same filter, so its
    // name changes only at the last row.
    const SCase cases[] = {{"Late", true}, {"Late 1", false}, {"", false}, {" \n", false}, {"x:y", false}, {"Later", true}};
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        CFilterSpecification& late = *manager.GetFilter(0);
        const std::string before = late.m_name;
        EXPECT_EQ(manager.RenameFilter(late, c.name), c.renamed);
        EXPECT_EQ(late.m_name, c.renamed ? std::string(c.name) : before);
    }
}

// A numbered name used to pass 246 characters, and the library's cut to 246 then named the
// first filter's file.
TEST_F(FilterManagerTest, NumberedNamesStayValidFileNames)
{
    CFilterSpecificationManager manager(Services());
    const std::string longName(246, 'n');
    manager.RenameFilter(manager.AddNewFilter(), longName);
    const std::string second = manager.MakeUniqueName(longName, -1);
    EXPECT_TRUE(IsValidFileName(second));
    // The number is made to fit by shortening the base: 244 characters plus a blank and the digit
    // give 246 again.
    EXPECT_EQ(second, std::string(244, 'n') + " 1");
}

TEST_F(FilterManagerTest, OutOfRangeIndexGivesNoFilter)
{
    CFilterSpecificationManager manager(Services());
    manager.CreateBuiltInFilters();
    tvtest::LogCapture log;
    // Five built-in filters make 0 to 4 valid, so 5 is the first index past the end.
    EXPECT_EQ(manager.GetFilter(5), nullptr);
    EXPECT_EQ(manager.GetFilter(-1), nullptr);
    EXPECT_EQ(log.Count(), 2);
    EXPECT_EQ(manager.RemoveAt(9), nullptr);
    // A filter the manager does not hold is not removed, and the count below stays at 5.
    CFilterSpecification stranger;
    EXPECT_EQ(manager.RemoveFilter(&stranger), nullptr);
    EXPECT_EQ(manager.GetCount(), 5);
}

TEST_F(FilterManagerTest, FilterFilesHoldNoNameAndReadBackNamedAfterTheFile)
{
    CFilterSpecification filter;
    // A name unlike the file name, so the check after reading shows which of the two was used.
    filter.m_name = "Secret name";
    CFilterTest& test = filter.AddTest();
    // The date is left empty on purpose: it must be written without a value and come back empty.
    test.m_field = FID_START;
    test.m_operator = FOP_ON_OR_AFTER;
    ASSERT_TRUE(WriteFilterFile(Services(), Library() / "Due.tvf", filter));
    const std::string text = tvtest::ReadFile(Library() / "Due.tvf");
    EXPECT_EQ(text.find("name="), std::string::npos);
    EXPECT_EQ(text.find("value="), std::string::npos) << "an empty date has no value attribute";
    EXPECT_EQ(text.back(), '\n');

    CFilterSpecificationManager manager(Services());
    ASSERT_TRUE(manager.ReadFilterFile(Library() / "Due.tvf"));
    ASSERT_EQ(manager.GetCount(), 1);
    EXPECT_EQ(manager.GetFilter(0)->m_name, "Due");
    ASSERT_EQ(manager.GetFilter(0)->m_tests.size(), 1u);
    EXPECT_TRUE(manager.GetFilter(0)->m_tests[0]->m_date.IsEmpty());
    EXPECT_EQ(manager.GetFilter(0)->m_tests[0]->m_operator, FOP_ON_OR_AFTER);
}

TEST_F(FilterManagerTest, UnknownFieldsAndOperatorsReadAsEmptyTestsThatFailEveryTask)
{
    CFilterSpecificationManager manager(Services());
    // The first three tests cannot be used: the second has an operator that does not suit its
    // field and the third has no field. The fourth is readable and shows how its keywords are
    // matched.
    ASSERT_TRUE(ReadDocument("<project><filters><filter name=\"x\">"
                             "<test logic=\"or\" field=\"PercentComplete\" type=\"value\" op=\"equals\" value=\"5%\"/>"
                             "<test field=\"Name\" op=\"before\" value=\"x\"/>"
                             "<test op=\"equals\" value=\"x\"/>"
                             "<test field=\"Name\" op=\"CONTAINS\" type=\"Value\" logic=\"OR\" value=\"b\" openbr=\"2x\"/>"
                             "</filter></filters></project>",
                             manager));
    ASSERT_EQ(manager.GetCount(), 1);
    const CFilterSpecification& filter = *manager.GetFilter(0);
    // Unusable tests are kept as blank ones rather than dropped, so all four hold their places.
    ASSERT_EQ(filter.m_tests.size(), 4u);
    CTaskData& task = AddTask();
    task.SetText(FID_NAME, "abc");
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(filter.m_tests[i]->m_field, FID_BLANK);
        EXPECT_EQ(filter.m_tests[i]->m_operator, -1);
        EXPECT_FALSE(filter.m_tests[i]->Evaluate(task, *m_records));
    }
    // The operator keyword is matched without regard to case; "type" and "logic" are not.
    const CFilterTest& known = *filter.m_tests[3];
    EXPECT_EQ(known.m_operator, FOP_CONTAINS);
    EXPECT_EQ(known.m_valueKind, FVK_VALUE);
    EXPECT_EQ(known.m_logic, FL_AND);
    // Only the leading digits count, so "2x" gives 2.
    EXPECT_EQ(known.m_openBrackets, 2);
    EXPECT_TRUE(known.Evaluate(task, *m_records));
}

TEST_F(FilterManagerTest, EveryValueTypeRoundTripsThroughFilesAndDocuments)
{
    struct SCase {
        const char* name;
        int field;
        int op;
        int kind;
        const char* text; // typed in the dialog
    };
    // One row for each kind of value. The text row holds quotes, an ampersand and angle brackets,
    // which must be escaped in XML and come back unchanged.
    const SCase cases[] = {
        {"text", FID_NAME, FOP_CONTAINS, FVK_VALUE, "Cable \"A\" & <b>"},
        {"flag", FID_FLAG1, FOP_EQUALS, FVK_VALUE, "Yes"},
        {"date", FID_START, FOP_ON_OR_BEFORE, FVK_VALUE, "3/5/2025 4:30 PM"},
        {"duration", FID_DURATION, FOP_GREATER_THAN, FVK_VALUE, "2.5d"},
        {"elapsed duration", FID_DURATION1, FOP_EQUALS, FVK_VALUE, "-3ew"},
        {"cost", FID_COST, FOP_LESS_THAN, FVK_VALUE, "($1,234.56)"},
        {"integer", FID_ID, FOP_EQUALS, FVK_VALUE, "-42"},
        {"number", FID_NUMBER1, FOP_LESS_THAN, FVK_VALUE, "1234.5"},
        {"enumeration", FID_CONSTRAINT_TYPE, FOP_NOT_EQUAL, FVK_VALUE, "Must Start On"},
        {"percent", FID_PERCENT_COMPLETE, FOP_EQUALS, FVK_VALUE, "100%"},
        {"work", FID_WORK, FOP_GREATER_OR_EQUAL, FVK_VALUE, "16h"},
        {"prompt", FID_NAME, FOP_CONTAINS, FVK_PROMPT, "Name contains:"},
        {"field", FID_START, FOP_BEFORE, FVK_FIELD, "Finish"},
    };
    CFilterSpecification filter;
    filter.m_name = "All types";
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        CFilterTest& test = filter.AddTest();
        test.m_field = c.field;
        test.m_operator = c.op;
        test.m_valueKind = c.kind;
        // Or is used because And is what an unreadable logic attribute turns into; a lost
        // attribute would otherwise go unnoticed.
        test.m_logic = FL_OR;
        // The value goes through the parser for typed text, so the expected values are those a
        // user's entry would produce.
        ASSERT_TRUE(CFilterTest::StoreValueText(c.kind, c.field, c.op, c.text, test, *m_records));
    }
    // Two brackets open at the second test and two close at the fourth, so the counts differ from
    // zero and balance.
    filter.m_tests[1]->m_openBrackets = 2;
    filter.m_tests[3]->m_closeBrackets = 2;

    CFilterSpecificationManager fromDocument(Services());
    {
        // The source manager ends with this block, so the comparison below uses only what was read
        // from the text.
        CFilterSpecificationManager source(Services());
        source.Append(std::make_unique<CFilterSpecification>(filter));
        ASSERT_TRUE(ReadDocument(FiltersDocumentText(source), fromDocument));
    }
    ASSERT_TRUE(WriteFilterFile(Services(), Library() / "All types.tvf", filter));
    CFilterSpecificationManager fromFile(Services());
    ASSERT_TRUE(fromFile.ReadFilterFile(Library() / "All types.tvf"));

    for (const CFilterSpecificationManager* manager : {&fromDocument, &fromFile}) {
        ASSERT_EQ(manager->GetCount(), 1);
        const CFilterSpecification& read = *manager->GetFilter(0);
        EXPECT_EQ(read.m_name, "All types");
        ASSERT_EQ(read.m_tests.size(), filter.m_tests.size());
        for (std::size_t i = 0; i < filter.m_tests.size(); ++i) {
            SCOPED_TRACE(cases[i].name);
            const CFilterTest& a = *filter.m_tests[i];
            const CFilterTest& b = *read.m_tests[i];
            // Equal texts could hide a difference lost in formatting, so the stored values are
            // compared as well.
            EXPECT_EQ(CFilterTest::GetValueText(*m_records, b), CFilterTest::GetValueText(*m_records, a));
            EXPECT_EQ(b.m_field, a.m_field);
            EXPECT_EQ(b.m_operator, a.m_operator);
            EXPECT_EQ(b.m_valueKind, a.m_valueKind);
            EXPECT_EQ(b.m_logic, a.m_logic);
            EXPECT_EQ(b.m_openBrackets, a.m_openBrackets);
            EXPECT_EQ(b.m_closeBrackets, a.m_closeBrackets);
            EXPECT_EQ(b.m_integer, a.m_integer);
            EXPECT_EQ(b.m_number, a.m_number);
            EXPECT_EQ(b.m_text, a.m_text);
            EXPECT_EQ(DurationAmount(b.m_duration), DurationAmount(a.m_duration));
            EXPECT_EQ(b.m_cost.m_amount, a.m_cost.m_amount);
            EXPECT_TRUE(DateValuesEqual(b.m_date, a.m_date));
            EXPECT_EQ(b.m_promptText, a.m_promptText);
        }
    }
}

TEST_F(FilterManagerTest, LibraryFilesEndInTvfInAnyCase)
{
    // Upper.TVF counts as a library file in spite of its capitals, while longer.tvfx only starts
    // with the right extension.
    WriteLibraryFilter("Upper.TVF", 1);
    WriteLibraryFilter("longer.tvfx", 2);
    WriteLibraryFilter("b.tvf", 3);
    // A folder is not a filter file, even with a matching name.
    std::filesystem::create_directories(Library() / "folder.tvf");
    tvtest::WriteFile(Library() / "Broken.tvf", "<filter><test field=\"Name\"");
    tvtest::WriteFile(Library() / "Empty.tvf", "<?xml version=\"1.0\"?><other/>");
    std::vector<std::string> titles;
    ListFilterFolder(Services(), Library(), titles);
    // Listing does not need readable contents, so the broken and the empty file appear too. The
    // order ignores case; by character codes "b" would come last.
    EXPECT_EQ(titles, (std::vector<std::string> {"b", "Broken", "Empty", "Upper"}));

    CFilterSpecificationManager manager(Services());
    EXPECT_EQ(manager.LoadFilterFolder(Library(), false), 2) << "broken files and files without a filter are skipped";
    EXPECT_EQ(Names(manager), (std::vector<std::string> {"b", "Upper"}));
}

TEST_F(FilterManagerTest, NewDocumentsTakeLibraryFiltersOrTheBuiltInOnes)
{
    CFilterSpecificationManager empty(Services());
    // The library folder is still empty here, so the built-in filters are used.
    empty.LoadFiltersForNewDocument();
    EXPECT_EQ(Names(empty),
              (std::vector<std::string> {"Critical", "Milestones", "Not Started", "In Progress", "Completed"}));

    // A single library file is enough to replace the whole built-in set.
    WriteLibraryFilter("Only.tvf", 4);
    CFilterSpecificationManager one(Services());
    one.LoadFiltersForNewDocument();
    EXPECT_EQ(Names(one), (std::vector<std::string> {"Only"}));
}

TEST_F(FilterManagerTest, DocumentFiltersWinOverLibraryFilesOfTheSameName)
{
    WriteLibraryFilter("Late.tvf", 1);
    WriteLibraryFilter("Extra.tvf", 2);
    CFilterSpecificationManager manager(Services());
    ASSERT_TRUE(ReadDocument("<project><filters><filter name=\"Late\"><test field=\"Name\" op=\"hasdata\"/>"
                             "</filter></filters></project>",
                             manager));
    manager.LoadLibraryFiltersAfterRead();
    EXPECT_EQ(Names(manager), (std::vector<std::string> {"Late", "Extra"}));
    // The tested field shows where the filter came from: the document's Late tests the name, the
    // library's tests the milestone flag.
    EXPECT_EQ(manager.GetFilter(0)->m_tests[0]->m_field, FID_NAME) << "the library's Late was read";

    EXPECT_TRUE(manager.LoadFilterFile("Late", "Late"));
    // Loading a named file does replace a filter of that name. The old one is removed and the new
    // one added at the end, which turns the order round.
    EXPECT_EQ(Names(manager), (std::vector<std::string> {"Extra", "Late"}));
    EXPECT_EQ(manager.GetFilter(1)->m_tests[0]->m_field, FID_MILESTONE);
    // The file does not exist, so the filter already called "Extra" must stay.
    EXPECT_FALSE(manager.LoadFilterFile("Missing", "Extra"));
    // This path leads to a file that does exist, so the refusal comes from the form of the name
    // and not from a failed read.
    EXPECT_FALSE(manager.LoadFilterFile("../library/Late", "Escape")) << "names never leave the folder";
    EXPECT_EQ(manager.GetCount(), 2);
}

TEST_F(FilterManagerTest, ClosingAsksForChangedFiltersInNameOrder)
{
    // With this value of SaveViews the user is asked about the changed filters.
    SetOption("SaveViews", 2);
    CFilterSpecificationManager manager(Services());
    for (const char* name : {"b", "A", "c", "unchanged"}) {
        CFilterSpecification& filter = manager.AddNewFilter();
        manager.RenameFilter(filter, name);
        // Set after the renaming, so that the test alone decides which filters count as changed.
        filter.m_changed = std::string(name) != "unchanged";
    }
    // One answer settles all three changed filters, so a single question is expected, and it names
    // "A" although "b" was added first.
    m_ui.confirmAnswers.push_back(tvplatform::CONFIRM_YES_TO_ALL);
    EXPECT_TRUE(manager.SaveChangedFilters());
    ASSERT_EQ(m_ui.confirms.size(), 1u);
    EXPECT_EQ(m_ui.confirms[0].text, "The following Filter has changed: A\n\nDo you want to save this Filter?");
    EXPECT_EQ(tvtest::FolderEntries(Library()), (std::vector<std::string> {"A.tvf", "b.tvf", "c.tvf"}));

    struct SCase {
        const char* name;
        std::vector<int> answers;
        std::vector<std::string> asked;
        std::vector<std::string> saved;
    };
    // Answers 0 and 2 are yes and no for one filter, and 3 is no for all. With no answer scripted
    // the dialog counts as closed, which saves nothing and asks no further.
    const SCase cases[] = {
        {"yes, no, yes", {0, 2, 0}, {"A", "b", "c"}, {"A.tvf", "c.tvf"}},
        {"no to all", {3}, {"A"}, {}},
        {"closed dialog", {}, {"A"}, {}},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(Library());
        std::filesystem::create_directories(Library());
        // Indices 0 to 2 are b, A and c; the fourth filter stays unchanged and must not be asked
        // about.
        for (int i = 0; i < 3; ++i)
            manager.GetFilter(i)->m_changed = true;
        m_ui.confirms.clear();
        m_ui.confirmAnswers.assign(c.answers.begin(), c.answers.end());
        manager.SaveChangedFilters();
        std::vector<std::string> asked;
        // The filter names here are one letter long, so the single character after the fixed text
        // is the whole name.
        for (const auto& box : m_ui.confirms)
            asked.push_back(box.text.substr(std::string("The following Filter has changed: ").size(), 1));
        EXPECT_EQ(asked, c.asked);
        EXPECT_EQ(tvtest::FolderEntries(Library()), c.saved);
        // The flag is cleared after a no as well, so the same change is not asked about twice.
        EXPECT_FALSE(manager.GetFilter(0)->m_changed) << "the changed flags are cleared";
    }

    SetOption("SaveViews", 1);
    // With SaveViews at 1 nothing is written and the flag stays set.
    manager.GetFilter(0)->m_changed = true;
    std::filesystem::remove_all(Library());
    std::filesystem::create_directories(Library());
    manager.SaveChangedFilters();
    EXPECT_TRUE(tvtest::FolderEntries(Library()).empty());
    EXPECT_TRUE(manager.GetFilter(0)->m_changed);

    // The first filter is still marked as changed from the step above. No answers are left, so a
    // question would count as a closed dialog and save nothing; b.tvf shows that 0 saves without
    // asking.
    SetOption("SaveViews", 0);
    manager.SaveChangedFilters();
    EXPECT_EQ(tvtest::FolderEntries(Library()), (std::vector<std::string> {"b.tvf"}));
}

TEST_F(FilterManagerTest, FailedSavesReportAndLeaveTheFileAlone)
{
    CFilterSpecification filter;
    MakeBuiltInFilter(0, filter);
    // A folder that does not exist is not created for the file; the write fails with a message.
    EXPECT_FALSE(WriteFilterFile(Services(), Library() / "missing" / "Critical.tvf", filter));
    ASSERT_EQ(m_ui.boxes.size(), 1u);
    EXPECT_EQ(m_ui.boxes[0].text, "Incorrect filename.");

    // A full disk fails the write: the old file stays as it was.
    const std::filesystem::path disk = m_dir.path() / "disk";
    std::filesystem::create_directories(disk);
    // The callback works on a file system of 64 KiB, small enough to fill without touching the
    // real disk.
    const auto run = tvtest::RunOnPrivateFileSystem(disk, 64 * 1024, [&] {
        ASSERT_TRUE(WriteFilterFile(Services(), disk / "Big.tvf", filter));
        const std::string old = tvtest::ReadFile(disk / "Big.tvf");
        CFilterSpecification big;
        CFilterTest& test = big.AddTest();
        test.m_field = FID_NAME;
        test.m_operator = FOP_CONTAINS;
        // 200 KiB of text cannot fit into 64 KiB, so the write must fail after the small file was
        // saved under the same name.
        test.m_text.assign(200 * 1024, 'x');
        m_ui.boxes.clear();
        EXPECT_FALSE(WriteFilterFile(Services(), disk / "Big.tvf", big));
        ASSERT_EQ(m_ui.boxes.size(), 1u);
        EXPECT_EQ(m_ui.boxes[0].text, "Failed to save document.");
        EXPECT_EQ(tvtest::ReadFile(disk / "Big.tvf"), old);
    });
    // The test is skipped, not failed, where the private file system cannot be set up.
    if (!run.ran)
        GTEST_SKIP() << run.why;
    EXPECT_TRUE(run.passed);
}

TEST_F(FilterManagerTest, LibraryFilesAreRenamedAndDeletedWithoutReplacingOthers)
{
    WriteLibraryFilter("Old.tvf", 0);
    WriteLibraryFilter("Taken.tvf", 1);
    const std::string taken = tvtest::ReadFile(Library() / "Taken.tvf");
    // The target exists, so the move is refused and both files keep their names and contents.
    EXPECT_FALSE(RenameFilterFile(Services(), "Old", "Taken"));
    EXPECT_EQ(tvtest::ReadFile(Library() / "Taken.tvf"), taken);
    EXPECT_TRUE(FilterFileExists(Services(), "Old"));
    EXPECT_TRUE(RenameFilterFile(Services(), "Old", "New"));
    EXPECT_FALSE(FilterFileExists(Services(), "Old"));
    EXPECT_TRUE(FilterFileExists(Services(), "New"));
    EXPECT_TRUE(RenameFilterFile(Services(), "Never saved", "Other")) << "nothing to move";
    // A slash is not allowed in a file name, so New stays where it is.
    EXPECT_FALSE(RenameFilterFile(Services(), "New", "a/b"));
    // The path would lead to the existing New.tvf, but a name with folders in it is not accepted.
    EXPECT_FALSE(FilterFileExists(Services(), "../library/New"));

    EXPECT_TRUE(DeleteFilterFile(Services(), "New"));
    EXPECT_TRUE(DeleteFilterFile(Services(), "New")) << "a file already gone counts as deleted";
    EXPECT_FALSE(FilterFileExists(Services(), "New"));

    CFilterSpecificationManager manager(Services());
    manager.CreateBuiltInFilters();
    // The second argument picks the filter in the manager and the third names the file, so the two
    // may differ.
    EXPECT_TRUE(SaveFilterFile(manager, "Milestones", "Saved"));
    EXPECT_FALSE(SaveFilterFile(manager, "No such filter", "Saved 2"));
    // The unknown filter left no file behind, New is gone, and Taken came through the renames
    // unharmed.
    EXPECT_EQ(tvtest::FolderEntries(Library()), (std::vector<std::string> {"Saved.tvf", "Taken.tvf"}));
}

} // namespace
