/*
 * Opens one path through several LockedFile objects inside a single process and compares the
 * Result each Open returns. Every test builds its own temporary folder first, so the tests share
 * no files. Between them they settle which pairs of access can coexist, that an Update lock leaves
 * the bytes readable through Shared access, and that a file released as a stdio stream stays
 * locked until that stream is closed.
 */
#include "platform/LockedFile.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

using tvplatform::LockedFile;
using Access = LockedFile::Access;
using Result = LockedFile::Result;

// Readers share a file; a writer excludes readers and other writers, also within one program.
TEST(LockedFile, ReadersShareAndWritersExclude)
{
    tvtest::TempDir dir;
    const auto path = dir / "held.txt";
    tvtest::WriteFile(path, "abc");

    struct SCase {
        const char* name;
        Access first;
        Access second;
        Result expected;
    };
    const SCase cases[] = {
        {"read, read", Access::Read, Access::Read, Result::Opened},
        {"read, append", Access::Read, Access::Append, Result::InUse},
        {"append, read", Access::Append, Access::Read, Result::InUse},
        {"append, append", Access::Append, Access::Append, Result::InUse},
        {"update, read", Access::Update, Access::Read, Result::InUse},
        {"update, update", Access::Update, Access::Update, Result::InUse},
        {"read, update", Access::Read, Access::Update, Result::InUse},
        {"update, shared", Access::Update, Access::Shared, Result::Opened},
        {"shared, update", Access::Shared, Access::Update, Result::Opened},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Both objects are new for each row. A second lock that lived on into the next row would
        // turn its first open into InUse.
        LockedFile first, second;
        ASSERT_EQ(first.Open(path, c.first), Result::Opened);
        EXPECT_EQ(second.Open(path, c.second), c.expected);
        EXPECT_EQ(second.IsOpen(), c.expected == Result::Opened);
        first.Close();
        // The object that was refused is tried again, so a failed Open must leave it usable. In
        // the rows that expect Opened, this call opens an object that is already open.
        EXPECT_EQ(second.Open(path, c.second), Result::Opened) << "the lock went with the first file";
    }
}

// An open document's lock: the file is not created, and a reader without a lock still reads it.
TEST(LockedFile, UpdateLockKeepsTheFileReadableWithoutALock)
{
    tvtest::TempDir dir;
    const auto path = dir / "plan.tvs";
    LockedFile missing;
    // Update needs an existing file, while Append in the next test creates a missing one.
    EXPECT_EQ(missing.Open(path, Access::Update), Result::CannotOpen);
    EXPECT_FALSE(std::filesystem::exists(path));
    tvtest::WriteFile(path, "<project/>");
    LockedFile holder, reader;
    ASSERT_EQ(holder.Open(path, Access::Update), Result::Opened);
    ASSERT_EQ(reader.Open(path, Access::Shared), Result::Opened);
    std::string bytes;
    EXPECT_TRUE(reader.ReadAll(bytes));
    EXPECT_EQ(bytes, "<project/>");
    // The holder still gets all ten characters after the reader has read them, and ReadAll
    // replaces the old content of the string instead of adding to it.
    EXPECT_TRUE(holder.ReadAll(bytes));
    EXPECT_EQ(bytes, "<project/>");
}

TEST(LockedFile, ReadsToTheEndAndAppendsThroughAStream)
{
    tvtest::TempDir dir;
    const auto path = dir / "log.txt";
    LockedFile missing;
    EXPECT_EQ(missing.Open(path, Access::Read), Result::CannotOpen);
    // An object with no open file gives -1, which keeps failure apart from the 0 that marks the
    // end of the file.
    EXPECT_EQ(missing.Read(nullptr, 0), -1);

    LockedFile writer;
    ASSERT_EQ(writer.Open(path, Access::Append), Result::Opened) << "a missing file is created";
    std::FILE* stream = writer.ReleaseAsStream();
    ASSERT_NE(stream, nullptr);
    EXPECT_FALSE(writer.IsOpen());
    std::fputs("one\n", stream);
    std::fflush(stream);
    LockedFile reader;
    EXPECT_EQ(reader.Open(path, Access::Read), Result::InUse) << "the stream keeps the lock";
    std::fclose(stream);

    ASSERT_EQ(reader.Open(path, Access::Read), Result::Opened);
    char buffer[8] = {};
    // Eight bytes are asked for and the file holds four, so the count is short. The next read
    // finds nothing left and gives 0.
    EXPECT_EQ(reader.Read(buffer, sizeof buffer), 4);
    EXPECT_EQ(std::memcmp(buffer, "one\n", 4), 0);
    EXPECT_EQ(reader.Read(buffer, sizeof buffer), 0);
}

} // namespace
