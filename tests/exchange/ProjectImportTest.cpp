/*
 * Runs the project import on small files written by each test and checks the records and the
 * messages that result. Most tests go through the fixture's Import, a few call the import function
 * or the XML reader directly. Refused sources are tried on an open project with one known task,
 * which must come out unchanged. Accepted ones are compared as an outline of name/level entries
 * that leaves out row 0, the project's own summary row. Message boxes and option prompts are
 * collected in the fixture's m_ui, which loops clear before each import whose boxes they count.
 */
#include "ImportFixture.h"

#include "exchange/ImportCompletion.h"
#include "exchange/ProjectFormatReaders.h"
#include "values/ValueTypes.h"

#include <filesystem>

namespace {

using Rows = std::vector<std::string>;

// An open project the failed imports must leave alone.
CProjectRecords& MakeOpenProject(CProjectRecords& records)
{
    const int index = records.CreateTaskData(1, 1, 1, -1);
    records.GetTaskDataAt(index)->SetText(FID_NAME, "Kept");
    // Key 1 was given by hand, so the counter must move on to 2.
    records.TaskList().SetNextUniqueId(2);
    records.SetProjectTitle("Open project");
    return records;
}

// The count is 2 because row 0, the project summary, comes before the one task. It is asserted
// first since the next check needs row 1; a failure there leaves only this helper, and the calling
// test goes on.
void ExpectOpenProjectKept(const CProjectRecords& records)
{
    ASSERT_EQ(records.TaskList().GetTaskCount(), 2);
    EXPECT_EQ(records.GetTaskDataAt(1)->GetText(FID_NAME), "Kept");
    EXPECT_EQ(records.Settings().GetTitle(), "Open project");
}

using ProjectImport = ImportTest;

TEST_F(ProjectImport, PlansOfThePlanningProgramShowThatItIsMissing)
{
    CProjectRecords& records = MakeOpenProject(MakeRecords());
    // The upper-case extension has to be recognised too, and the content is no plan at all: the
    // message must come without it being understood.
    const std::string plan = WriteSource("Plan.MPP", "not read");
    for (const std::string& source : {std::string("::MSProject::"), plan}) {
        SCOPED_TRACE(source);
        m_ui.boxes.clear();
        EXPECT_FALSE(Import(records, source));
        ASSERT_EQ(m_ui.boxes.size(), 1u);
        EXPECT_EQ(m_ui.boxes[0].text, "Microsoft Project is not installed or is not a supported version.\n\nCheck "
                                       "the Morrowfield website for supported versions and updates to supported "
                                       "versions.");
        // The same records serve for both sources, so a change made by the first refusal would
        // also be carried into the second.
        ExpectOpenProjectKept(records);
    }
    // A version text routes any file there too.
    EXPECT_FALSE(ImportProjectFile(records, WriteSource("a.txt", "Name\nA\n"), "14.0", "", false));
    ExpectOpenProjectKept(records);
}

TEST_F(ProjectImport, RefusedSourcesLeaveTheOpenProjectAsItWas)
{
    struct Case {
        const char* name;
        std::string bytes;
    };
    // Four ways to fail on content: nothing at all, a first line without column names, XML that
    // breaks off under another format's extension, and well-formed XML, after a byte order mark
    // and blanks, whose root is not Project.
    const Case cases[] = {
        {"empty.txt", ""},
        {"blank-first-line.txt", "\nName\nA\n"},
        {"broken.mpx", "<?xml version=\"1.0\"?><Project><Tasks><Task>"},
        {"foo.xml", "\xEF\xBB\xBF  <Foo><Name>x</Name></Foo>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CProjectRecords& records = MakeOpenProject(MakeRecords());
        m_ui.boxes.clear();
        EXPECT_FALSE(Import(records, WriteSource(c.name, c.bytes)));
        EXPECT_EQ(m_ui.boxes.size(), 1u);
        ExpectOpenProjectKept(records);
    }
    CProjectRecords& records = MakeOpenProject(MakeRecords());
    // These fail before any content counts: a file that does not exist, a directory, and a device
    // that is not a regular file.
    for (const std::string& path : {(m_dir / "missing.txt").string(), m_dir.path().string(), std::string("/dev/null")}) {
        SCOPED_TRACE(path);
        m_ui.boxes.clear();
        EXPECT_FALSE(Import(records, path));
        EXPECT_EQ(m_ui.boxes.size(), 1u);
        ExpectOpenProjectKept(records);
    }
}

// Before, the project XML reader showed its own message box; it reports why to its caller now,
// and the import driver shows that once.
TEST_F(ProjectImport, TheXmlReaderReportsWhyAndTheDriverShowsIt)
{
    const std::string path = WriteSource("foo.xml", "<Foo><Name>x</Name></Foo>");
    // The preset text shows that the reader sets the reason itself; left untouched it would still
    // be "stale" and not empty.
    std::string reason = "stale";
    EXPECT_FALSE(ReadProjectXmlSource(MakeRecords(), path, reason));
    EXPECT_FALSE(reason.empty());
    EXPECT_NE(reason, "stale");
    EXPECT_TRUE(m_ui.boxes.empty()) << "the reader shows nothing itself";

    CProjectRecords& records = MakeOpenProject(MakeRecords());
    EXPECT_FALSE(Import(records, path));
    ASSERT_EQ(m_ui.boxes.size(), 1u);
    // The driver puts the file name without its extension in front of the reader's reason. Both
    // calls read the same file, so the reason from the direct call can be expected here word for
    // word.
    EXPECT_EQ(m_ui.boxes[0].text, "'foo' cannot be imported.\n\n" + reason);
    ExpectOpenProjectKept(records);
}

TEST_F(ProjectImport, ProjectXmlReplacesTheOpenProject)
{
    // The open project's task "Kept" is missing from the outline expected below, so the import has
    // to replace the tasks and not add to them.
    CProjectRecords& records = MakeOpenProject(MakeRecords());
    const std::string xml =
        "<?xml version=\"1.0\"?>\n<Project xmlns=\"http://schemas.microsoft.com/project\"><Title>Plan</Title>"
        "<Tasks><Task><UID>0</UID><ID>0</ID><OutlineLevel>0</OutlineLevel><Summary>1</Summary></Task>"
        "<Task><UID>1</UID><ID>1</ID><Name>Design</Name><OutlineLevel>1</OutlineLevel></Task>"
        "<Task><UID>2</UID><ID>2</ID><Name>Build</Name><OutlineLevel>1</OutlineLevel><PredecessorLink>"
        "<PredecessorUID>1</PredecessorUID><Type>1</Type></PredecessorLink></Task></Tasks></Project>";
    ASSERT_TRUE(ImportProjectFile(records, WriteSource("plan.xml", xml), "", "", true));
    EXPECT_EQ(Outline(records), (Rows{"Design/1", "Build/1"}));
    // The only link is the one written inside Build, which names Design by its UID 1.
    EXPECT_EQ(records.Links().Count(), 1);
    EXPECT_EQ(records.Settings().GetDataSourcePath(), (m_dir / "plan.xml").string());
}

// A file written by the activity-planning program opens as an activity project, however its
// creating-program field spells the name.
TEST_F(ProjectImport, MPXOfTheActivityPlannerOpensAsActivityProject)
{
    // The name is found anywhere in the field and in any case, but only as one word: "Kick Start"
    // with a space stays an ordinary project.
    const struct {
        const char* program;
        int kind;
    } cases[] = {{"KickStart 2", 1}, {"project KICKSTART", 1}, {"Kick Start", 0}, {"Torvanel", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.program);
        CProjectRecords& records = MakeOpenProject(MakeRecords());
        // The 61 line lists the fields that the 70 lines fill in order, so 90 receives 1 and field
        // 1, the name, receives One.
        const std::string mpx = std::string("MPX,") + c.program + ",4.0,ANSI\r\n61,90,1\r\n70,1,One\r\n";
        ASSERT_TRUE(Import(records, WriteSource("plan.mpx", mpx)));
        EXPECT_EQ(records.Settings().GetProjectKind(), c.kind);
        ASSERT_EQ(records.TaskList().GetTaskCount(), 2);
        EXPECT_EQ(records.GetTaskDataAt(1)->GetText(FID_NAME), "One");
    }
}

// A task made after an import (inserted, pasted, copied into a grouping) takes the next free
// key; the imports used to leave it at 1, so the new task took the key of the file's first task.
TEST_F(ProjectImport, TasksMadeAfterAnImportTakeKeysTheFileDoesNotUse)
{
    // The higher number comes first on purpose. In the XML and CSV files a counter taken from the
    // last row would be 4, which is not above key 7.
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"plan.mpx", "MPX,Torvanel,4.0,ANSI\r\n61,90,1\r\n70,7,One\r\n70,3,Two\r\n"},
        {"plan.xml",
         "<?xml version=\"1.0\"?>\n<Project xmlns=\"http://schemas.microsoft.com/project\"><Tasks>"
         "<Task><UID>0</UID><ID>0</ID><OutlineLevel>0</OutlineLevel><Summary>1</Summary></Task>"
         "<Task><UID>7</UID><ID>1</ID><Name>One</Name><OutlineLevel>1</OutlineLevel></Task>"
         "<Task><UID>3</UID><ID>2</ID><Name>Two</Name><OutlineLevel>1</OutlineLevel></Task></Tasks></Project>"},
        {"plan.csv", "Unique ID,Name\n7,One\n3,Two\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CProjectRecords& records = MakeRecords();
        ASSERT_TRUE(Import(records, WriteSource(c.name, c.bytes)));
        ASSERT_EQ(records.TaskList().GetTaskCount(), 3);
        for (int i = 0; i < records.TaskList().GetTaskCount(); ++i)
            EXPECT_GT(records.TaskList().GetNextUniqueId(), records.GetTaskUidAt(i));
    }
}

TEST_F(ProjectImport, DelimiterFromTheHeader)
{
    tvplatform::LocaleInfo locale = tvplatform::EnUsLocale();
    // The locale's separator differs from the comma of the second case, so that case passes only
    // if the header decides. The pinned locale has to stay in scope for all the imports below.
    locale.listSeparator = ";";
    locale.decimalSeparator = ",";
    tvplatform::ScopedLocale pinned(locale);
    struct Case {
        const char* bytes;
        Rows rows;
        char32_t listSeparator;
    };
    // The header's delimiter becomes the list separator, except for a tab: then the locale's
    // semicolon stays, and the semicolon in "A;1" is plain text. In the first two cases quotes
    // keep a delimiter inside the name.
    const Case cases[] = {
        {"Name;Text1\n\"A;1\";x\nB;y\n", {"A;1/1", "B/1"}, U';'},
        {"Name,Text1\nA,x\n\"B,2\",y\n", {"A/1", "B,2/1"}, U','},
        {"Name\tText1\nA;1\tx\n", {"A;1/1"}, U';'},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes);
        CProjectRecords& records = MakeRecords();
        ASSERT_TRUE(Import(records, WriteSource("plan.csv", c.bytes)));
        EXPECT_EQ(Outline(records), c.rows);
        EXPECT_EQ(records.Settings().GetTransferListSeparator(), c.listSeparator);
    }
}

TEST_F(ProjectImport, TransferFileNamesAreNeverDeletedNorAsked)
{
    CProjectRecords& records = MakeRecords();
    // Row 0 has an empty name here, yet the title checked below is not empty: for a transfer file
    // it is a fixed text and does not come from the summary row.
    const std::string path = WriteSource("x.TMP", "Name\tOutline Level\tWBS\n\t0\t0\nA\t1\t1\n");
    ASSERT_TRUE(Import(records, path));
    EXPECT_TRUE(m_ui.textImportPrompts.empty());
    EXPECT_EQ(records.Settings().GetTitle(), "Torvanel_Import");
    EXPECT_TRUE(std::filesystem::exists(path));
    // A failed import of such a file keeps it as well.
    const std::string empty = WriteSource("plan.TMP", "");
    EXPECT_FALSE(Import(records, empty));
    EXPECT_TRUE(std::filesystem::exists(empty));

    // An ordinary text file asks, and its summary row's Name is the title.
    m_ui.textImportAnswers.push_back({LANG_GERMAN, 1});
    CProjectRecords& other = MakeRecords();
    ASSERT_TRUE(Import(other, WriteSource("plan.txt", "Name\tWBS\nMy plan\t0\nA\t1\n")));
    ASSERT_EQ(m_ui.textImportPrompts.size(), 1u);
    // The prompt offers English, while the scripted answer is German with 1. The checks below show
    // that the answer is what counts, its language for the numbers and its 1 for the order of
    // dates.
    EXPECT_EQ(m_ui.textImportPrompts[0].language, LANG_ENGLISH);
    EXPECT_EQ(other.Settings().GetTitle(), "My plan");
    EXPECT_EQ(other.Settings().TransferNumbers().language, LANG_GERMAN);
    EXPECT_EQ(other.Settings().TransferDates().dateOrder, 1);
}

TEST_F(ProjectImport, OutlineFromKeyAndParentColumns)
{
    // The marks in the header make Text1 the key and Text2 the parent's key. C names b, B and D
    // name a, and parents may come after their children in the file.
    CProjectRecords& records = MakeRecords();
    ASSERT_TRUE(Import(records, WriteSource("tree.txt", "Name\tText1[;+]\tText2[;-]\n"
                                                        "C\tc\tb\n"
                                                        "Orphan\to\tnowhere\n"
                                                        "B\tb\ta\n"
                                                        "A\ta\t\n"
                                                        "D\td\ta\n"
                                                        "E\te\t\n")));
    // D stands before B although the file has B first. The parent key "nowhere" matches no row, so
    // Orphan is kept at level 1, after the other top tasks.
    EXPECT_EQ(Outline(records), (Rows{"A/1", "D/2", "B/2", "C/3", "E/1", "Orphan/1"}));
    // IDs follow the new order of rows, not the order of lines in the file.
    for (int i = 1; i < records.TaskList().GetTaskCount(); ++i)
        EXPECT_EQ(records.GetTaskIdAt(i), i);
    EXPECT_EQ(records.GetTaskDataAt(1)->GetFlag(FID_SUMMARY), 1);
}

TEST_F(ProjectImport, OutlineFromWbsCodes)
{
    struct Case {
        const char* bytes;
        Rows rows;
    };
    // With an Outline Level column each code becomes a summary row of its own, and its task goes
    // below it, after the deeper codes: A with code 1 follows the groups 1.1 and 1.2 at level 2.
    // Without that column the parts of the code only set the task's level, so 1.1 gives 2. In the
    // last case the groups b and B stay apart, and C, which has no code, comes last at level 1.
    const Case cases[] = {
        {"Name\tOutline Level\tWBS\nA\t1\t1\nB\t1\t1.1\nC\t1\t1.2\nD\t1\t2\n",
         {"1/1", "1.1/2", "B/3", "1.2/2", "C/3", "A/2", "2/1", "D/2"}},
        {"Name\tWBS\nA\t1\nB\t1.1\nC\t1.2\nD\t2\n", {"A/1", "B/2", "C/2", "D/1"}},
        {"Name\tOutline Level\tWBS\nA\t1\tb.x\nB\t1\ta.x\nC\t1\t\nD\t1\tB.y\n",
         {"a/1", "a.x/2", "B/3", "b/1", "b.x/2", "A/3", "B/1", "B.y/2", "D/3", "C/1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes);
        CProjectRecords& records = MakeRecords();
        ASSERT_TRUE(Import(records, WriteSource("wbs.txt", c.bytes)));
        EXPECT_EQ(Outline(records), c.rows);
    }
    CProjectRecords& records = MakeRecords();
    ASSERT_TRUE(Import(records, WriteSource("wbs.txt", "Name\tOutline Level\tWBS\nA\t1\t1\nB\t1\t1.1\n")));
    // Two tasks give five rows: the project summary, the made rows 1 and 1.1, then B and A.
    ASSERT_EQ(records.TaskList().GetTaskCount(), 5);
    EXPECT_EQ(records.GetTaskDataAt(1)->GetText(FID_WBS), "1");
    EXPECT_EQ(records.GetTaskDataAt(1)->GetFlag(FID_SUMMARY), 1);
    EXPECT_EQ(records.GetTaskDataAt(2)->GetText(FID_WBS), "1.1");
}

TEST_F(ProjectImport, DerivedFields)
{
    // The file has no columns for milestone or critical. Both flags have to follow from the
    // values: M has zero duration and zero slack and gets both, T has 3d and 2d and gets neither.
    // The line with code 0 becomes row 0 and is not in the outline.
    CProjectRecords& records = MakeRecords();
    ASSERT_TRUE(Import(records, WriteSource("derived.txt", "Name\tWBS\tDuration\tTotal Slack\n"
                                                           "Project\t0\t5d\t0d\n"
                                                           "M\t1\t0d\t0d\n"
                                                           "T\t2\t3d\t2d\n")));
    EXPECT_EQ(records.GetTaskDataAt(0)->GetText(FID_NAME), "Project");
    ASSERT_EQ(Outline(records), (Rows{"M/1", "T/1"}));
    EXPECT_EQ(records.GetTaskDataAt(1)->GetFlag(FID_MILESTONE), 1);
    EXPECT_EQ(records.GetTaskDataAt(1)->GetFlag(FID_CRITICAL), 1);
    EXPECT_EQ(records.GetTaskDataAt(2)->GetFlag(FID_MILESTONE), 0);
    EXPECT_EQ(records.GetTaskDataAt(2)->GetFlag(FID_CRITICAL), 0);
}

TEST_F(ProjectImport, HostileKeysAndLevelsGetSafeValues)
{
    CProjectRecords& records = MakeRecords();
    ASSERT_TRUE(Import(records, WriteSource("keys.txt", "Name\tID\tUnique ID\tOutline Level\n"
                                                        "A\t4294967295\t99999999999\t1\n"
                                                        "B\t-3\tx\t999999999999\n"
                                                        "C\t7\t4194303\t-5\n"
                                                        "\t\t\t\n"
                                                        "\n"
                                                        "D\t8\t8\t2\n")));
    // A level is held between 1 and one below the row before: B's huge level becomes 2 under A,
    // C's -5 becomes 1, and D's 2 stands. The line of tabs and the empty line make no tasks.
    EXPECT_EQ(Outline(records), (Rows{"A/1", "B/2", "C/1", "D/2"}));
    // Keys and IDs are replaced by row numbers throughout, even where a line looks usable: D has 8
    // in both columns and gets 4.
    for (int i = 0; i < records.TaskList().GetTaskCount(); ++i) {
        EXPECT_EQ(records.GetTaskUidAt(i), static_cast<TaskKey>(i));
        EXPECT_EQ(records.GetTaskIdAt(i), i);
    }
    // Rows 0 to 4 hold the keys 0 to 4, so 5 is the next one.
    EXPECT_EQ(records.TaskList().GetNextUniqueId(), 5u);
}

// A summary line first: the first task cannot start deeper than level 1, whatever its code or
// level says.
TEST_F(ProjectImport, WbsLevelsAfterTheSummaryLineStartAtOne)
{
    CProjectRecords& records = MakeRecords();
    ASSERT_TRUE(Import(records, WriteSource("wbs0.txt", "ID,Unique ID,Name,WBS\n"
                                                        "0,0,Plan,0\n"
                                                        "5,5,B,1.1\n"
                                                        "7,7,C,1.2.3\n")));
    // Code 1.1 alone would mean level 2, but B is the first task and is held at 1. C has three
    // parts in its code and ends at 2, one below B.
    EXPECT_EQ(Outline(records), (Rows{"B/1", "C/2"}));
    // A summary line above level 0 sets the base level; the first task still starts at 1.
    ASSERT_TRUE(Import(records, WriteSource("levels.txt", "ID,Unique ID,Name,Outline Level\n"
                                                          "0,0,Plan,2\n"
                                                          "5,5,B,3\n"
                                                          "7,7,C,2\n")));
    // Counted from the base level 2, B's 3 gives 1, and C's 2 would give 0 and is raised to 1. The
    // two rows of the import before are gone, although the records are the same.
    EXPECT_EQ(Outline(records), (Rows{"B/1", "C/1"}));
}

TEST_F(ProjectImport, TextThatIsNotUtf8ReadsInItsLanguagesCodePage)
{
    struct Case {
        const char* name;
        std::string bytes;
        std::string firstName;
    };
    // The czech and english files have the same byte as the name but expect different letters;
    // only the word in the Critical column, Ano or Yes, tells the languages apart. In the marked
    // file the byte order mark must not become part of the column name.
    const Case cases[] = {
        {"latin", "Name\nCaf\xE9 \x80\x81\n", "Caf\xC3\xA9 \xE2\x82\xAC\xC2\x81"},
        {"marked", "\xEF\xBB\xBFName\n\xC3\xA9t\xC3\xA9\n", "\xC3\xA9t\xC3\xA9"},
        {"czech", "Name\tCritical\n\xE8\tAno\n", "\xC4\x8D"},
        {"english", "Name\tCritical\n\xE8\tYes\n", "\xC3\xA8"},
        {"russian", "Name\tCritical\n\xCF\xEB\xE0\xED\t\xC4\xE0\n", "\xD0\x9F\xD0\xBB\xD0\xB0\xD0\xBD"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CProjectRecords& records = MakeRecords();
        ASSERT_TRUE(Import(records, WriteSource("text.txt", c.bytes)));
        ASSERT_EQ(records.TaskList().GetTaskCount(), 2);
        EXPECT_EQ(records.GetTaskDataAt(1)->GetText(FID_NAME), c.firstName);
    }
}

TEST_F(ProjectImport, AssignmentsFromTheResourceColumns)
{
    CProjectRecords& records = MakeRecords();
    ASSERT_TRUE(Import(records, WriteSource("res.txt", "Name\tResource Names\nA\tAnn,Bob\nB\t\nC\tBob\n")));
    // Bob appears in two rows but makes one resource.
    ASSERT_EQ(records.Resources().GetCount(), 2);
    EXPECT_EQ(records.Resources().GetName(0), "Ann");
    EXPECT_FALSE(records.GetTaskAssignments(1).empty());
    EXPECT_TRUE(records.GetTaskAssignments(2).empty());
    // Skipping two characters drops Ann's one-digit entry and the separator. What is left is Bob's
    // entry, which must be all that the third task has.
    EXPECT_EQ(records.GetTaskAssignments(3), records.GetTaskAssignments(1).substr(2));
}

} // namespace
