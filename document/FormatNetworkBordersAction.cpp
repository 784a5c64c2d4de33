/*
 * Binds the shared box-borders action to the network chart style.
 */
#include "document/FormatNetworkBordersAction.h"

CFormatNetworkBordersAction::CFormatNetworkBordersAction(CNetworkViewStyle* style)
    : TBoxBordersAction<CNetworkViewStyle>(style)
{
}
