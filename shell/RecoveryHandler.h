#pragma once

#include <string>

// What the settings ask of the session-recovery handler: the identifier under which the
// running session keeps its list of open documents (a subkey of the settings key of that
// name), and the interval of its automatic saves.
class IRecoveryHandler
{
public:
    virtual ~IRecoveryHandler() = default;
    virtual std::string GetRestartIdentifier() const = 0;
    virtual void SetAutosaveInterval(int milliseconds) = 0;
};
