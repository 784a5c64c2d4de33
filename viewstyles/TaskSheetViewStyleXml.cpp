/*
 * Saves a task sheet or Gantt view style as a ts_view element and loads it back. Writing compares
 * values with their defaults and leaves out the equal ones unless allValues is set, so a default
 * changed on the writing side has to be changed on the reading side too. Reading is driven by
 * parser events: OnBegin takes the root attributes and pushes the object as handler,
 * OnStartElement hands each child element to the part that owns it, and OnEndElement recognises
 * the closing root tag. FinishReading then fills what the file left empty, so the style is
 * complete only after that last end tag.
 */
#include "viewstyles/TaskSheetViewStyle.h"

#include "platform/LogTarget.h"
#include "styles/Annotation.h"
#include "values/FieldIds.h"
#include "values/ProjectLocale.h"
#include "viewstyles/DecimalText.h"
#include "viewstyles/GanttKeywords.h"
#include "viewstyles/OverrideCapture.h"
#include "xml/XMLOutput.h"

#include <string>

using namespace stylexml;

namespace {

// Indexed by bar kind, in step with kGridLayouts and m_barGrids. The names are what files contain,
// so reordering one list alone would load a saved grid into another kind of bar.
constexpr const char* kGridIds[CTaskSheetViewStyle::kBarKindCount] = {"summary", "task", "milestone"};
// The predefined layout number for each bar kind. FinishReading applies it to a grid that came
// without cells or with the older cell count.
constexpr int kGridLayouts[CTaskSheetViewStyle::kBarKindCount] = {4, 3, 5};
// The position of a name is the gridline's index in m_gridlines. If kGridlineCount grows, a name
// has to be added here as well: the missing entry would be null, and FindLineId compares every
// entry with a string.
constexpr const char* kLineIds[CTaskSheetViewStyle::kGridlineCount] = {
    "start", "finish", "status", "current", "row", "timescale", "uppertimescale"};
constexpr int kOlderGridCells = 9; // a 3 x 3 bar-text grid of older files

// The test compares the stored int, not its truth value: a value of 2 against a default of 1 is
// still written, as true.
void WriteFlag(CXMLOutputStream& stream, const char* name, int value, int defaultValue, bool all)
{
    if (all || value != defaultValue)
        stream.WriteBoolAttribute(name, value != 0);
}

void WriteKeywordIf(CXMLOutputStream& stream, const char* name, stylekw::Table table, int value, int defaultValue,
                    bool all)
{
    if (all || value != defaultValue)
        WriteKeyword(stream, name, table, value);
}

// A whole decimal number; false (value unchanged) for other text or no attribute.
bool ReadDecimal(CXMLInputStream& input, std::string_view name, int& value)
{
    const char* text = input.FindAttribute(name);
    return text && ParseWholeDecimal(text, value);
}

// A decimal number that a divisor or a size is made of: outside minimum-maximum it is left
// as it was, with a log line.
void ReadBoundedDecimal(CXMLInputStream& input, std::string_view name, int& value, int minimum, int maximum)
{
    // Parsed into a local first, so that a rejected number never reaches the member. Both limits
    // are allowed values: count="0" with a minimum of 1 is logged and the old count stays, while
    // count="1" is taken.
    int parsed = 0;
    if (!ReadDecimal(input, name, parsed))
        return;
    if (parsed < minimum || parsed > maximum) {
        tvplatform::LogLine(2, "View style value out of range ignored: " + std::string(name) + "=" +
                                   std::to_string(parsed));
        return;
    }
    value = parsed;
}

// Case matters here. The -1 for an unknown id has to be tested before the result is used as an
// index, as ReadGridline does.
int FindLineId(std::string_view id)
{
    for (int line = 0; line < CTaskSheetViewStyle::kGridlineCount; ++line)
        if (id == kLineIds[line])
            return line;
    return -1;
}

} // namespace

// ---- Writing -------------------------------------------------------------------------------------

void CTaskSheetViewStyle::WriteXml(CXMLOutputStream& stream, const char* name, bool withContents, bool allValues)
{
    // The attributes of ts_view have to be written before CloseStartTag and the child elements
    // after it. A null name leaves out the id, and OnBegin then reads the name as "Unknown".
    const bool all = allValues;
    stream.BeginElement("ts_view");
    if (name)
        stream.WriteAttribute("id", name);
    if (all || !m_pageLayout.empty())
        stream.WriteAttribute("pagelayout", m_pageLayout);
    WriteFlag(stream, "ganttchart", m_ganttchart, 0, all);
    WriteFlag(stream, "swimlanechart", m_swimlanechart, 0, all);
    WriteFlag(stream, "codednames", m_codednames, 0, all);
    WriteKeywordIf(stream, "exhdr", ganttkw::kHeaderSizes, m_exhdr, 0, all);
    WriteFlag(stream, "packbars", m_packbars, 0, all);
    WriteFlag(stream, "hidesummarybars", m_hidesummarybars, 0, all);
    WriteFlag(stream, "packmilestones", m_packmilestones, 0, all);
    WriteFlag(stream, "horiztext", m_horiztext, 0, all);
    WriteFlag(stream, "nogroups", m_nogroups, 0, all);
    if (all || !m_description.empty())
        stream.WriteAttribute("description", m_description);
    if (all || m_bkcolor != 0xFFFFFF)
        stream.WriteColorAttribute("bkcolor", m_bkcolor);
    WriteFlag(stream, "lockfirst", m_lockfirst, 1, all);
    WriteFlag(stream, "indentname", m_indentname, 1, all);
    // The two font policies have no default test and are written every time, unlike barpolicy in
    // the Gantt options, which is left out when it is 0.
    WriteKeyword(stream, "fonttextpolicy", ganttkw::kPolicies, m_fonttextpolicy);
    WriteKeyword(stream, "fontfillpolicy", ganttkw::kPolicies, m_fontfillpolicy);
    WriteKeywordIf(stream, "uimode", ganttkw::kUiModes, m_projectKind, 0, all);
    stream.CloseStartTag();

    stream.BeginElement("columns");
    stream.CloseStartTag();
    // Title, format, alignments, width and wrap are parallel lists that share the column index, so
    // each needs an entry for every column in the table. The defaults tested here (aligntitle 1,
    // aligndata 2, the rest 0 or empty) are the starting values of the locals in ReadColumn; if
    // the two sets differ, a left-out attribute changes its meaning on loading.
    for (int column = 0; column < GetColumnTableSize(); ++column) {
        const auto c = static_cast<std::size_t>(column);
        stream.BeginElement("column");
        stream.WriteAttribute("field", FieldNameFromIndex(GetColumnField(column)));
        if (all || !m_colTitles[c].empty())
            stream.WriteAttribute("title", m_colTitles[c]);
        if (all || m_colFormats[c] != 0)
            stream.WriteIntAttribute("format", m_colFormats[c]);
        WriteKeywordIf(stream, "aligntitle", ganttkw::kAligns, m_colTitleAligns[c], 1, all);
        WriteKeywordIf(stream, "aligndata", ganttkw::kAligns, m_colDataAligns[c], 2, all);
        if (all || m_colWidths[c] != 0)
            stream.WriteIntAttribute("width", m_colWidths[c]);
        WriteFlag(stream, "wrap", m_colWraps[c], 0, all);
        stream.EndEmptyElement();
    }
    stream.EndElement("columns");

    // Without the Gantt flag the bars, timescale, gridlines, dependencies and callouts are not
    // saved, whatever the object holds for them.
    if (m_ganttchart)
        WriteGanttXml(stream, withContents, all);

    // A newly constructed style serves as the baseline for what can be left out. With allValues a
    // null baseline is passed instead. The dependency, bar and flexible bar styles are written in
    // the same way.
    const CSheetCellStyle freshCell;
    for (int category = 0; category < kStyleCategoryCount; ++category)
        m_cellStyles[static_cast<std::size_t>(category)].WriteXml(stream, StyleCategoryName(category),
                                                                  all ? nullptr : &freshCell);
    m_groupSpec.WriteXML(stream, withContents, all);
    // Overrides belong to the contents of a view and not to its look, so a style written without
    // contents leaves them out, as WriteGanttXml does with the callouts.
    if (withContents)
        WriteStoredOverrides(stream, GetOverrides(), "task sheet");
    stream.EndElement("ts_view");
}

// Writes the gantt child of ts_view. OnStartElement accepts options, grid, timescale, line,
// dependencies and annotation only between the gantt tags, so these have to stay inside this
// element.
void CTaskSheetViewStyle::WriteGanttXml(CXMLOutputStream& stream, bool withContents, bool all)
{
    stream.BeginElement("gantt");
    stream.CloseStartTag();

    stream.BeginElement("options");
    WriteKeywordIf(stream, "barpolicy", ganttkw::kPolicies, m_barpolicy, 0, all);
    WriteFlag(stream, "twotiers", m_timescale.m_twotiers, 1, all);
    WriteFlag(stream, "separator", m_timescale.m_separator, 1, all);
    if (all || m_zoom != 100)
        stream.WriteIntAttribute("zoom", m_zoom);
    WriteFlag(stream, "showprogress", m_showprogress, 1, all);
    WriteFlag(stream, "progresstasks", m_progresstasks, 1, all);
    WriteFlag(stream, "progresssummaries", m_progresssummaries, 1, all);
    WriteFlag(stream, "progressmilestones", m_progressmilestones, 1, all);
    if (all || m_progresscolor != 0)
        stream.WriteColorAttribute("progresscolor", m_progresscolor);
    WriteFlag(stream, "shownonworking", m_timescale.m_shownonworking, 1, all);
    if (all || m_timescale.m_nonworkingcolor != 0xF7F2EF)
        stream.WriteColorAttribute("nonworkingcolor", m_timescale.m_nonworkingcolor);
    WriteFlag(stream, "roundbars", m_roundbars, 1, all);
    stream.EndEmptyElement();

    for (int kind = 0; kind < kBarKindCount; ++kind)
        m_barGrids[kind].WriteXml(stream, kGridIds[kind], all);

    for (int tier = 0; tier < 2; ++tier) {
        const CGanttTimescale::STier& t = m_timescale.m_tiers[tier];
        // Each tier has defaults of its own, so the comparison has to use those of the same tier.
        // The tier number is written unconditionally, since ReadTimescale skips an element without
        // it.
        const CGanttTimescale::STier d = CGanttTimescale::DefaultTier(tier);
        stream.BeginElement("timescale");
        stream.WriteIntAttribute("tier", tier);
        WriteKeywordIf(stream, "origin", ganttkw::kOrigins, t.origin, d.origin, all);
        WriteKeywordIf(stream, "units", ganttkw::kUnits, t.units, d.units, all);
        if (all || t.count != d.count)
            stream.WriteIntAttribute("count", t.count);
        if (all || t.format != d.format)
            stream.WriteIntAttribute("format", t.format);
        WriteKeywordIf(stream, "align", ganttkw::kAligns, t.align, d.align, all);
        WriteFlag(stream, "ticks", t.ticks, d.ticks, all);
        WriteFlag(stream, "showrange", t.showrange, d.showrange, all);
        stream.EndEmptyElement();
    }

    for (int line = 0; line < kGridlineCount; ++line) {
        const CLineStyle& l = m_gridlines[static_cast<std::size_t>(line)];
        const CLineStyle d = DefaultGridline(line);
        stream.BeginElement("line");
        // The id is written even if all other values are defaults, because it is the only thing
        // that tells ReadGridline which line is meant.
        stream.WriteAttribute("id", kLineIds[line]);
        WriteKeywordIf(stream, "style", stylekw::kPenStyles, l.m_style, d.m_style, all);
        if (all || l.m_width != d.m_width)
            stream.WriteLengthAttribute("width", l.m_width);
        if (all || l.m_color != d.m_color)
            stream.WriteColorAttribute("color", l.m_color);
        // Frequency and beforeSummary exist once for the view, not once per line, and travel on
        // the row line's element. ReadGridline looks for them only there.
        if (line == kLineRow) {
            if (all || m_rowLineFrequency != 1)
                stream.WriteIntAttribute("freq", m_rowLineFrequency);
            if (all || m_rowLineBeforeSummary != 0)
                stream.WriteIntAttribute("beforeSummary", m_rowLineBeforeSummary != 0 ? 1 : 0);
        }
        stream.EndEmptyElement();
    }

    const CGanttDependencyStyle freshDependencies;
    m_dependencies.WriteXml(stream, all ? nullptr : &freshDependencies);
    const CGanttBarStyle freshBar;
    for (int category = 0; category < kStyleCategoryCount; ++category)
        m_barStyles[static_cast<std::size_t>(category)].WriteXml(stream, StyleCategoryName(category),
                                                                 all ? nullptr : &freshBar);
    const CGanttFlexBarStyle freshFlexBar;
    for (const auto& bar : m_flexBars)
        bar->WriteXml(stream, all ? nullptr : &freshFlexBar);
    if (withContents)
        for (const auto& callout : GetCallouts())
            callout->WriteXml(stream);
    stream.EndElement("gantt");
}

// ---- Reading -------------------------------------------------------------------------------------

void CTaskSheetViewStyle::OnBegin(CXMLInputStream& input)
{
    // The closing ts_view tag is recognised by this depth rather than by its name, so it has to be
    // set before any end tag arrives.
    m_readEndDepth = input.GetDepth() + 1;
    input.PushHandler(*this);
    m_inColumns = m_inGantt = false;
    if (!input.GetStringAttribute("id", m_name))
        m_name = "Unknown";
    input.GetStringAttribute("pagelayout", m_pageLayout);
    ReadFlag(input, "ganttchart", m_ganttchart);
    ReadFlag(input, "swimlanechart", m_swimlanechart);
    ReadFlag(input, "codednames", m_codednames);
    ReadFlag(input, "packbars", m_packbars);
    ReadFlag(input, "hidesummarybars", m_hidesummarybars);
    ReadFlag(input, "packmilestones", m_packmilestones);
    ReadFlag(input, "horiztext", m_horiztext);
    ReadFlag(input, "nogroups", m_nogroups);
    ReadKeyword(input, "exhdr", ganttkw::kHeaderSizes, m_exhdr);
    // These five options apply to swimlane charts only. The reset has to follow both the
    // swimlanechart flag and the reading of the options, or values from the file would survive in
    // a view of another kind.
    if (!m_swimlanechart)
        m_packbars = m_packmilestones = m_hidesummarybars = m_horiztext = m_nogroups = 0;
    input.GetStringAttribute("description", m_description);
    ReadColor(input, "bkcolor", m_bkcolor);
    ReadFlag(input, "lockfirst", m_lockfirst);
    ReadFlag(input, "indentname", m_indentname);
    ReadKeyword(input, "fonttextpolicy", ganttkw::kPolicies, m_fonttextpolicy);
    ReadKeyword(input, "fontfillpolicy", ganttkw::kPolicies, m_fontfillpolicy);
    // Read back, so that a "p3" view stays one.
    ReadKeyword(input, "uimode", ganttkw::kUiModes, m_projectKind);
}

// Routes a child element by its name and by the section it is in. Options, timescale, line,
// dependencies, annotation and grid count only inside gantt, and column only inside columns; bar,
// flexbar, groupspec, sheetcell and ts_diff are taken anywhere in the view. An element that
// matches no branch is ignored.
int CTaskSheetViewStyle::OnStartElement(CXMLInputStream& input, std::string_view name)
{
    if (name == "columns") {
        m_inColumns = true;
    } else if (name == "gantt") {
        m_inGantt = true;
    } else if (m_inGantt && name == "options") {
        ReadOptions(input);
    } else if (m_inGantt && name == "timescale") {
        ReadTimescale(input);
    } else if (m_inGantt && name == "line") {
        ReadGridline(input);
    } else if (m_inGantt && name == "dependencies") {
        m_dependencies.OnBegin(input);
    } else if (m_inGantt && name == "annotation") {
        // The callout goes into the list before its reading starts, so the list owns it while
        // later parser events fill it. Being held by pointer, it keeps its address when the list
        // grows. The flexible bars below follow the same order.
        GetCallouts().push_back(std::make_unique<CAnnotation>(this, true));
        GetCallouts().back()->OnBegin(input);
    } else if (m_inGantt && name == "grid") {
        const std::string_view id = ChildId(input);
        for (int kind = 0; kind < kBarKindCount; ++kind)
            if (id == kGridIds[kind]) {
                m_barGrids[kind].OnBegin(input);
                break;
            }
    } else if (name == "bar") {
        // The name comes from the file, so the category is checked at both ends before it is used
        // as an index. A bar with an unknown category is skipped, and so is a sheetcell below.
        const int category = FindStyleCategoryByName(ChildId(input));
        if (category >= 0 && category < kStyleCategoryCount)
            m_barStyles[static_cast<std::size_t>(category)].OnBegin(input);
    } else if (name == "flexbar") {
        m_flexBars.push_back(std::make_unique<CGanttFlexBarStyle>());
        m_flexBars.back()->OnBegin(input);
    } else if (m_inColumns && name == "column") {
        ReadColumn(input);
    } else if (name == "groupspec") {
        m_groupSpec.OnBegin(input);
    } else if (name == "sheetcell") {
        const int category = FindStyleCategoryByName(ChildId(input));
        if (category >= 0 && category < kStyleCategoryCount)
            m_cellStyles[static_cast<std::size_t>(category)].OnBegin(input);
    } else if (name == "ts_diff") {
        // The overrides are kept as text rather than turned into objects here. The start event of
        // ts_diff has already been delivered to this object, so it is passed on by hand after the
        // extractor's OnBegin; otherwise the extractor would miss the outermost element. A second
        // ts_diff replaces the capture of the first.
        m_capture = std::make_unique<SOverrideCapture>();
        m_capture->stream.SetIndent(false);
        m_capture->extractor.OnBegin(input);
        m_capture->extractor.OnStartElement(input, name);
    }
    return 0;
}

void CTaskSheetViewStyle::OnEndElement(CXMLInputStream& input, std::string_view name)
{
    // An end tag seen while another handler is on top belongs to that handler's element and must
    // not close a section or the whole view here.
    if (input.GetTopHandler() != this)
        return;
    if (input.GetDepth() == m_readEndDepth) {
        // Clearing the depth and popping the handler come before FinishReading, so this object no
        // longer counts as the active reader while it completes its data.
        m_readEndDepth = -1;
        input.PopHandler();
        FinishReading();
    } else if (name == "columns") {
        m_inColumns = false;
    } else if (name == "gantt") {
        m_inGantt = false;
    }
}

// Completes the style once all elements are in. Its tests for missing columns and grid cells would
// give wrong answers if it ran earlier, as the elements might still follow.
void CTaskSheetViewStyle::FinishReading()
{
    m_inColumns = m_inGantt = false;
    if (m_capture) {
        m_capture->text += '\n';
        // The captured text is moved out, so the capture is of no further use and is dropped
        // straight after.
        SetOverrides(std::move(m_capture->text));
        m_capture.reset();
    }
    // A plain sheet without columns would show nothing, so it gets an ID column 40 wide and a name
    // column 350 wide. Gantt and swimlane views may stay without columns.
    if (!m_ganttchart && !m_swimlanechart && GetColumnTableSize() == 0) {
        AppendColumn(FID_ID, {}, 0, 1, 1, 40, 0);
        AppendColumn(FID_NAME, {}, 0, 1, 0, 350, 0);
    }
    for (int kind = 0; kind < kBarKindCount; ++kind) {
        CGridStyle& grid = m_barGrids[kind];
        if (grid.GetCellCount() == 0) {
            grid.SetPredefinedLayout(kGridLayouts[kind]);
        } else if (grid.GetCellCount() == kOlderGridCells) {
            // The grid is both the source of the old cells and the target of the new layout, so a
            // copy is taken first. A 9-cell milestone grid, for example, moves to layout 5 with
            // its cells carried over, while an empty one simply gets layout 5.
            const CGridStyle older(grid);
            CGridStyle::SetPredefinedLayoutKeepingCells(kGridLayouts[kind], grid, older);
        }
    }
    // Comes last, because the default columns and the replaced grids above have to be included in
    // what is rebuilt.
    RebuildFontsAndFieldSets();
}

void CTaskSheetViewStyle::ReadColumn(CXMLInputStream& input)
{
    // The column is gathered in locals and appended in one call, which keeps the parallel column
    // lists equally long. A column without a field attribute becomes an ID column.
    int field = FID_ID;
    std::string title;
    int format = 0, titleAlign = 1, dataAlign = 2, width = 0, wrap = 0;
    if (const char* text = input.FindAttribute("field"))
        field = FieldIndexFromName(text);
    input.GetStringAttribute("title", title);
    if (ReadDecimal(input, "format", format))
        format = static_cast<std::uint16_t>(format) == 0xFFFF ? 0 : static_cast<std::uint16_t>(format);
    ReadKeyword(input, "aligntitle", ganttkw::kAligns, titleAlign);
    ReadKeyword(input, "aligndata", ganttkw::kAligns, dataAlign);
    // Width 0 means best fit, so a bad width falls back to a usable column instead of dropping it.
    // A text that is not a whole number leaves the initial 0 in place.
    if (ReadDecimal(input, "width", width) && (width < 0 || width > kMaxColumnWidth)) {
        // A wrapped 16-bit value would give a column tens of thousands of pixels wide.
        tvplatform::LogLine(2, "Column width out of range read as best fit: " + std::to_string(width));
        width = 0;
    }
    ReadFlag(input, "wrap", wrap);
    AppendColumn(field, std::move(title), format, titleAlign, dataAlign, width, wrap);
}

void CTaskSheetViewStyle::ReadOptions(CXMLInputStream& input)
{
    ReadFlag(input, "twotiers", m_timescale.m_twotiers);
    ReadFlag(input, "separator", m_timescale.m_separator);
    ReadFlag(input, "showprogress", m_showprogress);
    ReadFlag(input, "progresstasks", m_progresstasks);
    ReadFlag(input, "progresssummaries", m_progresssummaries);
    ReadFlag(input, "progressmilestones", m_progressmilestones);
    ReadFlag(input, "shownonworking", m_timescale.m_shownonworking);
    ReadFlag(input, "roundbars", m_roundbars);
    // The Gantt mapping divides by the zoom.
    ReadBoundedDecimal(input, "zoom", m_zoom, kMinZoom, kMaxZoom);
    ReadColor(input, "progresscolor", m_progresscolor);
    ReadColor(input, "nonworkingcolor", m_timescale.m_nonworkingcolor);
    ReadKeyword(input, "barpolicy", ganttkw::kPolicies, m_barpolicy);
}

void CTaskSheetViewStyle::ReadTimescale(CXMLInputStream& input)
{
    int tier = -1;
    // The tier indexes an array of two, so a missing, unreadable or other number skips the whole
    // element. The initial -1 is never used as an index.
    if (!ReadDecimal(input, "tier", tier) || (tier != 0 && tier != 1))
        return;
    CGanttTimescale::STier& t = m_timescale.m_tiers[tier];
    ReadKeyword(input, "origin", ganttkw::kOrigins, t.origin);
    ReadKeyword(input, "units", ganttkw::kUnits, t.units);
    ReadKeyword(input, "align", ganttkw::kAligns, t.align);
    // The Gantt mapping divides by the count.
    ReadBoundedDecimal(input, "count", t.count, 1, CGanttTimescale::kMaxCount);
    ReadDecimal(input, "format", t.format);
    ReadFlag(input, "ticks", t.ticks);
    ReadFlag(input, "showrange", t.showrange);
}

void CTaskSheetViewStyle::ReadGridline(CXMLInputStream& input)
{
    const int line = FindLineId(ChildId(input));
    if (line < 0)
        return;
    CLineStyle& l = m_gridlines[static_cast<std::size_t>(line)];
    const CLineStyle d = DefaultGridline(line);
    // The line starts from its defaults because WriteGanttXml leaves out attributes equal to them.
    // Without this, an omitted colour or width would keep whatever the object held before.
    l.m_color = d.m_color;
    l.m_style = d.m_style;
    l.m_width = d.m_width;
    // Works on plain locals, which are passed by name to the shared attribute reader and stored
    // back afterwards.
    int style = l.m_style, width = l.m_width;
    COLORREF color = l.m_color;
    ReadLineStyleAttributes(input, style, width, color);
    l.m_style = style;
    l.m_width = width;
    l.m_color = color;
    if (line != kLineRow)
        return;
    // Unlike colour, style and width, the frequency is not reset first: a missing or rejected freq
    // keeps the current value.
    int frequency = 0;
    if (input.GetIntAttribute("freq", frequency)) {
        // The gridlines divide by the frequency.
        if (frequency < 1)
            tvplatform::LogLine(2, "Row gridline frequency out of range ignored: " + std::to_string(frequency));
        else
            m_rowLineFrequency = frequency;
    }
    bool before = false;
    if (input.GetBoolAttribute("beforeSummary", before))
        m_rowLineBeforeSummary = before ? 1 : 0;
}
