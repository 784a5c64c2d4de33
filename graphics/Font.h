#pragma once

#include "platform/LogFontRecord.h"

#include <string>

typedef struct _PangoFontDescription PangoFontDescription;
typedef struct _PangoContext PangoContext;

namespace tvplatform {

// A created font: the request turned into a text-engine description whose size is the em
// height in the units of the context that draws it. Measuring and drawing share one
// text-engine set-up (no hinting, unrounded positions), so widths measured on a memory
// context are the widths drawn at any zoom.
class Font
{
public:
    explicit Font(const LogFontRecord& record);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    const LogFontRecord& Record() const { return m_record; }
    PangoFontDescription* Description() const { return m_description; }
    // The em size in the context's units.
    double EmSize() const { return m_emSize; }
    const TextMetricsInfo& Metrics() const { return m_metrics; }

private:
    LogFontRecord m_record;
    PangoFontDescription* m_description = nullptr;
    double m_emSize = 0;
    TextMetricsInfo m_metrics;
};

// The one text-engine context every measurement and drawing uses.
PangoContext* SharedTextContext();

} // namespace tvplatform
