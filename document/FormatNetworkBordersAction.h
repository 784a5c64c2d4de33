#pragma once

#include "document/BoxBordersAction.h"
#include "viewstyles/NetworkViewStyle.h"

// "Format Borders" of the network chart or Kanban board: the border, fill and shadow policies
// and the 78 category borders before and after. The creator changes After(); the first Do
// applies it.
class CFormatNetworkBordersAction : public TBoxBordersAction<CNetworkViewStyle>
{
public:
    explicit CFormatNetworkBordersAction(CNetworkViewStyle* style);
};
