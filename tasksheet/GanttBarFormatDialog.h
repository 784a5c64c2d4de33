#pragma once

#include "tasksheet/FormatGanttBarStylesAction.h"
#include "tasksheet/GanttBarStylePage.h"
#include "tasksheet/GanttFlexBarStylePage.h"

#include <array>
#include <string>

class CProjectRecords;

// The Bar Styles dialog without the toolkit: working copies of a Gantt chart's bar policy, 78
// bar styles and extra bars, the categories' titles, and its two pages (the bar styles, page 0,
// and the extra bars, page 1). The window shows the pages and tells them what the user did;
// the Bar Styles command fills the copies and takes them back after OK.
class CGanttBarFormatDialog
{
public:
    static constexpr int kPageCount = 2;
    static constexpr int kBarStylePage = 0;
    static constexpr int kExtraBarsPage = 1;
    // The first category of each bar policy's group, then the end.
    static constexpr std::array<int, 5> kGroupBounds{0, 7, 29, 37, kStyleCategoryCount};

    // The page that was active when a Bar Styles dialog last closed, for the program's run.
    static int s_rememberedPage;

    // Opens on the remembered page (the first when it is no page).
    CGanttBarFormatDialog();
    CGanttBarFormatDialog(const CGanttBarFormatDialog&) = delete;
    CGanttBarFormatDialog& operator=(const CGanttBarFormatDialog&) = delete;

    // Copies of the state's policy, bar styles and extra bars, and the project's category
    // titles; the project also gives the extra bars' date fields.
    void Fill(const SGanttBarStyles& state, const CProjectRecords& records);
    // After OK: the state takes the policy, bar styles and extra bars; only what the pages
    // changed differs from what Fill was given.
    void StoreTo(SGanttBarStyles& state) const;

    int StartPage() const { return m_startPage; }
    // The dialog closes on the page, after OK or Cancel: it is remembered for the next dialog,
    // and when the bar style page was shown, the policy becomes its checked group (a policy
    // outside 0-3 stays until a group is chosen).
    void Close(int activePage);

    int m_barPolicy = 0;
    std::array<std::string, kStyleCategoryCount> m_titles;
    std::array<CGanttBarStyle, kStyleCategoryCount> m_barStyles;
    FlexBarList m_flexBars;
    const CProjectRecords* m_records = nullptr;

    CGanttBarStylePage m_barPage{*this};
    CGanttFlexBarStylePage m_flexPage{*this};

private:
    int m_startPage = 0;
};
