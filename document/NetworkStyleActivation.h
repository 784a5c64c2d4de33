#pragma once

class CBaseViewStyle;
class CProjectDocument;

// The format actions of a chart style work on the style's own view: when another view is
// current, the style's view becomes current first. True when it was switched (the switch
// rebuilds the chart); false when the style's view was current already.
bool ActivateStyleView(CProjectDocument* document, CBaseViewStyle* style);
