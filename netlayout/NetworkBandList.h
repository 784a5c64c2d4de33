#pragma once

#include "viewstyles/NetworkLayoutRecords.h"

#include <string>
#include <unordered_map>
#include <vector>

class CTimebandStyle;

// The bands of a network chart or Kanban board, by the value type of the band field: one per
// progress band (percent), one per text value (text) or a run of date ranges (any other type).

// Most date bands one pass makes: minutes over years would make millions.
inline constexpr int kMaxDateBands = 10000;

// Fills the (emptied) band list from the style's band settings and the records' values.
void BuildBands(BandList& bands, const std::vector<CTaskPosition*>& positions, CNetworkViewStyle& style,
                const CChartDocument& document);

// Finds the band of a record among the bands as they stand when it is made.
class CBandFinder
{
public:
    CBandFinder(const CTimebandStyle& bandStyle, const BandList& bands);
    // Percent: the progress band whose start is the last not above the percent; date: the band
    // whose range holds the value (30 seconds early still counts); text: the band whose title
    // equals the text ignoring case. Null when none.
    CBand* Find(const CTaskPosition& record) const;

private:
    const CTimebandStyle& m_bandStyle;
    const BandList& m_bands;
    int m_kind; // 0 date, 1 percent, 2 text
    std::unordered_map<int, CBand*> m_byId;
    std::unordered_map<std::string, CBand*> m_byTitle;
};

CBand* BandOfTaskPosition(const CTaskPosition& record, const CTimebandStyle& bandStyle, const BandList& bands);

// Every record in list order: its band's id; without one the greatest band among its
// predecessors' records (negative ones ignored); else 1.
void AssignBands(const std::vector<CTaskPosition*>& records, const CNetworkViewStyle& style,
                 const CChartDocument& document);
