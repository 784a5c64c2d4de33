/*
 * Supplies only the name; the template base swaps the cell style.
 */
#include "chartviews/CalloutFontAction.h"

CCalloutFontAction::CCalloutFontAction(CBaseViewStyle* style, int index) : TCalloutStyleAction(style, index) {}

const char* CCalloutFontAction::GetName() { return "Change Callout Font"; }
