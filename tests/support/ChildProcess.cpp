/*
 * Runs a function in a forked child that reports through a pipe when it is ready, and uses this to
 * kill saves at random moments. The parent holds the reading end and must reap the child, which
 * both waiting and killing do.
 */
#include "support/ChildProcess.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <gtest/gtest.h>
#include <fcntl.h>
#include <random>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace tvtest {

ChildProcess::ChildProcess(const Work& work)
{
    int ends[2];
    // Without a pipe nothing is forked: both members stay -1, and WaitReady then returns false and
    // Wait -1.
    if (pipe2(ends, O_CLOEXEC) != 0)
        return;
    // Output not yet written would be written twice, once by each process.
    std::fflush(nullptr);
    m_pid = fork();
    if (m_pid == 0) {
        close(ends[0]);
        const int code = work([fd = ends[1]] {
            const char byte = 1;
            while (write(fd, &byte, 1) < 0 && errno == EINTR) {
            }
        });
        // _exit does not flush stdio buffers, so output still held there would be lost.
        std::fflush(nullptr);
        _exit(code);
    }
    // While the parent held a writing end, read would not see the end of the pipe, and WaitReady
    // would hang if the child died before it was ready.
    close(ends[1]);
    m_readyPipe = ends[0];
}

ChildProcess::~ChildProcess()
{
    Kill();
    if (m_readyPipe >= 0)
        close(m_readyPipe);
}

bool ChildProcess::WaitReady()
{
    char byte = 0;
    ssize_t n;
    while ((n = read(m_readyPipe, &byte, 1)) < 0 && errno == EINTR) {
    }
    return n == 1;
}

void ChildProcess::Kill()
{
    if (m_pid > 0)
        kill(m_pid, SIGKILL);
    Wait();
}

int ChildProcess::Wait()
{
    if (m_pid <= 0)
        return -1;
    int status = 0;
    while (waitpid(m_pid, &status, 0) < 0 && errno == EINTR) {
    }
    // The destructor kills again; without this reset it could signal a process that has since been
    // given the same id.
    m_pid = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

int KillSavesAtRandomMoments(int kills, const std::function<void(long version)>& saveOnce,
                             const std::function<bool(int round)>& afterKill)
{
    // The window follows the speed of this machine at this moment, loaded or not.
    const auto started = std::chrono::steady_clock::now();
    for (int i = 0; i < 3; ++i)
        saveOnce(0);
    const auto threeSaves = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - started);
    std::mt19937 random(std::random_device{}());
    std::uniform_int_distribution<long> delay(0, threeSaves.count());
    constexpr int kBatches = 6;
    int leftBehind = 0;
    // With kills = 10, rounds 1 to 10 run in any case, and rounds 11 to 60 only while no temporary
    // has been left.
    for (int round = 1; round <= kills * kBatches && (leftBehind == 0 || round <= kills); ++round) {
        if (testing::Test::HasFailure())
            break;
        ChildProcess saver([&](const std::function<void()>& ready) {
            ready();
            // Round 2 starts at 2000001, so a version tells which round saved it.
            for (long version = round * 1000000L + 1;; ++version)
                saveOnce(version);
            return 0;
        });
        saver.WaitReady();
        std::this_thread::sleep_for(std::chrono::microseconds(delay(random)));
        saver.Kill();
        leftBehind += afterKill(round);
    }
    return leftBehind;
}

} // namespace tvtest
