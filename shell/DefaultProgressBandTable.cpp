/*
 * Forwards each call to the program-wide default progress bands and keeps no state of its own, so
 * every instance of the class sees and changes the same bands.
 */
#include "shell/DefaultProgressBandTable.h"

#include "viewstyles/DefaultProgressBands.h"

void CDefaultProgressBandTable::Clear()
{
    DefaultProgressBands().Clear();
}

void CDefaultProgressBandTable::AppendFromText(const std::string& text)
{
    ParseDefaultBand(text);
}

void CDefaultProgressBandTable::FillBuiltInWhenEmpty()
{
    InitDefaultProgressBands();
}

int CDefaultProgressBandTable::GetCount() const
{
    return DefaultProgressBands().GetCount();
}

std::string CDefaultProgressBandTable::Format(int index) const
{
    return FormatDefaultProgressBand(index);
}
