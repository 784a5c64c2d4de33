/*
 * Binds the shared box-borders action to the WBS chart style.
 */
#include "document/FormatBordersAction.h"

CFormatBordersAction::CFormatBordersAction(CWBSViewStyle* style) : TBoxBordersAction<CWBSViewStyle>(style) {}
