#pragma once

class CCommandUpdate;

// A receiver of the program's commands. The main frame hands a command to the receivers in
// turn: the active view, its document, the document's window, the main frame, then the
// application; the first that has the command runs it, or answers whether it is enabled.
class ICommandReceiver
{
public:
    virtual ~ICommandReceiver() = default;
    // Runs the command; false when the receiver has no handler for it.
    virtual bool OnCommand(int id) = 0;
    // Fills the update record (enabled, checked, text); false when the receiver leaves the
    // command to the next one.
    virtual bool OnUpdateCommand(CCommandUpdate& update) = 0;
};
