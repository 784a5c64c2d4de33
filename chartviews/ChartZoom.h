#pragma once

#include <cstdint>
#include <string>

// The zoom of the chart views: the ten steps of Zoom In and Zoom Out, the choices of the Zoom
// dialog and the conversions between screen pixels and twips at a zoom. The conversions work
// in 64 bits: twips × pixels per inch × percent leaves 32 bits from about 56,000 twips at
// 400 % on a 96-dpi screen.

// The next step above the percent (nothing above 200): -1 when there is none.
int NextZoomIn(int percent);
// The next step below the percent (nothing below 10): -1 when there is none.
int NextZoomOut(int percent);

// Pixels at a zoom and screen resolution as twips, and back; rounded towards zero, a zoom or
// resolution of 0 gives 0.
int PixelsToTwips(int pixels, int zoomPercent, int dpi);
int TwipsToPixels(int twips, int zoomPercent, int dpi);

// The Zoom dialog's radio index when it opens on the control's fit mode and percent: 4 + mode
// for a fit mode, 0-4 for 200, 100, 75, 50 and 25, else 8 (Custom).
int ZoomDialogIndex(int fitMode, int percent);
// What OK sends: Custom (8) the typed percent, 0-4 the preset, 5-7 (index - 4) with the percent
// shown when the dialog opened.
struct SZoomChoice
{
    int mode = 0;
    int percent = 100;
};
SZoomChoice ZoomDialogChoice(int index, int customPercent, int openingPercent);
// Reads the Custom box: an integer from 10 to 999. False with the message to show otherwise
// ("Enter an integer." or "Enter an integer between 10 and 999.").
bool ReadZoomPercentText(const std::string& text, int& percent, std::string& message);

// The Match Box Width and Height combos' selection from the summary and task size groups.
int MatchSelectionOfGroups(int summaryGroup, int taskGroup);
