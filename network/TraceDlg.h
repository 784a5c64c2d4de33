#pragma once

#include "network/DialogIntegers.h"

#include <string>

class CNetworkViewStyle;

// The Trace dialog's state and rules without the toolkit: direction (0 forwards, 1 backwards,
// 2 both), critical tasks only, the limit with its count (1-999) and the Show All Tasks flag.
// The window shows it; the trace command loads it from the style and stores it back.
class CTraceDlg
{
public:
    static constexpr int kMinLimit = 1;
    static constexpr int kMaxLimit = 999;

    void LoadFromStyle(const CNetworkViewStyle& style);
    // After OK: the settings into the style (the limit as read by Validate).
    void StoreToStyle(CNetworkViewStyle& style) const;
    // The window is set up: from now on a typed limit ticks "Limit trace to".
    void SetInitialised() { m_initialised = true; }
    void OnLimitTextChanged(const std::string& text);
    // OK's data exchange: false with the message when the limit is no integer in 1-999.
    bool Validate(std::string& message);
    // "Show All Tasks": closes as OK does, with the flag set.
    void ChooseShowAll() { m_showAll = true; }

    int m_direction = 2;
    bool m_criticalOnly = false;
    bool m_limitOn = false;
    std::string m_limitText = "1";
    int m_limit = 1;
    bool m_showAll = false;

private:
    bool m_initialised = false;
};
