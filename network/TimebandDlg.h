#pragma once

#include "values/ColorText.h"

#include <array>
#include <string>
#include <vector>

class CProjectRecords;
class CTimebandStyle;

// The Format Timescale dialog's state and rules without the toolkit: the band field, units and
// count, the label position, format and origin, the dividing line and the header cell's font,
// alignment, colours and paddings. The window shows it; the Format Timescale command loads it
// from the band style and stores it into its undo action's copy.
class CTimebandDlg
{
public:
    static constexpr int kMinCount = 1;
    static constexpr int kMaxCount = 999;
    // What the colour pickers show for "no fill".
    static constexpr COLORREF kPickerNoColor = 0xFF000000;

    static const std::vector<std::string>& UnitNames();
    static const std::vector<std::string>& PositionNames();
    static const std::vector<std::string>& OriginNames();
    static const std::vector<std::string>& SizeNames();
    static const std::vector<std::string>& AlignNames();

    // The lists that depend on the project and the platform: the date fields offered for
    // bands, the font families (sorted, each once) and the label formats of the units.
    void FillLists(const CProjectRecords* records, std::vector<std::string> fontNames);
    void LoadFromStyle(const CTimebandStyle& style);
    // Writes every member into the style; strikeout and text orientation of its header font
    // are kept. Call Validate first.
    void StoreToStyle(CTimebandStyle& style) const;

    // Units picked: the format list of the new unit with its fifth format selected.
    void OnUnitsChanged(int index);
    void OnFormatChanged(int index) { m_format = index; }
    // "Count from" applies only to the formats 1-3.
    bool IsCountFromEnabled() const { return m_format >= 1 && m_format <= 3; }
    // The count's spin: one step up or down, kept within 1-999.
    void SpinCount(int delta);
    // OK's data exchange: false with the message when the count is no integer in 1-999.
    bool Validate(std::string& message);

    // The index of the font name and of the size text in their lists; -1 when absent.
    int FontSelection() const;
    int SizeSelection() const;

    const std::vector<std::string>& FieldTitles() const { return m_fieldTitles; }
    const std::vector<int>& FieldIds() const { return m_fieldIds; }
    const std::vector<std::string>& FontNames() const { return m_fontNames; }
    const std::vector<std::string>& Formats() const { return m_formats; }
    // The index of the band field in the field list; -1 when absent.
    int FieldSelection() const;

    int m_field = 0;
    int m_units = 2;  // index: 0 hours ... 6 years; -1 for a unit the list does not offer
    std::string m_countText = "1";
    int m_count = 1;
    int m_position = 0;
    int m_format = 4;
    int m_origin = 0;
    bool m_hideEmpty = false;
    bool m_fullRange = false;
    bool m_bandsHidden = true;
    COLORREF m_lineColor = 0;
    int m_linePenStyle = 5;
    int m_lineWidth = 0;
    std::string m_fontName;
    std::string m_fontSizeText;
    int m_align = 1;
    bool m_bold = false;
    bool m_italic = false;
    bool m_underline = false;
    COLORREF m_textColor = 0;
    COLORREF m_fillColor = kPickerNoColor;
    std::array<int, 4> m_paddings{};  // left, top, right, bottom (twips)

    // The project the lists were filled from (its number format shows the margins); null before.
    const CProjectRecords* GetRecords() const { return m_records; }

private:
    void FillFormats();

    const CProjectRecords* m_records = nullptr;
    std::vector<std::string> m_fieldTitles;
    std::vector<int> m_fieldIds;
    std::vector<std::string> m_fontNames;
    std::vector<std::string> m_formats;
};
