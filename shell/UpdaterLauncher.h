#pragma once

#include <string>
#include <vector>

// Starts the updater program with an argument array (no shell in between).
class IUpdaterLauncher
{
public:
    virtual ~IUpdaterLauncher() = default;
    // True when the program started; the arguments exclude the program path itself.
    virtual bool Start(const std::string& program, const std::vector<std::string>& arguments) = 0;
};

// Starts it with posix_spawn. Its standard output is a pipe that only the updater holds the
// writing end of; the program reads its report lines from ReportPipe(). Its standard input is
// /dev/null.
class CSpawnUpdaterLauncher : public IUpdaterLauncher
{
public:
    ~CSpawnUpdaterLauncher() override;
    bool Start(const std::string& program, const std::vector<std::string>& arguments) override;
    // The reading end of the updater's output (close-on-exec), -1 before a start; the launcher
    // closes it when it goes or starts again.
    int ReportPipe() const { return m_readEnd; }
    int ChildPid() const { return m_pid; }

private:
    int m_readEnd = -1;
    int m_pid = -1;
};
