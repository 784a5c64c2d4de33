#pragma once

#include "document/StyleStateAction.h"
#include "viewstyles/DependencyStyle.h"
#include "viewstyles/NetworkViewStyle.h"

// "Format Lines" of the network chart or Kanban board: the dependency lines (critical and
// other line, label font and off-page connectors) before and after, broadcast with
// HINT_LINE_FORMAT_CHANGED. The creator changes After(); the first Do applies it.
class CFormatNetworkLinesAction : public TStyleStateAction<CNetworkViewStyle, CDependencyStyle>
{
public:
    explicit CFormatNetworkLinesAction(CNetworkViewStyle* style);
    const char* GetName() override { return "Format Lines"; }

protected:
    int OwnCode() const override;
    // The lines, then a linked project fetches the fields the connectors now show.
    bool Write(CNetworkViewStyle& style, const CDependencyStyle& lines, CProjectDocument& document) const override;
};
