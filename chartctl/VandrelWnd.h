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
    void FillItemRecord(const CTreeItem* item, ChartItemRecord& record) const;
    void NotifyParent(int code, const CTreeItem* oldItem, const CTreeItem* newItem, int x, int y);
};

// The window procedure of the chart window class.
tvplatform::LResult ChartWindowProc(tvplatform::WindowHandle hwnd, unsigned message, tvplatform::WParam wParam,
                                    tvplatform::LParam lParam);

} // namespace vandrel
