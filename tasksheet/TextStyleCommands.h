#pragma once

class CProjectDocument;
class CTaskSheetViewStyle;
class ITaskSheetDialogs;

// The text-style commands of a task sheet's style, each over the dialogs of the sheet's window.
// OK hands one undo step with the values before and after to the document's action manager;
// false when the dialog was cancelled (nothing changes, nothing is recorded).

// Text Styles: the Text Styles dialog with copies of the style's 78 cell styles, the category
// titles and the text and fill policies ("Format Text Styles"); in a swim-lane chart the Swim
// Lane Columns dialog instead (EditSwimlaneHeaders).
bool EditTextStyles(CTaskSheetViewStyle& style, CProjectDocument& document, ITaskSheetDialogs& dialogs);
// Swim Lane Columns: the lane header dialog with copies of the 21 lane headers' cell styles and
// the horizontal-text switch ("Format Swimlane Headers").
bool EditSwimlaneHeaders(CTaskSheetViewStyle& style, CProjectDocument& document, ITaskSheetDialogs& dialogs);
// Swim Lane Column Format: the single lane dialog with a copy of the header cell style of an
// outline level ("Format Swimlane Header"). Only in a swim-lane chart and for levels 0-20, else
// false at once.
bool EditSwimlaneHeader(CTaskSheetViewStyle& style, int level, CProjectDocument& document, ITaskSheetDialogs& dialogs);
