#pragma once

// The notification codes every control of ours shares with its owner (a click, a double click,
// a right click), declared once so that a file may include several controls' protocols.
inline constexpr int NM_CLICK = -2;
inline constexpr int NM_DBLCLK = -3;
inline constexpr int NM_RCLICK = -5;
