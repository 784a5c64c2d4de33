#pragma once

#include "platform/Window.h"
#include "styles/GridStyle.h"
#include "values/ColorText.h"
#include "values/TaskKey.h"
#include "xml/XMLInput.h"

#include "vandrel/ChartProtocol.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class CAnnotation;
class CConnectorStyle;
class CProjectRecords;
class CItemStyle;
class CXMLOutputStream;
namespace tvplatform {
class IInPlaceEditors;
class IUiServices;
}

// What the view styles of the WBS chart, the network chart and the task sheet share: name and
// description, the settings they all keep, two field grids, the chart's callouts, and the
// per-task override text with its undo snapshots and its copy buffer.
//
// The override text holds one container element (GetOverrideContainerName) with one entry
// per formatted task (GetOverrideItemName, task key in GetOverrideIdName). The override
// operations below run one of the override filters over it; each reports whether its parse
// succeeded, and a failed parse leaves the text and the copy buffer byte for byte as they were
// and writes a log line.
class CBaseViewStyle : public CXMLObject
{
public:
    // A key of the snapshot table: an undo action's identity, or kCopySnapshotKey.
    using SnapshotKey = std::uintptr_t;
    // Names one style for the life of the process; never given to another style, never written.
    using StyleKey = std::uint64_t;
    // The key under which the derived styles keep the entries they merge back after rebuilding.
    static constexpr SnapshotKey kCopySnapshotKey = 1;

    CBaseViewStyle();
    ~CBaseViewStyle() override;
    CBaseViewStyle(const CBaseViewStyle&) = delete;
    CBaseViewStyle& operator=(const CBaseViewStyle&) = delete;

    // ---- Slots of the derived styles ----------------------------------------------------------
    // "wbs_diff", "nd_diff" or "ts_diff"; "treediff", "boxdiff" or "tsdiff"; "id".
    virtual std::string_view GetOverrideContainerName() const = 0;
    virtual std::string_view GetOverrideItemName() const = 0;
    virtual std::string_view GetOverrideIdName() const;
    // Merges an override text (a container with entries) into the style's own; ids without
    // subproject bits get the offset added. A null text does nothing.
    virtual bool MergeOverrides(const char* text, std::size_t length, TaskKey offset);
    // Moves the entries of the old ids out of the text into `stream`, as a container of their
    // own, under the new ids (the lists have equal length).
    virtual bool ExtractOverrides(CXMLOutputStream& stream, const std::vector<TaskKey>& oldIds,
                                  const std::vector<TaskKey>& newIds);
    // Copies the entries of the old ids under the new ids, at the end of the text.
    virtual bool ReplicateOverrides(const std::vector<TaskKey>& oldIds, const std::vector<TaskKey>& newIds);
    // Gives the entries of the old ids the new ids.
    virtual bool RenumberOverrides(const std::vector<TaskKey>& oldIds, const std::vector<TaskKey>& newIds);
    // The copy buffer := a container with copies of the entries of the old ids under the new ids.
    virtual bool CopyOverridesToBuffer(const std::vector<TaskKey>& oldIds, const std::vector<TaskKey>& newIds);
    // Merges the copy buffer into the text.
    virtual bool PasteCopiedOverrides(TaskKey offset);
    // The fields whose indicators boxes show; none here. True when any is shown.
    virtual bool GetIndicatorFields(int& hyperlink, int& notes, int& constraint, int& completed) const;
    // Field grid 0 (summary tasks) or 1 (other tasks).
    virtual CGridStyle& GetFieldGrid(int index);
    // The number under which the document asks for the view kind's menu (285 for the WBS chart).
    virtual int GetViewKindId() const = 0;
    virtual bool GetShowProjectSummary() const = 0;
    virtual void SetShowProjectSummary(bool show) = 0;
    // Resets the style to the defaults of a new chart of a project of the kind.
    virtual void InitNewView(int flag, int projectKind) = 0;
    virtual void RebuildFontsAndFieldSets() = 0;
    virtual void CollectUsedFieldIds(std::vector<int>& fields) = 0;
    // The style element; a null name writes no "id".
    virtual void WriteXml(CXMLOutputStream& stream, const char* name, bool withContents, bool allValues) = 0;
    // The connector and item styles that the style's callouts are sent with.
    virtual const CConnectorStyle& GetCalloutConnectorStyle() const = 0;
    virtual const CItemStyle& GetCalloutItemStyle() const = 0;

    // The key by which undo actions find the style again (CViewManager::FindViewByKey): an action
    // may outlive the style, a key never names another one.
    StyleKey GetStyleKey() const { return m_styleKey; }

    // ---- Override text and snapshots --------------------------------------------------------
    // The text (empty: none) and the copy buffer (empty: none).
    const std::string& GetOverrides() const { return m_overrides; }
    void SetOverrides(std::string text) { m_overrides = std::move(text); }
    const std::string& GetCopiedOverrides() const { return m_copiedOverrides; }
    void FreeCopiedOverrides() { m_copiedOverrides.clear(); }

    // Appends bytes under the key; nothing for no bytes.
    void StoreOverrideSnapshot(std::string bytes, SnapshotKey key);
    // Drops the key's snapshot, then moves the entries of the ids out of the text (renamed to
    // the new ids) and keeps them under the key.
    bool SaveOverrideSnapshot(const std::vector<TaskKey>& ids, SnapshotKey key, const std::vector<TaskKey>& newIds);
    // Drops the entries of the ids from the text.
    bool RemoveTaskOverrides(const std::vector<TaskKey>& ids);
    // Merges the key's snapshot back into the text; the snapshot stays. An unknown key does nothing.
    bool RestoreOverrideSnapshot(SnapshotKey key, TaskKey offset);
    // Keeps the whole text under the key and leaves the style without one.
    void DetachOverridesToSnapshot(SnapshotKey key);
    // The text := a copy of the key's snapshot. An unknown key does nothing.
    void RestoreOverridesFromSnapshot(SnapshotKey key);
    // Keeps a copy of the copy buffer under the key.
    void SaveCopiedOverridesToSnapshot(SnapshotKey key);
    // Drops the first snapshot stored under the key (an undo action going away).
    void DeleteOverrideSnapshot(SnapshotKey key);
    void FreeOverrideSnapshots();
    // The first snapshot under the key, or null.
    const std::string* FindOverrideSnapshot(SnapshotKey key) const;
    int GetSnapshotCount() const { return static_cast<int>(m_snapshots.size()); }
    // The task ids that have entries, each once, appended to the list.
    bool CollectOverrideTaskIds(std::vector<TaskKey>& ids) const;

    // ---- Callouts -----------------------------------------------------------------------------
    std::vector<std::unique_ptr<CAnnotation>>& GetCallouts() { return m_callouts; }
    const std::vector<std::unique_ptr<CAnnotation>>& GetCallouts() const { return m_callouts; }
    // The callout a chart item shows (its index, -1 none) and the item of a callout (0 none).
    int FindCalloutIndex(ChartItemHandle item) const;
    CAnnotation* FindCallout(ChartItemHandle item) const;
    ChartItemHandle GetCalloutItem(int index) const;
    int GetCalloutLinkCount(ChartItemHandle item) const;
    bool IsCalloutInForeground(ChartItemHandle item) const;
    bool CalloutHasImage(ChartItemHandle item) const;
    // Opens the text editor over a text callout from the editors given; false for none or a
    // picture.
    bool BeginCalloutTextEdit(tvplatform::IInPlaceEditors& editors, ChartItemHandle item,
                              tvplatform::WindowHandle chart, const std::string& text = {});
    // The program's callout-style clipboard takes the callout's border, cell and link line.
    void CopyCalloutStyle(ChartItemHandle item);
    // Remembers the callout and the task of the box whose link a right click hit; both
    // forgotten when either item is missing.
    void SetContextCalloutLink(ChartItemHandle boxItem, ChartItemHandle calloutItem, const CProjectRecords& records,
                               tvplatform::WindowHandle chart);
    void ClearContextCalloutLink();

    // The callouts' chart items: removed (the picture list emptied too), created for every
    // callout or only for those without one (true when any was created; the caller re-sends
    // the style's formats then), refreshed, and placed again.
    void RemoveCalloutsFromChart(tvplatform::WindowHandle chart);
    void AddCalloutsToChart(const CProjectRecords* records, tvplatform::WindowHandle chart);
    bool AddMissingCalloutsToChart(const CProjectRecords* records, tvplatform::WindowHandle chart);
    void RefreshCallout(ChartItemHandle item, int minX, int minY);
    // Places every callout again and has the chart measure its extent, under the wait cursor of
    // the user interface.
    void RepositionCallouts(tvplatform::IUiServices& ui, tvplatform::WindowHandle chart, int minX, int minY);
    // Lays every callout out: relative ones from their box, fixed ones at their rectangle with
    // the top moved as the rows moved (old and new row positions; empty lists: not moved).
    void ComputeCalloutPositions(const std::vector<int>& oldPositions, const std::vector<int>& newPositions, int minX,
                                 int minY);

    std::string m_name;
    std::string m_pageLayout;        // "pagelayout"
    std::string m_description;       // "description"
    COLORREF m_bkcolor = 0xFFFFFF;   // chart background, "bkcolor"
    int m_htmlLink = 130;            // fields of a box's web-page hyperlink, tooltip and status text
    int m_htmlTooltip = 16;
    int m_htmlStatus = 16;
    int m_zoomType = 0;              // 0 fixed, 1 fit height, 2 fit width, 3 fit chart
    int m_zoomLevel = 100;           // percent
    int m_displayMode = 0;
    int m_projectKind = 0;           // "uimode": 0 task project, 1 activity project
    int m_changed = 0;               // set by the views when they change the style
    CGridStyle m_fieldGrids[2];      // summary tasks, other tasks
    int m_calloutBoxStyleBase = 0;   // chart box style of callout 0; callout i uses base + i
    int m_contextCallout = -1;       // callout and link a right click hit, -1 none
    TaskKey m_contextLinkKey = kNoTaskKey;

private:
    struct SSnapshot
    {
        SnapshotKey key;
        std::string bytes;
    };
    // Runs one filter over a text; false (with a log line naming the operation) when it does not parse.
    bool RunFilter(std::string_view text, CXMLObject& filter, const char* operation) const;
    // The container's start tag, closed with ">", as a stream writes it.
    void WriteContainerStart(CXMLOutputStream& stream) const;

    StyleKey m_styleKey;
    std::string m_overrides;
    std::string m_copiedOverrides;
    std::vector<SSnapshot> m_snapshots;
    std::vector<std::unique_ptr<CAnnotation>> m_callouts;
};

// A position moved from the old row positions to the new ones, in proportion inside the
// interval that holds it; unchanged outside every interval.
int InterpolatePosition(int value, const std::vector<int>& oldPositions, const std::vector<int>& newPositions);
