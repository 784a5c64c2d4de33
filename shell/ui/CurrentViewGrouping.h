#pragma once

class CGroupSpec;
class CProjectDocument;

// The grouping of the document's current view: the view's own when it groups independently,
// else the project's. The panes read the rows, the outline state and the group-header rows
// from it.
CGroupSpec& CurrentViewGrouping(CProjectDocument& document);
