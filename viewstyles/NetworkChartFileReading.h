#pragma once

// Documents of the network-chart sibling product (".rvw") are read by the same reader; while one
// is read, its group styles start with their groups hidden, as that product keeps them. The flag
// belongs to the user-interface thread, which does all reading.
bool IsReadingNetworkChartFile();

// Sets the flag for its lifetime when `active`, and puts the former value back afterwards.
class CNetworkChartFileReading
{
public:
    explicit CNetworkChartFileReading(bool active);
    ~CNetworkChartFileReading();
    CNetworkChartFileReading(const CNetworkChartFileReading&) = delete;
    CNetworkChartFileReading& operator=(const CNetworkChartFileReading&) = delete;

private:
    bool m_previous;
};
