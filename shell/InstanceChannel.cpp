/*
 * Lets one process per folder act as primary and take commands from later ones over a Unix socket.
 * Start settles the role with a file lock, and only its holder may replace the socket. The primary
 * must then call Poll repeatedly, which accepts connections, gathers bytes in each Connection and
 * has Serve parse, run and answer one command. The other side is SendInstanceCommand, which
 * connects, sends one line and waits for the answer. Poll does not wait on a slow sender, since
 * its socket calls are non-blocking.
 */
#include "shell/InstanceChannel.h"

#include "platform/TempFiles.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <thread>

namespace fs = std::filesystem;

namespace {

constexpr const char* kAccepted = "ACK\n";
constexpr const char* kRefused = "NAK\n";
constexpr std::size_t kMaxConnections = 16;

// The text needs room for its closing zero: with the 108 bytes of sun_path on Linux, 107
// characters fit and 108 are refused rather than cut, which would name another socket.
bool FillAddress(const fs::path& socket, sockaddr_un& address)
{
    std::memset(&address, 0, sizeof address);
    address.sun_family = AF_UNIX;
    const std::string text = socket.string();
    if (text.size() >= sizeof address.sun_path)
        return false;
    std::memcpy(address.sun_path, text.c_str(), text.size() + 1);
    return true;
}

// MSG_DONTWAIT gives up on a peer that does not read instead of stalling the primary, and
// MSG_NOSIGNAL turns a closed peer into an error instead of a SIGPIPE that would end the process.
void SendAll(int fd, const char* text)
{
    std::size_t left = std::strlen(text);
    while (left > 0) {
        const ssize_t sent = ::send(fd, text, left, MSG_NOSIGNAL | MSG_DONTWAIT);
        if (sent <= 0)
            return;
        text += sent;
        left -= static_cast<std::size_t>(sent);
    }
}

} // namespace

fs::path InstanceFolder(std::error_code& error)
{
    error.clear();
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (!runtime || runtime[0] != '/')
        return tvplatform::UserTempFolder(error);
    const fs::path folder = fs::path(runtime) / "torvanel";
    // An existing folder is accepted here because the checks below decide whether it may be used.
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
        error.assign(errno, std::generic_category());
        return {};
    }
    struct stat info {};
    // lstat does not follow links, so a symbolic link in the folder's place fails the S_ISDIR
    // test.
    if (::lstat(folder.c_str(), &info) != 0) {
        error.assign(errno, std::generic_category());
        return {};
    }
    // The folder must belong to this user and give no rights to group or others: mode 0700 passes,
    // 0750 leaves 050 after the mask and is refused.
    if (!S_ISDIR(info.st_mode) || info.st_uid != ::getuid() || (info.st_mode & 077) != 0) {
        error = std::make_error_code(std::errc::permission_denied);
        return {};
    }
    return folder;
}

bool IsAcceptedPeer(uid_t peer, uid_t accepted)
{
    return peer == accepted;
}

CInstanceServer::CInstanceServer(fs::path folder) : m_folder(std::move(folder)), m_acceptedUid(::getuid()) {}

// Takes ownership of a lock and a listening socket that are already open, such as those given out
// by Release, so Start is not needed.
CInstanceServer::CInstanceServer(fs::path folder, int lock, int listen)
    : m_folder(std::move(folder)), m_lock(lock), m_listen(listen), m_acceptedUid(::getuid())
{
}

// Passes both descriptors to the caller, who must close them. With -1 left behind, Poll does
// nothing and the destructor neither unlinks the socket nor drops the lock.
void CInstanceServer::Release(int& lock, int& listen)
{
    lock = m_lock;
    listen = m_listen;
    m_lock = -1;
    m_listen = -1;
}

CInstanceServer::~CInstanceServer()
{
    for (Connection& connection : m_connections)
        ::close(connection.fd);
    // The socket file goes before the lock is closed. In the other order a new primary could take
    // the lock and bind its socket, and this unlink would delete it.
    if (m_listen >= 0) {
        ::close(m_listen);
        ::unlink(SocketPath().c_str());
    }
    if (m_lock >= 0)
        ::close(m_lock);
}

CInstanceServer::Role CInstanceServer::Start(std::string& error)
{
    const fs::path lockPath = m_folder / "instance.lock";
    // The file's existence means nothing; only the lock on it counts. The kernel drops that when
    // the last descriptor for it closes, also after a crash, so the file can stay.
    m_lock = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (m_lock < 0) {
        error = "Cannot open " + lockPath.string() + ": " + std::strerror(errno);
        return Role::Failed;
    }
    if (::flock(m_lock, LOCK_EX | LOCK_NB) != 0) {
        // Saved first because close may change errno.
        const int cause = errno;
        ::close(m_lock);
        m_lock = -1;
        if (cause == EWOULDBLOCK)
            return Role::Secondary;
        error = "Cannot lock " + lockPath.string() + ": " + std::strerror(cause);
        return Role::Failed;
    }
    sockaddr_un address {};
    if (!FillAddress(SocketPath(), address)) {
        error = "The socket path " + SocketPath().string() + " is too long.";
        return Role::Failed;
    }
    // The lock is ours: a socket file still there was left by a primary that was killed.
    ::unlink(SocketPath().c_str());
    m_listen = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (m_listen < 0) {
        error = std::string("Cannot create the instance socket: ") + std::strerror(errno);
        return Role::Failed;
    }
    // Mask 0177 makes bind create the socket file with mode 0600 at once, with no moment of wider
    // access before the chmod. The mask applies to the whole process, so it is restored right
    // after.
    const mode_t previous = ::umask(0177);
    const int bound = ::bind(m_listen, reinterpret_cast<const sockaddr*>(&address), sizeof address);
    ::umask(previous);
    if (bound != 0 || ::chmod(SocketPath().c_str(), 0600) != 0 || ::listen(m_listen, 32) != 0) {
        error = "Cannot listen on " + SocketPath().string() + ": " + std::strerror(errno);
        ::close(m_listen);
        m_listen = -1;
        return Role::Failed;
    }
    return Role::Primary;
}

void CInstanceServer::Poll(const std::function<bool(const InstanceCommand&)>& handler, Clock::time_point now)
{
    if (m_listen < 0)
        return;
    while (true) {
        // Takes every waiting connection; accept4 fails once the queue is empty, which ends the
        // loop.
        const int fd = ::accept4(m_listen, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd < 0)
            break;
        ucred peer {};
        socklen_t size = sizeof peer;
        // The kernel supplies the peer's user id, so the sender cannot choose it. Another user's
        // connection, or one beyond the 16 held open, is closed without an answer.
        if (::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &size) != 0 || !IsAcceptedPeer(peer.uid, m_acceptedUid) ||
            m_connections.size() >= kMaxConnections) {
            ::close(fd);
            continue;
        }
        // The deadline is fixed at accept, so sending a byte now and then does not extend it.
        m_connections.push_back({fd, {}, now + kReadTime});
    }
    for (std::size_t i = 0; i < m_connections.size();) {
        if (Serve(m_connections[i], handler, now)) {
            ::close(m_connections[i].fd);
            // The next connection moves into this index, so i stays.
            m_connections.erase(m_connections.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
    }
}

// Returns true when the connection is finished and Poll should close it, false to keep its bytes
// for the next Poll. A command is complete at its newline or when the sender closes its writing
// side.
bool CInstanceServer::Serve(Connection& connection, const std::function<bool(const InstanceCommand&)>& handler,
                            Clock::time_point now)
{
    char buffer[1024];
    bool ended = false;
    while (true) {
        const ssize_t got = ::recv(connection.fd, buffer, sizeof buffer, MSG_DONTWAIT);
        if (got > 0) {
            connection.bytes.append(buffer, static_cast<std::size_t>(got));
            // The extra byte is room for the newline: a command of exactly the maximum length plus
            // "\n" is still accepted, while the same size without a newline is too long.
            if (connection.bytes.size() > kMaxInstanceCommandBytes + 1)
                break; // too long: refused below without reading the rest
            continue;
        }
        if (got == 0)
            ended = true;
        else if (errno == EINTR)
            continue;
        else if (errno != EAGAIN && errno != EWOULDBLOCK)
            return true;
        break;
    }
    const std::size_t end = connection.bytes.find('\n');
    const bool tooLong = connection.bytes.size() > kMaxInstanceCommandBytes + 1 ||
                         (end == std::string::npos && connection.bytes.size() > kMaxInstanceCommandBytes);
    if (!tooLong && end == std::string::npos && !ended) {
        if (now < connection.deadline)
            return false; // wait for the rest
        return true;      // nothing whole in time: dropped
    }
    // Bytes after the first newline are refused too, so a connection carries exactly one command.
    if (tooLong || (end != std::string::npos && end + 1 != connection.bytes.size())) {
        SendAll(connection.fd, kRefused);
        return true;
    }
    const std::string_view text(connection.bytes.data(), end == std::string::npos ? connection.bytes.size() : end);
    InstanceCommand command;
    std::string error;
    // The handler runs only if the text parses, and the answer follows its return, so the sender's
    // answer wait must also cover the handler's work.
    const bool accepted = ParseInstanceCommand(text, command, error) && handler(command);
    SendAll(connection.fd, accepted ? kAccepted : kRefused);
    return true;
}

// NoPrimary means that no connection was made; any failure after connecting gives Refused, even a
// missing answer, because a primary was there and may already have run the command.
HandOffResult SendInstanceCommand(const fs::path& socket, const std::string& command,
                                  std::chrono::milliseconds connectWait, std::chrono::milliseconds answerWait,
                                  std::string& error)
{
    sockaddr_un address {};
    if (!FillAddress(socket, address)) {
        error = "The socket path is too long.";
        return HandOffResult::NoPrimary;
    }
    const auto giveUp = std::chrono::steady_clock::now() + connectWait;
    int fd = -1;
    // Retries every 10 ms, since a primary may hold the lock but not listen yet. The time is
    // checked after a failed attempt, so even a zero wait tries once. Each attempt uses a new
    // socket, as one whose connect failed is not reliably reusable.
    while (true) {
        fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (fd < 0) {
            error = std::strerror(errno);
            return HandOffResult::NoPrimary;
        }
        if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0)
            break;
        const int cause = errno;
        ::close(fd);
        fd = -1;
        if (std::chrono::steady_clock::now() >= giveUp) {
            error = std::string("The running Torvanel does not answer: ") + std::strerror(cause);
            return HandOffResult::NoPrimary;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    const std::string line = command + "\n";
    std::size_t sent = 0;
    while (sent < line.size()) {
        const ssize_t n = ::send(fd, line.data() + sent, line.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) {
            error = std::string("The running Torvanel closed the connection: ") + std::strerror(errno);
            ::close(fd);
            return HandOffResult::Refused;
        }
        sent += static_cast<std::size_t>(n);
    }
    ::shutdown(fd, SHUT_WR);
    std::string answer;
    const auto answerBy = std::chrono::steady_clock::now() + answerWait;
    while (answer.find('\n') == std::string::npos) {
        // Each pass waits only for what is left of one overall limit, so an answer arriving in
        // pieces cannot stretch it.
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(answerBy - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            break;
        pollfd waiting {fd, POLLIN, 0};
        if (::poll(&waiting, 1, static_cast<int>(left.count())) <= 0)
            break;
        char buffer[16];
        const ssize_t got = ::recv(fd, buffer, sizeof buffer, 0);
        if (got <= 0)
            break;
        answer.append(buffer, static_cast<std::size_t>(got));
        if (answer.size() > 64)
            break;
    }
    ::close(fd);
    // The whole answer must equal "ACK\n"; a partial "ACK" or extra bytes count as refused.
    if (answer == kAccepted)
        return HandOffResult::Accepted;
    error = answer.empty() ? "The running Torvanel did not answer." : "The running Torvanel refused the command.";
    return HandOffResult::Refused;
}
