#pragma once

#include "chartctl/TreeChartWnd.h"

#include "vandrel/ChartProtocol.h"

namespace vandrel {

// The window object of a chart control: the chart protocol on top of the tree chart window,
// and the notifications to the parent.
class CVandrelWnd : public CTreeChartWnd
{
public:
    tvplatform::LResult WindowProc(unsigned message, tvplatform::WParam wParam, tvplatform::LParam lParam);
    void Select(CTreeItem* item, bool centre) override;

    // The window object of a chart window, or null.
    static CVandrelWnd* FromHandle(tvplatform::WindowHandle hwnd);

private:
    tvplatform::LResult OnInsertItem(ChartInsertRecord& record);
    tvplatform::LResult OnDeleteItem(std::uint32_t handle);
    tvplatform::LResult OnGetItem(ChartItemRecord& record);
    tvplatform::LResult OnSetItem(const ChartItemRecord& record);
    tvplatform::LResult OnUpdate(unsigned flags, tvplatform::LParam lParam);
    // The view, output, style-table, page, link, background, bar and picture messages and the
    // item messages beyond creating, changing and deleting items; false for other messages.
    bool OnViewMessage(unsigned message, tvplatform::WParam wParam, tvplatform::LParam lParam,
                       tvplatform::LResult& result);
    tvplatform::LResult OnGetItemRect(int part, ChartRect& rect);
    tvplatform::LResult OnExpand(unsigned action, CTreeItem* item);
    tvplatform::LResult OnHitTest(ChartHitTestRecord& record);
    tvplatform::LResult OnAddLink(const ChartLinkRecord& record);
    tvplatform::LResult OnAddBar(const ChartBarRecord& record);
    tvplatform::LResult OnHitTestBar(ChartBarHitRecord& record);
    tvplatform::LResult OnGetBarRect(ChartBarHitRecord& record);
    tvplatform::LResult OnPicture(int operation, ChartPictureRecord* record);
    tvplatform::LResult OnDrawChart(const ChartDrawRecord& record);
    tvplatform::LResult OnScrollStep(unsigned key, bool scroll);
    void OnRightButton(PointI client) override;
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
