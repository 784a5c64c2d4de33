/*
 * Keeps the values of the band style and the two band tables behind them. Construction starts from
 * ResetDefaults; the copy constructor, Assign and operator= all end in CopyFrom, so that one list
 * decides what a copy carries. Progress bands may be filled lazily from the default bands, text
 * bands only by adding or setting them. The card counts are working data beside the tables, sized
 * and zeroed by ClearCardCounts, which the two table setters call and CopyFrom does not.
 */
#include "viewstyles/TimebandStyle.h"

#include "platform/LogTarget.h"
#include "viewstyles/DefaultProgressBands.h"

#include <new>

CTimebandStyle::CTimebandStyle() { ResetDefaults(); }

// The base is built fresh instead of being copied, so a setting reaches the new style only if
// CopyFrom lists it.
CTimebandStyle::CTimebandStyle(const CTimebandStyle& other) : CStyleXmlObject()
{
    ResetDefaults();
    CopyFrom(&other);
}

CTimebandStyle::~CTimebandStyle() = default;

CTimebandStyle& CTimebandStyle::operator=(const CTimebandStyle& other)
{
    Assign(&other);
    return *this;
}

void CTimebandStyle::Assign(const CTimebandStyle* source) { CopyFrom(source); }

void CTimebandStyle::ResetDefaults()
{
    m_show = false;
    m_empty = true;
    m_field = FID_START;
    m_origin = 0;
    m_format = 4;
    m_range = false;
    m_units = 3;
    m_count = 1;
    m_position = 2;
    m_headerCell.Reset();
    m_headerCell.m_bkcolor = 0xFFFFFF;
    m_headerCell.m_leftPadding = 55;
    m_headerCell.m_topPadding = 0;
    m_headerCell.m_rightPadding = 55;
    m_headerCell.m_bottomPadding = 0;
    m_lineStyle = 0;
    m_lineWidth = 0;
    m_lineColor = 0;
    m_kanbantextfield = FID_TEXT1;
    m_kanbanwipformat = 3;
    // A COLORREF holds red in its lowest byte: 0x5555FF is red 255, green 85, blue 85, and
    // 0x00A5FF below is red 255, green 165, blue 0.
    m_kanbanalarmcolor = 0x5555FF;
    m_kanbanwarningcolor = 0x00A5FF;
    m_textBands.Clear();
    m_progressBands.Clear();
}

void CTimebandStyle::CopyFrom(const CTimebandStyle* source)
{
    if (!TV_CHECK_IN("NetworkViewStyle", source != nullptr && source != this))
        return;
    try {
        m_show = source->m_show;
        m_empty = source->m_empty;
        m_field = source->m_field;
        m_origin = source->m_origin;
        m_format = source->m_format;
        m_range = source->m_range;
        m_units = source->m_units;
        m_count = source->m_count;
        m_position = source->m_position;
        m_headerCell.CopyFrom(&source->m_headerCell);
        m_lineStyle = source->m_lineStyle;
        m_lineWidth = source->m_lineWidth;
        m_lineColor = source->m_lineColor;
        m_kanbantextfield = source->m_kanbantextfield;
        m_kanbanwipformat = source->m_kanbanwipformat;
        m_kanbanalarmcolor = source->m_kanbanalarmcolor;
        m_kanbanwarningcolor = source->m_kanbanwarningcolor;
        m_textBands = source->m_textBands;
        m_progressBands = source->m_progressBands;
    } catch (const std::bad_alloc&) {
        // Memory can run out after some settings were already taken over; going back to the
        // defaults avoids a mixture of two styles.
        ResetDefaults();
    }
}

int CTimebandStyle::LoadDefaultProgressBands()
{
    m_progressBands.Clear();
    if (DefaultProgressBands().GetCount() >= 2)
        m_progressBands = DefaultProgressBands();
    else
        AppendBuiltInProgressBands(m_progressBands);
    return m_progressBands.GetCount();
}

// Not const, because an empty table is filled on the way. Code that must see an empty table as
// empty uses ProgressBands() instead.
const SProgressBands& CTimebandStyle::GetProgressBands()
{
    if (m_progressBands.GetCount() == 0)
        LoadDefaultProgressBands();
    return m_progressBands;
}

void CTimebandStyle::AddProgressBand(const std::string& title, int start, int defaultPercent, int wipLimit, int columns)
{
    m_progressBands.Add(title, {start, defaultPercent, wipLimit, columns});
}

void CTimebandStyle::AddTextBand(const std::string& title, const std::string& value, int wipLimit, int columns)
{
    m_textBands.Add(title, value, wipLimit, columns);
}

int CTimebandStyle::LoadDefaultTextBands()
{
    m_textBands.Clear();
    return 0;
}

void CTimebandStyle::SetProgressBands(const SProgressBands& bands)
{
    m_progressBands = bands;
    ClearCardCounts();
}

void CTimebandStyle::SetTextBands(const STextBands& bands)
{
    m_textBands = bands;
    ClearCardCounts();
}

void CTimebandStyle::ClearCardCounts()
{
    // assign sets length and contents together: a table with four limits gives four zeros,
    // whatever was counted before. Both vectors are redone, so setting one table also zeroes the
    // counts of the other.
    m_progressCardCounts.assign(m_progressBands.wipLimits.size(), 0);
    m_textCardCounts.assign(m_textBands.wipLimits.size(), 0);
}
