/*
 * Keeps one clipboard object, built on the first call and shared by reference with each caller.
 */
#include "styles/CalloutStyleClipboard.h"

CCalloutStyleClipboard& CalloutStyleClipboard()
{
    static CCalloutStyleClipboard clipboard;
    return clipboard;
}
