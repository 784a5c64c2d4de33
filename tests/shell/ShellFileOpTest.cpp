/*
 * Checks copying, moving and deleting through the shell file operation, and the trash that
 * deletion uses. Each test works on real files in a temporary folder, with the environment
 * pointing the home trash into that folder too. A request is filled in first, with sources,
 * destinations, operation and flags, and Go then checks it as a whole before it touches a file.
 * Its return value and the started flag are looked at separately, and so is what is left on disk.
 */
#include "shell/ShellFileOp.h"

#include "platform/Trash.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;
using Strings = std::vector<std::string>;

namespace {

struct ShellFileOpTest : ::testing::Test {
    tvtest::TempDir dir;
    // The home folder on the files' file system: their trash is the home trash.
    tvtest::ScopedEnv homeEnv{"HOME", dir.path().string()};
    // Places the trash at data/Trash inside the temporary folder. The folder member has to come
    // before both environment members, which use its path.
    tvtest::ScopedEnv dataEnv{"XDG_DATA_HOME", (dir / "data").string()};
    tvtest::LogCapture log;
    fs::path from = dir / "from";
    fs::path to = dir / "to";

    ShellFileOpTest()
    {
        fs::create_directories(from);
        fs::create_directories(to);
        // Each file holds its own name as content, so a test can tell which source ended up under
        // which destination name.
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
        // Go refuses a request without this flag, even if the operation field holds a valid value.
        op.m_operationSet = true;
        return op.Go(started);
    }
};

} // namespace

TEST_F(ShellFileOpTest, ThreeFilesToTwoDestinationsAreRefusedAndNothingIsTouched)
{
    // Starts with the opposite of the expected value, so the check also proves that Go writes the
    // flag when it refuses.
    bool started = true;
    // Two destinations for three sources fit neither accepted form, one folder for all or one
    // destination each. The refusal must come before the first copy, and it logs one line.
    EXPECT_FALSE(Run(CShellFileOp::FO_COPY, {(to / "1").string(), (to / "2").string()}, started));
    EXPECT_FALSE(started);
    EXPECT_EQ(log.Count(), 1);
    EXPECT_TRUE(tvtest::FolderEntries(to).empty());
    EXPECT_EQ(tvtest::FolderEntries(from).size(), 3u);
}

TEST_F(ShellFileOpTest, ToOneFolderOrOneDestinationEachIsAccepted)
{
    bool started = false;
    // A single destination that is an existing folder takes all sources under their own names.
    EXPECT_TRUE(Run(CShellFileOp::FO_COPY, {to.string()}, started));
    EXPECT_TRUE(started);
    EXPECT_EQ(tvtest::FolderEntries(to), (Strings{"a.htm", "b.png", "c.png"}));

    const fs::path moved = dir / "moved";
    fs::create_directories(moved);
    // With one destination each, sources and destinations pair up by position: b.png was added
    // second and becomes "2". The copy before this left the sources in place, so they can be moved
    // now.
    EXPECT_TRUE(Run(CShellFileOp::FO_MOVE, {(moved / "1").string(), (moved / "2").string(), (moved / "3").string()},
                    started));
    EXPECT_EQ(tvtest::FolderEntries(moved), (Strings{"1", "2", "3"}));
    EXPECT_EQ(tvtest::ReadFile(moved / "2"), "b.png");
    EXPECT_TRUE(tvtest::FolderEntries(from).empty());
    EXPECT_EQ(log.Count(), 0);
}

TEST_F(ShellFileOpTest, DeletePutsTheFilesInTheTrashWithNotesToRestoreThem)
{
    // An a.htm deleted before, with its note, keeps its name.
    fs::create_directories(dir / "data" / "Trash" / "files");
    fs::create_directories(dir / "data" / "Trash" / "info");
    tvtest::WriteFile(dir / "data" / "Trash" / "files" / "a.htm", "an older a.htm");
    tvtest::WriteFile(dir / "data" / "Trash" / "info" / "a.htm.trashinfo",
                      "[Trash Info]\nPath=" + (from / "a.htm").string() + "\nDeletionDate=2024-01-08T08:00:00\n");
    bool started = false;
    EXPECT_TRUE(Run(CShellFileOp::FO_DELETE, {}, started,
                    CShellFileOp::FOF_SILENT | CShellFileOp::FOF_NOCONFIRMATION | CShellFileOp::FOF_ALLOWUNDO |
                        CShellFileOp::FOF_FILESONLY));
    EXPECT_TRUE(started);
    EXPECT_TRUE(tvtest::FolderEntries(from).empty());
    const fs::path trash = tvplatform::TrashFolder();
    EXPECT_EQ(trash, dir / "data" / "Trash");
    // The name a.htm is taken in the trash, so the new file becomes a.2.htm, with the number
    // before the extension. The older file and its content stay as they were.
    EXPECT_EQ(tvtest::FolderEntries(trash / "files"), (Strings{"a.2.htm", "a.htm", "b.png", "c.png"}));
    EXPECT_EQ(tvtest::ReadFile(trash / "files" / "a.htm"), "an older a.htm");
    EXPECT_EQ(tvtest::ReadFile(trash / "files" / "a.2.htm"), "a.htm");
    const std::string note = tvtest::ReadFile(trash / "info" / "b.png.trashinfo");
    // Searching backwards from position 0 can match only at the start of the note. The comparison
    // stops before the date, which differs in each run.
    EXPECT_EQ(note.rfind("[Trash Info]\nPath=" + (from / "b.png").string() + "\nDeletionDate=", 0), 0u) << note;
}

// A file whose file system has no trash the user may use (a system folder such as /dev/shm)
// stays where it was, and the reason is given.
TEST_F(ShellFileOpTest, AFileWithoutAUsableTrashStaysWhereItWas)
{
    std::error_code error;
    EXPECT_FALSE(tvplatform::MoveToTrash(from / "missing.htm", error));
    EXPECT_EQ(error, std::errc::no_such_file_or_directory);

    struct stat shm {}, home {};
    // If both paths had the same device number, the home trash would serve this file as well and
    // the case wouldn't arise, so the test is skipped.
    if (::stat("/dev/shm", &shm) != 0 || ::stat(dir.path().c_str(), &home) != 0 || shm.st_dev == home.st_dev)
        GTEST_SKIP() << "no /dev/shm on a file system of its own";
    // The folder is shared by the whole machine, so the process number keeps runs at the same time
    // apart.
    const fs::path file = fs::path("/dev/shm") / ("tvtest-trash-" + std::to_string(::getpid()));
    tvtest::WriteFile(file, "kept");
    EXPECT_FALSE(tvplatform::MoveToTrash(file, error));
    EXPECT_TRUE(error);
    EXPECT_EQ(tvtest::ReadFile(file), "kept");
    // The file lies outside the temporary folder, so nothing else removes it.
    fs::remove(file);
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
    // Each row breaks one rule and keeps the others. The first has a valid operation that was
    // never marked as set; 0 and 5 are no known operations; the delete row fails for its lack of
    // sources, since deleting needs no destination.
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
    // None of the refused requests, the delete among them, may have touched a source file.
    EXPECT_EQ(tvtest::FolderEntries(from).size(), 3u);
}
