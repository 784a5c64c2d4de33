#pragma once

#include "values/TaskKey.h"

#include "vandrel/ChartProtocol.h"

#include <string>
#include <vector>

class CBaseViewStyle;
class CProjectDocument;

// The callout commands of a view style that change the document: each turns a command on the
// callout a chart item shows into one undo action handed to the document's history. They sit
// above the document (the style cannot reach the history itself). Each answers whether it
// added an action.

// Add Callout: at (x, y) in chart units, its top-left corner or (centred) its centre, moved by
// the offset; linked to the keys; fixed unless it has exactly one link and `fixed` is off.
bool AddCallout(CBaseViewStyle& style, CProjectDocument& document, int x, int y, int offsetX, int offsetY,
                int originX, int originY, const std::vector<TaskKey>& links, bool fixed, bool centred);
bool DeleteCallout(CBaseViewStyle& style, ChartItemHandle item, CProjectDocument& document);
// The end of the text editor: an action only when the text differs byte for byte.
bool OnCalloutTextEdited(CBaseViewStyle& style, ChartItemHandle item, CProjectDocument& document,
                         const std::string& text);
// The program's callout-style clipboard onto the callout: the border always, the cell unless
// the copied or the target callout holds a picture; never the link line.
bool PasteCalloutStyle(CBaseViewStyle& style, ChartItemHandle item, CProjectDocument& document);
bool SetCalloutStyleAsDefault(CBaseViewStyle& style, ChartItemHandle item, CProjectDocument& document);
// Only when the value changes.
bool SetCalloutFixed(CBaseViewStyle& style, ChartItemHandle item, CProjectDocument& document, bool fixed);
bool SetCalloutForeground(CBaseViewStyle& style, ChartItemHandle item, CProjectDocument& document, bool front);
// The link a right click remembered (the style's context callout and task); nothing without one.
bool DeleteContextCalloutLink(CBaseViewStyle& style, CProjectDocument& document);
// Nothing for a callout without links.
bool DeleteAllCalloutLinks(CBaseViewStyle& style, ChartItemHandle item, CProjectDocument& document);
// A new rectangle (chart units); the offset origin stays.
bool MoveResizeCallout(CBaseViewStyle& style, ChartItemHandle item, CProjectDocument& document, const ChartRect& rect);
bool AddCalloutLink(CBaseViewStyle& style, ChartItemHandle item, CProjectDocument& document, TaskKey key);
