// The grid window's message map: one table from message to handler.
#include "grid/GridCtrl.h"

#include "grid/GridDefaultCell.h"

#include <cstdint>

using namespace tvplatform;

bool CGridCtrl::QueryCommandEnabled(unsigned id, bool& enabled) const
{
    // For any other command the answer is false and `enabled` keeps the value the caller gave it.
    if (id != ID_EDIT_SELECT_ALL && id != ID_SELECT_ALL)
        return false;
    enabled = m_bEnableSelection;
    return true;
}

LResult CGridCtrl::WindowProc(unsigned message, WParam wParam, LParam lParam)
{
    auto low = [](std::uintptr_t v) { return static_cast<unsigned>(v & 0xFFFF); };
    auto high = [](std::uintptr_t v) { return static_cast<unsigned>((v >> 16) & 0xFFFF); };
    switch (message) {
    case kMsgCreate:
        return 0;
    case kMsgPaint:
        // wParam carries the device context and lParam the rectangle to paint; without a context
        // nothing is drawn.
        if (wParam)
            OnPaint(*reinterpret_cast<DeviceContext*>(wParam), reinterpret_cast<const RectI*>(lParam));
        return 0;
    case kMsgEraseBackground:
        // A non-zero answer tells the window system that the background is dealt with.
        return 1;
    case kMsgSize:
        OnSize(static_cast<int>(low(static_cast<std::uintptr_t>(lParam))), static_cast<int>(high(static_cast<std::uintptr_t>(lParam))));
        return 0;
    case kMsgHScroll:
        OnHScroll(low(wParam));
        return 0;
    case kMsgVScroll:
        OnVScroll(low(wParam));
        return 0;
    case kMsgMouseWheel:
        // The wheel distance is signed, so the high word goes through a 16-bit cast: 0xFF88
        // becomes -120, not 65416.
        OnMouseWheel(low(wParam), static_cast<std::int16_t>(high(wParam)));
        return DefaultWindowProcedure(m_hWnd, message, wParam, lParam);
    case kMsgKeyDown:
        OnKeyDown(static_cast<unsigned>(wParam), low(static_cast<std::uintptr_t>(lParam)), high(static_cast<std::uintptr_t>(lParam)));
        return 0;
    case kMsgSysKeyDown:
        // Default processing gets the key only when PreTranslateMessage did not consume it.
        if (PreTranslateMessage(message, wParam, lParam))
            return 0;
        return DefaultWindowProcedure(m_hWnd, message, wParam, lParam);
    case kMsgChar:
        OnChar(static_cast<unsigned>(wParam), low(static_cast<std::uintptr_t>(lParam)), high(static_cast<std::uintptr_t>(lParam)));
        return DefaultWindowProcedure(m_hWnd, message, wParam, lParam);
    case kMsgImeChar:
        OnImeChar(static_cast<unsigned>(wParam));
        return 0;
    case kMsgGetDialogCode:
        return OnGetDlgCode();
    case kMsgCommand:
        // The high word must be 0, as it is for a menu command; a control's notification with
        // another code goes to default processing even when its id matches.
        if ((low(wParam) == ID_EDIT_SELECT_ALL || low(wParam) == ID_SELECT_ALL) && high(wParam) == 0)
            return OnEditSelectAll();
        return DefaultWindowProcedure(m_hWnd, message, wParam, lParam);
    case kMsgNotify: {
        const auto* header = reinterpret_cast<const NotifyHeader*>(lParam);
        // Only the common header is read until code and id show that the in-place editor sent the
        // message; then lParam is taken as the larger GridDispInfo.
        if (header && header->code == GRN_ENDEDIT && header->id == kInPlaceEditorId)
            return OnEndInPlaceEdit(reinterpret_cast<const GridDispInfo*>(lParam));
        return DefaultWindowProcedure(m_hWnd, message, wParam, lParam);
    }
    case kMsgSetFont:
        OnSetFont(wParam, lParam != 0);
        return 0;
    case kMsgGetFont:
        return reinterpret_cast<LResult>(m_cellDefaults[0] ? m_cellDefaults[0]->GetFontObject() : nullptr);
    case kMsgSysColorChange:
        OnSysColorChange();
        return 0;
    case kMsgCaptureChanged:
        // lParam names the window that gains the capture. The timer goes on when that is the grid
        // itself; otherwise it is stopped.
        if (static_cast<WindowHandle>(lParam) != m_hWnd && m_nTimerID) {
            KillWindowTimer(m_hWnd, m_nTimerID);
            m_nTimerID = 0;
        }
        return 0;
    case kMsgDestroy:
        // The id is zeroed wherever the timer is killed, so a capture change followed by
        // destruction kills it once.
        if (m_nTimerID) {
            KillWindowTimer(m_hWnd, m_nTimerID);
            m_nTimerID = 0;
        }
        return 0;
    default:
        return DefaultWindowProcedure(m_hWnd, message, wParam, lParam);
    }
}
