#pragma once

#include "platform/UiServices.h"

// The Baseline dialog's model: the action (0 "Save Baseline", 1 "Clear Baseline Display"), the
// scope (0 "For All Tasks", 1 "Add Selected Tasks to Baseline") and the "Rollup to all Summary
// Tasks" box, all 0 when it opens. The window is shown through the user-interface services the
// dialog is given (the document's), which outlive it.
class CBaselineDlg
{
public:
    // Control ids of the dialog (resource 377, caption "Baseline").
    enum Control : int { IDC_SAVE = 1008, IDC_CLEAR = 1009, IDC_ALL_TASKS = 474, IDC_SELECTED_TASKS = 475,
                         IDC_ROLLUP = 411 };

    explicit CBaselineDlg(tvplatform::IUiServices& ui) : m_ui(ui) {}

    // Shows the dialog; true for OK with the choices in the members.
    bool DoModal();
    // The scope buttons are enabled exactly with "Save Baseline"; the roll-up box exactly with
    // "Save Baseline" and "Add Selected Tasks to Baseline".
    static void UpdateControls(tvplatform::BaselineDialogState& state);

    int m_action = 0;
    int m_scope = 0;
    int m_rollup = 0;

private:
    tvplatform::IUiServices& m_ui;
};
