/*
 * Supplies only the name; the template base applies and restores the border.
 */
#include "chartviews/CalloutBoxStyleAction.h"

CCalloutBoxStyleAction::CCalloutBoxStyleAction(CBaseViewStyle* style, int index) : TCalloutStyleAction(style, index) {}

const char* CCalloutBoxStyleAction::GetName() { return "Change Callout Box Style"; }
