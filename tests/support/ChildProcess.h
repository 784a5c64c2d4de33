#pragma once

#include <chrono>
#include <functional>
#include <sys/types.h>

namespace tvtest {

// A forked copy of the test program running one function; killed and reaped when the object
// goes. The child ends with _exit, so it runs no handlers of the test program; its exit code
// is what the function returns.
class ChildProcess
{
public:
    // The function may call `ready` once to let WaitReady return in the parent.
    using Work = std::function<int(const std::function<void()>& ready)>;
    explicit ChildProcess(const Work& work);
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // Waits until the child called `ready`; false when it ended first.
    bool WaitReady();
    // Kills the child with SIGKILL and waits until it is gone.
    void Kill();
    // Waits until the child ends; its exit code, or -1 when a signal ended it.
    int Wait();

private:
    pid_t m_pid = -1;
    int m_readyPipe = -1;  // the parent's reading end
};

// Kills saves at random moments. First times `saveOnce` here (which saves version 0 three
// times); then, `kills` times, runs it in a child over and over (versions round * 1000000 + 1,
// + 2, ...) and kills the child with SIGKILL at a random moment within the time of its first
// three saves, and calls `afterKill` with the round once the child is gone. `afterKill` tells
// whether that kill left a temporary behind; where none of the `kills` did (a loaded machine can
// time every kill apart from the moments a temporary exists), further batches follow, at most
// five, so that the case of a left temporary is reached. Returns how many kills left one.
int KillSavesAtRandomMoments(int kills, const std::function<void(long version)>& saveOnce,
                             const std::function<bool(int round)>& afterKill);

} // namespace tvtest
