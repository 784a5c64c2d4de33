#pragma once

#include "grid/GridCtrl.h"
#include "platform/core/InPlaceEditors.h"
#include "platform/core/SystemMetrics.h"
#include "platform/core/Window.h"
#include "platform/graphics/Bitmap.h"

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
    void Clear() { notices.clear(); keys.clear(); }

    std::vector<Notice> notices;
    std::vector<std::pair<unsigned, unsigned>> keys;  // (message, key) sent to the owner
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

    static constexpr tvplatform::SystemColorValue kWindow = 0xFFFFFF;
    static constexpr tvplatform::SystemColorValue kWindowText = 0x000000;
    static constexpr tvplatform::SystemColorValue kHighlight = 0x804000;

    std::unique_ptr<RecordingOwner> owner;
    std::unique_ptr<CGridCtrl> grid;
    std::unique_ptr<tvplatform::ScopedScriptedEditors> scopedEditors;
    tvplatform::ScriptedInPlaceEditors* editors = nullptr;
};

} // namespace gridtest
