#pragma once

#include "shell/InstanceCommand.h"

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <system_error>
#include <vector>

// One running program per user: the first start becomes the primary and listens on a Unix
// socket in a private folder; a later start hands its files to it over that socket and ends.
// A lock file beside the socket elects the primary, so simultaneous starts agree on one, and a
// socket left by a killed primary is taken over by the next start.

// The private folder of the socket: $XDG_RUNTIME_DIR/torvanel (an absolute XDG_RUNTIME_DIR
// only), else the per-user temporary folder. Created with mode 0700; an existing folder that is
// a link, not ours or open to others is refused.
std::filesystem::path InstanceFolder(std::error_code& error);

class CInstanceServer
{
public:
    enum class Role { Primary, Secondary, Failed };
    using Clock = std::chrono::steady_clock;

    explicit CInstanceServer(std::filesystem::path folder);
    // A primary over the election lock and listening socket that another server of this
    // process gave up (Release): the program's start hands them to its frame this way.
    CInstanceServer(std::filesystem::path folder, int lock, int listen);
    ~CInstanceServer();
    CInstanceServer(const CInstanceServer&) = delete;
    CInstanceServer& operator=(const CInstanceServer&) = delete;

    // Takes the election lock without waiting: Primary (the socket listens, mode 0600, a left
    // one replaced), Secondary (another process holds the lock) or Failed (with the reason).
    Role Start(std::string& error);

    // Accepts the waiting connections and reads what they sent without ever blocking. A peer
    // of another user is dropped at once; a whole command goes to the handler, whose answer
    // (accepted or refused) is sent back; a bad command is refused; a connection that sends
    // nothing whole within the time allowed, or more than the limit, is closed.
    void Poll(const std::function<bool(const InstanceCommand&)>& handler, Clock::time_point now = Clock::now());
    // Whether a connection still waits for the rest of its command.
    bool HasPendingConnections() const { return !m_connections.empty(); }
    // Gives up the lock and the listening socket of a primary (-1 each when it holds none);
    // the socket file stays for the server that takes them over.
    void Release(int& lock, int& listen);

    std::filesystem::path SocketPath() const { return m_folder / "instance.sock"; }
    int ListenDescriptor() const { return m_listen; }
    // The user whose peers are accepted (the process's own at first; tests pose as another).
    void SetAcceptedUser(uid_t uid) { m_acceptedUid = uid; }
    // What a connection may take to send its command.
    static constexpr std::chrono::milliseconds kReadTime{2000};

private:
    struct Connection {
        int fd = -1;
        std::string bytes;
        Clock::time_point deadline;
    };
    // Reads what the connection has; true when it is finished (answered or dropped).
    bool Serve(Connection& connection, const std::function<bool(const InstanceCommand&)>& handler,
               Clock::time_point now);

    std::filesystem::path m_folder;
    int m_lock = -1;
    int m_listen = -1;
    uid_t m_acceptedUid;
    std::vector<Connection> m_connections;
};

// Whether a peer's user may hand commands to this program: only the same user.
bool IsAcceptedPeer(uid_t peer, uid_t accepted);

enum class HandOffResult { Accepted, Refused, NoPrimary };

// Sends one command to the primary listening at the socket, waiting up to `connectWait` for it
// to listen and up to `answerWait` for its answer.
HandOffResult SendInstanceCommand(const std::filesystem::path& socket, const std::string& command,
                                  std::chrono::milliseconds connectWait, std::chrono::milliseconds answerWait,
                                  std::string& error);
