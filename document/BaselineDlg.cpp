/*
 * Runs the Baseline dialog on a copy of the choices, written back only on OK.
 */
#include "document/BaselineDlg.h"

bool CBaselineDlg::DoModal()
{
    tvplatform::BaselineDialogState state;
    state.action = m_action;
    state.scope = m_scope;
    state.rollup = m_rollup;
    UpdateControls(state);
    if (!m_ui.ShowBaselineDialog(state, &CBaselineDlg::UpdateControls))
        return false;
    m_action = state.action;
    m_scope = state.scope;
    m_rollup = state.rollup;
    return true;
}

void CBaselineDlg::UpdateControls(tvplatform::BaselineDialogState& state)
{
    // Clearing (action 1) disables both; saving with scope 0 enables only the scope.
    state.scopeEnabled = state.action == 0;
    state.rollupEnabled = state.action == 0 && state.scope == 1;
}
