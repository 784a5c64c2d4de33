#pragma once

#include "graphics/Bitmap.h"
#include "grid/GridCtrl.h"
#include "platform/InPlaceEditors.h"
#include "platform/SystemMetrics.h"
#include "platform/Window.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace gridtest {

// One notification the owner received, with the parts of its record the tests look at.
struct Notice
{
    int code = 0;
    int row = -1;
    int col = -1;
    GridCellRange range;
};

// The grid's owner: records every notification and key it gets, answers from a script and, in
// virtual mode, fills the cells with `fill`.
class RecordingOwner
{
public:
    RecordingOwner();
    ~RecordingOwner();

    tvplatform::WindowHandle Handle() const { return m_hwnd; }
    std::vector<int> Codes() const;
    int Count(int code) const;
    void Clear()
    {
        notices.clear();
        keys.clear();
        commands.clear();
        moves.clear();
    }

    std::vector<Notice> notices;
    std::vector<std::pair<unsigned, unsigned>> keys;  // (message, key) sent to the owner
    std::vector<std::pair<tvplatform::WParam, tvplatform::LParam>> commands;  // kMsgCommand received
    std::vector<std::pair<tvplatform::WParam, tvplatform::LParam>> moves;     // kMsgMouseMove received
    std::map<int, tvplatform::LResult> answers;       // answer per notification code
    std::function<void(GridDispInfo&)> fill;
    std::function<void(const Notice&)> onNotice;      // runs inside the notification

private:
    static tvplatform::LResult Procedure(tvplatform::WindowHandle hwnd, unsigned message, tvplatform::WParam wParam,
                                         tvplatform::LParam lParam);
    tvplatform::WindowHandle m_hwnd = 0;
};

// Pinned metrics (bars 17 pixels, no border), colours and font; a grid owned by a recording
// owner in a client area of 200 × 100; scripted editors.
class GridFixture : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // A stored grid of rows × cols with fixed rows and columns, each cell's text "r,c".
    void Fill(int rows, int cols, int fixedRows = 0, int fixedCols = 0);
    void Resize(int width, int height);
    void Key(unsigned key, bool shift = false, bool ctrl = false);
    void Char(unsigned character);
    // Sends the report of an in-place editor to the grid, as the editor would.
    tvplatform::LResult Report(int row, int col, const std::string& text, unsigned key);
    // Paints the whole client area into a bitmap.
    tvplatform::Bitmap Paint();
    // Replaces the grid by another (a derived one) on the same owner, 200 × 100.
    void UseGrid(std::unique_ptr<CGridCtrl> replacement);
    // Equal sizes for a stored grid: every column `width` wide, every row `height` high.
    void Sizes(int width, int height);

    // Mouse messages at a client point, with key flags (kMouseShift, kMouseControl).
    void Mouse(unsigned message, tvplatform::PointI point, unsigned flags = 0);
    void Down(tvplatform::PointI point, unsigned flags = 0) { Mouse(tvplatform::kMsgLButtonDown, point, flags); }
    void Up(tvplatform::PointI point, unsigned flags = 0) { Mouse(tvplatform::kMsgLButtonUp, point, flags); }
    void Move(tvplatform::PointI point, unsigned flags = 0) { Mouse(tvplatform::kMsgMouseMove, point, flags); }
    void Click(tvplatform::PointI point, unsigned flags = 0)
    {
        Down(point, flags);
        Up(point, flags);
    }
    // A double click as the host passes it: down, up, double click, up.
    void DoubleClick(tvplatform::PointI point);
    // The middle of a visible cell.
    tvplatform::PointI Centre(int row, int col);
    // The cursor a pointer resting at the point gets (kMsgSetCursor after a move there).
    int CursorAt(tvplatform::PointI point);
    void Tick(unsigned timer);

    static constexpr tvplatform::SystemColorValue kWindow = 0xFFFFFF;
    static constexpr tvplatform::SystemColorValue kWindowText = 0x000000;
    static constexpr tvplatform::SystemColorValue kHighlight = 0x804000;

    std::unique_ptr<RecordingOwner> owner;
    std::unique_ptr<CGridCtrl> grid;
    std::unique_ptr<tvplatform::ScriptedInPlaceEditors> scriptedEditors;  // the grid's editors
    tvplatform::ScriptedInPlaceEditors* editors = nullptr;
};

} // namespace gridtest
