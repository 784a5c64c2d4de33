#pragma once

#include "styles/CellStyle.h"
#include "values/ColorText.h"
#include "values/FieldIds.h"
#include "viewstyles/BandTables.h"
#include "viewstyles/NetworkBand.h"

#include <cstdint>
#include <string>
#include <vector>

class CChartDocument;

// The bands (column ranges) of a network chart or Kanban board: the band field, the date-band
// timescale, the header cell and separator line, and on Kanban boards the progress and text
// bands with their work-in-progress limits. Element "timescale". The kind of band follows from
// the band field's value type: dates give date bands, percent progress bands, text text bands.
class CTimebandStyle : public CStyleXmlObject
{
public:
    // Units per date band, as the timescale dialog's spin allows.
    static constexpr int kMinCount = 1;
    static constexpr int kMaxCount = 999;

    CTimebandStyle();
    CTimebandStyle(const CTimebandStyle& other);
    ~CTimebandStyle() override;

    // Every setting and both band tables, not the card counts. A null source or the style
    // itself writes the assertion line and copies nothing.
    virtual void CopyFrom(const CTimebandStyle* source);
    virtual void Assign(const CTimebandStyle* source);
    // The defaults; both band tables emptied (the card counts stay).
    virtual void ResetDefaults();
    CTimebandStyle& operator=(const CTimebandStyle& other);

    // ---- Band tables --------------------------------------------------------------------------
    // The progress table := the program's default bands when they hold two or more, else the
    // built-in ones. The band count.
    int LoadDefaultProgressBands();
    // The progress table, loaded from the defaults first when it is empty.
    const SProgressBands& GetProgressBands();
    void AddProgressBand(const std::string& title, int start, int defaultPercent, int wipLimit, int columns);
    void AddTextBand(const std::string& title, const std::string& value, int wipLimit, int columns);
    // Empties the text table (there is no program-wide one); 0.
    int LoadDefaultTextBands();
    const SProgressBands& ProgressBands() const { return m_progressBands; }
    const STextBands& TextBands() const { return m_textBands; }
    // A band table as the band dialogs give it back; the card counts start again at 0.
    void SetProgressBands(const SProgressBands& bands);
    void SetTextBands(const STextBands& bands);
    // Card counts of the bands, as many as the WIP limits of their table, all 0.
    void ClearCardCounts();
    std::vector<std::uint16_t>& ProgressCardCounts() { return m_progressCardCounts; }
    std::vector<std::uint16_t>& TextCardCounts() { return m_textCardCounts; }

    // ---- Band helpers (TimebandHeaders.cpp) -----------------------------------------------------
    // "%d%%" of the default percent of the progress band; empty for a band without entry.
    std::string GetProgressBandDefaultText(const CBand& band) const;
    // The band field and the value a card dropped into the band takes: "0%" for a percent
    // field, the band's value for a text field; false for other fields.
    bool GetBandFieldValue(const CBand& band, int& field, std::string& text) const;
    // The text of the band's header cell.
    std::string GetBandHeaderText(const CBand& band, const CChartDocument& document) const;
    // A progress band's title, with its card count and WIP limit by the WIP format.
    std::string GetProgressBandHeaderText(const CBand& band) const;
    // For a text band field, the text band's title (or the given text) with its count and
    // limit; any other text unchanged.
    std::string DecorateTextBandHeader(const CBand& band, const std::string& text) const;
    // Kind 1 or 2: the warning colour for a band at its WIP limit, the alarm colour above it;
    // -1 for no colour (no limit, below it, no band entry, another kind).
    std::int32_t GetWipColor(int kind, const CBand& band) const;
    // Card columns of a band: its progress or text band entry's, else 3 (progress) or count.
    int GetBandColumns(const CBand& band) const;

    // ---- XML (TimebandStyleXml.cpp) -----------------------------------------------------------
    // The element is always written; on a Kanban board with the Kanban attributes and the bands.
    void WriteXml(CXMLOutputStream& stream, bool allValues, bool kanban) const;
    void OnBegin(CXMLInputStream& input) override;
    int OnStartElement(CXMLInputStream& input, std::string_view name) override;

    bool m_show = false;       // bands shown
    bool m_empty = true;       // bands without boxes kept
    int m_field = FID_START;   // the band field
    int m_origin = 0;          // where date bands begin: 0 "start", 1 "finish", 2 "earliest", 3 "latest", 4 "today"
    int m_format = 4;          // label format of date band headers
    bool m_range = false;      // date headers show first and last label; Kanban cards of a cell are stacked
    int m_units = 3;           // timescale unit of date bands: 0 "minutes" ... 7 "years"
    int m_count = 1;           // units per date band; Kanban: columns of a band without a text band entry
    int m_position = 2;        // headers: 0 "top", 1 "bottom", 2 "topandbottom"
    CCellStyle m_headerCell;
    int m_lineStyle = 0;       // separator line: pen style keyword, width (twips), colour
    int m_lineWidth = 0;
    COLORREF m_lineColor = 0;
    int m_kanbantextfield = FID_TEXT1;  // text field remembered for Kanban text bands
    int m_kanbanwipformat = 3;          // 0 "none" ... 5 "boxeswip"
    COLORREF m_kanbanalarmcolor = 0x5555FF;   // a band over its WIP limit
    COLORREF m_kanbanwarningcolor = 0x00A5FF; // a band at its WIP limit

private:
    // The title with n cards and limit w in the WIP format.
    std::string DecorateWithWip(const std::string& title, int cards, int limit) const;
    // Index of the text band whose value equals the band's title ignoring case; -1 none.
    int FindTextBand(const CBand& band) const;

    STextBands m_textBands;
    std::vector<std::uint16_t> m_textCardCounts;
    SProgressBands m_progressBands;
    std::vector<std::uint16_t> m_progressCardCounts;
};

// The date a card dropped into a date band takes: projects scheduled from their start the
// band's start moved forward to working time, others its finish moved back to the end of
// working time, on the project calendar (unchanged without one).
DateValue GetBandDropDate(const CBand& band, CChartDocument& document);
// The band's finish less one second, for header labels.
DateValue BandEndInclusive(const CBand& band);
