/*
 * Writes the band style as a "timescale" element and reads it back. WriteXml puts the settings
 * into attributes, leaving out those at their default unless all are asked for, then writes the
 * header cell, the separator line and, for a Kanban board, one child per band. Reading runs in two
 * steps: OnBegin takes the attributes of the element, then OnStartElement is given each child and
 * fills the cell, the line or the band tables. Unusable input costs only the value or band
 * concerned, and the reading goes on.
 */
#include "viewstyles/TimebandStyle.h"

#include "styles/LineStyle.h"
#include "values/LogStream.h"
#include "values/ProjectLocale.h"
#include "viewstyles/ViewXmlReaders.h"
#include "xml/XMLOutput.h"

#include <climits>
#include <sstream>

namespace {

// The place of a word in its table is the number held in the style, so position 2 is
// "topandbottom" and unit 3 is "weeks". Inserting or reordering words would change the meaning of
// the stored numbers; a new word belongs at the end.
constexpr const char* kPositionWords[] = {"top", "bottom", "topandbottom"};
constexpr const char* kOriginWords[] = {"start", "finish", "earliest", "latest", "today"};
constexpr const char* kUnitWords[] = {"minutes", "hours", "days", "weeks", "months", "quarters", "halfyears", "years"};
constexpr const char* kWipFormatWords[] = {"none", "count", "limit", "countlimit", "cardswip", "boxeswip"};

void LogIgnored(std::string_view what, const char* text)
{
    // Tested first so that no text is put together for a line the log level would drop.
    if (LogLevel() < LOG_WARNING)
        return;
    std::ostringstream line;
    LogLinePrefix(LOG_WARNING, line) << "\"timescale\" of a view: " << what << " \"" << text << "\" ignored";
    LogFlushLine(line);
}

void LogIncompleteBand(std::string_view element)
{
    if (LogLevel() < LOG_WARNING)
        return;
    std::ostringstream line;
    LogLinePrefix(LOG_WARNING, line) << "Kanban band \"" << element << "\" of a view skipped: an attribute is missing";
    LogFlushLine(line);
}

void WriteBandNumber(CXMLOutputStream& stream, std::string_view name, int value) { stream.WriteIntAttribute(name, value); }

} // namespace

// An attribute left out must mean the value that ResetDefaults sets, since a reader starting from
// a reset style has nothing else to go by. A default changed there has to be changed in these
// conditions too. For instance, a count of 1 and units of 3 are not written, while a count of 2
// is.
void CTimebandStyle::WriteXml(CXMLOutputStream& stream, bool allValues, bool kanban) const
{
    const bool all = allValues;
    stream.BeginElement("timescale");
    if (all || m_show)
        stream.WriteBoolAttribute("show", m_show);
    // Reversed against "show" because this flag is true by default: only false needs writing.
    if (all || !m_empty)
        stream.WriteBoolAttribute("empty", m_empty);
    // A Kanban board names its band field even when it is FID_START; any other chart writes the
    // field only when it differs from that default.
    if (kanban) {
        stream.WriteAttribute("field", FieldNameFromIndex(m_field));
        stream.WriteAttribute("kanbantextfield", FieldNameFromIndex(m_kanbantextfield));
        stylexml::WriteKeyword(stream, "kanbanwipformat", kWipFormatWords, m_kanbanwipformat);
        stream.WriteColorAttribute("kanbanalarmcolor", m_kanbanalarmcolor);
        stream.WriteColorAttribute("kanbanwarningcolor", m_kanbanwarningcolor);
    } else if (all || m_field != FID_START) {
        stream.WriteAttribute("field", FieldNameFromIndex(m_field));
    }
    if (all || m_position != 2)
        stylexml::WriteKeyword(stream, "position", kPositionWords, m_position);
    if (all || m_origin != 0)
        stylexml::WriteKeyword(stream, "origin", kOriginWords, m_origin);
    if (all || m_units != 3)
        stylexml::WriteKeyword(stream, "units", kUnitWords, m_units);
    if (all || m_count != 1)
        stream.WriteIntAttribute("count", m_count);
    if (all || m_format != 4)
        stream.WriteIntAttribute("format", m_format);
    if (all || m_range)
        stream.WriteBoolAttribute("range", m_range);
    // Attributes have to be complete here, as only child elements can follow.
    stream.CloseStartTag();
    m_headerCell.WriteXml(stream, nullptr, 1, 1, 0, all);
    WriteLineElement(stream, m_lineStyle, m_lineWidth, m_lineColor);
    // The band tables are written for Kanban boards only. A chart of another kind may hold bands
    // in memory, but they do not reach the file.
    if (kanban) {
        // Bands go out in table order, and OnStartElement appends them as they come, so their
        // order survives a round trip.
        for (int i = 0; i < m_progressBands.GetCount(); ++i) {
            const auto band = static_cast<std::size_t>(i);
            stream.BeginElement("progress");
            stream.WriteAttribute("title", m_progressBands.titles[band]);
            WriteBandNumber(stream, "start", m_progressBands.starts[band]);
            WriteBandNumber(stream, "default", m_progressBands.defaults[band]);
            WriteBandNumber(stream, "wip", m_progressBands.wipLimits[band]);
            WriteBandNumber(stream, "columns", m_progressBands.columns[band]);
            stream.EndEmptyElement();
        }
        for (int i = 0; i < m_textBands.GetCount(); ++i) {
            const auto band = static_cast<std::size_t>(i);
            stream.BeginElement("textband");
            stream.WriteAttribute("title", m_textBands.titles[band]);
            stream.WriteAttribute("value", m_textBands.values[band]);
            WriteBandNumber(stream, "wip", m_textBands.wipLimits[band]);
            WriteBandNumber(stream, "columns", m_textBands.columns[band]);
            stream.EndEmptyElement();
        }
    }
    stream.EndElement("timescale");
}

// The band tables are not emptied here while the band children are appended, so the style being
// read into should start with empty tables. The count is looked up as raw text first, which lets a
// missing count pass silently while one such as 0 or 1000 is logged with its text.
void CTimebandStyle::OnBegin(CXMLInputStream& input)
{
    BeginOwnElement(input);
    input.GetBoolAttribute("show", m_show);
    input.GetBoolAttribute("empty", m_empty);
    ReadFieldAttribute(input, "field", m_field);
    ReadFieldAttribute(input, "kanbantextfield", m_kanbantextfield);
    stylexml::ReadKeyword(input, "position", kPositionWords, m_position);
    stylexml::ReadKeyword(input, "origin", kOriginWords, m_origin);
    stylexml::ReadKeyword(input, "units", kUnitWords, m_units);
    // The date-band layout and the Kanban columns divide by the count.
    if (const char* count = input.FindAttribute("count"); count && !ReadDecimalAttribute(input, "count", m_count, kMinCount, kMaxCount))
        LogIgnored("a count outside 1-999", count);
    // Only a lower bound matters for the format: negative numbers are refused, and no upper limit
    // below that of int is set.
    ReadDecimalAttribute(input, "format", m_format, 0, INT_MAX);
    input.GetBoolAttribute("range", m_range);
    stylexml::ReadKeyword(input, "kanbanwipformat", kWipFormatWords, m_kanbanwipformat);
    stylexml::ReadColor(input, "kanbanalarmcolor", m_kanbanalarmcolor);
    stylexml::ReadColor(input, "kanbanwarningcolor", m_kanbanwarningcolor);
}

int CTimebandStyle::OnStartElement(CXMLInputStream& input, std::string_view name)
{
    // Elements nested deeper are passed over, so a "line" or "cell" inside another child is not
    // mistaken for the one of this style.
    if (!IsDirectChild(input))
        return 0;
    if (name == "cell") {
        // Written as its differences from a reset cell, read over one (see CGroupStyle).
        m_headerCell.Reset();
        m_headerCell.OnBegin(input);
    } else if (name == "line") {
        ReadLineStyleAttributes(input, m_lineStyle, m_lineWidth, m_lineColor);
    } else if (name == "progress") {
        // Each value is copied: the reader's decoded texts last only until the next one.
        std::string title, startText, defaultText, wipText, columnsText;
        // Title, start and default are required of a progress band. The chain stops at the first
        // one missing, which is harmless because the texts are used only when all three were
        // found.
        const bool complete = input.GetStringAttribute("title", title) && input.GetStringAttribute("start", startText) &&
                              input.GetStringAttribute("default", defaultText);
        if (!complete) {
            LogIncompleteBand(name);
            return 0;
        }
        // These two are optional, and the flags keep a missing attribute apart from an empty one:
        // a missing one is handed on as a null pointer, an empty one as an empty text.
        const bool withWip = input.GetStringAttribute("wip", wipText);
        const bool withColumns = input.GetStringAttribute("columns", columnsText);
        SBandNumbers numbers;
        if (ReadBandNumbers("a view", title, startText.c_str(), defaultText.c_str(), withWip ? wipText.c_str() : nullptr,
                            withColumns ? columnsText.c_str() : nullptr, numbers))
            m_progressBands.Add(title, numbers);
    } else if (name == "textband") {
        std::string title, value, wipText, columnsText;
        // Unlike a progress band, a text band needs its limit and columns as well; without any one
        // of the four attributes it is skipped.
        if (!input.GetStringAttribute("title", title) || !input.GetStringAttribute("value", value) ||
            !input.GetStringAttribute("wip", wipText) || !input.GetStringAttribute("columns", columnsText)) {
            LogIncompleteBand(name);
            return 0;
        }
        SBandNumbers numbers;
        // A text band has no start or default percent, hence the two null pointers; only the limit
        // and columns of the result are used.
        if (ReadBandNumbers("a view", title, nullptr, nullptr, wipText.c_str(), columnsText.c_str(), numbers))
            m_textBands.Add(title, value, numbers.wipLimit, numbers.columns);
    }
    // The result is 0 on every path, so an unknown child or a skipped band does not stop the
    // reading of the view.
    return 0;
}
