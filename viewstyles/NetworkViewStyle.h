#pragma once

#include "viewstyles/BoxViewStyle.h"
#include "viewstyles/DependencyStyle.h"
#include "viewstyles/GroupStyle.h"
#include "viewstyles/NetworkBand.h"
#include "viewstyles/NetworkGeometryState.h"
#include "viewstyles/NetworkGroup.h"
#include "viewstyles/NetworkLinkLine.h"
#include "viewstyles/PositionTriples.h"
#include "viewstyles/TaskPosition.h"
#include "viewstyles/TimebandStyle.h"

#include <memory>
#include <unordered_set>
#include <vector>

class CChartDocument;
struct SOverrideCapture;
class CNetworkFormatWatch;

// The view style of a network chart or, with the Kanban flag, a Kanban board: the box grid and
// styles, the dependency-line, group and band styles, the chart-wide settings, an own grouping,
// callouts, the per-task box overrides ("nd_diff", one "boxdiff" per task), the trace settings,
// the card order of a Kanban board, and the working state of the automatic layout (never
// saved). Element "nd_view" or "kanban_view" (NetworkViewStyleXml.cpp); the stored positions
// in NetworkPositions.h.
class CNetworkViewStyle : public CBoxViewStyle
{
public:
    static constexpr int kNetworkArrangementCount = 3;
    static constexpr int kKanbanArrangementCount = 5;

    CNetworkViewStyle();
    CNetworkViewStyle(const CNetworkViewStyle& source);
    ~CNetworkViewStyle() override;
    CNetworkViewStyle& operator=(const CNetworkViewStyle& source);

    // ---- Settings (NetworkViewStyle.cpp) ------------------------------------------------------
    // Frees the override text, copy buffer and snapshots, then every default; the Kanban flag,
    // the display mode, the callouts, the trace keys and the layout state stay. A Kanban board
    // whose arrangement was not 0 loses its card order.
    void ResetToDefaults() override;
    // The settings of another style (not the display mode, callouts, override text, card
    // order, lock, anchors or layout state); a null or self source copies nothing.
    void CopySettingsFrom(const CNetworkViewStyle* source);
    // Set the Kanban flag before: a new board shows progress bands of % Complete.
    void InitNewView(int withLayout, int projectKind) override;
    void RebuildFontsAndFieldSets() override;
    void CollectBoxFields(int kind);
    void CollectUsedFieldIds(std::vector<int>& fields) override;
    int GetViewKindId() const override { return 286; }

    // ---- The chart (NetworkChartApply.cpp) -----------------------------------------------------
    // Box styles (0 summaries, 1 tasks, 2 the background grid, callouts from 3), fonts and
    // chart options of network layout; 1.
    int ApplyToChart(const CZEZadoCtrl& chart, CChartDocument* document, bool extraGrids) override;
    // One task box (box style 1) per row of the working set, the row as its user value.
    void BuildChartItems(CChartDocument& document, const CZEZadoCtrl& chart);
    // What UpdateChartItems changed: the items made, the items that gained or lost child items,
    // and the first row whose item was made, taken out or took another row (-1 none).
    struct SItemChanges {
        std::vector<ChartItemHandle> made;
        std::vector<ChartItemHandle> parents;
        int firstRow = -1;
    };
    // Brings the items of a chart built by BuildChartItems up to the rows after tasks were
    // inserted, removed or moved in the outline, as a build would make them: kept items take
    // their new rows, items of removed tasks go, and a row whose item stands under another
    // parent or after another sibling gets a new item (so does every row below it). New items
    // get their texts and borders; the kept ones keep theirs. False, with the chart to be built
    // again, over a working set, without rows, with a second top row or when the chart refuses
    // an item.
    bool UpdateChartItems(CChartDocument& document, const CZEZadoCtrl& chart, SItemChanges& changes);
    void ApplyItemStyles(const CZEZadoCtrl& chart, ChartItemHandle item, int kind);
    // The border of the border category with the fill and the shadow of the other two.
    void ComposeBorderStyle(int fillCategory, CBorderStyle& border, int borderCategory, int shadowCategory) const;

    // ---- Box-style legend and samples (NetworkLegends.cpp) ------------------------------------
    // The categories of the three policies; with a document only those of boxes with a cell.
    void CollectLegendCategories(std::vector<std::uint16_t>& categories, CChartDocument* document) override;
    bool RenderStyleSample(const CProjectServices& services, int category, tvplatform::Bitmap& bitmap,
                           std::uint32_t background, int zoom, int colourMode) override;

    // ---- Per-task formats and refreshes (NetworkChartOverrides.cpp) ---------------------------
    // The override text read over the items; entries of tasks without a box are kept under
    // snapshot key 1. False when the text does not parse (nothing changes).
    bool ApplyOverridesToChart(CChartDocument& document, const CZEZadoCtrl& chart);
    // "nd_diff" with one "boxdiff" per box whose item layout or border differs from its style.
    void WriteOverridesFromChart(CChartDocument& document, CXMLOutputStream& stream, const CZEZadoCtrl& chart) override;
    // The same walk, naming in `entries` (when given) the boxes that wrote an entry.
    void WriteOverridesFromChart(CChartDocument& document, CXMLOutputStream& stream, const CZEZadoCtrl& chart,
                                 std::vector<ChartItemHandle>* entries);
    // The entries of the boxes among `items` (in the walk's order), naming in `entries` those
    // that wrote one.
    void WriteOverridesOfItems(CChartDocument& document, CXMLOutputStream& stream, const CZEZadoCtrl& chart,
                               const std::vector<ChartItemHandle>& items, std::vector<ChartItemHandle>& entries);
    // The override text rebuilt as RebuildOverrideBlob does, from the watched boxes alone while
    // the watch knows them, else from every box; the watch starts again from what was written.
    using CBoxViewStyle::RebuildOverrideBlob;
    bool RebuildOverrideBlob(const CZEZadoCtrl& chart, CChartDocument& document, CNetworkFormatWatch& watch);
    // Text and formats of the item (and its ancestors), its border when its categories changed.
    void RefreshItem(const CZEZadoCtrl& chart, ChartItemHandle item, CChartDocument& document, bool withAncestors);
    void RefreshAllItems(const CZEZadoCtrl& chart, CChartDocument& document);
    // Texts of the items of box style 0 or 1, or of all with 2.
    void RefreshItemTexts(const CZEZadoCtrl& chart, CChartDocument& document, int which);
    // Every item with valid categories takes its composed border.
    void ApplyBorderStylesToItems(const CZEZadoCtrl& chart, CChartDocument& document);

    // ---- Override text -----------------------------------------------------------------------
    std::string_view GetOverrideContainerName() const override { return "nd_diff"; }
    std::string_view GetOverrideItemName() const override { return "boxdiff"; }
    bool ReplicateOverrides(const std::vector<TaskKey>& oldIds, const std::vector<TaskKey>& newIds) override;
    // Callout links, the own grouping's keys, the layout records, the card order and the
    // override entries take the new keys.
    bool RenumberOverrides(const std::vector<TaskKey>& oldIds, const std::vector<TaskKey>& newIds) override;

    // ---- XML (NetworkViewStyleXml.cpp) ---------------------------------------------------------
    void WriteXml(CXMLOutputStream& stream, const char* name, bool withContents, bool allValues) override;
    void OnBegin(CXMLInputStream& input) override;
    int OnStartElement(CXMLInputStream& input, std::string_view name) override;
    void OnEndElement(CXMLInputStream& input, std::string_view name) override;

    // ---- Members, in the order of the style's settings (the shared ones in CBoxViewStyle) ----
    bool m_outlineSymbols = true;     // expand buttons on group headers
    int m_newTaskAnchor = -1;         // insertion anchors set by the view's hints
    int m_referenceTaskAnchor = -1;
    int m_chainAnchor = -1;           // consumed by the next layout
    std::vector<TaskKey> m_cardSequence; // Kanban: the manual card order
    // m_outlineSymbolPos: 0 lefttop ... 10 bottomcenter (the default), 11 bottomright.
    // m_connector is sent to every box and not saved.
    CDependencyStyle m_dependencyStyle;
    bool m_locked = false;            // box positions locked
    CTimebandStyle m_bandStyle;
    CGroupStyle m_groupStyle;
    // Layout state of the automatic layout.
    std::vector<std::unique_ptr<CBand>> m_bands;
    std::vector<std::unique_ptr<CGroup>> m_groups;
    std::vector<std::unique_ptr<CTaskPosition>> m_positions;
    int m_arrangement = 0;            // network: 0-2, Kanban: 0-4 (keywords of their own)
    CPositionTriples m_storedPositions; // cells for the next layout pass
    CPositionTriples m_parkedPositions; // cells of boxes that left a locked chart
    int m_placedBoxCount = 0;         // boxes the last geometry pass placed
    SNetworkGeometry m_geometry;      // rows, columns, channels and background grid of the last pass
    std::vector<CLinkLine> m_linkLines; // the dependency lines of the last pass
    int m_arrowAllowance = 0;         // room of the largest arrow head, chart units
    int m_channelPitch = 0;           // distance of two tracks of a channel, chart units
    int m_hspacing = 144;             // column and row spacing of the boxes, twips
    int m_vspacing = 144;
    int m_tracemode = 2;
    int m_tracelimitval = 1;
    int m_tracelimiton = 0;
    int m_tracecritical = 0;
    int m_trace = 0;                  // the trace is on
    int m_traceRecompute = 1;         // the trace must be recomputed
    bool m_kanban = false;            // a Kanban board
    std::vector<TaskKey> m_traceSelected; // the tasks the trace starts from
    std::unordered_set<TaskKey> m_traceHiddenKeys; // tasks the trace hides (a locked chart gives them no cell)

private:
    // The box's entry against its kind's item style and its categories' border; whether it
    // wrote one.
    bool WriteItemOverride(CChartDocument& document, CXMLOutputStream& stream, const CZEZadoCtrl& chart,
                           ChartItemHandle item, int row);
    struct SReadState
    {
        bool inPositions = false;
        bool inGroups = false;
        bool groupSeen = false;
        bool groupSpecSeen = false;
        int endDepth = -1;            // the reader's depth at the end tag of the view element
    };
    // A "group" read without a "groupspec" (older files) becomes the own grouping.
    void ConvertLegacyGrouping();
    // The deepest outline level that gets an item level of its own; deeper rows count as it.
    static constexpr int kItemLevels = 20;
    // The item of a row of the level: under the last item of the level above, or of level 0
    // when none; 0 for a row of level 0 (the chart's root).
    static ChartItemHandle ParentOfLevel(const std::vector<ChartItemHandle>& levelItems, std::size_t level);
    // The row's task box with its text, item styles and border, after the sibling `after`
    // (CCI_FIRST, CCI_LAST or an item) under the parent (0: the root); 0 when refused.
    ChartItemHandle InsertRowItem(CChartDocument& document, const CZEZadoCtrl& chart, int row, ChartItemHandle parent,
                                  ChartItemHandle after);

    SReadState m_reading;
    std::unique_ptr<SOverrideCapture> m_capture; // only while an "nd_diff" is read
};
