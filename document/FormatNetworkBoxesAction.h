#pragma once

#include "document/FieldGridAction.h"
#include "viewstyles/NetworkViewStyle.h"

// "Format Fields" / "Format Offpage Connectors" of the network chart or Kanban board: the box
// grid of kind 1 (the fields of the task boxes, the default) or 0 (the off-page connectors)
// before and after. The creator changes After(); the first Do applies it.
class CFormatNetworkBoxesAction : public TFieldGridAction<CNetworkViewStyle>
{
public:
    explicit CFormatNetworkBoxesAction(CNetworkViewStyle* style, int boxKind = 1);
    const char* GetName() override;

protected:
    void CollectFields(CNetworkViewStyle& style, int kind) const override { style.CollectBoxFields(kind); }
};
