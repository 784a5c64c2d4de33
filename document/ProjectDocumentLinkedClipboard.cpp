#include "document/ProjectDocument.h"

int CProjectDocument::CutCopyLinkedTasks(int, bool)
{
    // The plan is cut or copied by the other program through the live link, which this build
    // does not connect: a project read from a linked plan has no live link, so its tasks go to
    // the clipboard as any project's do.
    return 0;
}

int CProjectDocument::PasteLinkedTasks(int, int)
{
    // Likewise the paste inside a plan: the view goes on with PasteTasks.
    return 0;
}
