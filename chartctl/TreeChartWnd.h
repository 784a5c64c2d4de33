#pragma once

#include "chartctl/ChartWnd.h"
#include "chartctl/Link.h"
#include "chartctl/StyleSet.h"
#include "chartctl/TreeItem.h"

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace vandrel {

// The tree chart window: the item tree with its handle table, the style set, the view state
// (selection, focus, show-root) and the chart's lists; measuring, relayout and the extent.
class CTreeChartWnd : public CChartWnd
{
public:
    CTreeChartWnd();
    ~CTreeChartWnd() override;

    // Handles: 32-bit values from this window's table, looked up on every use.
    CTreeItem* ItemFromHandle(std::uint32_t handle) const;
    std::uint32_t IssueHandle(CTreeItem* item);

    // Inserts a new item under a parent (null for the root position); null on failure.
    CTreeItem* InsertItem(CTreeItem* parent, std::uint32_t insertAfter);
    // Deletes an item's branch, keeping the window's references and links valid.
    void DeleteBranch(CTreeItem* item);
    // Deletes the whole tree, the links and the pictures.
    void DeleteAll();

    CTreeItem* FirstDisplayed() const;
    CTreeItem* NextDisplayed(const CTreeItem* item) const;
    virtual void Select(CTreeItem* item, bool centre);
    void FocusBranch(CTreeItem* item);

    void MeasureAll(DeviceContext* dc);
    void PrepareFonts(DeviceContext* dc);
    void MeasureOne(CTreeItem* item);
    void Relayout();
    void RelayoutKeeping(CTreeItem* anchor);
    void ComputeExtent(bool keepOrigin);
    void ExtendForCallouts();

    CTreeItem* m_root = nullptr;
    CTreeItem* m_selected = nullptr;
    CTreeItem* m_focus = nullptr;
    CTreeItem* m_rootCompanion = nullptr;  // cleared together with the root
    CStyleSet m_styles;
    int m_showRoot = 1;
    int m_smallFont = 0;
    int m_layoutMode = 0;
    std::vector<std::unique_ptr<CLink>> m_links;
    std::vector<std::unique_ptr<tvplatform::Bitmap>> m_pictures;
    int m_linkFont = -1;
    CTreeItem m_gridItem;
    int m_boxCount = 0;

private:
    bool InBranch(const CTreeItem* item, const CTreeItem* branch) const;
    void ForgetHandles(CTreeItem* branch);
    void ClearReferencesIn(CTreeItem* branch);

    std::unordered_map<std::uint32_t, CTreeItem*> m_handles;
    std::uint32_t m_nextHandle = 1;
};

} // namespace vandrel
