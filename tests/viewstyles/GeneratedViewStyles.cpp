/*
 * Fills network, task-sheet and WBS styles with values drawn from the caller's generator, so that
 * a test can produce many different but valid styles. The network and WBS functions start with
 * RandomizeCommonMembers, which resets the style through InitNewView before anything is drawn.
 * RandomizeTaskSheetStyle does no reset and writes over whatever the style holds; RandomizeSheet
 * wraps it with one. Many members are changed only in some draws, so defaults and changed values
 * occur side by side. All draws come from one generator, so adding, dropping or moving one shifts
 * the values that follow it for the same seed.
 */
#include "GeneratedViewStyles.h"

#include "styles/Annotation.h"
#include "styles/BaseViewStyle.h"
#include "viewstyles/NetworkViewStyle.h"
#include "viewstyles/TaskSheetViewStyle.h"
#include "viewstyles/WBSViewStyle.h"

#include <memory>
#include <string>
#include <vector>

namespace {

// The members every chart view kind keeps, random within their ranges.
void RandomizeCommonMembers(CBaseViewStyle& style, std::mt19937& random)
{
    // Both ends are included, so pick(0, 1) is a coin toss. The distribution is made anew for each
    // call, and the generator is the only state carried along.
    const auto pick = [&random](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    // This must come first: it sets defaults, which would otherwise overwrite members already
    // drawn.
    style.InitNewView(pick(0, 1), pick(0, 1));
    // Empty about half the time, so that a style both with and without the text turns up.
    style.m_pageLayout = pick(0, 1) ? "Layout " + std::to_string(pick(1, 9)) : "";
    // The ampersand and angle brackets have to be escaped in XML, which a round trip must undo.
    style.m_description = pick(0, 1) ? "d & <" + std::to_string(pick(0, 99)) + ">" : "";
    style.m_zoomType = pick(0, 3);
    style.m_zoomLevel = pick(10, 400);
}

} // namespace

// Random members within their ranges, callouts and override entries.
void RandomizeNetworkStyle(CNetworkViewStyle& style, std::mt19937& random)
{
    const auto pick = [&random](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    RandomizeCommonMembers(style, random);
    style.m_tracemode = pick(0, 3);
    style.m_tracelimitval = pick(0, 20);
    style.m_tracelimiton = pick(0, 1);
    style.m_tracecritical = pick(0, 1);
    style.m_trace = pick(0, 1);
    // Selected tasks are added only while the trace is on. The count is drawn in the loop's
    // initialiser, so it is drawn once; in the condition it would change with every pass.
    if (style.m_trace)
        for (int i = pick(1, 4); i > 0; --i)
            style.m_traceSelected.push_back(static_cast<TaskKey>(pick(0, 100000)));
    style.m_displayMode = pick(0, 2);
    style.m_borderPolicy = pick(0, 3);
    style.m_borderFillPolicy = pick(0, 3);
    style.m_borderShadowPolicy = pick(0, 3);
    style.m_orient = pick(0, 3);
    style.m_progress = pick(0, 1);
    // Arrangements 3 and 4 are drawn only for a kanban style. m_kanban is read here but never
    // drawn, so it must be settled before this point.
    style.m_arrangement = pick(0, style.m_kanban ? 4 : 2);
    style.m_outlineSymbols = pick(0, 1);
    style.m_outlineSymbolPos = pick(0, 11);
    style.m_codedNames = pick(0, 1);
    style.m_hyperlinkSymbols = pick(0, 1);
    style.m_indicateNotes = pick(0, 1);
    style.m_indicateConstraint = pick(0, 1);
    style.m_indicateCompleted = pick(0, 1);
    style.m_editField = pick(0, 243);
    style.m_htmlLink = pick(0, 243);
    style.m_bkcolor = static_cast<COLORREF>(pick(0, 0xFFFFFF));
    // Spacings are multiples of 20, from 0 to 50 * 20 = 1000.
    style.m_vspacing = pick(0, 50) * 20;
    style.m_hspacing = pick(0, 50) * 20;
    // One of the two item styles is changed and the other keeps its values, so both cases occur in
    // one style.
    style.m_itemStyles[pick(0, 1)].m_drop = pick(0, 40) * 20;
    // The index runs to 77, so m_borderStyles must keep at least 78 entries.
    style.m_borderStyles[static_cast<std::size_t>(pick(0, 77))].m_color = static_cast<COLORREF>(pick(0, 0xFFFFFF));
    style.m_dependencyStyle.m_path = pick(0, 2);
    style.m_dependencyStyle.m_label = pick(0, 8);
    style.m_dependencyStyle.m_limitCount = pick(0, 40);
    style.m_groupStyle.m_show = pick(0, 1);
    style.m_groupStyle.m_nameformat = pick(0, 5);
    style.m_groupStyle.GetLevelCellStyle(pick(0, 9)).m_color = static_cast<COLORREF>(pick(0, 0xFFFFFF));
    style.m_bandStyle.m_units = pick(0, 7);
    style.m_bandStyle.m_count = pick(1, 999);
    style.m_bandStyle.m_kanbanwipformat = pick(0, 5);
    // Bands and the card order are filled for kanban styles only. Each list may also stay empty,
    // as its count starts at 0.
    if (style.m_kanban) {
        // The loop counts down, so three bands are added as P3, P2, P1.
        for (int i = pick(0, 3); i > 0; --i)
            style.m_bandStyle.AddProgressBand("P" + std::to_string(i), pick(0, 100), pick(0, 100), pick(0, 65535),
                                              pick(1, 65535));
        for (int i = pick(0, 3); i > 0; --i)
            style.m_bandStyle.AddTextBand(pick(0, 1) ? "T" : "", "v" + std::to_string(i), pick(0, 9), pick(1, 9));
        for (int i = pick(0, 3); i > 0; --i)
            style.m_cardSequence.push_back(static_cast<TaskKey>(pick(0, 1000)));
    }
    style.m_groupSpec.SetIndependent(pick(0, 1));
    // The lock and the stored positions go together: positions are added only to a locked style,
    // and then at least one.
    if (pick(0, 1)) {
        style.m_locked = true;
        for (int i = pick(1, 3); i > 0; --i)
            style.m_storedPositions.Add(static_cast<TaskKey>(pick(0, 500)), pick(0, 99), pick(0, 99));
    }
    for (int i = pick(0, 2); i > 0; --i) {
        // The style owns the callout through its list, and the callout is given a pointer back to
        // that style.
        style.GetCallouts().push_back(std::make_unique<CAnnotation>(&style, true));
        style.GetCallouts().back()->m_text = "note " + std::to_string(i);
    }
    // The text is a complete element with one entry for one task number. The WBS and sheet
    // functions use other element names, so the strings are not interchangeable.
    if (pick(0, 1))
        style.SetOverrides("<nd_diff><boxdiff id=\"" + std::to_string(pick(1, 99)) +
                           "\"><item drop=\"1pt\"></item></boxdiff></nd_diff>\n");
}

// A style with random members in their ranges.
void RandomizeTaskSheetStyle(CTaskSheetViewStyle& s, std::mt19937& random)
{
    const auto pick = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    // Draws 24 bits, which leaves the top byte of the COLORREF at zero.
    const auto colour = [&]() { return static_cast<COLORREF>(pick(0, 0xFFFFFF)); };
    s.m_swimlanechart = pick(0, 1);
    // A swimlane chart is always a Gantt chart too. The pair can be swimlane and Gantt, Gantt
    // alone or neither, but never swimlane without Gantt.
    s.m_ganttchart = s.m_swimlanechart ? 1 : pick(0, 1);
    s.m_pageLayout = pick(0, 1) ? "Layout <&> " + std::to_string(pick(0, 9)) : "";
    s.m_description = pick(0, 1) ? "d\"" : "";
    s.m_bkcolor = colour();
    s.m_codednames = pick(0, 1);
    s.m_exhdr = pick(0, 3);
    // Without swimlanes these members keep what the style held before, one reason to reset a
    // reused style first.
    if (s.m_swimlanechart) {
        s.m_packbars = pick(0, 1);
        s.m_packmilestones = pick(0, 1);
        s.m_hidesummarybars = pick(0, 1);
        s.m_horiztext = pick(0, 1);
        s.m_nogroups = pick(0, 1);
    }
    s.m_lockfirst = pick(0, 1);
    s.m_indentname = pick(0, 1);
    s.m_fonttextpolicy = pick(0, 3);
    s.m_fontfillpolicy = pick(0, 3);
    s.m_projectKind = pick(0, 1);
    // A sheet read without columns gets ID and Name: give every sheet one.
    for (int c = pick(s.m_ganttchart ? 0 : 1, 6); c > 0; --c)
        s.AppendColumn(pick(0, 244), pick(0, 1) ? "T" + std::to_string(c) : "", pick(0, 2000), pick(0, 2), pick(0, 2),
                       pick(0, 500), pick(0, 1));
    // About one cell style in four is changed, and the others keep their values.
    for (CSheetCellStyle& cell : s.m_cellStyles) {
        if (pick(0, 3) != 0)
            continue;
        cell.m_font.m_size = -pick(6, 20);
        // 0 to 15 covers each combination of the four lowest flag bits.
        cell.m_font.m_flags = static_cast<std::uint8_t>(pick(0, 15));
        cell.m_fontColor = colour();
        cell.m_fillColor = colour();
        // Half of the changed cells get the default alternate colour, so that the special value is
        // covered as well as a plain colour.
        cell.m_altFillColor = pick(0, 1) ? colour() : CSheetCellStyle::kDefaultAlternate;
    }
    s.m_barpolicy = pick(0, 3);
    // Again about one in four. The start marker varies in shape and the end marker in style and
    // colour, which keeps the two distinguishable.
    for (CGanttBarStyle& bar : s.m_barStyles) {
        if (pick(0, 3) != 0)
            continue;
        bar.m_width = pick(0, 5);
        bar.m_align = pick(0, 2);
        bar.m_style = pick(0, 6);
        bar.m_color = colour();
        bar.m_removeFromLegend = pick(0, 1);
        bar.m_startMarker.m_shape = pick(0, 10);
        bar.m_endMarker.m_style = pick(0, 2);
        bar.m_endMarker.m_color = colour();
    }
    for (int b = pick(0, 4); b > 0; --b) {
        auto bar = std::make_unique<CGanttFlexBarStyle>();
        bar->m_name = pick(0, 1) ? "Bar " + std::to_string(b) : "";
        // Rows on both sides of 0 are drawn, and 0 itself.
        bar->m_row = pick(-3, 3);
        bar->m_startField = pick(0, 1) ? 35 : 244;
        bar->m_endField = pick(0, 1) ? 36 : 244;
        bar->m_applyTo = pick(0, 2);
        bar->m_bar.m_color = colour();
        s.m_flexBars.push_back(std::move(bar));
    }
    // The values are matched to the members of STier by position, so a change in their order there
    // must be repeated here. The third is never 0. Within braces the draws run from left to right.
    for (CGanttTimescale::STier& tier : s.m_timescale.m_tiers)
        tier = {pick(0, 4), pick(0, 7), pick(1, 999), pick(0, 40), pick(0, 2), pick(0, 1), pick(0, 1)};
    s.m_timescale.m_twotiers = pick(0, 1);
    s.m_timescale.m_separator = pick(0, 1);
    s.m_timescale.m_nonworkingcolor = colour();
    s.m_timescale.m_shownonworking = pick(0, 1);
    s.m_dependencies.m_path = pick(0, 2);
    s.m_dependencies.m_crstyle = pick(0, 2);
    s.m_dependencies.m_colorrule = pick(0, 2);
    s.m_dependencies.m_noncritical.m_color = colour();
    s.m_dependencies.m_critical.m_width = 20 * pick(0, 3);
    for (CLineStyle& line : s.m_gridlines) {
        line.m_color = colour();
        line.m_style = pick(0, 5);
        line.m_width = 20 * pick(0, 4);
    }
    // Starts at 1, so a frequency of 0 is never produced.
    s.m_rowLineFrequency = pick(1, 9);
    s.m_rowLineBeforeSummary = pick(0, 1);
    s.m_zoom = pick(10, 999);
    s.m_showprogress = pick(0, 1);
    s.m_progresstasks = pick(0, 1);
    s.m_progresssummaries = pick(0, 1);
    s.m_progressmilestones = pick(0, 1);
    s.m_progresscolor = colour();
    s.m_roundbars = pick(0, 1);
    for (int kind = 0; kind < 3; ++kind)
        s.m_barGrids[kind].SetPredefinedLayout(pick(3, 8));
    // Only Gantt charts get callouts, and these keep the text they were constructed with.
    if (s.m_ganttchart)
        for (int c = pick(0, 2); c > 0; --c)
            s.GetCallouts().push_back(std::make_unique<CAnnotation>(&s, true));
    if (pick(0, 1)) {
        // The string is a named local because MergeOverrides takes a pointer and a length, and
        // both must stay valid during the call.
        const std::string entries = "<ts_diff><tsdiff id=\"" + std::to_string(pick(1, 500)) + "\"><a b=\"c\"/></tsdiff></ts_diff>\n";
        s.MergeOverrides(entries.data(), entries.size(), 0);
    }
}

// Random members within their ranges, a callout and an override entry.
void RandomizeWbsStyle(CWBSViewStyle& style, std::mt19937& random)
{
    const auto pick = [&random](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    // Resets the style before the draws below, as for the network style.
    RandomizeCommonMembers(style, random);
    style.m_borderPolicy = pick(0, 3);
    style.m_borderFillPolicy = pick(0, 3);
    style.m_borderShadowPolicy = pick(0, 3);
    style.m_orient = pick(0, 3);
    style.m_progress = pick(0, 1);
    style.m_outlineSymbolPos = pick(0, 12);
    style.m_codedNames = pick(0, 1);
    style.m_indicateNotes = pick(0, 1);
    style.m_editField = pick(0, 243);
    style.m_htmlLink = pick(0, 243);
    style.m_bkcolor = static_cast<COLORREF>(pick(0, 0xFFFFFF));
    style.m_displayMode = pick(0, 2);
    style.m_itemStyles[pick(0, 1)].m_drop = pick(0, 40) * 20;
    style.m_borderStyles[static_cast<std::size_t>(pick(0, 77))].m_color = static_cast<COLORREF>(pick(0, 0xFFFFFF));
    style.m_groupSpec.SetIndependent(pick(0, 1));
    // The call needs a list for its result, but nothing here reads it.
    std::vector<TaskKey> removed;
    style.SetDefaultArrangement(pick(0, 4), removed);
    for (int i = pick(0, 2); i > 0; --i) {
        style.GetCallouts().push_back(std::make_unique<CAnnotation>(&style, true));
        style.GetCallouts().back()->m_text = "note " + std::to_string(i);
    }
    if (pick(0, 1))
        style.SetOverrides("<wbs_diff><treediff id=\"" + std::to_string(pick(1, 99)) +
                           "\"><item drop=\"1pt\"/></treediff></wbs_diff>\n");
}

void RandomizeSheet(CTaskSheetViewStyle& style, std::mt19937& random)
{
    // Read before the reset and handed back to it, so the defaults are those of the style's own
    // project kind. The random draw then picks the kind anew.
    const int projectKind = style.m_projectKind;
    // Both flags are cleared before InitNewView, which looks at the kind of view. The reset
    // matters because the draw leaves many cell and bar styles, and the swimlane members of other
    // charts, as they are.
    style.m_ganttchart = 0;
    style.m_swimlanechart = 0;
    style.InitNewView(0, projectKind);
    RandomizeTaskSheetStyle(style, random);
}
