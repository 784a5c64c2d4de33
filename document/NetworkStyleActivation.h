#pragma once

class CBaseViewStyle;
class CProjectDocument;

// The format actions of a chart style work on the style's own view: when another view is
// current, the style's view becomes current first. True when it was switched (the switch
// rebuilds the chart); false when the style's view was current already.
bool ActivateStyleView(CProjectDocument* document, CBaseViewStyle* style);

// The activation step with the action's own hint code: when the style's view is current, every
// view commits its edit (HINT_COMMIT_EDIT) and the own code is answered; otherwise the style's
// view becomes current and HINT_REBUILD_VIEW is answered. The answer is the code the action
// broadcasts after its change.
int BeginStyleChange(CProjectDocument* document, CBaseViewStyle* style, int ownCode);
