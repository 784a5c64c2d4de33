// The commands a later start hands to the running program, and the socket that carries them:
// the reader refuses anything but one whole command; the primary accepts only its own user's
// peers and keeps answering whatever a hostile peer does.
#include "shell/InstanceChannel.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <future>
#include <memory>
#include <thread>

using namespace std::chrono_literals;

TEST(InstanceCommand, ReadsWholeCommandsAndRefusesTheRest)
{
    struct Case {
        // A std::string and not a C string, because some cases carry a NUL byte in the middle.
        std::string bytes;
        bool accepted;
        // Compared only for accepted commands, so refused cases leave the verb at {}.
        InstanceCommand::Verb verb;
        std::string path;
    };
    // The slash plus kMaxInstanceCommandBytes letters is already one byte over the limit, before
    // the verb and quotes are added.
    const std::string longPath = "/" + std::string(kMaxInstanceCommandBytes, 'a');
    // Accepted paths are absolute and may hold spaces, commas, brackets and UTF-8. Among the
    // refused ones, \xC3 is a lead byte without its continuation byte, and \xC0\xAF is an overlong
    // form of the slash, which is not valid UTF-8. The number of arguments must fit the verb:
    // activate takes none, open exactly one.
    const Case cases[] = {
        {"[open(\"/home/u/plan.tvs\")]", true, InstanceCommand::Open, "/home/u/plan.tvs"},
        {"[open(\"/tmp/Plän, draft (2).tvs\")]", true, InstanceCommand::Open, "/tmp/Plän, draft (2).tvs"},
        {"[print(\"/a.tvs\")]", true, InstanceCommand::Print, "/a.tvs"},
        {"[printto(\"/a.tvs\",\"P\",\"D\",\"port\")]", true, InstanceCommand::PrintTo, "/a.tvs"},
        {"[activate()]", true, InstanceCommand::Activate, ""},
        {"[activate(\"/a.tvs\")]", false, {}, ""},
        {"[activate(]", false, {}, ""},
        {"[open(\"relative.tvs\")]", false, {}, ""},
        {"[open(\"\")]", false, {}, ""},
        {"[delete(\"/a.tvs\")]", false, {}, ""},
        {"[open(\"/a.tvs)]", false, {}, ""},
        {"[open(/a.tvs)]", false, {}, ""},
        {"[open(\"/a\"b.tvs\")]", false, {}, ""},
        {"[open(\"/a.tvs\",\"/b.tvs\")]", false, {}, ""},
        {"open(\"/a.tvs\")", false, {}, ""},
        {std::string("[open(\"/a\0b.tvs\")]", 19), false, {}, ""},
        {"[open(\"/a\x01.tvs\")]", false, {}, ""},
        {"[open(\"/a\xC3.tvs\")]", false, {}, ""},
        {"[open(\"/a\xC0\xAF.tvs\")]", false, {}, ""},
        {"[open(\"" + longPath + "\")]", false, {}, ""},
        {"", false, {}, ""},
    };
    for (const Case& c : cases) {
        // Cut to 60 bytes so that the overlong case does not flood the output.
        SCOPED_TRACE(c.bytes.substr(0, 60));
        InstanceCommand command;
        std::string error;
        ASSERT_EQ(ParseInstanceCommand(c.bytes, command, error), c.accepted) << error;
        if (c.accepted) {
            EXPECT_EQ(command.verb, c.verb);
            EXPECT_EQ(command.path, c.path);
        } else {
            // A refusal must come with a reason.
            EXPECT_FALSE(error.empty());
        }
    }
    InstanceCommand command;
    std::string error;
    // What the formatting functions produce must pass the same strict reader.
    ASSERT_TRUE(ParseInstanceCommand(FormatOpenCommand("/x/y.tvs"), command, error));
    EXPECT_EQ(command.path, "/x/y.tvs");
    ASSERT_TRUE(ParseInstanceCommand(FormatActivateCommand(), command, error));
    EXPECT_EQ(command.verb, InstanceCommand::Activate);
}

namespace {

// The test thread plays the primary and polls, while senders wait on other threads for their
// answer. Each test has its own folder, so elections in different tests do not meet.
class InstanceChannelTest : public ::testing::Test
{
protected:
    void SetUp() override { folder = dir.path(); }

    // Runs the primary's polling until the future is ready.
    template <typename T>
    T Serve(CInstanceServer& server, std::future<T>& answer)
    {
        // The sender gets its answer only through Poll, so calling get() first would leave it
        // waiting. The 5 ms wait also keeps the loop from spinning.
        while (answer.wait_for(5ms) != std::future_status::ready)
            server.Poll(handler);
        return answer.get();
    }

    // Connects without SendInstanceCommand, so a test can send malformed bytes or nothing at all.
    // The connection is queued by the listening socket, so this returns before the primary polls.
    // The caller must close the descriptor.
    int RawConnect(const CInstanceServer& server)
    {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_un address {};
        address.sun_family = AF_UNIX;
        std::strcpy(address.sun_path, server.SocketPath().c_str());
        EXPECT_EQ(::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
        return fd;
    }

    tvtest::TempDir dir;
    std::filesystem::path folder;
    std::vector<std::string> opened;
    bool refuseAll = false;
    // Only Open is taken, and its path recorded; a false result reaches the sender as Refused.
    std::function<bool(const InstanceCommand&)> handler = [this](const InstanceCommand& command) {
        if (refuseAll || command.verb != InstanceCommand::Open)
            return false;
        opened.push_back(command.path);
        return true;
    };
};

} // namespace

TEST_F(InstanceChannelTest, ElectsOnePrimaryAndHandsCommandsOver)
{
    CInstanceServer primary(folder);
    std::string error;
    ASSERT_EQ(primary.Start(error), CInstanceServer::Role::Primary) << error;
    struct stat info {};
    ASSERT_EQ(::stat(primary.SocketPath().c_str(), &info), 0);
    // Only the owner may read or write the socket.
    EXPECT_EQ(info.st_mode & 0777, 0600u);

    CInstanceServer second(folder);
    // Both servers live in one process, so the election must also hold between two objects and not
    // just between processes.
    EXPECT_EQ(second.Start(error), CInstanceServer::Role::Secondary);

    // The command is captured by value because the task outlives this call and its parameter;
    // primary is captured by reference and must outlive the task.
    auto send = [&](const std::string& command) {
        return std::async(std::launch::async, [&, command] {
            std::string why;
            return SendInstanceCommand(primary.SocketPath(), command, 1s, 5s, why);
        });
    };
    auto accepted = send(FormatOpenCommand("/plans/a.tvs"));
    EXPECT_EQ(Serve(primary, accepted), HandOffResult::Accepted);
    EXPECT_EQ(opened, std::vector<std::string>{"/plans/a.tvs"});

    refuseAll = true; // a modal dialog in the primary
    auto refused = send(FormatOpenCommand("/plans/b.tvs"));
    EXPECT_EQ(Serve(primary, refused), HandOffResult::Refused);
    // The primary does not poll until Serve, when refuseAll is already false again, so this
    // refusal comes from the verb and not from the flag.
    auto print = send("[print(\"/plans/b.tvs\")]");
    refuseAll = false;
    EXPECT_EQ(Serve(primary, print), HandOffResult::Refused);
    EXPECT_EQ(opened.size(), 1u);
}

TEST_F(InstanceChannelTest, APrimaryHandedToAnotherServerKeepsTheElectionAndTheSocket)
{
    std::string error;
    auto start = std::make_unique<CInstanceServer>(folder);
    ASSERT_EQ(start->Start(error), CInstanceServer::Role::Primary) << error;
    // Release fills both in, and the next server takes them over, so the lock is held without a
    // gap in which another start could win the election.
    int lock = -1, listen = -1;
    start->Release(lock, listen);
    CInstanceServer frame(folder, lock, listen);
    start.reset(); // the server that gave them up neither closes nor removes anything

    CInstanceServer later(folder);
    // Still Secondary, although the server that won the election is gone.
    EXPECT_EQ(later.Start(error), CInstanceServer::Role::Secondary);
    auto accepted = std::async(std::launch::async, [&] {
        std::string why;
        return SendInstanceCommand(frame.SocketPath(), FormatOpenCommand("/plans/c.tvs"), 1s, 5s, why);
    });
    EXPECT_EQ(Serve(frame, accepted), HandOffResult::Accepted);
    EXPECT_EQ(opened, std::vector<std::string>{"/plans/c.tvs"});
}

TEST_F(InstanceChannelTest, TakesOverASocketLeftByAKilledPrimary)
{
    std::string error;
    {
        // The end of this block gives up the election, so that the later server can win it.
        CInstanceServer first(folder);
        ASSERT_EQ(first.Start(error), CInstanceServer::Role::Primary);
    }
    // What a killed primary leaves: the socket file, no lock holder.
    const int left = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    std::strcpy(address.sun_path, (folder / "instance.sock").c_str());
    // bind creates the socket file and fails if the path exists, so the first server must have
    // left nothing there. Closing the descriptor does not remove the file.
    ASSERT_EQ(::bind(left, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ::close(left);
    CInstanceServer next(folder);
    ASSERT_EQ(next.Start(error), CInstanceServer::Role::Primary) << error;
    std::string why;
    // With no socket at the path the result is NoPrimary, distinct from a primary that refuses.
    EXPECT_EQ(SendInstanceCommand(folder / "missing.sock", "[open(\"/a\")]", 50ms, 50ms, why), HandOffResult::NoPrimary);
}

TEST_F(InstanceChannelTest, HostilePeersOpenNothingAndTheNextCommandIsAnsweredAtOnce)
{
    CInstanceServer primary(folder);
    std::string error;
    ASSERT_EQ(primary.Start(error), CInstanceServer::Role::Primary);
    struct Peer {
        const char* name;
        std::string bytes; // sent, then the writing side is closed unless keepOpen
        bool otherUser = false;
        bool keepOpen = false;
    };
    // Some peers fail on content, one on its user, and two by never finishing. The "two commands"
    // peer sends two that are each valid alone, yet neither may be opened.
    const Peer peers[] = {
        {"another user", FormatOpenCommand("/a.tvs") + "\n", true},
        {"overlong", "[open(\"/" + std::string(5000, 'x') + "\")]\n"},
        {"unknown verb", "[run(\"/bin/sh\")]\n"},
        {"unterminated quote", "[open(\"/a.tvs)]\n"},
        {"NUL byte", std::string("[open(\"/a\0.tvs\")]\n", 19)},
        {"two commands", FormatOpenCommand("/a.tvs") + "\n" + FormatOpenCommand("/b.tvs") + "\n"},
        {"silent", "", false, true},
        {"ten megabytes", std::string(10 * 1024 * 1024, 'A'), false, true},
    };
    for (const Peer& peer : peers) {
        SCOPED_TRACE(peer.name);
        // The test cannot change its own user, so it moves the accepted one: with uid + 1
        // expected, its own connection counts as foreign.
        primary.SetAcceptedUser(peer.otherUser ? ::getuid() + 1 : ::getuid());
        const int fd = RawConnect(primary);
        // Ten megabytes do not fit in the socket buffer, so send can block; on its own thread it
        // does not keep the primary from polling.
        std::thread writer([&] {
            std::size_t sent = 0;
            while (sent < peer.bytes.size()) {
                // With MSG_NOSIGNAL, writing to a connection the primary has closed returns an
                // error; otherwise SIGPIPE would end the test program.
                const ssize_t n = ::send(fd, peer.bytes.data() + sent, peer.bytes.size() - sent, MSG_NOSIGNAL);
                if (n <= 0)
                    break;
                sent += static_cast<std::size_t>(n);
            }
            if (!peer.keepOpen)
                ::shutdown(fd, SHUT_WR);
        });
        // Twenty rounds with 2 ms pauses, at least 40 ms in all, give the primary time to meet the
        // peer before the valid command arrives.
        for (int i = 0; i < 20; ++i) {
            primary.Poll(handler);
            std::this_thread::sleep_for(2ms);
        }
        // Needed after the "another user" case, or the valid command would be turned away as well.
        primary.SetAcceptedUser(::getuid());
        // The next valid command is answered while the hostile peer is still connected.
        auto valid = std::async(std::launch::async, [&] {
            std::string why;
            return SendInstanceCommand(primary.SocketPath(), FormatOpenCommand("/valid.tvs"), 1s, 5s, why);
        });
        const auto start = std::chrono::steady_clock::now();
        EXPECT_EQ(Serve(primary, valid), HandOffResult::Accepted);
        // If the primary waited on the hostile peer, the answer would come late even though it was
        // correct.
        EXPECT_LT(std::chrono::steady_clock::now() - start, 1s);
        // Exactly one path: nothing from the hostile peer got through either.
        EXPECT_EQ(opened, std::vector<std::string>{"/valid.tvs"});
        opened.clear();
        ::shutdown(fd, SHUT_RDWR);
        // The shutdown above wakes a send that is still blocked, so join can return. The
        // descriptor is closed only afterwards, while no thread uses it any more.
        writer.join();
        ::close(fd);
    }
    // A silent peer is dropped once its time is up.
    const int silent = RawConnect(primary);
    primary.Poll(handler);
    // The first poll lets the primary take the connection; this one passes a time beyond the
    // limit, so the test need not wait for it.
    primary.Poll(handler, std::chrono::steady_clock::now() + CInstanceServer::kReadTime + 1s);
    char byte = 0;
    // A result of 0 means that the other end closed the connection.
    EXPECT_EQ(::recv(silent, &byte, 1, 0), 0);
    ::close(silent);
}

TEST(InstanceFolder, IsPrivateAndRefusesAFolderOpenToOthers)
{
    tvtest::TempDir dir;
    // Points the runtime folder at the temporary one, so the user's real folder is not touched.
    tvtest::ScopedEnv runtime("XDG_RUNTIME_DIR", dir.path().string());
    std::error_code error;
    const auto folder = InstanceFolder(error);
    ASSERT_FALSE(error) << error.message();
    EXPECT_EQ(folder, dir.path() / "torvanel");
    struct stat info {};
    ASSERT_EQ(::stat(folder.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    ::chmod(folder.c_str(), 0755);
    // Mode 0755 lets others read and enter the folder, and an existing folder like that is
    // reported as an error.
    InstanceFolder(error);
    EXPECT_TRUE(error);
    // remove deletes a directory only when it is empty, which it still is here.
    std::filesystem::remove(folder);
    // A link under the expected name is refused too, even though it leads to an existing
    // directory.
    std::filesystem::create_directory_symlink(dir.path(), folder);
    InstanceFolder(error);
    EXPECT_TRUE(error);
}
