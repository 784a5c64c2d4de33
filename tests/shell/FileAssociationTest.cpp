/*
 * Exercises a table that pairs chart files with data sources, in memory and through the settings
 * store. In the store the data source is the value name and the chart file is its text. RecordSave
 * keeps both sides of a pair unique, while Add only reports a repeated chart file. Load and Save
 * take a key opened on the parent path and reach the subkey themselves, and the tests look into
 * the store directly to check the result.
 */
#include "shell/FileAssociation.h"

#include "UserSettingsFixture.h"
#include "shell/Registry.h"

namespace {

// The full path for direct access to the store. Key() opens its parent without the "Software\\"
// prefix, so the two must be changed together.
constexpr const char* kKey = "Software\\Morrowfield\\Torvanel\\File Associations";

struct FileAssociationTest : UserSettingsFixture {
    CFileAssociation table;
    tvtest::LogCapture log;

    CRegistryKey Key() { return CRegistryKey(store, "Morrowfield\\Torvanel"); }
};

} // namespace

TEST_F(FileAssociationTest, SavingAChartFileForASecondDataSourceLeavesOnlyTheNewPair)
{
    table.RecordSave("/plans/a.tvs", "/plans/Big.mpp");
    table.RecordSave("/plans/a.tvs", "/plans/Other.mpp");
    // The second save replaces the pair a.tvs/Big.mpp, so Big.mpp no longer leads to a chart file.
    EXPECT_EQ(table.GetCount(), 1u);
    EXPECT_EQ(table.FindDataSource("/plans/a.tvs"), "/plans/Other.mpp");
    EXPECT_FALSE(table.FindChartFile("/plans/Big.mpp"));

    // The same data source saved into another chart file moves the pair.
    table.RecordSave("/plans/b.tvs", "/plans/Other.mpp");
    EXPECT_EQ(table.GetCount(), 1u);
    EXPECT_EQ(table.FindChartFile("/plans/Other.mpp"), "/plans/b.tvs");

    // Saving without a link forgets the chart file.
    table.RecordSave("/plans/b.tvs", "");
    EXPECT_EQ(table.GetCount(), 0u);
    // Replacing a pair must not trigger the assertion line that Add writes for a repeated chart
    // file.
    EXPECT_EQ(log.Count(), 0);
}

TEST_F(FileAssociationTest, DataSourcesDifferingOnlyInCaseCountAsOne)
{
    table.RecordSave("/plans/a.tvs", "C:\\Plans\\Big.mpp");
    table.RecordSave("/plans/b.tvs", "c:\\plans\\BIG.MPP");
    EXPECT_EQ(table.GetCount(), 1u);
    EXPECT_EQ(table.FindChartFile("C:\\PLANS\\big.mpp"), "/plans/b.tvs");
    table.RemoveDataSource("C:\\PLANS\\BIG.mpp");
    EXPECT_EQ(table.GetCount(), 0u);
}

TEST_F(FileAssociationTest, AddingAChartFileTwiceWritesTheAssertionLineAndAddsAllTheSame)
{
    table.Add("/plans/a.tvs", "x.mpp");
    table.Add("/plans/a.tvs", "y.mpp");
    EXPECT_EQ(table.GetCount(), 2u);
    EXPECT_EQ(log.Count(), 1);
    EXPECT_NE(log.Text().find("FileAssociation"), std::string::npos);
}

TEST_F(FileAssociationTest, LoadSkipsNonTextValuesAndSaveWritesOnlyThePairs)
{
    store.SetString(kKey, "/plans/Big.mpp", "/plans/a.tvs");
    store.SetDword(kKey, "/plans/Number.mpp", 7);
    store.SetString(kKey, "/plans/Empty.mpp", "");
    // This must be loaded after Big.mpp for the expected result, as the later value takes over the
    // chart file.
    store.SetString(kKey, "/plans/Again.mpp", "/plans/a.tvs"); // the same chart file: replaces the first
    store.SetString(kKey, "::MSProject::", "/plans/live.tvs");
    {
        CRegistryKey key = Key();
        table.Load(key);
        // Load steps into the subkey and must return the key to where it was.
        EXPECT_EQ(key.GetCurrentPath(), "Software\\Morrowfield\\Torvanel");
    }
    // The two lists run in parallel: entry 0 of one belongs to entry 0 of the other. The number
    // and the empty text are left out.
    EXPECT_EQ(table.DataSources(), (std::vector<std::string>{"/plans/Again.mpp", "::MSProject::"}));
    EXPECT_EQ(table.ChartFiles(), (std::vector<std::string>{"/plans/a.tvs", "/plans/live.tvs"}));

    {
        CRegistryKey key = Key();
        table.Save(key);
    }
    // A second store on the same file sees only what was written out. Of the five values set above
    // two remain, so Save also removes values that are not in the table.
    tvplatform::SettingsStore reopened(file);
    EXPECT_EQ(reopened.ValueCount(kKey), 2u);
    EXPECT_FALSE(reopened.GetValue(kKey, "/plans/Number.mpp"));
    EXPECT_EQ(reopened.GetValue(kKey, "::MSProject::")->data, "/plans/live.tvs");
}

TEST_F(FileAssociationTest, AMissingSubkeyLoadsEmptyAndTheNextSaveWritesIt)
{
    // This pair must vanish: Load replaces the contents of the table even when there is nothing to
    // read.
    table.Add("/old.tvs", "/old.mpp");
    CRegistryKey key = Key();
    table.Load(key);
    EXPECT_EQ(table.GetCount(), 0u);
    // The same key is used for Save below, so a failed step into the subkey must not leave it
    // elsewhere.
    EXPECT_EQ(key.GetCurrentPath(), "Software\\Morrowfield\\Torvanel");
    table.Add("/a.tvs", "/a.mpp");
    table.Save(key);
    EXPECT_EQ(store.GetValue(kKey, "/a.mpp")->data, "/a.tvs");
}
