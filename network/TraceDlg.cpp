/*
 * Copies the trace settings between a network view style and the dialog's members; the limit is
 * edited as text, and Validate turns it into the number that StoreToStyle writes.
 */
#include "network/TraceDlg.h"

#include "viewstyles/NetworkViewStyle.h"

void CTraceDlg::LoadFromStyle(const CNetworkViewStyle& style)
{
    m_direction = style.m_tracemode;
    m_criticalOnly = style.m_tracecritical != 0;
    m_limitOn = style.m_tracelimiton != 0;
    m_limit = style.m_tracelimitval;
    m_limitText = std::to_string(style.m_tracelimitval);
    m_showAll = false;
}

void CTraceDlg::StoreToStyle(CNetworkViewStyle& style) const
{
    style.m_tracemode = m_direction;
    style.m_tracecritical = m_criticalOnly ? 1 : 0;
    style.m_tracelimiton = m_limitOn ? 1 : 0;
    style.m_tracelimitval = m_limit;
}

void CTraceDlg::OnLimitTextChanged(const std::string& text)
{
    m_limitText = text;
    // Text set before SetInitialised, while the window is being filled, leaves the loaded flag
    // alone.
    if (m_initialised && !m_limitOn)
        m_limitOn = true;
}

bool CTraceDlg::Validate(std::string& message)
{
    return ReadDialogIntegerInRange(m_limitText, kMinLimit, kMaxLimit, m_limit, message);
}
