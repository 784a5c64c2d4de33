/*
 * Sets up, copies and derives the settings of a sheet, Gantt or swim-lane view, and answers
 * questions about its rows and bars. ResetToDefaults gives the base state for the constructors,
 * InitNewView and the failure path of CopySettingsFrom. Screen font heights and bar field sets are
 * derived data: RebuildFontsAndFieldSets makes them from the font sizes, the resolution, the bar
 * grids and m_codednames, so it has to follow changes to these. Row queries go through
 * GetEffectiveGroupSpec, which picks the style's own grouping or the document's.
 */
#include "viewstyles/TaskSheetViewStyle.h"

#include "platform/DrawingServices.h"
#include "platform/GdiTypes.h"
#include "platform/LogTarget.h"
#include "platform/UiServices.h"
#include "records/ProjectRecords.h"
#include "styles/Annotation.h"
#include "values/FieldIds.h"
#include "viewstyles/BoxViewStyleParts.h"
#include "viewstyles/ChartDocument.h"
#include "viewstyles/OverrideCapture.h"

#include <algorithm>
#include <new>
#include <stdexcept>
#include <unordered_set>

namespace {

constexpr const char* kSource = "TaskSheetViewStyle";
constexpr int kHeadingPoints = 9;
constexpr int kNewViewPoints = 9;

// Bar text-field grid layouts of a new chart, by bar kind (summary, task, milestone).
constexpr int kGanttLayouts[3] = {4, 3, 5};
constexpr int kLaneLayouts[3] = {7, 6, 8};

// Colours of the bars of categories 0-6 in a new Gantt and swim-lane chart.
constexpr COLORREF kGanttColours[7] = {0x0000FF, 0x0000FF, 0x0000FF, 0xFF0000, 0xFF0000, 0xFF0000, 0x808080};
// A COLORREF has red in its lowest byte and blue in its third, so 0x0000FF is red, 0xFF0000 is
// blue and 0xCBC0FF is RGB(255, 192, 203), a pink.
constexpr COLORREF kLaneColours[7] = {0xCBC0FF, 0x0000FF, 0xA9A9A9, 0xE6D8AD, 0xFF0000, 0xC0C0C0, 0x808080};

constexpr int kMarkerDiamond = 1;
constexpr int kMarkerOutline = 2;

// Membership in a key list: a plain search for short lists, a hash set for long ones.
class CKeyLookup
{
public:
    // Holds a reference, so the list must outlive the lookup and keep its size, which decides on
    // each call where to search. A list of 16 keys is scanned; one of 17 is put into the set.
    explicit CKeyLookup(const std::vector<std::uint32_t>& keys) : m_keys(keys)
    {
        if (keys.size() > kShortList)
            m_set.insert(keys.begin(), keys.end());
    }
    bool Contains(std::uint32_t key) const
    {
        if (m_keys.size() > kShortList)
            return m_set.count(key) != 0;
        return std::find(m_keys.begin(), m_keys.end(), key) != m_keys.end();
    }

private:
    static constexpr std::size_t kShortList = 16;
    const std::vector<std::uint32_t>& m_keys;
    std::unordered_set<std::uint32_t> m_set;
};

bool ValidKind(int kind) { return kind >= 0 && kind < CTaskSheetViewStyle::kBarKindCount; }

} // namespace

CTaskSheetViewStyle::CTaskSheetViewStyle() { ResetToDefaults(); }

// The base is default-constructed, not copied, and ResetToDefaults fills what CopySettingsFrom
// leaves out, such as the zoom. The resolution is taken over in the initializer because the copy
// ends by deriving screen heights from it.
CTaskSheetViewStyle::CTaskSheetViewStyle(const CTaskSheetViewStyle& source)
    : CChartViewStyle(), m_screenDpi(source.m_screenDpi)
{
    ResetToDefaults();
    CopySettingsFrom(&source);
}

CTaskSheetViewStyle::~CTaskSheetViewStyle() = default;

CTaskSheetViewStyle& CTaskSheetViewStyle::operator=(const CTaskSheetViewStyle& source)
{
    // Set before the copy, which computes the screen heights at this resolution. The target's own
    // zoom, callouts and override text remain.
    m_screenDpi = source.m_screenDpi;
    CopySettingsFrom(&source);
    return *this;
}

// ---- Settings ------------------------------------------------------------------------------------

CLineStyle CTaskSheetViewStyle::DefaultGridline(int line)
{
    static constexpr COLORREF kColours[kGridlineCount] = {0x808080, 0x808080, 0x0000FF, 0x00A5FF,
                                                          0x808080, 0x808080, 0x000000};
    static constexpr int kPens[kGridlineCount] = {2, 2, 2, 2, 5, 5, 5};
    CLineStyle style;
    // An index outside the tables gets a default-constructed line style.
    if (line >= 0 && line < kGridlineCount) {
        style.m_color = kColours[line];
        style.m_style = kPens[line];
    }
    return style;
}

void CTaskSheetViewStyle::ResetGridlines()
{
    for (int line = 0; line < kGridlineCount; ++line)
        m_gridlines[static_cast<std::size_t>(line)] = DefaultGridline(line);
    m_rowLineFrequency = 1;
    m_rowLineBeforeSummary = 0;
}

// Leaves the view-kind flags alone, so InitNewView can reset first and then choose its defaults by
// them.
void CTaskSheetViewStyle::ResetToDefaults()
{
    SetOverrides({});
    FreeCopiedOverrides();
    FreeOverrideSnapshots();
    m_bkcolor = 0xFFFFFF;
    m_name.clear();
    m_pageLayout.clear();
    m_description.clear();
    m_lockfirst = 1;
    m_indentname = 1;
    m_fonttextpolicy = 0;
    m_fontfillpolicy = 0;
    m_projectKind = 0;
    for (CSheetCellStyle& cell : m_cellStyles)
        cell.Reset();
    m_headingStyle.Reset();
    // Font sizes here are negated point sizes; ScreenFontHeight relies on that sign.
    m_headingStyle.m_font.m_size = -kHeadingPoints;
    m_codednames = 0;
    // The column arrays are emptied together with the titles below, since one index addresses the
    // same column in all seven.
    for (auto* column : {&m_colFields, &m_colFormats, &m_colTitleAligns, &m_colDataAligns, &m_colWidths, &m_colWraps})
        column->clear();
    m_colTitles.clear();
    m_groupSpec.Reset();
    for (int kind = 0; kind < kBarKindCount; ++kind) {
        m_barFieldSets[kind].RemoveAll();
        m_barGrids[kind].Reset();
    }
    m_zoom = 100;
    m_showprogress = m_progresstasks = m_progresssummaries = m_progressmilestones = 1;
    m_progresscolor = 0;
    m_roundbars = 1;
    m_exhdr = m_packbars = m_packmilestones = m_hidesummarybars = m_horiztext = m_nogroups = 0;
    m_barpolicy = 0;
    for (CGanttBarStyle& bar : m_barStyles)
        bar.Reset();
    DeleteFlexBars();
    m_dependencies.Reset();
    m_timescale.Reset();
    ResetGridlines();
    m_firstCalloutBoxStyle = 3;
}

void CTaskSheetViewStyle::CopySettingsFrom(const CTaskSheetViewStyle* source)
{
    if (!TV_CHECK_IN(kSource, source != nullptr && source != this))
        return;
    try {
        m_name = source->m_name;
        m_pageLayout = source->m_pageLayout;
        m_description = source->m_description;
        m_bkcolor = source->m_bkcolor;
        m_lockfirst = source->m_lockfirst;
        m_indentname = source->m_indentname;
        m_fonttextpolicy = source->m_fonttextpolicy;
        m_fontfillpolicy = source->m_fontfillpolicy;
        m_projectKind = source->m_projectKind;
        for (std::size_t c = 0; c < m_cellStyles.size(); ++c)
            m_cellStyles[c].CopyFrom(&source->m_cellStyles[c]);
        m_headingStyle.CopyFrom(&source->m_headingStyle);
        m_colFields = source->m_colFields;
        m_colTitles = source->m_colTitles;
        m_colFormats = source->m_colFormats;
        m_colTitleAligns = source->m_colTitleAligns;
        m_colDataAligns = source->m_colDataAligns;
        m_colWidths = source->m_colWidths;
        m_colWraps = source->m_colWraps;
        m_groupSpec.CopyFrom(&source->m_groupSpec);
        m_ganttchart = source->m_ganttchart;
        m_swimlanechart = source->m_swimlanechart;
        m_sheetFontResolution = source->m_sheetFontResolution;
        m_exhdr = source->m_exhdr;
        m_packbars = source->m_packbars;
        m_packmilestones = source->m_packmilestones;
        m_hidesummarybars = source->m_hidesummarybars;
        m_nogroups = source->m_nogroups;
        m_horiztext = source->m_horiztext;
        m_barpolicy = source->m_barpolicy;
        for (std::size_t c = 0; c < m_barStyles.size(); ++c)
            m_barStyles[c].CopyFrom(&source->m_barStyles[c]);
        CopyFlexBars(m_flexBars, source->m_flexBars);
        for (int kind = 0; kind < kBarKindCount; ++kind)
            m_barGrids[kind].CopyFrom(&source->m_barGrids[kind]);
        m_dependencies.CopyFrom(&source->m_dependencies);
        m_timescale.CopyFrom(&source->m_timescale);
        for (std::size_t line = 0; line < m_gridlines.size(); ++line)
            m_gridlines[line].CopyFrom(&source->m_gridlines[line]);
        m_rowLineFrequency = source->m_rowLineFrequency;
        m_rowLineBeforeSummary = source->m_rowLineBeforeSummary;
        m_showprogress = source->m_showprogress;
        m_progresstasks = source->m_progresstasks;
        m_progresssummaries = source->m_progresssummaries;
        m_progressmilestones = source->m_progressmilestones;
        m_progresscolor = source->m_progresscolor;
        m_roundbars = source->m_roundbars;
        m_codednames = source->m_codednames;
        m_firstCalloutBoxStyle = source->m_firstCalloutBoxStyle;
        // The bar field sets are not copied but collected again from the copied grids, and the
        // heights are computed for this object's own resolution. It must come after the fonts, the
        // grids and m_codednames.
        RebuildFontsAndFieldSets();
    } catch (const std::bad_alloc&) {
        // Running out of memory midway ends in defaults instead of a mix of two styles. The reset
        // also replaces the override text, which a successful copy leaves as it is. Other
        // exceptions pass on to the caller.
        ResetToDefaults();
    }
}

void CTaskSheetViewStyle::InitNewView(int, int uiMode)
{
    ResetToDefaults();
    m_projectKind = uiMode;
    m_groupSpec.Reset();
    if (uiMode == 1)
        SetActivityProjectGrouping(m_groupSpec);
    // A swim-lane chart is also a Gantt chart: m_ganttchart is switched on here so that the bar
    // setup further down runs for it too. It starts with an empty column table, while the other
    // kinds get five columns.
    if (m_swimlanechart) {
        m_lockfirst = 0;
        m_ganttchart = 1;
        m_exhdr = 1;
        m_packbars = 1;
        m_packmilestones = m_hidesummarybars = m_horiztext = 0;
    } else {
        // After the field come title, format, title alignment, data alignment, width and wrap, so
        // the ID column is 40 wide and the name column 350, both unwrapped.
        AppendColumn(FID_ID, {}, 0, 1, 1, 40, 0);
        AppendColumn(FID_NAME, {}, 0, 1, 0, 350, 0);
        AppendColumn(FID_DURATION, {}, 0, 1, 2, 60, 0);
        AppendColumn(FID_START, {}, 0, 1, 2, 80, 0);
        AppendColumn(FID_FINISH, {}, 0, 1, 2, 80, 0);
    }
    if (m_ganttchart) {
        const int* layouts = m_swimlanechart ? kLaneLayouts : kGanttLayouts;
        for (int kind = 0; kind < kBarKindCount; ++kind)
            m_barGrids[kind].SetPredefinedLayout(layouts[kind]);
        m_barpolicy = 0;
        m_dependencies.m_path = 1;
        const COLORREF* colours = m_swimlanechart ? kLaneColours : kGanttColours;
        // Only categories 0 to 6 are set up; the others keep what ResetToDefaults gave them.
        for (int category = 0; category < 7; ++category) {
            CGanttBarStyle& bar = m_barStyles[static_cast<std::size_t>(category)];
            bar.m_width = 0;
            bar.m_style = 1;
            bar.m_align = 1;
            bar.m_color = colours[category];
        }
        m_barStyles[1].m_startMarker.m_shape = kMarkerDiamond;
        m_barStyles[4].m_startMarker.m_shape = kMarkerDiamond;
        m_barStyles[4].m_startMarker.m_style = kMarkerOutline;
    }
    // The heading style is not in this array and keeps its size from ResetToDefaults.
    for (CSheetCellStyle& cell : m_cellStyles)
        cell.m_font.m_size = -kNewViewPoints;
    // Has to be last, since the font sizes and grid layouts it derives from were changed above.
    RebuildFontsAndFieldSets();
}

// A point is 1/72 inch, so a size of -9 at 96 dots per inch gives -(9 * 96 / 72) = -12, and at 144
// it gives -18. The result stays negative, which in GDI asks for a character height rather than a
// cell height.
int CTaskSheetViewStyle::ScreenFontHeight(const CFontStyle& font, int dpi)
{
    return -tvplatform::MulDiv(-font.m_size, dpi, 72);
}

void CTaskSheetViewStyle::RebuildFontsAndFieldSets()
{
    MakeScreenHeights();
    for (int kind = 0; kind < kBarKindCount; ++kind)
        CollectBarFields(kind);
}

void CTaskSheetViewStyle::SetScreenResolution(tvplatform::IDrawingServices& drawing)
{
    int dpiX = kFallbackScreenDpi, dpi = kFallbackScreenDpi;
    // Only the vertical resolution counts for font heights. The fallback is assigned again because
    // a failed call may have written to the variable.
    if (!drawing.ScreenResolution(dpiX, dpi))
        dpi = kFallbackScreenDpi;
    m_screenDpi = dpi;
    MakeScreenHeights();
}

void CTaskSheetViewStyle::MakeScreenHeights()
{
    for (CSheetCellStyle& cell : m_cellStyles)
        cell.m_screenHeight = ScreenFontHeight(cell.m_font, m_screenDpi);
    m_headingStyle.m_screenHeight = ScreenFontHeight(m_headingStyle.m_font, m_screenDpi);
}

void CTaskSheetViewStyle::CollectBarFields(int kind)
{
    if (!TV_CHECK_IN(kSource, ValidKind(kind)))
        return;
    // Emptied first so that fields no longer in the grid disappear. The coded-names setting is an
    // input as well, so changing it or the grid leaves the set outdated until the next call.
    m_barFieldSets[kind].RemoveAll();
    m_barGrids[kind].AddFieldsToFieldSet(m_barFieldSets[kind], true, m_codednames != 0);
}

// Adds to the caller's list without clearing it. No document is passed in, so the grouping fields
// come from the style's own m_groupSpec.
void CTaskSheetViewStyle::CollectUsedFieldIds(std::vector<int>& fields)
{
    for (const std::uint16_t field : m_colFields)
        AddFieldOnce(fields, field);
    if (m_ganttchart)
        for (const CGridStyle& grid : m_barGrids)
            for (int cell = 0; cell < grid.GetCellCount(); ++cell)
                grid.CellAt(cell).CollectFieldIds(fields);
    if (m_groupSpec.GetMode() == CGroupSpec::MODE_NONE)
        return;
    // These six ids are added for every grouping mode except MODE_NONE, whatever fields the
    // grouping itself reports below.
    for (const int field : {37, 38, 39, 40, 7, 10})
        AddFieldOnce(fields, field);
    std::vector<std::uint16_t> used;
    m_groupSpec.GetUsedFields(used);
    for (const std::uint16_t field : used)
        AddFieldOnce(fields, field);
}

CGroupSpec& CTaskSheetViewStyle::GetEffectiveGroupSpec(CChartDocument* document)
{
    // The result is a live reference: unless the style's grouping is independent, a change made
    // through it alters the document's grouping.
    if (!document || m_groupSpec.IsIndependent())
        return m_groupSpec;
    return document->GetGroupSpec();
}

const CFieldSet& CTaskSheetViewStyle::GetBarFieldList(int kind) const
{
    if (!TV_CHECK_IN(kSource, ValidKind(kind)))
        return m_barFieldSets[0];
    return m_barFieldSets[kind];
}

CGridStyle& CTaskSheetViewStyle::GetFieldGrid(int kind)
{
    // A bad kind yields the summary grid itself, so writing through the result would edit that
    // one. After editing a grid, call CollectBarFields for its kind.
    if (!TV_CHECK_IN(kSource, ValidKind(kind)))
        return m_barGrids[0];
    return m_barGrids[kind];
}

// ---- Rows ----------------------------------------------------------------------------------------

int CTaskSheetViewStyle::GetOutlineState(TaskKey key, CChartDocument& document)
{
    const CProjectRecords& records = document.GetRecords();
    const int row = records.FindRowOfTaskKey(key);
    const CTaskData* task = row >= 0 ? records.Rows().GetRowTask(row) : nullptr;
    // No button for an unknown key, a row without a task, a task that is no summary, or a first
    // row without child rows.
    if (!task || !task->GetFlag(FID_SUMMARY) || (row == 0 && records.CountChildRows(0) == 0))
        return 0;
    const CGroupSpec& spec = GetEffectiveGroupSpec(&document);
    // A collapsed key settles the answer without walking the subtree.
    if (std::find(spec.GetCollapsedKeys().begin(), spec.GetCollapsedKeys().end(), key) != spec.GetCollapsedKeys().end())
        return 2;
    // One pass over the subtree; long key lists are looked up through sets, so a call costs the
    // subtree plus the lists, never their product.
    const CKeyLookup hidden(spec.GetHiddenKeys());
    const CKeyLookup subset(records.OutlineState().HiddenKeys());
    const int level = records.GetRowLevel(row);
    const int count = records.Rows().GetRowCount();
    bool anyVisible = false;
    // Rows follow outline order, so the subtree ends at the first row whose level is not deeper.
    // For levels 1, 2, 3, 2, 1 starting at the first row, both rows of level 2 are examined, the 3
    // is passed over and the last 1 stops the walk.
    for (int child = row + 1; child < count; ++child) {
        const int childLevel = records.GetRowLevel(child);
        if (childLevel <= level)
            break;
        if (childLevel != level + 1 || records.GetRowFilterFlags(child) != 0)
            continue;
        const TaskKey childKey = records.GetRowTaskKey(child);
        // Tested before the grouping's hidden keys, so a child in both lists is ignored and does
        // not lead to state 3.
        if (subset.Contains(childKey))
            continue;
        if (hidden.Contains(childKey))
            return 3;
        anyVisible = true;
    }
    // If no direct child counts as visible, the row shows as collapsed even though its key is not
    // in the collapsed list.
    return anyVisible ? 1 : 2;
}

int CTaskSheetViewStyle::GetIndentLevel(int row, CChartDocument& document)
{
    const CProjectRecords& records = document.GetRecords();
    const int level = records.GetRowLevel(row);
    const CGroupSpec& spec = GetEffectiveGroupSpec(&document);
    const int focus = spec.GetFocusKey() == CGroupSpec::kNoKey ? -1 : records.FindTaskIndexByUid(spec.GetFocusKey());
    // Covers no focus key, a focus task that is not found and a focus at index 0. The outline
    // level then applies, one deeper when the project summary is shown.
    if (focus < 1)
        return GetShowProjectSummary(&document) ? level + 1 : level;
    // Indentation is relative to the focused task: with the focus at level 2, the focus itself
    // gets 1 and a row at level 4 gets 3.
    return level - records.GetRowLevel(focus) + 1;
}

int CTaskSheetViewStyle::RebuildWorkingSet(CChartDocument& document)
{
    CGroupSpec& spec = GetEffectiveGroupSpec(&document);
    if (m_nogroups) {
        // The grouping may be the document's own, so its mode is switched off only while the set
        // is built. It is put back on success and on an exception, or the document would stay
        // ungrouped.
        const int mode = spec.GetMode();
        spec.SetMode(CGroupSpec::MODE_NONE);
        try {
            document.CreateWorkingTaskSet(spec);
        } catch (...) {
            spec.SetMode(mode);
            throw;
        }
        spec.SetMode(mode);
    } else {
        document.CreateWorkingTaskSet(spec);
    }
    CProjectRecords& records = document.GetRecords();
    const int count = records.Rows().GetRowCount();
    // Building the set can change the rows, so the keys are recomputed afterwards, over the new
    // row count.
    for (int row = 0; row < count; ++row)
        records.UpdateRowStyleKey(row);
    return count;
}

// ---- Bars ----------------------------------------------------------------------------------------

CGanttBarStyle& CTaskSheetViewStyle::GetBarStyle(int category)
{
    if (!TV_CHECK_IN(kSource, category >= 0 && category < kStyleCategoryCount))
        return m_barStyles[0];
    return m_barStyles[static_cast<std::size_t>(category)];
}

CGanttFlexBarStyle& CTaskSheetViewStyle::GetFlexBar(int index)
{
    // Throws rather than falling back to a first element as GetBarStyle does, because this list
    // can be empty.
    if (!TV_CHECK_IN(kSource, index >= 0 && index < GetFlexBarCount()))
        throw std::out_of_range("extra bar index");
    return *m_flexBars[static_cast<std::size_t>(index)];
}

std::pair<int, int> CTaskSheetViewStyle::GetFlexBarRowRange(int kind) const
{
    // Bar kind to the extra bars' "applyto": task 0, summary 1, milestone 2.
    const int applyTo = kind == kTaskBar ? 0 : kind == kSummaryBar ? 1 : kind == kMilestoneBar ? 2 : -1;
    int above = 0, below = 0;
    for (const auto& bar : m_flexBars) {
        if (!bar->HasFields() || bar->m_applyTo != applyTo)
            continue;
        // Negative rows lie above the main bar and positive ones below, so bars in rows -2, 1 and
        // 3 give {2, 3}. A bar in row 0 adds nothing, and both counts start at 0, so neither
        // becomes negative.
        below = std::max(below, bar->m_row);
        above = std::max(above, -bar->m_row);
    }
    return {above, below};
}

void CTaskSheetViewStyle::ClearFlexBarUseFlags()
{
    for (const auto& bar : m_flexBars)
        bar->m_inUse = 0;
}

// ---- Override text -------------------------------------------------------------------------------

bool CTaskSheetViewStyle::ReplicateOverrides(const std::vector<TaskKey>& oldIds, const std::vector<TaskKey>& newIds)
{
    // Only an independent grouping has its keys extended here; otherwise the document's grouping
    // is in effect and this call leaves it alone. The base class handles the override text in
    // either case.
    if (m_groupSpec.IsIndependent())
        m_groupSpec.AddRemappedTaskKeys(oldIds, newIds);
    return CBaseViewStyle::ReplicateOverrides(oldIds, newIds);
}

bool CTaskSheetViewStyle::RenumberOverrides(const std::vector<TaskKey>& oldIds, const std::vector<TaskKey>& newIds)
{
    // Here the old keys are replaced, whereas ReplicateOverrides adds the new ones to the
    // grouping.
    if (m_groupSpec.IsIndependent())
        m_groupSpec.ReplaceTaskKeys(oldIds, newIds);
    return CBaseViewStyle::RenumberOverrides(oldIds, newIds);
}

bool CTaskSheetViewStyle::CopyOverridesToBuffer(const std::vector<TaskKey>& oldIds, const std::vector<TaskKey>& newIds)
{
    if (GetOverrides().empty()) {
        TV_CHECK_IN(kSource, oldIds.size() == newIds.size());
        // Discards what an earlier copy left in the buffer, which a later paste would otherwise
        // apply. Lists of unequal length are only reported, and the result is still true.
        FreeCopiedOverrides();
        return true;
    }
    return CBaseViewStyle::CopyOverridesToBuffer(oldIds, newIds);
}

// ---- Chart and legends ---------------------------------------------------------------------------

bool CTaskSheetViewStyle::RenderStyleSample(const CProjectServices&, int, tvplatform::Bitmap&, std::uint32_t, int, int)
{
    // Reports success without touching the bitmap.
    return true;
}

void CTaskSheetViewStyle::SyncExtendedHeadersControl(tvplatform::IUiServices& ui) const
{
    constexpr unsigned kExtendHeadersCommand = 33188;
    // A swim-lane chart leaves the control as it stands, although InitNewView sets m_exhdr to 1
    // for it.
    if (!m_swimlanechart)
        ui.SelectRibbonComboItem(kExtendHeadersCommand, m_exhdr);
}
