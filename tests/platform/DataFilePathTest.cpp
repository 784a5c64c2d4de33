/*
 * Checks whether the data file a document names lies beside or below it, elsewhere, or cannot be
 * used, and how a file name is cut from a path. The table test builds a small tree on disk and
 * classifies one path after another against the same document; the name test works on text alone.
 */
#include "platform/DataFilePath.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>

namespace {

using tvplatform::ClassifyDataFile;
using tvplatform::DataFilePlace;

// A document names its data file; only regular files are followed, and only those beside or
// below the document without asking.
TEST(DataFilePath, PlacesOfDataFiles)
{
    tvtest::TempDir dir;
    const auto folder = dir / "plans";
    std::filesystem::create_directories(folder / "sub");
    std::filesystem::create_directories(dir / "elsewhere");
    tvtest::WriteFile(folder / "data.mpx", "x");
    tvtest::WriteFile(folder / "sub" / "deep.mpx", "x");
    tvtest::WriteFile(dir / "elsewhere" / "far.mpx", "x");
    // Opening a pipe for blocking reads waits for a writer, and there is none here, so a
    // classifier that opened the file to find out its type would hang.
    ASSERT_EQ(::mkfifo((folder / "pipe").c_str(), 0600), 0);
    // The link stands beside the document but leads out of its folder. Outside is expected for it,
    // so the place is judged by where a link ends.
    std::filesystem::create_symlink(dir / "elsewhere" / "far.mpx", folder / "link.mpx");
    std::filesystem::create_symlink("/dev/zero", folder / "zero.mpx");
    // The document itself is not written to disk; its path alone has to be enough.
    const std::string document = (folder / "Plan.tvs").string();

    // A bare name is looked up in the document's folder, not in the working directory. The path
    // with two ".." begins with the document's folder as text, but climbs from sub to plans to the
    // root and ends in elsewhere, hence Outside.
    const struct {
        std::string data;
        DataFilePlace expected;
    } cases[] = {
        {(folder / "data.mpx").string(), DataFilePlace::Inside},
        {"data.mpx", DataFilePlace::Inside},
        {(folder / "sub" / "deep.mpx").string(), DataFilePlace::Inside},
        {(folder / "sub" / ".." / ".." / "elsewhere" / "far.mpx").string(), DataFilePlace::Outside},
        {(dir / "elsewhere" / "far.mpx").string(), DataFilePlace::Outside},
        {(folder / "link.mpx").string(), DataFilePlace::Outside},
        {"/dev/zero", DataFilePlace::NotFound},
        {(folder / "zero.mpx").string(), DataFilePlace::NotFound},
        {(folder / "pipe").string(), DataFilePlace::NotFound},
        {folder.string(), DataFilePlace::NotFound},
        {(folder / "missing.mpx").string(), DataFilePlace::NotFound},
        {"", DataFilePlace::NotFound},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.data);
        EXPECT_EQ(ClassifyDataFile(document, c.data), c.expected);
    }
    // With no document there is no folder to be inside of, so an existing file counts as Outside,
    // not as NotFound.
    EXPECT_EQ(ClassifyDataFile("", (folder / "data.mpx").string()), DataFilePlace::Outside);
    // A folder whose name starts like the document's is not below it.
    std::filesystem::create_directories(dir / "plans2");
    tvtest::WriteFile(dir / "plans2" / "x.mpx", "x");
    EXPECT_EQ(ClassifyDataFile(document, (dir / "plans2" / "x.mpx").string()), DataFilePlace::Outside);
}

TEST(DataFilePath, NameAfterEitherSeparator)
{
    EXPECT_EQ(tvplatform::DataFileNameOf("C:\\Plans\\data.mpx"), "data.mpx");
    EXPECT_EQ(tvplatform::DataFileNameOf("/plans/data.mpx"), "data.mpx");
    EXPECT_EQ(tvplatform::DataFileNameOf("data.mpx"), "data.mpx");
}

} // namespace
