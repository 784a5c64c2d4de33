/*
 * Ties the field-grid action to WBS boxes and names the command by box kind.
 */
#include "document/FormatBoxesAction.h"

CFormatBoxesAction::CFormatBoxesAction(CWBSViewStyle* style, int boxKind)
    : TFieldGridAction<CWBSViewStyle>(style, boxKind)
{
}

const char* CFormatBoxesAction::GetName()
{
    return GetKind() == CBoxViewStyle::kTaskBox ? "Format Task Boxes" : "Format Summary Boxes";
}
