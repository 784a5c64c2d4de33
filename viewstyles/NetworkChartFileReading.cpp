/*
 * Keeps one process-wide flag through scoped objects that nest: an inactive one inside an active
 * one leaves the flag on.
 */
#include "viewstyles/NetworkChartFileReading.h"

namespace {

bool g_readingNetworkChartFile = false;

} // namespace

bool IsReadingNetworkChartFile() { return g_readingNetworkChartFile; }

CNetworkChartFileReading::CNetworkChartFileReading(bool active)
    : m_previous(g_readingNetworkChartFile)
{
    if (active)
        g_readingNetworkChartFile = true;
}

CNetworkChartFileReading::~CNetworkChartFileReading() { g_readingNetworkChartFile = m_previous; }
