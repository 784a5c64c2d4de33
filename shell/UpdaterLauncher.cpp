/*
 * Starts the updater as a child process and keeps the reading end of a pipe connected to its
 * standard output. A failed start leaves the pipe and process id of an earlier one in place.
 */
#include "shell/UpdaterLauncher.h"

#include <fcntl.h>
#include <spawn.h>
#include <unistd.h>

extern char** environ;

CSpawnUpdaterLauncher::~CSpawnUpdaterLauncher()
{
    if (m_readEnd >= 0)
        ::close(m_readEnd);
}

bool CSpawnUpdaterLauncher::Start(const std::string& program, const std::vector<std::string>& arguments)
{
    if (::access(program.c_str(), X_OK) != 0)
        return false;
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC) != 0)
        return false;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // dup2 onto 1 clears close-on-exec for the copy; both original ends close at exec.
    posix_spawn_file_actions_adddup2(&actions, ends[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    // The pointers borrow from program and arguments, which live through the call; the array must
    // end with a null pointer.
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    pid_t pid = -1;
    const int result = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    // The parent gives up its writing end too, or the reader would never see end of file after the
    // updater exits.
    posix_spawn_file_actions_destroy(&actions);
    ::close(ends[1]);
    if (result != 0) {
        ::close(ends[0]);
        return false;
    }
    if (m_readEnd >= 0)
        ::close(m_readEnd);
    m_readEnd = ends[0];
    m_pid = pid;
    return true;
}
