#pragma once

#include <string>
#include <vector>

// Operations on lists of files as the desktop offers them: move, copy, delete (into the
// trash, or for good) and rename. The caller fills the record and the lists, sets the
// operation-set flag and calls Go.
class CShellFileOp
{
public:
    enum Operation : unsigned { FO_MOVE = 1, FO_COPY = 2, FO_DELETE = 3, FO_RENAME = 4 };
    enum Flags : unsigned {
        FOF_MULTIDESTFILES = 0x1,    // one destination per source (set by Go)
        FOF_SILENT = 0x4,            // no progress
        FOF_NOCONFIRMATION = 0x10,   // replace existing targets without asking
        FOF_ALLOWUNDO = 0x40,        // delete into the trash
        FOF_FILESONLY = 0x80,        // leave folders alone
    };
    // The operation record.
    struct Record {
        unsigned operation = 0;
        unsigned flags = 0;
        bool aborted = false;
    };

    CShellFileOp() = default;

    // Appends a source path (an empty one writes the assertion line); true.
    bool AddSourceFile(const std::string& path);
    bool AddDestFile(const std::string& path);
    void SetProgressTitle(const std::string& title) { m_progressTitle = title; }

    // Runs the operation when the request is valid: the operation is set, 1 to 4, there are
    // sources, and unless deleting there is one destination (a folder for several sources) or
    // one per source. started tells whether it ran; the result is true when every file was
    // done. An invalid request writes the assertion line, touches nothing and gives false.
    bool Go(bool& started);

    bool m_operationSet = false;
    Record m_record;

private:
    bool RunOne(const std::string& source, const std::string& destination);

    bool m_operationStarted = false;
    std::vector<std::string> m_sources;
    std::vector<std::string> m_destinations;
    std::string m_progressTitle;
};
