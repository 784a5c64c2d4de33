#pragma once

#include "grid/GridCtrl.h"
#include "grid/ui/WxInPlaceEditors.h"
#include "platform/ui/GridHostWindow.h"

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/uiaction.h>

#include <string>
#include <vector>

namespace gridgui {

// Lets the toolkit handle its events for a while (timers included).
void Pump(int rounds = 10);

// A frame with a grid host (a plain grid, or the program's grid by its class), the toolkit's
// in-place editors handed to its grid, and the owner's notifications, keys and commands recorded.
class GridGuiFixture : public ::testing::Test
{
public:
    struct Notice
    {
        int code;
        int row;
        int col;
        std::string cellText;  // the text of the cell when the owner was told
    };

protected:
    void SetUp() override;
    void TearDown() override;
    // Builds the host with a grid of the window class.
    void Open(const std::string& className);
    // A stored grid of rows × cols of 60 × 24 with a fixed row and column, texts "r,c".
    void Fill(int rows, int cols);
    // The screen point of a client point of the grid.
    wxPoint Screen(tvplatform::PointI client) const;
    tvplatform::PointI Centre(int row, int col);
    std::vector<int> Codes() const;
    void MoveTo(tvplatform::PointI client);

    wxFrame* frame = nullptr;
    tvplatform::GridHostWindow* host = nullptr;
    CGridCtrl* grid = nullptr;
    WxInPlaceEditors editors;
    wxUIActionSimulator input;

    std::vector<Notice> notices;
    std::vector<std::pair<unsigned, tvplatform::WParam>> messages;  // other messages to the owner
};

} // namespace gridgui
