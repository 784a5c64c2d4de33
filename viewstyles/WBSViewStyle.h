#pragma once

#include "viewstyles/BoxViewStyle.h"
#include "viewstyles/TaskArrangements.h"

#include <memory>
#include <unordered_set>
#include <vector>

class CProjectRecords;
class CTaskData;
class CRowChildren;
class CWBSFormatWatch;
struct SOverrideCapture;

// The view style of a WBS chart: two box grids (summary boxes, task boxes) with their field
// sets, the connector and the item layout of the tree, one border per style category, the
// chart-wide settings, an own grouping, callouts, and two kinds of per-task overrides: the
// arrangement of a summary's subtasks and the box formats of the override text ("wbs_diff",
// one "treediff" per task). Element "wbs_view" (WBSViewStyleXml.cpp); the chart it builds
// (WBSChartBuild.cpp, WBSChartOverrides.cpp) and its legends (WBSLegends.cpp).
//
// Arrangements: 0 "orgchart", 1 "wbs", 2 "listall", 3 "wbs2col", 4 "listall2col"; each gives
// the list modes (0 none, 1 stemleft, 3 stemcenter) of a summary's summary and task subtasks.
class CWBSViewStyle : public CBoxViewStyle
{
public:
    static constexpr int kArrangementCount = 5;

    CWBSViewStyle();
    CWBSViewStyle(const CWBSViewStyle& source);
    ~CWBSViewStyle() override;
    CWBSViewStyle& operator=(const CWBSViewStyle& source);

    // ---- Settings (WBSViewStyle.cpp) ------------------------------------------------------
    // Frees the override text, the copy buffer and the snapshots, then every default; the
    // display mode, the callouts and the arrangement entries stay.
    void ResetToDefaults() override;
    // The settings of another style (not the display mode, callouts, override text,
    // arrangement entries or pending list modes); a null or self source copies nothing.
    void CopySettingsFrom(const CWBSViewStyle* source);
    void RebuildFontsAndFieldSets() override;
    // The field set of a box kind refilled from its grid.
    void CollectBoxFields(int kind);
    void CollectUsedFieldIds(std::vector<int>& fields) override;
    // An activity project: "flags" policies become "criticalpath", ID cells show field 218.
    void AdaptToActivityKind();
    int GetViewKindId() const override { return 285; }

    // ---- Arrangements (WBSViewStyle.cpp) ----------------------------------------------------
    // An arrangement equal to the default removes the key's entry.
    void SetItemArrangement(TaskKey key, int arrangement);
    int GetItemArrangement(TaskKey key) const;
    // Drops the entries equal to the new default (their keys appended, last entry first).
    void SetDefaultArrangement(int arrangement, std::vector<TaskKey>& removedKeys);
    int GetDefaultArrangement() const { return m_defaultArrangement; }
    // The list mode of a summary's summary (task) subtasks under an arrangement.
    static int SummaryListMode(int arrangement);
    static int TaskListMode(int arrangement);
    static int ArrangementFromListModes(int summaryMode, int taskMode);
    // The list mode of a box under the parent with the key (kNoTaskKey: the root).
    int GetChildListMode(bool summaryBox, TaskKey parentKey) const;
    // Pending pairs of older files become arrangements of the tasks' parents.
    void ConvertLegacyArrangements(CChartDocument& document);
    const CTaskArrangements& GetArrangements() const { return m_arrangements; }
    CPendingListModes& GetPendingListModes() { return m_pendingListModes; }

    // ---- Override text (WBSViewStyleOverrides.cpp) --------------------------------------------
    std::string_view GetOverrideContainerName() const override { return "wbs_diff"; }
    std::string_view GetOverrideItemName() const override { return "treediff"; }
    bool ReplicateOverrides(const std::vector<TaskKey>& oldIds, const std::vector<TaskKey>& newIds) override;
    bool RenumberOverrides(const std::vector<TaskKey>& oldIds, const std::vector<TaskKey>& newIds) override;

    // ---- XML (WBSViewStyleXml.cpp) -------------------------------------------------------------
    void WriteXml(CXMLOutputStream& stream, const char* name, bool withContents, bool allValues) override;
    void OnBegin(CXMLInputStream& input) override;
    int OnStartElement(CXMLInputStream& input, std::string_view name) override;
    void OnEndElement(CXMLInputStream& input, std::string_view name) override;

    // ---- The chart (WBSChartBuild.cpp, WBSChartOverrides.cpp) ---------------------------------
    int ApplyToChart(const CZEZadoCtrl& chart, CChartDocument* document, bool extraGrids) override;
    // Inserts one item per shown row of the working set built from the effective grouping;
    // answers how many rows it left out (filtered out or hidden).
    int BuildChartItems(CChartDocument& document, const CZEZadoCtrl& chart);
    // Brings the items of a chart built by BuildChartItems up to the rows after tasks were
    // inserted, removed or moved in the outline: the items of tasks that are gone are removed,
    // a row without an item gets one, an item under another parent or beside other siblings is
    // put in again (with its branch), a task that became a summary or stopped being one gets a
    // box of its kind, and every item keeps its row. What changed goes into `changes`. False,
    // the chart half done, when the rows cannot be followed item by item (a grouping, a second
    // root): the chart is then to be built again.
    struct SItemChanges {
        std::vector<ChartItemHandle> made;    // items made anew (to be measured)
        std::vector<ChartItemHandle> parents; // the parents that gained or lost an item
        int firstRow = -1;                    // the first row whose item changed or moved; -1 none
        int rowsLeftOut = 0;                  // the rows without an item (filtered out or hidden)
    };
    bool UpdateChartItems(CChartDocument& document, const CZEZadoCtrl& chart, SItemChanges& changes);
    // Applies the override text to the items; entries of tasks without an item move to
    // snapshot 1. False (text and items as they were) when the text does not parse. `applied`,
    // when given, receives the items that took a format from the text (none for a text without
    // entries, "<wbs_diff></wbs_diff>"): the only boxes the text may have changed in size.
    bool ApplyOverridesToChart(CChartDocument& document, const CZEZadoCtrl& chart,
                               std::vector<ChartItemHandle>* applied = nullptr);
    void ApplyItemStyles(const CZEZadoCtrl& chart, ChartItemHandle item, int kind);
    // Border of the categories: border[c_border] with the fill of c_fill and the shadow of c_shadow.
    void ComposeBorderStyle(int fillCategory, CBorderStyle& border, int borderCategory, int shadowCategory) const;
    void RefreshItem(const CZEZadoCtrl& chart, ChartItemHandle item, CChartDocument& document, bool withAncestors);
    void RefreshAllItems(const CZEZadoCtrl& chart, CChartDocument& document);
    // which: 0 summary boxes, 1 task boxes, 2 all.
    void RefreshItemTexts(const CZEZadoCtrl& chart, CChartDocument& document, int which);
    void ApplyBorderStylesToItems(const CZEZadoCtrl& chart, CChartDocument& document);
    // The items' formats that differ from the style as a "wbs_diff" element.
    void WriteOverridesFromChart(CChartDocument& document, CXMLOutputStream& stream, const CZEZadoCtrl& chart) override;
    // The same, the boxes that wrote an entry appended to `entries` when given.
    void WriteOverridesFromChart(CChartDocument& document, CXMLOutputStream& stream, const CZEZadoCtrl& chart,
                                 std::vector<ChartItemHandle>* entries);
    // The same element written from the given boxes alone (in any order, repeats and boxes no
    // longer in the chart allowed), for a chart whose other boxes all stand as the style gives
    // them: the text the walk over every box writes. The boxes that wrote an entry are appended.
    void WriteOverridesOfItems(CChartDocument& document, CXMLOutputStream& stream, const CZEZadoCtrl& chart,
                               const std::vector<ChartItemHandle>& items, std::vector<ChartItemHandle>& entries);
    // The override text rebuilt as RebuildOverrideBlob does, from the watched boxes and those of
    // summaries with an arrangement of their own when the watch knows them, else from every
    // box; the watch then follows the boxes that wrote an entry.
    using CBoxViewStyle::RebuildOverrideBlob;
    bool RebuildOverrideBlob(const CZEZadoCtrl& chart, CChartDocument& document, CWBSFormatWatch& watch);

    // ---- Legends (WBSLegends.cpp) -------------------------------------------------------------
    void CollectLegendCategories(std::vector<std::uint16_t>& categories, CChartDocument* document) override;
    bool RenderStyleSample(const CProjectServices& services, int category, tvplatform::Bitmap& bitmap,
                           std::uint32_t background, int zoom, int colourMode) override;

    // The members are those of CBoxViewStyle; m_outlineSymbolPos: 0 none ... 11 (the default)
    // ... 12 bottomright; m_codedNames: Name cells show the task's code beside the name.

private:
    // A row the chart leaves out: its task filtered out or hidden.
    static bool IsRowLeftOut(const CTaskData* task, const std::unordered_set<TaskKey>& hidden);
    // One box's entry of the override text, written when its formats differ; whether it was.
    bool WriteItemOverride(CChartDocument& document, CXMLOutputStream& stream, const CZEZadoCtrl& chart,
                           ChartItemHandle item, int row);
    // The box kind of a row (its style key brought up to date).
    int RowBoxKind(CProjectRecords& records, int row) const;
    // The row's item, made after the sibling `after` (CCI_FIRST, CCI_LAST) under the parent
    // (CCI_ROOT for the root) with the row's text, box kind, item styles and border; the row
    // keeps it. 0 when the chart refuses it.
    ChartItemHandle InsertRowItem(CChartDocument& document, const CZEZadoCtrl& chart, int row, ChartItemHandle parent,
                                  int parentRow, ChartItemHandle after);
    // The categories of a row's task under the three policies (after its style key is updated
    // when asked); false for a row without a task.
    // Sets the list modes of the direct child rows of a row that have items.
    void ApplyArrangementToChildren(const CRowChildren& rows, CChartDocument& document, const CZEZadoCtrl& chart,
                                    int row, int arrangement);

    int m_defaultArrangement = 0;     // -1 only while "wbs_view" without "defaultarrange" is read
    CTaskArrangements m_arrangements;
    CPendingListModes m_pendingListModes;
    std::unique_ptr<SOverrideCapture> m_capture; // only while a "wbs_diff" is read
    int m_readEndDepth = -1;          // the reader's depth at the end tag of "wbs_view"
};
