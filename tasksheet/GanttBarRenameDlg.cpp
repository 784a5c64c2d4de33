/*
 * Turns a typed name's tabs into blanks and keeps it.
 */
#include "tasksheet/GanttBarRenameDlg.h"

#include "values/TextHelpers.h"

void CGanttBarRenameDlg::Store(std::string typed)
{
    ReplaceCharBySpace(typed, U'\t');
    m_name = std::move(typed);
}
