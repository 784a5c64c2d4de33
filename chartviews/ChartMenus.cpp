/*
 * Holds the chart views' context menus as fixed trees of entries, which ChartMenuEntries hands out
 * by menu number. Each builder lists its entries in display order, nesting submenus by value, and
 * the trees are built once and then shared by all callers. Nothing here runs a command or tells
 * whether it applies; an entry carries only its id and text.
 */
#include "chartviews/ChartMenus.h"

namespace {

// Keeps the defaults, id 0 with null text, and is copied into each place. A submenu also has id 0,
// so code walking the entries has to look at text or entries to tell the two apart before it uses
// the text.
const SChartMenuEntry kSeparator{};

// Shared by the box and background menus, so a change here shows in both. The ids do not run in
// display order (32777 stands before 32776), so they cannot be computed from an entry's position.
std::vector<SChartMenuEntry> SelectEntries()
{
    return {{32771, "All", {}},       {32772, "Summary Tasks", {}}, {32773, "Tasks", {}},
            {32774, "Branch", {}},    {32777, "Subtasks", {}},      {32776, "Level", {}}};
}

std::vector<SChartMenuEntry> BoxMenu()
{
    return {
        {32807, "Insert Task Before", {}},
        {32808, "Insert Task After", {}},
        {32809, "Insert Summary Task", {}},
        {32795, "Insert Subtask", {}},
        kSeparator,
        {32792, "Delete", {}},
        kSeparator,
        {57635, "Cut", {}},
        {57634, "Copy", {}},
        {32789, "Paste Before", {}},
        {32790, "Paste After", {}},
        {32791, "Paste as Subtask", {}},
        kSeparator,
        {0, "Select", SelectEntries()},
        {0, "Reset",
         {{33162, "All", {}},
          {33163, "Custom Box Position", {}},
          {33164, "Custom Subtask Arrangement", {}},
          {33165, "Custom Box Style", {}}}},
        {32866, "Focus", {}},
        kSeparator,
        {32949, "Task Information...", {}},
        {160, "Custom Box Settings...", {}},
        {33127, "Add Linked Callout", {}},
    };
}

// The Reset ids here (33064 to 33067) differ from those of the box menu (33162 to 33165), which
// keeps the chart-wide resets apart from those offered on a box.
std::vector<SChartMenuEntry> BackgroundMenu()
{
    return {
        {32787, "Format Chart...", {}},
        {0, "Modify Styles",
         {{0, "Fields", {{32987, "Summary Tasks", {}}, {32988, "Tasks", {}}}},
          {32899, "Lines", {}},
          {32806, "Boxes", {}}}},
        kSeparator,
        {0, "Select", SelectEntries()},
        {0, "Reset",
         {{33064, "All", {}},
          {33065, "All Custom Box Positions", {}},
          {33066, "All Custom Subtask Arrangements", {}},
          {33067, "All Custom Box Settings", {}}}},
        {0, "Zoom",
         {{32778, "200%", {}},
          {32779, "100%", {}},
          {32780, "75%", {}},
          {32781, "50%", {}},
          {32782, "25%", {}},
          kSeparator,
          {32783, "Fit Chart Height", {}},
          {32784, "Fit Chart Width", {}},
          {32785, "Fit Chart", {}},
          kSeparator,
          {32786, "Zoom Custom", {}}}},
        kSeparator,
        {33125, "Add Callout", {}},
    };
}

// The id 32792 is also the box menu's Delete, so whatever handles it has to know from the context
// whether a box or a callout is meant.
std::vector<SChartMenuEntry> CalloutMenu()
{
    return {
        {33145, "Box Style...", {}},
        {33146, "Font Style...", {}},
        {33148, "Copy Style", {}},
        {33149, "Paste Style", {}},
        {33147, "Set Style As Default", {}},
        kSeparator,
        {33128, "Fixed Position", {}},
        {33129, "Relative Position", {}},
        kSeparator,
        {33150, "Bring To Front", {}},
        {33151, "Send To Back", {}},
        kSeparator,
        {33130, "Delete Link", {}},
        {33131, "Delete All Links", {}},
        {32792, "Delete Callout", {}},
    };
}

} // namespace

const std::vector<SChartMenuEntry>* ChartMenuEntries(int menu)
{
    // Function-local statics are built on the first call and live until the program ends, so the
    // returned pointers stay valid and repeated calls give the same tree.
    static const std::vector<SChartMenuEntry> box = BoxMenu();
    static const std::vector<SChartMenuEntry> background = BackgroundMenu();
    // Reuses the id of the box menu's "Insert Subtask" under another text, so an entry's wording
    // cannot be derived from its id alone.
    static const std::vector<SChartMenuEntry> insertOnly = {{32795, "Insert Task", {}}};
    static const std::vector<SChartMenuEntry> callout = CalloutMenu();
    static const std::vector<SChartMenuEntry> calloutLink = {{33130, "Delete Callout Link", {}}};
    switch (menu) {
    case kMenuChartBox: return &box;
    case kMenuChartBackground: return &background;
    case kMenuChartInsertOnly: return &insertOnly;
    case kMenuCallout: return &callout;
    case kMenuCalloutLink: return &calloutLink;
    default: return nullptr;
    }
}
