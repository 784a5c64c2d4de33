#pragma once

#include "styles/BorderStyle.h"
#include "styles/CellStyle.h"
#include "styles/LineStyle.h"

// The program's own clipboard of callout styles: Copy Style fills it from a callout, Paste
// Style applies it to another. It never touches the system clipboard, so what other programs
// put there cannot reach a callout's style.
class CCalloutStyleClipboard
{
public:
    CBorderStyle m_border;
    CCellStyle m_cell;
    CLineStyle m_line;
    bool m_filled = false;    // a style was copied
    bool m_fromImage = false; // the copied callout held a picture
};

// The one clipboard of the program (the main window holds it for every document).
CCalloutStyleClipboard& CalloutStyleClipboard();
