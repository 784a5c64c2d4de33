#pragma once

#include <array>

class CNumberType;
class wxWindow;
namespace tvplatform {
class IUiServices;
}

// The Margins dialog (513, "Cell Margins"): four lengths in twips, left, right, top and
// bottom, each -1 for "mixed" (an empty edit). The edits show and read lengths through the
// project's number format (points, centimetres, millimetres or inches, else twips); a text
// that is not a length shows "Invalid Measurement" through the user interface given and keeps
// the dialog open. Each spin steps
// its edit by 14 twips, never below 0.
class CPaddingDlg
{
public:
    enum Side : int { kLeft = 0, kRight, kTop, kBottom };

    CPaddingDlg(tvplatform::IUiServices& ui, const CNumberType& numbers) : m_ui(ui), m_numbers(numbers) {}

    // True for OK, the four values then as typed.
    bool DoModal(wxWindow* parent);

    std::array<int, 4> m_paddings = {-1, -1, -1, -1};

private:
    tvplatform::IUiServices& m_ui;
    const CNumberType& m_numbers;
};
