/*
 * Imports tab-separated text files through real documents: first a whole plan into the open
 * project, then just resource names by way of a separate source document. Failures are seen
 * through the boxes in m_ui, and the source document must end up closed whether or not its import
 * worked.
 */
#include "DocumentFixture.h"

#include "document/ImportSourceDocument.h"
#include "support/TestSupport.h"
#include "values/FieldIds.h"

namespace {

using ImportIntoDocument = DocumentTest;

TEST_F(ImportIntoDocument, TheDocumentImportsThroughTheDriver)
{
    const std::string path = (m_dir / "plan.txt").string();
    tvtest::WriteFile(path, "Name\tDuration\nA\t2d\nB\t1d\n");
    ASSERT_TRUE(Doc().ImportProjectFile(path, "", true));
    // Two imported tasks plus the project's own record at index 0, which is why "B" is at index 2.
    ASSERT_EQ(Records().TaskList().GetTaskCount(), 3);
    EXPECT_EQ(Records().GetTaskDataAt(2)->GetText(FID_NAME), "B");
    EXPECT_EQ(Records().Settings().GetDataSourcePath(), path);

    // A server path goes to the planning program, which is not there: the project stays.
    m_ui.boxes.clear();
    EXPECT_FALSE(Doc().ImportProjectFile("<Server>\\Plan", "", true));
    EXPECT_EQ(m_ui.boxes.size(), 1u);
    EXPECT_EQ(Records().TaskList().GetTaskCount(), 3);
}

TEST_F(ImportIntoDocument, ResourcesFromAFileThroughAHiddenDocument)
{
    const std::string path = (m_dir / "team.txt").string();
    tvtest::WriteFile(path, "Name\tResource Names\nA\tAnn,Bob\n");
    CImportSourceChoice choice;
    choice.SetUp({}, nullptr);
    choice.FileChosen(path);
    CImportSourceDocument source(Services());
    std::vector<std::string> names, initials, groups;
    // The single cell "Ann,Bob" is split at the comma into two resources.
    ASSERT_TRUE(choice.ImportResources(source, names, initials, groups));
    EXPECT_EQ(names, (std::vector<std::string>{"Ann", "Bob"}));
    EXPECT_FALSE(source.IsOpen());

    m_ui.boxes.clear();
    choice.FileChosen((m_dir / "missing.mpx").string());
    EXPECT_FALSE(choice.ImportResources(source, names, initials, groups));
    EXPECT_FALSE(m_ui.boxes.empty());
    EXPECT_FALSE(source.IsOpen());
}

} // namespace
