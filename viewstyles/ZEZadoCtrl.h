#pragma once

#include "platform/Window.h"

#include "vandrel/ChartProtocol.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace tvplatform {
class Bitmap;
class DeviceContext;
class IDrawingServices;
class VectorSurface;
} // namespace tvplatform

// The twelve values of a chart's page grid: six page sizes (twips), the chart's horizontal
// and vertical alignment on the pages, the page flag and the page-break pen.
struct SChartPageGrid
{
    int pages[6] = {};
    int horzAlign = 0;
    int vertAlign = 0;
    int pageFlag = 0;
    std::uint32_t breakColor = 0;
    int breakPenStyle = 5;
    int breakPenWidth = 0;
};

// The program's one way of talking to a chart window: each method fills one record of the
// chart protocol and sends one synchronous message to the wrapped window, except the walks,
// the nearest-neighbour search and the renderings, which send one message per step. The
// wrapper holds only the window handle; it never creates or destroys the window.
//
// Getters of an item answer -1 (values) or false (flags) when the chart does not know the
// item, so that row 0 and a refused question differ. Every call on a window that is gone
// answers 0, -1 or false.
class CZEZadoCtrl
{
public:
    CZEZadoCtrl() = default;
    explicit CZEZadoCtrl(tvplatform::WindowHandle window) : m_window(window) {}
    ~CZEZadoCtrl();

    tvplatform::WindowHandle GetSafeHwnd() const { return m_window; }
    void Attach(tvplatform::WindowHandle window) { m_window = window; }
    bool IsWindow() const { return tvplatform::IsWindowHandle(m_window); }
    tvplatform::LResult Send(unsigned message, tvplatform::WParam wParam = 0, tvplatform::LParam lParam = 0) const;
    template <typename Record>
    tvplatform::LResult Send(unsigned message, tvplatform::WParam wParam, Record* record) const
    {
        return Send(message, wParam, reinterpret_cast<tvplatform::LParam>(record));
    }

    // ---- Items ---------------------------------------------------------------------------------
    // A new child of the parent (CCI_ROOT: the single root, replacing the old tree) after the
    // sibling `insertAfter` (CCI_FIRST: first, CCI_LAST: last) with its text, user value, box
    // style, the two caller values and the position category; the new item, 0 when the chart
    // refuses.
    ChartItemHandle InsertItem(const char* text, int userValue, ChartItemHandle parent, int boxStyle, int value1,
                               int value2, int category, ChartItemHandle insertAfter = CCI_LAST) const;
    // Tab-separated text, one part per cell of the box style.
    void SetItemText(ChartItemHandle item, const char* text) const;
    void SetItemTextAndFormats(ChartItemHandle item, const char* text, int value1, int value2) const;
    void SetItemPicture(ChartItemHandle item, int index) const;
    void SetItemSizeGroups(ChartItemHandle item, int widthGroup, int heightGroup) const;
    void SetItemStyleOne(ChartItemHandle item) const;
    void SetItemParentAlign(ChartItemHandle item, int value) const;
    void SetItemChildAlign(ChartItemHandle item, int value) const;
    // Twips; a negative stem is a percentage of the drop.
    void SetItemStem(ChartItemHandle item, int value) const;
    void SetItemDrop(ChartItemHandle item, int value) const;
    void SetItemSpacingBefore(ChartItemHandle item, int value) const;
    void SetItemAdjust(ChartItemHandle item, int value) const;
    void SetItemAlignConnectors(ChartItemHandle item, bool flag) const;
    // 0 none, 1 stemleft, 2 stemright, 3 stemcenter.
    void SetItemListMode(ChartItemHandle item, int mode) const;
    // The user value (for task boxes the working-set row); -1 for an unknown item.
    int GetItemData(ChartItemHandle item) const;
    void SetItemData(ChartItemHandle item, int userValue) const;
    // The user value and the box style in one question; false for an unknown item.
    bool GetItemDataAndStyle(ChartItemHandle item, int& userValue, int& boxStyle) const;
    // The box-style index; -1 for an unknown item.
    int GetItemStyle(ChartItemHandle item) const;
    // 0 normal, 1 collate, 2 assistant or callout; -1 for an unknown item.
    int GetItemCategory(ChartItemHandle item) const;
    bool IsItemExpanded(ChartItemHandle item) const;
    bool IsItemHidden(ChartItemHandle item) const;
    bool IsItemMarked(ChartItemHandle item) const;
    bool IsCalloutItem(ChartItemHandle item) const;
    ChartItemHandle GetFirstVisibleItem() const;
    ChartItemHandle GetFirstMarkedItem() const;
    int GetBoxCount() const;

    // ---- Chart options and grids -------------------------------------------------------------
    std::uint32_t GetBackgroundColor() const;
    tvplatform::LResult SetBackgroundColor(std::uint32_t colour) const;
    // 0 tree, 1 network.
    int GetLayoutMode() const;
    tvplatform::LResult SetPageGrid(const SChartPageGrid& grid) const;
    // False, and the values untouched, when the chart answers 0.
    bool GetPageGrid(SChartPageGrid& grid) const;
    tvplatform::LResult SetShowPageBreaks(bool flag) const;
    // The cell at (row, column) of the item's box style takes the rectangle's size; the
    // chart protocol names the cell by its row and column in the box style's grid.
    void SetCellSizeAtPoint(ChartItemHandle item, int row, int column, const ChartRect& rect) const;
    void GetCellRectAtPoint(ChartItemHandle item, int row, int column, ChartRect& rect) const;
    // One value per grid column and per grid row.
    void SetGridStretch(const std::vector<std::int32_t>& columns, const std::vector<std::int32_t>& rows) const;
    // Both lists sized by the caller; they keep their values when the chart's grid has other counts.
    void GetGridSizes(std::vector<std::int32_t>& columnWidths, std::vector<std::int32_t>& rowHeights) const;
    void SetGridSizes(std::vector<std::int32_t>& columnWidths, std::vector<std::int32_t>& rowHeights) const;
    void PlaceItem(ChartItemHandle item, int x, int y, bool placed) const;
    // Each record's item placed as PlaceItem places it, in order, in one message.
    void PlaceItems(const std::vector<ChartItemPlaceRecord>& places) const;
    // The network chart's built-in grid item: text, user value, box style 2 and the category;
    // then its fill colour when that succeeded.
    void SetupGridItem(const char* text, int category, int userValue, std::uint32_t fillColour) const;

    // ---- Frequent single messages --------------------------------------------------------------
    ChartItemHandle GetNextItem(int code, ChartItemHandle item) const;
    ChartItemHandle GetRootItem() const { return GetNextItem(0, 0); }
    ChartItemHandle GetParentItem(ChartItemHandle item) const { return GetNextItem(3, item); }
    // False for an unknown item; chart units for the parts -3, -4, -6, -9 and -11.
    bool GetItemRect(int part, ChartItemHandle item, ChartRect& rect) const;
    // Each record's rectangle and found flag, as GetItemRect answers it, in one message.
    void GetItemRects(std::vector<ChartItemRectRecord>& rects) const;
    ChartRect GetExtent() const;
    int GetUnitsPerInch() const;
    tvplatform::LResult Update(unsigned flags, tvplatform::LParam argument = 0) const;
    tvplatform::LResult Expand(unsigned action, ChartItemHandle item) const;
    tvplatform::LResult SelectItem(ChartItemHandle item) const;

    // ---- Walks ---------------------------------------------------------------------------------
    // Depth-first successor; 0 after the last item.
    ChartItemHandle GetNextItemPreorder(ChartItemHandle item) const;
    // Depth-first successor outside the item's subtree.
    ChartItemHandle GetNextItemSkipChildren(ChartItemHandle item) const;
    // The ancestor lies on the item's parent chain (an item is not its own descendant).
    bool IsDescendantOf(ChartItemHandle item, ChartItemHandle ancestor) const;
    // Both have the same, non-null parent.
    bool AreSiblings(ChartItemHandle item, ChartItemHandle other) const;
    bool IsItemDisplayed(ChartItemHandle item) const;
    // The box nearest by centre among the neighbours left, right, above and below (the first
    // found wins a tie); 0 when there is none.
    ChartItemHandle GetNearestNeighbourItem(ChartItemHandle item) const;

    // ---- Rendering -----------------------------------------------------------------------------
    // Draws the chart rectangle (chart units) into the context; colour mode 0 colour, 1 black
    // and white; background -1 keeps the window's; fontFlag makes every font a unit shorter.
    tvplatform::LResult DrawChart(tvplatform::DeviceContext* dc, const ChartRect& rect, int colourMode,
                                  std::uint32_t background, int fontFlag) const;
    tvplatform::LResult DrawChartWithOrigin(tvplatform::DeviceContext* dc, const ChartRect& rect, ChartPoint origin,
                                            int colourMode, std::uint32_t background, int fontFlag) const;
    // The chart extent centred in the target rectangle (the context's window origin moved for
    // the call).
    tvplatform::LResult DrawChartCentred(tvplatform::IDrawingServices& drawing, tvplatform::DeviceContext& dc,
                                         const ChartRect& target, const ChartRect& drawRect, int colourMode,
                                         int fontFlag) const;
    // The whole chart, grown by the margins (chart units), as a bitmap at the screen's
    // resolution and the zoom percent; false (nothing drawn) when no bitmap can be made.
    // The rendering functions measure, draw and make pictures through the drawing layer given.
    bool CreateChartBitmap(tvplatform::IDrawingServices& drawing, tvplatform::Bitmap& bitmap, std::uint32_t background,
                           int zoom, int colourMode, int top, int left, int bottom, int right) const;
    // The chart rectangle scaled into a width × height bitmap filled with the background;
    // colour mode 1 gives a black-and-white bitmap on white. Points (chart units) come back
    // as bitmap pixels.
    bool DrawChartIntoBitmap(tvplatform::IDrawingServices& drawing, tvplatform::Bitmap& bitmap,
                             std::uint32_t background, int width, int height, const ChartRect& chartRect,
                             int colourMode, ChartPoint* points, int pointCount) const;
    // The chart as vector graphics reaching 20 units beyond its extent, filled with the
    // background unless it is -1: a PDF file for a name ending in ".pdf", an SVG file for
    // another name (both written), a recording without a name. Null when none can be made.
    std::shared_ptr<tvplatform::VectorSurface> CreateChartMetafile(tvplatform::IDrawingServices& drawing,
                                                                   std::uint32_t background,
                                                                   const std::string& fileName, int colourMode) const;

private:
    tvplatform::LResult SetItem(ChartItemRecord& record) const;
    // CCM_GETITEM with the mask; false when the chart does not know the item.
    bool GetItem(ChartItemHandle item, std::uint32_t mask, ChartItemRecord& record) const;
    bool GetItemState(ChartItemHandle item, std::int32_t bit) const;

    tvplatform::WindowHandle m_window = 0;
};

