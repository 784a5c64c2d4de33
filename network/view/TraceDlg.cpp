/*
 * Moves the trace settings between the network view style and the dialog state, and turns the
 * typed limit into a number that is kept only when it is in range.
 */
#include "network/view/TraceDlg.h"

#include "views/NetworkViewStyle.h"

#include <charconv>

bool ReadDialogInteger(const std::string& text, int& value)
{
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos)
        return false;
    const std::size_t last = text.find_last_not_of(" \t");
    const char* begin = text.data() + first;
    const char* end = text.data() + last + 1;
    if (*begin == '+')
        ++begin;
    // from_chars accepts no leading plus, hence the skip above, and must use up the whole text: "
    // +12 " gives 12, while "12a" fails with value already set to 12. A number too large for int
    // fails as well.
    const auto [ptr, error] = std::from_chars(begin, end, value);
    return error == std::errc() && ptr == end;
}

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
    // m_limit changes only on load or in a successful Validate, so text that was refused never
    // reaches the style.
    style.m_tracelimitval = m_limit;
}

void CTraceDlg::OnLimitTextChanged(const std::string& text)
{
    m_limitText = text;
    if (m_initialised && !m_limitOn)
        m_limitOn = true;
}

bool CTraceDlg::Validate(std::string& message)
{
    int value = 0;
    if (!ReadDialogInteger(m_limitText, value)) {
        message = "Enter an integer.";
        return false;
    }
    if (value < kMinLimit || value > kMaxLimit) {
        message = "Enter an integer between " + std::to_string(kMinLimit) + " and " + std::to_string(kMaxLimit) + ".";
        return false;
    }
    m_limit = value;
    return true;
}
