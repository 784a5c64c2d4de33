#pragma once

#include "chartctl/TreeChartWnd.h"

#include "vandrel/ChartProtocol.h"

namespace vandrel {

struct ChartMessages;

// The window object of a chart control: the chart protocol on top of the tree chart window,
// and the notifications to the parent. Messages reach it through the message table
// (ChartMessageTable.h), whose rows call the handlers below.
class CVandrelWnd : public CTreeChartWnd
{
public:
    tvplatform::LResult WindowProc(unsigned message, tvplatform::WParam wParam, tvplatform::LParam lParam);
    void Select(CTreeItem* item, bool centre) override;

    // The window object of a chart window, or null.
    static CVandrelWnd* FromHandle(tvplatform::WindowHandle hwnd);

private:
    friend struct ChartMessages;

    // Items.
    tvplatform::LResult OnInsertItem(ChartInsertRecord& record);
    tvplatform::LResult OnDeleteItem(std::uint32_t handle);
    tvplatform::LResult OnGetItem(ChartItemRecord& record);
    tvplatform::LResult OnSetItem(const ChartItemRecord& record);
    tvplatform::LResult OnUpdate(unsigned flags, tvplatform::LParam lParam);
    tvplatform::LResult OnExpand(unsigned action, CTreeItem* item);
    tvplatform::LResult OnShowOnly(tvplatform::WParam count, tvplatform::LParam handles);
    tvplatform::LResult OnItemBorder(std::uint32_t handle, ChartBorderRecord* record, bool set);
    tvplatform::LResult OnItemEdge(std::uint32_t handle, ChartBorderEdgeRecord* record, bool set);
    tvplatform::LResult OnItemConnector(std::uint32_t handle, ChartConnectorRecord* record, bool set);
    void SetItemRect(CTreeItem& item, const RectI& rect);
    void PlaceItem(CTreeItem& item, const ChartPlaceRecord& record);

    // Styles, links, background, bars, pictures, output, pages and the network grid.
    tvplatform::LResult OnSetStyleGrid(int style, const ChartGridRecord& record);
    tvplatform::LResult OnAddLink(const ChartLinkRecord& record);
    tvplatform::LResult OnSetLinks(std::size_t count, const ChartLinkRecord* records);
    tvplatform::LResult OnAddBackgroundLine(const ChartBackgroundLineRecord& record);
    tvplatform::LResult OnAddBackgroundRegion(const ChartBackgroundRegionRecord& record);
    tvplatform::LResult OnAddBar(const ChartBarRecord& record);
    tvplatform::LResult OnReplaceRowBars(const ChartRowBarsRecord& record);
    tvplatform::LResult OnPicture(int operation, ChartPictureRecord* record);
    tvplatform::LResult OnDrawChart(const ChartDrawRecord& record);
    tvplatform::LResult OnPageGrid(ChartPageGridRecord& record, bool set);
    tvplatform::LResult OnSetGridStretch(const ChartGridSizesRecord& record);
    tvplatform::LResult OnGridCellFromPoint(ChartGridCellRecord& record);
    tvplatform::LResult OnGridSizes(ChartGridSizesRecord& record, bool set);

    // The frame's options and keys.
    void SetOptions(const ChartOptionsRecord& record);
    tvplatform::LResult OnScrollStep(unsigned key, bool scroll);

    // The view: hit tests, rectangles in client pixels, the root and the right button.
    tvplatform::LResult OnHitTest(ChartHitTestRecord& record);
    tvplatform::LResult OnHitTestBar(ChartBarHitRecord& record);

    tvplatform::LResult OnGetBarRect(ChartBarHitRecord& record);
    tvplatform::LResult OnGetItemRect(int part, ChartRect& rect);
    tvplatform::LResult OnSetShowRoot(int flag);
    void OnRightButton(PointI client);

    // An item named by a message: null for 0 and, through `stale`, whether a non-zero handle
    // named no item.
    CTreeItem* ItemArgument(std::uintptr_t value, bool& stale) const;
    void FillItemRecord(const CTreeItem* item, ChartItemRecord& record) const;
    void NotifyParent(int code, const CTreeItem* oldItem, const CTreeItem* newItem, int x, int y);
};

// The window procedure of the chart window class.
tvplatform::LResult ChartWindowProc(tvplatform::WindowHandle hwnd, unsigned message, tvplatform::WParam wParam,
                                    tvplatform::LParam lParam);

} // namespace vandrel
