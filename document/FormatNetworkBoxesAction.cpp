/*
 * Ties the field-grid action to network boxes; any kind except 1 gets the connector name.
 */
#include "document/FormatNetworkBoxesAction.h"

CFormatNetworkBoxesAction::CFormatNetworkBoxesAction(CNetworkViewStyle* style, int boxKind)
    : TFieldGridAction<CNetworkViewStyle>(style, boxKind)
{
}

const char* CFormatNetworkBoxesAction::GetName()
{
    return GetKind() == 1 ? "Format Fields" : "Format Offpage Connectors";
}
