// The session's recovery records: the open-document list under the session's subkey, the
// private automatic saves, and identifiers read back from the settings.
#include "shell/SessionRecovery.h"

#include "UserSettingsFixture.h"

#include <sys/stat.h>

#include <fstream>
#include <sstream>

using SessionRecoveryTest = UserSettingsFixture;

TEST_F(SessionRecoveryTest, KeepsTheListAndPrivateAutosavesUntilTheSessionIsRemoved)
{
    tvtest::ScopedEnv state("XDG_STATE_HOME", (dir / "state").string());
    CSessionRecovery session;
    EXPECT_TRUE(CSessionRecovery::IsValidIdentifier(session.GetRestartIdentifier()));
    EXPECT_NE(session.GetRestartIdentifier(), CSessionRecovery().GetRestartIdentifier());

    const std::string autosave = session.WriteAutosave(1, "<project/>");
    ASSERT_FALSE(autosave.empty());
    struct stat info {};
    ASSERT_EQ(::stat(autosave.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    ASSERT_EQ(::stat(session.StateFolder().c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    std::stringstream content;
    content << std::ifstream(autosave).rdbuf();
    EXPECT_EQ(content.str(), "<project/>");

    session.SaveDocumentList(store, {{"/plans/a.tvs", autosave}, {"", ""}, {"/plans/b.tvs", "/elsewhere/evil.tvs"}});
    const auto list = CSessionRecovery(session.GetRestartIdentifier()).LoadDocumentList(store);
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].path, "/plans/a.tvs");
    EXPECT_EQ(list[0].autosave, autosave);
    EXPECT_EQ(list[1].path, "");
    EXPECT_EQ(list[2].autosave, ""); // an automatic save outside the session's folder is not taken

    session.RemoveSession(store);
    EXPECT_TRUE(CSessionRecovery(session.GetRestartIdentifier()).LoadDocumentList(store).empty());
    EXPECT_FALSE(std::filesystem::exists(session.StateFolder()));
}

TEST_F(SessionRecoveryTest, RefusesIdentifiersThatCouldNameAnotherFolder)
{
    for (const char* identifier : {"", "..", "../../home", "ABCDEF", "0123/4567", "a b"}) {
        SCOPED_TRACE(identifier);
        EXPECT_FALSE(CSessionRecovery::IsValidIdentifier(identifier));
        EXPECT_TRUE(CSessionRecovery(identifier).WriteAutosave(1, "x").empty());
    }
}

// A running program's session looked like one that had ended abnormally to any other start,
// which reopened its documents and removed its automatic saves.
TEST_F(SessionRecoveryTest, ASessionIsHeldWhileItsProgramRuns)
{
    tvtest::ScopedEnv state("XDG_STATE_HOME", (dir / "state").string());
    std::string identifier;
    {
        CSessionRecovery running;
        identifier = running.GetRestartIdentifier();
        EXPECT_FALSE(CSessionRecovery(identifier).IsHeldByRunningProgram()) << "not held before it is taken";
        ASSERT_TRUE(running.HoldWhileRunning());
        EXPECT_TRUE(CSessionRecovery(identifier).IsHeldByRunningProgram());
        struct stat info {};
        ASSERT_EQ(::stat(running.StateFolder().c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 0777, 0700u);
    }
    // The program ended without a normal exit: its session is left behind, held by nobody.
    EXPECT_TRUE(std::filesystem::exists(CSessionRecovery(identifier).StateFolder()));
    EXPECT_FALSE(CSessionRecovery(identifier).IsHeldByRunningProgram());
    EXPECT_FALSE(CSessionRecovery("../x").IsHeldByRunningProgram());
}
