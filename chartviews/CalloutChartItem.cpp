/*
 * Pushes a callout's rectangle or text to its chart item by window message.
 */
#include "chartviews/CalloutChartItem.h"

#include "styles/Annotation.h"

void SetCalloutItemRect(tvplatform::WindowHandle chart, ChartItemHandle item, ChartRect rect)
{
    tvplatform::SendWindowMessage(chart, CCM_SETITEMRECT, reinterpret_cast<tvplatform::WParam>(&rect), item);
}

void SetCalloutText(CAnnotation& callout, const std::string& text)
{
    // The callout's own text changes even when no chart shows it; only the message needs both
    // handles.
    callout.m_text = text;
    if (!callout.m_item || !callout.m_chart)
        return;
    ChartItemRecord record;
    record.mask = CCIF_TEXT;
    record.item = callout.m_item;
    // Points into the callout's string, not a copy.
    record.text = callout.m_text.c_str();
    tvplatform::SendWindowMessage(callout.m_chart, CCM_SETITEM, 0, reinterpret_cast<tvplatform::LParam>(&record));
}
