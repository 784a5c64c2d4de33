#pragma once

#include "chartctl/Border.h"
#include "chartctl/Cell.h"
#include "chartctl/Connector.h"
#include "chartctl/Line.h"

#include "graphics/Font.h"

#include "vandrel/ChartProtocol.h"

// Copying between the protocol's records and the chart's own objects.
namespace vandrel {

tvplatform::LogFontRecord ToLogFont(const ChartLogFont& font);
void ToArrow(CArrow& arrow, const ChartArrowRecord& record);
void ApplyCellRecord(CCell& cell, const ChartCellRecord& record);
// The masked fields of the record into the object (set) or back into the record.
void TransferBorder(CBorder& border, ChartBorderRecord& record, bool set);
void TransferEdge(CBorderEdge& edge, ChartBorderEdgeRecord& record, bool set);
void TransferConnector(CConnector& connector, ChartConnectorRecord& record, bool set);

} // namespace vandrel
