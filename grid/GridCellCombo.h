#pragma once

#include "grid/GridCell.h"

#include <string>
#include <vector>

// A cell edited with a drop-down list of options: the focus cell shows a drop button, and the
// editor is a list (with an edit part in the editable style).
class CGridCellCombo : public CGridCell
{
public:
    using CGridCellBase::operator=;
    static const GridCellClass& RuntimeClass();

    // Replaces the options with copies of the strings, in order; answers their number.
    int SetOptions(const std::vector<std::string>& options);
    const std::vector<std::string>& GetOptions() const { return m_Strings; }

    // The list's edit part; none in the list-only style or without an editor.
    tvplatform::WindowHandle GetEditWnd() const override;
    bool Draw(tvplatform::DeviceContext& dc, int row, int col, tvplatform::RectI rect, bool eraseBkgnd = true) override;
    // The top margin unless the text is centred vertically, then the image.
    bool GetTextRect(tvplatform::RectI& rect) override;
    // Opens the list; a click on the drop button drops it at once.
    bool Edit(int row, int col, tvplatform::RectI rect, tvplatform::PointI point, unsigned id, unsigned firstChar) override;
    bool EndEdit() override;

    std::vector<std::string> m_Strings;
    unsigned m_dwStyle = 2;  // 2 an editable text with a list, 3 a list only
};
