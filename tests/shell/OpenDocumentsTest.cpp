/*
 * Checks how open documents are listed, and how they are found by data source or by path. The
 * fixture owns three documents and a list of pointers to them, and writes real files for their
 * names, so that lookups can recognise one file under different spellings. The list is searched
 * from its end, which decides the match when two documents share a data source.
 */
#include "shell/OpenDocuments.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

struct Document : IOpenDocument {
    std::string path;
    std::string dataSource;
    Document(std::string p, std::string d) : path(std::move(p)), dataSource(std::move(d)) {}
    std::string GetPathName() const override { return path; }
    std::string GetDataSourceName() const override { return dataSource; }
};

struct OpenDocumentsTest : ::testing::Test {
    tvtest::TempDir dir;
    // The two names differ only in case and must be two files, so these tests need a file system
    // that tells case apart. Order matters among these members: the documents copy the strings
    // above them, and the list takes the addresses of the documents.
    std::string upper = (dir / "Plan.tvs").string();
    std::string lower = (dir / "plan.tvs").string();
    std::string source = (dir / "Big.mpp").string();
    Document first{upper, source};
    Document second{lower, ""};
    Document third{"", source};
    std::vector<IOpenDocument*> opened{&first, &second, &third};

    OpenDocumentsTest()
    {
        tvtest::WriteFile(upper, "a");
        tvtest::WriteFile(lower, "b");
        tvtest::WriteFile(source, "c");
    }
    IOpenDocument* Find(const std::string& name, const IOpenDocument* skip) { return FindDocumentByDataSource(opened, name, skip); }
    bool IsOpen(const std::string& path) { return IsDocumentPathOpen(opened, path); }
};

} // namespace

TEST_F(OpenDocumentsTest, TheLastDocumentComesFirst)
{
    EXPECT_EQ(GetOpenDocuments(opened), (std::vector<IOpenDocument*>{&third, &second, &first}));
    EXPECT_TRUE(GetOpenDocuments({}).empty());
    EXPECT_EQ(FindDocumentByDataSource({}, source, nullptr), nullptr);
}

TEST_F(OpenDocumentsTest, DataSourceLookupSkipsTheGivenDocumentAndFindsTheSameFileOnly)
{
    EXPECT_EQ(Find(source, nullptr), &third);
    // Skipping the third document leads to the first, the next one from the end with the same
    // source. The second has no data source.
    EXPECT_EQ(Find(source, &third), &first);
    EXPECT_EQ(Find((dir / "big.mpp").string(), nullptr), nullptr);
    // The extra "." makes the text differ while the file stays the same, so a plain string
    // comparison would miss it.
    EXPECT_EQ(Find((dir / "." / "Big.mpp").string(), nullptr), &third);
    EXPECT_EQ(Find("", nullptr), nullptr); // not every unlinked document
}

TEST_F(OpenDocumentsTest, FilesDifferingOnlyInCaseAreTwoDocuments)
{
    EXPECT_TRUE(IsOpen(upper));
    EXPECT_TRUE(IsOpen(lower));
    // The lower-case file still exists on disk but its document is no longer in the list. The link
    // below has a name of its own, yet counts as open because it leads to the first document's
    // file.
    opened = {&first};
    EXPECT_FALSE(IsOpen(lower));
    fs::create_symlink(upper, dir / "link.tvs");
    EXPECT_TRUE(IsOpen((dir / "link.tvs").string()));
}

TEST(SameDocumentPath, ServerNamesIgnoreCaseOtherMissingPathsCompareExactly)
{
    struct Case {
        const char* left;
        const char* right;
        bool same;
    };
    // None of these paths needs to exist. A name with a server address in angle brackets ignores
    // case throughout, including the part after the backslash. Two empty paths are equal here,
    // although a lookup for an empty data source finds nothing.
    const Case kCases[] = {
        {"<https://srv/pwa>\\Plan", "<HTTPS://SRV/PWA>\\plan", true},
        {"/nowhere/Plan.tvs", "/nowhere/Plan.tvs", true},
        {"/nowhere/Plan.tvs", "/nowhere/plan.tvs", false},
        {"", "", true},
        {"", "/nowhere/a", false},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(std::string(c.left) + " | " + c.right);
        EXPECT_EQ(IsSameDocumentPath(c.left, c.right), c.same);
    }
}
