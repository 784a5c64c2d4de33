#pragma once

#include "values/ColorText.h"
#include "viewstyles/GanttTimescale.h"

#include <string>
#include <vector>

class CProjectRecords;

// The Timescale dialog without the toolkit: the two tiers of a Gantt chart's timescale (units,
// label format, count, alignment, tick lines, full date range, the origin the counted formats
// number from), whether the upper tier and the separator show, and the non-working time's
// shading. The window shows the values and tells the dialog what the user did; the Timescale
// command loads the dialog from the chart's timescale and stores it after OK. Tier 0 is the
// lower tier, tier 1 the upper.
class CGanttTimescaleDlg
{
public:
    static constexpr int kLower = 0;
    static constexpr int kUpper = 1;
    static constexpr int kMinCount = 1;
    static constexpr int kMaxCount = CGanttTimescale::kMaxCount;
    // The origin of a "Count from:" box into which text was typed.
    static constexpr int kTypedOrigin = -1;
    static constexpr const char* kIncompatibleMessage =
        "The timescale tiers are incompatible.\n\nThe upper tier time segment must be longer than the lower tier.";

    struct STier
    {
        int units = 2;
        int format = 24;
        std::string countText = "1";
        int count = 1;
        int align = 1;
        bool ticks = true;
        bool showRange = false;
        int origin = 0;
    };

    // "Count from:", "Units:" and "Align:", in order: the item index is the stored value.
    static const std::vector<std::string>& OriginNames();
    static const std::vector<std::string>& UnitNames();
    static const std::vector<std::string>& AlignNames();

    // The project's date settings show the label formats.
    explicit CGanttTimescaleDlg(const CProjectRecords& records) : m_records(records) {}

    void LoadFrom(const CGanttTimescale& timescale);
    // After OK: every value the dialog shows goes into the timescale; a value that no list
    // offers (read from a file) stays until the user picks one.
    void StoreTo(CGanttTimescale& timescale) const;

    // A tier's label formats for its units (empty for units no list offers).
    const std::vector<std::string>& Formats(int tier) const { return m_formats[tier]; }
    // The item each list shows for a tier's value; -1 for none.
    int ShownUnits(int tier) const;
    int ShownFormat(int tier) const;
    int ShownAlign(int tier) const;
    int ShownOrigin(int tier) const;

    // "Count from:" applies to the counted formats (1-3), of the upper tier only while it shows.
    bool IsCountFromEnabled(int tier) const;
    // The upper tier's units, format, count, align, tick lines and full range, and the
    // separator, are enabled while "Show Upper Tier" is checked.
    bool IsUpperTierEnabled() const { return m_showUpperTier; }

    // A tier's units chosen: the controls stored (a refusal is returned in the message, to be
    // shown at once; the units stay chosen), then its format list for the new units with the
    // format set to 4, or for days on the lower tier 24.
    void OnUnitsChanged(int tier, int units, std::string& message);
    void OnFormatChanged(int tier, int format) { m_tiers[tier].format = format; }
    void OnAlignChanged(int tier, int align) { m_tiers[tier].align = align; }
    void OnOriginChosen(int tier, int origin) { m_tiers[tier].origin = origin; }
    // Text typed into a "Count from:" box: no item chosen, the origin becomes -1.
    void OnOriginTyped(int tier) { m_tiers[tier].origin = kTypedOrigin; }

    // On OK (and before a change of units): the typed counts read, each an integer in 1-999
    // (the upper count only while the upper tier shows; hidden, a count that does not read
    // keeps the tier's); then, while the upper tier shows, an upper tier that is finer than
    // the lower one is refused. False with the message; the values read so far are kept.
    bool Store(std::string& message);

    STier m_tiers[2];
    bool m_showUpperTier = true;
    bool m_separator = true;
    bool m_showNonWorking = true;
    COLORREF m_nonWorkingColor = 0xF7F2EF;

private:
    void FillFormats(int tier);

    const CProjectRecords& m_records;
    std::vector<std::string> m_formats[2];
};
