/*
 * Copies a chart timescale into editable values, checks them and copies them back. LoadFrom fills
 * both tiers and their format lists, and OnUnitsChanged refills a list when the units change.
 * Counts exist twice, as typed text and as a number: Store must run before StoreTo, because only
 * Store turns the text into the number that StoreTo writes.
 */
#include "tasksheet/GanttTimescaleDlg.h"

#include "records/ProjectRecords.h"
#include "tasksheet/GanttBarStyleValues.h"
#include "tasksheet/GanttDialogNumbers.h"

namespace {

// The index of "Days" in UnitNames.
constexpr int kDays = 2;
constexpr int kFirstCountedFormat = 1;
constexpr int kLastCountedFormat = 3;
constexpr int kUnitsFormat = 4;
constexpr int kDaysFormat = 24;

} // namespace

const std::vector<std::string>& CGanttTimescaleDlg::OriginNames()
{
    static const std::vector<std::string> names{"Project Start", "Project Finish", "Earliest Task", "Latest Task",
                                                "Today"};
    return names;
}

const std::vector<std::string>& CGanttTimescaleDlg::UnitNames()
{
    static const std::vector<std::string> names{"Minutes", "Hours",    "Days",       "Weeks",
                                                "Months",  "Quarters", "Half Years", "Years"};
    return names;
}

const std::vector<std::string>& CGanttTimescaleDlg::AlignNames()
{
    static const std::vector<std::string> names{"Left", "Center", "Right"};
    return names;
}

void CGanttTimescaleDlg::LoadFrom(const CGanttTimescale& timescale)
{
    for (int tier = kLower; tier <= kUpper; ++tier) {
        const CGanttTimescale::STier& source = timescale.m_tiers[tier];
        STier& shown = m_tiers[tier];
        shown.units = source.units;
        shown.format = source.format;
        shown.count = source.count;
        shown.countText = std::to_string(source.count);
        shown.align = source.align;
        shown.ticks = source.ticks != 0;
        shown.showRange = source.showrange != 0;
        shown.origin = source.origin;
        // Runs after the units are set, since they decide which formats are listed.
        FillFormats(tier);
    }
    m_showUpperTier = timescale.m_twotiers != 0;
    m_separator = timescale.m_separator != 0;
    m_showNonWorking = timescale.m_shownonworking != 0;
    m_nonWorkingColor = timescale.m_nonworkingcolor;
}

void CGanttTimescaleDlg::StoreTo(CGanttTimescale& timescale) const
{
    for (int tier = kLower; tier <= kUpper; ++tier) {
        const STier& shown = m_tiers[tier];
        CGanttTimescale::STier& target = timescale.m_tiers[tier];
        target.units = shown.units;
        target.format = shown.format;
        // The last number that was loaded or that Store accepted; text typed since then is not
        // looked at.
        target.count = shown.count;
        target.align = shown.align;
        target.ticks = shown.ticks ? 1 : 0;
        target.showrange = shown.showRange ? 1 : 0;
        target.origin = shown.origin;
    }
    timescale.m_twotiers = m_showUpperTier ? 1 : 0;
    timescale.m_separator = m_separator ? 1 : 0;
    timescale.m_shownonworking = m_showNonWorking ? 1 : 0;
    timescale.m_nonworkingcolor = m_nonWorkingColor;
}

void CGanttTimescaleDlg::FillFormats(int tier)
{
    std::vector<std::string>& formats = m_formats[tier];
    // Cleared first, so units outside the list leave no formats behind from the units before.
    formats.clear();
    if (ShownUnits(tier) >= 0)
        m_records.Settings().DisplayDates().ListTickLabelFormats(m_tiers[tier].units, formats, true);
}

int CGanttTimescaleDlg::ShownUnits(int tier) const
{
    return ShownChoice(m_tiers[tier].units, UnitNames().size());
}

int CGanttTimescaleDlg::ShownFormat(int tier) const
{
    // The range depends on the list that the last FillFormats left for this tier.
    return ShownChoice(m_tiers[tier].format, m_formats[tier].size());
}

int CGanttTimescaleDlg::ShownAlign(int tier) const
{
    return ShownChoice(m_tiers[tier].align, AlignNames().size());
}

int CGanttTimescaleDlg::ShownOrigin(int tier) const
{
    return ShownChoice(m_tiers[tier].origin, OriginNames().size());
}

bool CGanttTimescaleDlg::IsCountFromEnabled(int tier) const
{
    if (tier == kUpper && !m_showUpperTier)
        return false;
    const int format = m_tiers[tier].format;
    return format >= kFirstCountedFormat && format <= kLastCountedFormat;
}

void CGanttTimescaleDlg::OnUnitsChanged(int tier, int units, std::string& message)
{
    // Set before Store, so that the tiers are compared with the new units. A refusal does not stop
    // the lines below: the format and its list follow the new units in either case.
    m_tiers[tier].units = units;
    if (Store(message))
        message.clear();
    // The old format number was chosen from the list of the old units, so it is replaced.
    m_tiers[tier].format = tier == kLower && units == kDays ? kDaysFormat : kUnitsFormat;
    FillFormats(tier);
}

bool CGanttTimescaleDlg::Store(std::string& message)
{
    for (int tier = kLower; tier <= kUpper; ++tier) {
        STier& shown = m_tiers[tier];
        int count = 0;
        if (ReadDialogCount(shown.countText, kMinCount, kMaxCount, count, message)) {
            // Written only after a successful read, so a bad text leaves the earlier count in
            // place.
            shown.count = count;
            continue;
        }
        // An unreadable upper count is passed over while that tier is hidden.
        if (tier == kLower || m_showUpperTier)
            return false;
    }
    // Drops any text that a passed-over upper count left in the message.
    message.clear();
    if (!m_showUpperTier)
        return true;
    const STier& upper = m_tiers[kUpper];
    const STier& lower = m_tiers[kLower];
    // Units run from finer to coarser, so a greater index is a longer unit, and the counts decide
    // only between equal units. 1 week over 2 days passes (3 against 2); 1 day over 2 days is
    // refused.
    if (upper.units < lower.units || (upper.units == lower.units && upper.count < lower.count)) {
        message = kIncompatibleMessage;
        return false;
    }
    return true;
}
