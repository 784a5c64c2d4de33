/*
 * Draws, measures, edits and prints a cell whose text starts after an indentation. The indentation
 * comes from one method, which the text rectangle, the cell extent, the wrapped extent and the
 * image position all use, so they stay in step. Draw and PrintCell set m_nImage to -1 while the
 * base class works and put it back afterwards; Draw then paints the image itself.
 */
#include "grid/GridCellIndented.h"

#include "graphics/ImageList.h"
#include "grid/GridCheck.h"
#include "grid/GridCtrl.h"
#include "grid/GridDefaultCell.h"
#include "platform/InPlaceEditors.h"

#include <memory>

using tvplatform::DeviceContext;
using tvplatform::RectI;
using tvplatform::SizeI;

const GridCellClass& CGridCellIndented::RuntimeClass()
{
    static const GridCellClass cellClass{"CGridCellIndented",
                                         [] { return std::unique_ptr<CGridCellBase>(new CGridCellIndented); }};
    return cellClass;
}

void CGridCellIndented::Reset()
{
    CGridCell::Reset();
    // Set after the base reset, so that 0 stands whatever the base leaves in the data word.
    m_lParam = 0;
    m_nBlankWhileEditing = 0;
}

int CGridCellIndented::Indentation() const
{
    return (GetState() & (GRS_SPANSTART | GRS_SPANNED)) ? 0 : DataPixels();
}

bool CGridCellIndented::Draw(DeviceContext& dc, int row, int col, RectI rect, bool eraseBkgnd)
{
    // The base drawing shows no image and keeps no room for one: the image goes into the
    // indentation.
    int image = m_nImage;
    m_nImage = -1;
    bool drawn = CGridCell::Draw(dc, row, col, rect, eraseBkgnd);
    m_nImage = image;
    if (!drawn)
        return true;
    CGridCtrl* grid = GetGrid();
    if (!GridCheck(grid != nullptr, "GridCellIndented", 249))
        return true;
    const tvplatform::ImageList* images = grid->GetImageList();
    RectI imageRect;
    if (!images || image < 0 || !images->GetImageRect(image, imageRect))
        return true;
    int imageWidth = imageRect.right - imageRect.left;
    int imageHeight = imageRect.bottom - imageRect.top + 1;
    int margin = GetMargin();
    // The image ends just before the text's indentation. With a left edge of 100, an indentation
    // of 40 and an imageWidth of 15, x is 124 and the image's last column is 139. No 1 is added to
    // imageWidth as it is to imageHeight, which is why the sums here add it.
    int x = rect.left + Indentation() - imageWidth - 1;
    // The image may stick out of the cell by up to two margins to the right or below; beyond that
    // it is left out.
    if (rect.right + 2 * margin < x + imageWidth + 1 || rect.bottom + 2 * margin < rect.top + imageHeight)
        return true;
    int height = rect.Height();
    // In a tall cell the image stays near the top, otherwise it is centred. For an imageHeight of
    // 16, a height of 120 puts it 16 below the top, while a height of 40 puts it at 20 - 8 = 12.
    int y = 6 * imageHeight < height ? rect.top + imageHeight : rect.top + height / 2 - imageHeight / 2;
    images->Draw(dc, image, x, y);
    return true;
}

bool CGridCellIndented::GetTextRect(RectI& rect)
{
    rect.left += Indentation();
    TopMargin(rect);
    return CGridCell::GetTextRect(rect);
}

SizeI CGridCellIndented::GetCellExtent(DeviceContext* dc)
{
    SizeI size = CGridCell::GetCellExtent(dc);
    size.cx += Indentation();
    return size;
}

bool CGridCellIndented::Edit(int row, int col, RectI rect, tvplatform::PointI, unsigned id, unsigned firstChar)
{
    auto& editors = Editors();
    if (m_bEditing) {
        // A running editor gets the character instead of a second editor being opened. If its
        // window is gone, the flag is stale and is cleared so that a new editor can open.
        if (editors.IsEditor(m_pEditWnd)) {
            editors.SendChar(m_pEditWnd, firstChar);
            return true;
        }
        m_bEditing = false;
    }
    unsigned style = tvplatform::kEditMultiLine | ((GetFormat() & DT_EDITCONTROL) ? 0u : static_cast<unsigned>(tvplatform::kEditWantReturn));
    bool opened = OpenTextEditor(row, col, rect, id, firstChar, style);
    // Blanked only after the editor has opened, so a failed opening leaves the text in place.
    if (opened && m_nBlankWhileEditing)
        SetText("");
    return opened;
}

SizeI CGridCellIndented::GetWrappedExtent(int width, DeviceContext* dc)
{
    if (!GridCheck(GetGrid() != nullptr, "GridCellIndented", 135))
        return SizeI{};
    // The column less the margins, the image, a pixel and the indentation; a negative room
    // measures one line.
    return MeasureWrapped(dc, [&](int room) {
        // With a width of 100, a room of -8 and an indentation of 20, available is 71 and the text
        // wraps at 72. The added 1 keeps an available width of 0 apart from the answer 0, which
        // asks for one line.
        int available = width + room - 1 - Indentation();
        return available < 0 ? 0 : available + 1;
    });
}

bool CGridCellIndented::PrintCell(DeviceContext& dc, int row, int col, RectI rect)
{
    int image = m_nImage;
    m_nImage = -1;
    unsigned format = GetFormat();
    if (row > 0 && (format & DT_WORDBREAK) && !(format & DT_SINGLELINE)) {
        int margin = GetMargin();
        // Wrapped text that is too tall gets one margin more on the right and is measured again;
        // only if it is still too tall does the left edge move out too. With a margin of 3, a
        // width of 100 becomes 103 and then 106. The image is already -1 here, so it takes no room
        // from the text.
        if (rect.Height() < GetWrappedExtent(rect.Width(), &dc).cy - 1) {
            rect.right += margin;
            if (rect.Height() < GetWrappedExtent(rect.Width(), &dc).cy - 1)
                rect.left -= margin;
        }
    }
    CGridCell::PrintCell(dc, row, col, rect);
    m_nImage = image;
    return true;
}
