#pragma once

#include <string>

// The Rename Bar dialog without the toolkit: the extra bar's name in "Bar Name:".
class CGanttBarRenameDlg
{
public:
    // OK: the typed name, every tab a blank (neither its length nor an empty name is checked).
    // Cancel leaves the name the dialog was given.
    void Store(std::string typed);

    std::string m_name;
};
