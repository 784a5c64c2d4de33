/*
 * Merges the styles of several bars into one set of values and writes that set back, with a marker
 * wherever the bars disagree. Of takes the first bar, MixWith folds in each further one, and
 * WriteInto skips marked values so that the bars keep their own. Shown limits the list values to
 * the items that the name lists offer.
 */
#include "tasksheet/GanttBarStyleValues.h"

#include "viewstyles/GanttBarStyle.h"

namespace {

// A mixed value stays mixed, because a further bar either equals the marker or sets it again:
// widths 0, 2 and 0 give 0, then -1, then still -1.
template <class T>
void MixValue(T& value, T other, T mixed)
{
    if (value != other)
        value = mixed;
}

template <class T>
void WriteValue(T& target, T value, T mixed)
{
    if (value != mixed)
        target = value;
}

} // namespace

// Codes are copied without a range check, so one that no list offers is carried along until Shown
// hides it.
SGanttBarStyleValues SGanttBarStyleValues::Of(const CGanttBarStyle& bar)
{
    SGanttBarStyleValues values;
    values.width = bar.m_width;
    values.align = bar.m_align;
    values.style = bar.m_style;
    values.removeFromLegend = bar.m_removeFromLegend;
    values.color = bar.m_color;
    values.startShape = bar.m_startMarker.m_shape;
    values.startStyle = bar.m_startMarker.m_style;
    values.startColor = bar.m_startMarker.m_color;
    values.endShape = bar.m_endMarker.m_shape;
    values.endStyle = bar.m_endMarker.m_style;
    values.endColor = bar.m_endMarker.m_color;
    return values;
}

void SGanttBarStyleValues::MixWith(const CGanttBarStyle& bar)
{
    MixValue(width, static_cast<int>(bar.m_width), kMixedChoice);
    MixValue(align, static_cast<int>(bar.m_align), kMixedChoice);
    MixValue(style, static_cast<int>(bar.m_style), kMixedChoice);
    // The check box has its own marker, 2, since 0 and 1 are its settled states.
    MixValue(removeFromLegend, static_cast<int>(bar.m_removeFromLegend), kMixedCheck);
    MixValue(color, bar.m_color, kMixedColor);
    MixValue(startShape, static_cast<int>(bar.m_startMarker.m_shape), kMixedChoice);
    MixValue(startStyle, static_cast<int>(bar.m_startMarker.m_style), kMixedChoice);
    MixValue(startColor, bar.m_startMarker.m_color, kMixedColor);
    MixValue(endShape, static_cast<int>(bar.m_endMarker.m_shape), kMixedChoice);
    MixValue(endStyle, static_cast<int>(bar.m_endMarker.m_style), kMixedChoice);
    MixValue(endColor, bar.m_endMarker.m_color, kMixedColor);
}

// If two bars have widths 0 and 2 and the user picks a colour, width is -1 here: both bars take
// the colour and each keeps its width.
void SGanttBarStyleValues::WriteInto(CGanttBarStyle& bar) const
{
    WriteValue(bar.m_width, width, kMixedChoice);
    WriteValue(bar.m_align, align, kMixedChoice);
    WriteValue(bar.m_style, style, kMixedChoice);
    WriteValue(bar.m_removeFromLegend, removeFromLegend, kMixedCheck);
    WriteValue(bar.m_color, color, kMixedColor);
    WriteValue(bar.m_startMarker.m_shape, startShape, kMixedChoice);
    WriteValue(bar.m_startMarker.m_style, startStyle, kMixedChoice);
    WriteValue(bar.m_startMarker.m_color, startColor, kMixedColor);
    WriteValue(bar.m_endMarker.m_shape, endShape, kMixedChoice);
    WriteValue(bar.m_endMarker.m_style, endStyle, kMixedChoice);
    WriteValue(bar.m_endMarker.m_color, endColor, kMixedColor);
}

SGanttBarStyleValues SGanttBarStyleValues::Shown() const
{
    // Works on a copy, so the page's values keep an unlisted code: a width of 9 shows as -1, as
    // there are six size names. Colours pass through unchanged.
    SGanttBarStyleValues shown = *this;
    shown.width = ShownChoice(width, SizeNames().size());
    shown.align = ShownChoice(align, AlignNames().size());
    shown.style = ShownChoice(style, BarStyleNames().size());
    shown.startShape = ShownChoice(startShape, ShapeNames().size());
    shown.startStyle = ShownChoice(startStyle, MarkerStyleNames().size());
    shown.endShape = ShownChoice(endShape, ShapeNames().size());
    shown.endStyle = ShownChoice(endStyle, MarkerStyleNames().size());
    if (removeFromLegend != 0 && removeFromLegend != 1)
        shown.removeFromLegend = kMixedCheck;
    return shown;
}

const std::vector<std::string>& SGanttBarStyleValues::SizeNames()
{
    // A name's position is the stored code, so reordering or inserting names would change what
    // existing styles mean. The list is built on the first call and lives until the program ends,
    // which keeps the returned reference valid.
    static const std::vector<std::string> names{"Full", "Two Thirds", "Half", "Third", "Thin", "None"};
    return names;
}

const std::vector<std::string>& SGanttBarStyleValues::BarStyleNames()
{
    // The list's size also sets the range that Shown accepts, here 0 to 6.
    static const std::vector<std::string> names{"Solid",    "Framed Solid",        "Outline",
                                                "Gradient", "Framed Gradient",     "Horizontal Gradient",
                                                "Framed Horizontal Gradient"};
    return names;
}

const std::vector<std::string>& SGanttBarStyleValues::AlignNames()
{
    static const std::vector<std::string> names{"Top", "Center", "Bottom"};
    return names;
}

const std::vector<std::string>& SGanttBarStyleValues::ShapeNames()
{
    // Serves the start and the end marker alike.
    static const std::vector<std::string> names{"None",     "Diamond",   "Triangle Up", "Triangle Down",
                                                "Tip",      "Tick Up",   "Tick Down",   "Tick UpDown",
                                                "Bracket Up", "Bracket Down", "Bracket UpDown"};
    return names;
}

const std::vector<std::string>& SGanttBarStyleValues::MarkerStyleNames()
{
    static const std::vector<std::string> names{"Solid", "Framed Solid", "Outline"};
    return names;
}

int ShownChoice(int value, std::size_t count)
{
    // The sign is tested first, so only non-negative values are compared as unsigned. With three
    // names, 2 stays 2 and 3 gives -1.
    return value >= 0 && static_cast<std::size_t>(value) < count ? value : -1;
}
