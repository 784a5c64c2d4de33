#include "shell/ShellFileOp.h"

#include "platform/core/Trash.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

namespace fs = std::filesystem;
using Strings = std::vector<std::string>;

namespace {

struct ShellFileOpTest : ::testing::Test {
    tvtest::TempDir dir;
    tvtest::ScopedEnv dataEnv{"XDG_DATA_HOME", (dir / "data").string()};
    tvtest::LogCapture log;
    fs::path from = dir / "from";
    fs::path to = dir / "to";

    ShellFileOpTest()
    {
        fs::create_directories(from);
        fs::create_directories(to);
        for (const char* name : {"a.htm", "b.png", "c.png"})
            tvtest::WriteFile(from / name, name);
    }

    // An operation on the three files with the given destinations.
    bool Run(unsigned operation, const Strings& destinations, bool& started, unsigned flags = 0)
    {
        CShellFileOp op;
        for (const char* name : {"a.htm", "b.png", "c.png"})
            op.AddSourceFile((from / name).string());
        for (const auto& d : destinations)
            op.AddDestFile(d);
        op.m_record.operation = operation;
        op.m_record.flags = flags;
        op.m_operationSet = true;
        return op.Go(started);
    }
};

} // namespace

TEST_F(ShellFileOpTest, ThreeFilesToTwoDestinationsAreRefusedAndNothingIsTouched)
{
    bool started = true;
    EXPECT_FALSE(Run(CShellFileOp::FO_COPY, {(to / "1").string(), (to / "2").string()}, started));
    EXPECT_FALSE(started);
    EXPECT_EQ(log.Count(), 1);
    EXPECT_TRUE(tvtest::FolderEntries(to).empty());
    EXPECT_EQ(tvtest::FolderEntries(from).size(), 3u);
}

TEST_F(ShellFileOpTest, ToOneFolderOrOneDestinationEachIsAccepted)
{
    bool started = false;
    EXPECT_TRUE(Run(CShellFileOp::FO_COPY, {to.string()}, started));
    EXPECT_TRUE(started);
    EXPECT_EQ(tvtest::FolderEntries(to), (Strings{"a.htm", "b.png", "c.png"}));

    const fs::path moved = dir / "moved";
    fs::create_directories(moved);
    EXPECT_TRUE(Run(CShellFileOp::FO_MOVE, {(moved / "1").string(), (moved / "2").string(), (moved / "3").string()},
                    started));
    EXPECT_EQ(tvtest::FolderEntries(moved), (Strings{"1", "2", "3"}));
    EXPECT_EQ(tvtest::ReadFile(moved / "2"), "b.png");
    EXPECT_TRUE(tvtest::FolderEntries(from).empty());
    EXPECT_EQ(log.Count(), 0);
}

TEST_F(ShellFileOpTest, DeletePutsTheFilesInTheTrashWithNotesToRestoreThem)
{
    fs::create_directories(dir / "data" / "Trash" / "files");
    tvtest::WriteFile(dir / "data" / "Trash" / "files" / "a.htm", "an older a.htm");
    bool started = false;
    EXPECT_TRUE(Run(CShellFileOp::FO_DELETE, {}, started,
                    CShellFileOp::FOF_SILENT | CShellFileOp::FOF_NOCONFIRMATION | CShellFileOp::FOF_ALLOWUNDO |
                        CShellFileOp::FOF_FILESONLY));
    EXPECT_TRUE(started);
    EXPECT_TRUE(tvtest::FolderEntries(from).empty());
    const fs::path trash = tvplatform::TrashFolder();
    EXPECT_EQ(trash, dir / "data" / "Trash");
    EXPECT_EQ(tvtest::FolderEntries(trash / "files"), (Strings{"a.htm", "a.htm.2", "b.png", "c.png"}));
    EXPECT_EQ(tvtest::ReadFile(trash / "files" / "a.htm.2"), "a.htm");
    const std::string note = tvtest::ReadFile(trash / "info" / "b.png.trashinfo");
    EXPECT_EQ(note.rfind("[Trash Info]\nPath=" + (from / "b.png").string() + "\nDeletionDate=", 0), 0u) << note;
}

TEST_F(ShellFileOpTest, InvalidRequestsAreRefused)
{
    struct Case {
        const char* what;
        unsigned operation;
        bool set;
        bool withSource;
        Strings destinations;
    };
    const Case kCases[] = {
        {"operation not set", CShellFileOp::FO_COPY, false, true, {"x"}},
        {"operation 0", 0, true, true, {"x"}},
        {"operation 5", 5, true, true, {"x"}},
        {"no sources", CShellFileOp::FO_DELETE, true, false, {}},
        {"copy without destination", CShellFileOp::FO_COPY, true, true, {}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.what);
        CShellFileOp op;
        if (c.withSource)
            op.AddSourceFile((from / "a.htm").string());
        for (const auto& d : c.destinations)
            op.AddDestFile(d);
        op.m_record.operation = c.operation;
        op.m_operationSet = c.set;
        bool started = true;
        EXPECT_FALSE(op.Go(started));
        EXPECT_FALSE(started);
    }
    EXPECT_EQ(tvtest::FolderEntries(from).size(), 3u);
}
