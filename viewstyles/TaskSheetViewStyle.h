#pragma once

#include "fielddefs/FieldSet.h"
#include "fielddefs/GroupSpec.h"
#include "platform/GdiTypes.h"
#include "styles/ConnectorStyle.h"
#include "styles/ItemStyle.h"
#include "styles/LineStyle.h"
#include "values/ProjectLocale.h"
#include "viewstyles/ChartViewStyle.h"
#include "viewstyles/GanttBarStyle.h"
#include "viewstyles/GanttDependencyStyle.h"
#include "viewstyles/GanttFlexBarStyle.h"
#include "viewstyles/GanttTimescale.h"
#include "viewstyles/SheetCellStyle.h"

#include <array>
#include <memory>
#include <string>
#include <utility>
#include <vector>

struct SOverrideCapture;
struct SSheetCellItem;

// The view style of a task sheet (kind 2), a Gantt chart (kind 3, `ganttchart`) or a swim-lane
// chart (kind 4, both flags): the sheet columns, the cell text and fill per style category, the
// grouping of the rows and, for a chart, the bar styles per category, the extra bars, the bar
// text-field grids, the timescale, the gridlines, the dependency lines and the callouts.
// Element "ts_view" (TaskSheetViewStyleXml.cpp); columns and cells in
// TaskSheetViewStyleColumns.cpp and TaskSheetViewStyleCells.cpp.
class CTaskSheetViewStyle : public CChartViewStyle
{
public:
    // Bar kinds: they index the bar text-field grids and field sets.
    enum BarKind : int { kSummaryBar = 0, kTaskBar = 1, kMilestoneBar = 2 };
    static constexpr int kBarKindCount = 3;
    // Gridlines in their written order.
    enum Gridline : int { kLineStart, kLineFinish, kLineStatus, kLineCurrent, kLineRow, kLineTimescale,
                          kLineUpperTimescale, kGridlineCount };
    // The resolution at which fonts take their screen heights.
    static constexpr int kScreenResolution = 144;
    static constexpr int kMinZoom = 10;
    static constexpr int kMaxZoom = 999;
    static constexpr int kMaxColumnWidth = 32767;

    CTaskSheetViewStyle();
    CTaskSheetViewStyle(const CTaskSheetViewStyle& source);
    ~CTaskSheetViewStyle() override;
    CTaskSheetViewStyle& operator=(const CTaskSheetViewStyle& source);

    // ---- Settings (TaskSheetViewStyle.cpp) ------------------------------------------------
    // Every default; the view-kind flags, the font resolution and the callouts stay.
    void ResetToDefaults();
    // The settings of another style (not the zoom, callouts or override text); a null or
    // self source copies nothing.
    void CopySettingsFrom(const CTaskSheetViewStyle* source);
    void Assign(const CTaskSheetViewStyle* source) { CopySettingsFrom(source); }
    // Defaults of a new view of the kind the flags give; the first argument is not used.
    void InitNewView(int flag, int uiMode) override;
    // The cells' screen font heights at the screen resolution, and the bar field sets.
    void RebuildFontsAndFieldSets() override;
    // The screen resolution the cells' fonts take their screen heights at (the sheet font
    // resolution of the screen): the drawing layer's screen, or 96 dots per inch when it has
    // none; 96 until one is given. The heights are made again; a copy keeps the resolution.
    void SetScreenResolution(tvplatform::IDrawingServices& drawing);
    int GetScreenResolution() const { return m_screenDpi; }
    // The field set of a bar kind refilled from its grid.
    void CollectBarFields(int kind);
    void CollectUsedFieldIds(std::vector<int>& fields) override;
    int GetViewKindId() const override { return 287; }
    bool GetShowProjectSummary() const override { return m_groupSpec.GetProjectSummary(); }
    void SetShowProjectSummary(bool show) override { m_groupSpec.SetProjectSummary(show); }
    using CChartViewStyle::GetShowProjectSummary;
    using CChartViewStyle::SetShowProjectSummary;
    CGroupSpec& GetEffectiveGroupSpec(CChartDocument* document) override;
    CGridStyle& GetFieldGrid(int kind) override;
    const CConnectorStyle& GetCalloutConnectorStyle() const override { return m_calloutConnector; }
    const CItemStyle& GetCalloutItemStyle() const override { return m_calloutItem; }
    // The user interface's extended-header control of the ribbon shows `exhdr` (sheets and
    // Gantt charts only).
    void SyncExtendedHeadersControl(tvplatform::IUiServices& ui) const;

    // ---- Rows ------------------------------------------------------------------------------
    // 0 no button, 1 expanded, 2 collapsed, 3 expanded with hidden children.
    int GetOutlineState(TaskKey key, CChartDocument& document);
    // The outline indentation of a working-set row.
    int GetIndentLevel(int row, CChartDocument& document);
    // Builds the document's working task set from the effective grouping (ungrouped with
    // `nogroups`) and recomputes every row's style key; the row count.
    int RebuildWorkingSet(CChartDocument& document);

    // ---- Bars ------------------------------------------------------------------------------
    // Category 0..77; outside: the assertion line and category 0's style.
    CGanttBarStyle& GetBarStyle(int category);
    // An index outside the list: the assertion line and std::out_of_range.
    CGanttFlexBarStyle& GetFlexBar(int index);
    int GetFlexBarCount() const { return static_cast<int>(m_flexBars.size()); }
    void DeleteFlexBars() { m_flexBars.clear(); }
    // Rows above and below the main bar that the extra bars of a bar kind take.
    std::pair<int, int> GetFlexBarRowRange(int kind) const;
    void ClearFlexBarUseFlags();

    // ---- Columns (TaskSheetViewStyleColumns.cpp) --------------------------------------------
    int GetColumnCount() const;
    int GetColumnField(int column) const;
    int GetColumnFormat(int column) const;
    int GetColumnWidth(int column) const;
    void SetColumnWidth(int column, int width);
    bool IsColumnBestFit(int column) const;
    bool IsColumnWrapped(int column) const;
    unsigned GetColumnTitleFormat(int column) const;
    unsigned GetColumnDataFormat(int column) const;
    std::string GetColumnTitle(int column, CChartDocument& document) const;
    std::string GetColumnTitleForField(int column, int field, CChartDocument& document) const;
    // The number of entries of the table (also the lane columns of a swim-lane chart).
    int GetColumnTableSize() const { return static_cast<int>(m_colFields.size()); }
    // Appends a column with every value given.
    void AppendColumn(int field, std::string title, int format, int titleAlign, int dataAlign, int width, int wrap);
    void InsertColumn(int at);
    void DeleteColumn(int at);
    // Moves (or copies) the columns at ascending distinct indices to a position; the indices
    // become the new positions. False (nothing changed) for a bad index list.
    bool MoveColumns(int pos, std::vector<int>& indices, bool copy);
    void EnsureLaneColumns(int n);

    // ---- Cells (TaskSheetViewStyleCells.cpp) -------------------------------------------------
    void FillCellItem(int row, SSheetCellItem& item, CChartDocument& document, bool editing, bool alternate);
    void ApplyHeadingFont(SSheetCellItem& item) const;
    void ApplyLaneHeadingFont(SSheetCellItem& item) const;
    int GetPlainTaskCategory() const;
    // The style category whose cells head the lanes.
    static constexpr int kLaneHeadingCategory = 37;
    // The cell style's font height at the sheet font resolution.
    int CellFontHeightOf(const CSheetCellStyle& style) const { return CellFontHeight(style); }
    // `lockfirst` on and `packbars` off: the sheet has one fixed first column.
    bool IsFirstColumnLocked() const { return m_lockfirst != 0 && m_packbars == 0; }
    // The field list of a bar kind (0 summary, 1 task, 2 milestone); another kind writes the
    // assertion line and answers the summary list.
    const CFieldSet& GetBarFieldList(int kind) const;
    // The outline button inside a Name cell's rectangle.
    ChartRect GetOutlineButtonRect(CChartDocument& document, ChartRect rect, int row);

    // ---- Override text ---------------------------------------------------------------------
    std::string_view GetOverrideContainerName() const override { return "ts_diff"; }
    std::string_view GetOverrideItemName() const override { return "tsdiff"; }
    bool ReplicateOverrides(const std::vector<TaskKey>& oldIds, const std::vector<TaskKey>& newIds) override;
    bool RenumberOverrides(const std::vector<TaskKey>& oldIds, const std::vector<TaskKey>& newIds) override;
    // Without override text the buffer stays empty, so that a later paste changes nothing.
    bool CopyOverridesToBuffer(const std::vector<TaskKey>& oldIds, const std::vector<TaskKey>& newIds) override;

    // ---- Chart and legends (ApplyToChart in TaskSheetViewStyleChart.cpp) -------------------
    int ApplyToChart(const CZEZadoCtrl& chart, CChartDocument* document, bool extraGrids) override;
    bool MeasureFieldLegend(tvplatform::IDrawingServices& drawing, tvplatform::DeviceContext& dc, int kind,
                            const std::string& title, ChartRect& rect, CChartDocument* document, int unitsPerInch,
                            const SLegendSettings* settings) override;
    bool RenderFieldLegendBitmap(tvplatform::IDrawingServices& drawing, int kind, tvplatform::Bitmap& bitmap,
                                 std::uint32_t background, int zoom, int colourMode,
                                 CChartDocument* document) override;
    bool RenderStyleSample(const CProjectServices& services, int category, tvplatform::Bitmap& bitmap,
                           std::uint32_t background, int zoom, int colourMode) override;

    // ---- Legends (TaskSheetViewStyleLegends.cpp) ----------------------------------------------
    // Legend entries: style categories, and kExtraBarEntry + i for extra bar i.
    static constexpr int kExtraBarEntry = 1000;
    // Without `ganttchart` none. The bar policy's categories whose bar style the legend lists; with a document only those
    // some shown row has; then the listed extra bars (with a document, those the last build drew).
    void CollectLegendCategories(std::vector<std::uint16_t>& entries, CChartDocument* document) override;
    // The bar legend's size (one column of three rows) with the title; false without a chart.
    bool LayoutStyleLegend(tvplatform::IDrawingServices& drawing, tvplatform::DeviceContext& dc, bool outside,
                           const std::string& title, ChartRect& rect, CChartDocument* document, int unitsPerInch,
                           const SLegendSettings* settings, bool allCategories) override;
    // The bar legend drawn into the rectangle: as many whole columns of entries as fit, each a
    // label and a sample bar (labels indented by half a gap with `labelInset`).
    void RenderForPrint(tvplatform::IDrawingServices& drawing, bool labelInset, const std::string& title,
                        ChartRect rect, tvplatform::DeviceContext& dc, int colourMode, int fontFlag,
                        CChartDocument* document, int unitsPerInch, const SLegendSettings* settings,
                        bool allCategories) override;
    // The first visible item of a legend chart becomes a sample bar's box: no outline, at least
    // 72 × 18 (no width for milestones), with one white framed bar (a black diamond at a
    // milestone's end).
    void AddLegendSampleBar(const CZEZadoCtrl& chart, int kind);
    // An entry's label: the extra bar's name, or the category's title.
    std::string GetLegendLabel(int entry, const CChartDocument* document) const;
    // An entry's bar style; null for an entry that has none.
    const CGanttBarStyle* GetLegendBarStyle(int entry) const;
    // Each label's width in the legend font at the resolution; the widest and the text height.
    tvplatform::SizeI MeasureLegendLabels(tvplatform::IDrawingServices& drawing, std::vector<int>& widths,
                                          const CChartDocument* document, tvplatform::DeviceContext& dc,
                                          const std::vector<std::uint16_t>& entries, int resolution,
                                          const SLegendSettings* settings) const;
    // The bar legend's block at resolution r: widest label + r/20 + r/2 + r/10 + r/5 wide,
    // three rows of text height + r/20.
    static ChartRect StyleLegendSize(int resolution, int widestLabel, int textHeight);
    // One legend bar in the style's thickness for the band, from x1 to x2; 0 when none is sent.
    static int AddLegendBar(int bandHeight, int top, const CGanttBarStyle& barStyle, const CZEZadoCtrl& chart, int x1,
                            int x2);

    // ---- Swim-lane headers ---------------------------------------------------------------------
    // Entry k formats the lane heading of outline level k: category 37, then each level's
    // summary category (38, 40, ... 76).
    static constexpr int kSwimlaneHeaderCount = 21;
    static constexpr int SwimlaneHeaderCategory(int level) { return level == 0 ? 37 : 36 + 2 * level; }
    // The 21 header cell styles in table order (a list of another length: the assertion line,
    // and the entries it has).
    void SetSwimlaneHeaderStyles(const std::vector<CSheetCellStyle>& styles);

protected:
    // Field legends of the three bar kinds, each with its sample bar; none without a chart.
    int FieldLegendKind(int kind) override;
    void FillFieldLegendChart(const CZEZadoCtrl& chart, int kind, const CFontStyle* font, CChartDocument* document,
                              tvplatform::DeviceContext* dc) override;

public:

    // ---- XML (TaskSheetViewStyleXml.cpp) ----------------------------------------------------
    void WriteXml(CXMLOutputStream& stream, const char* name, bool withContents, bool allValues) override;
    void WriteGanttXml(CXMLOutputStream& stream, bool withContents, bool all);
    void OnBegin(CXMLInputStream& input) override;
    int OnStartElement(CXMLInputStream& input, std::string_view name) override;
    void OnEndElement(CXMLInputStream& input, std::string_view name) override;
    // The default of a gridline.
    static CLineStyle DefaultGridline(int line);

    // ---- Members, in the order of the style's settings ---------------------------------------
    int m_firstCalloutBoxStyle = 3;
    int m_lockfirst = 1;
    int m_indentname = 1;
    int m_ganttchart = 0;
    int m_swimlanechart = 0;
    int m_codednames = 0;
    // The column table: seven arrays of equal length.
    std::vector<std::uint16_t> m_colFields;
    std::vector<std::string> m_colTitles;
    std::vector<std::uint16_t> m_colFormats;
    std::vector<std::uint16_t> m_colTitleAligns;
    std::vector<std::uint16_t> m_colDataAligns;
    std::vector<std::uint16_t> m_colWidths;
    std::vector<std::uint16_t> m_colWraps;
    int m_fonttextpolicy = 0;
    int m_fontfillpolicy = 0;
    std::array<CSheetCellStyle, kStyleCategoryCount> m_cellStyles;
    CSheetCellStyle m_headingStyle;
    CGroupSpec m_groupSpec;
    int m_sheetFontResolution = kScreenResolution;
    int m_barpolicy = 0;
    std::array<CGanttBarStyle, kStyleCategoryCount> m_barStyles;
    FlexBarList m_flexBars;
    CGanttTimescale m_timescale;
    CGanttDependencyStyle m_dependencies;
    CGridStyle m_barGrids[kBarKindCount];  // summary, task, milestone
    CFieldSet m_barFieldSets[kBarKindCount];
    CItemStyle m_calloutItem;
    CConnectorStyle m_calloutConnector;
    int m_zoom = 100;
    int m_showprogress = 1;
    int m_progresstasks = 1;
    int m_progresssummaries = 1;
    int m_progressmilestones = 1;
    COLORREF m_progresscolor = 0;
    int m_roundbars = 1;
    int m_exhdr = 0;
    int m_packbars = 0;
    int m_packmilestones = 0;
    int m_hidesummarybars = 0;
    int m_horiztext = 0;
    int m_nogroups = 0;
    std::array<CLineStyle, kGridlineCount> m_gridlines;
    int m_rowLineFrequency = 1;
    int m_rowLineBeforeSummary = 0;

private:
    void ResetGridlines();
    void ReadColumn(CXMLInputStream& input);
    void ReadOptions(CXMLInputStream& input);
    void ReadTimescale(CXMLInputStream& input);
    void ReadGridline(CXMLInputStream& input);
    void FinishReading();
    // The screen height of a font at the screen's resolution.
    static int ScreenFontHeight(const CFontStyle& font, int dpi);
    // Every cell's and the heading's screen height at the screen resolution.
    void MakeScreenHeights();
    // The cell's font height at the sheet font resolution.
    int CellFontHeight(const CSheetCellStyle& style) const;

    static constexpr int kFallbackScreenDpi = 96;
    int m_screenDpi = kFallbackScreenDpi;
    bool m_inColumns = false;
    bool m_inGantt = false;
    std::unique_ptr<SOverrideCapture> m_capture; // only while a "ts_diff" is read
    int m_readEndDepth = -1;                     // the reader's depth at the end tag of "ts_view"
};
