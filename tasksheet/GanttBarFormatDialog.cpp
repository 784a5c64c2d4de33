/*
 * Moves bar styles into the dialog's working copies and back, while a static page number passes
 * from one dialog to the next. Fill must come before the pages open, since they read the copies,
 * and Close before StoreTo, or a newly checked group is not stored.
 */
#include "tasksheet/GanttBarFormatDialog.h"

#include "records/ProjectRecords.h"

int CGanttBarFormatDialog::s_rememberedPage = 0;

CGanttBarFormatDialog::CGanttBarFormatDialog()
{
    // Close stores its argument unchecked, so the range is tested here.
    if (s_rememberedPage < 0 || s_rememberedPage >= kPageCount)
        s_rememberedPage = 0;
    m_startPage = s_rememberedPage;
}

void CGanttBarFormatDialog::Fill(const SGanttBarStyles& state, const CProjectRecords& records)
{
    m_barPolicy = state.barPolicy;
    m_barStyles = state.barStyles;
    CopyFlexBars(m_flexBars, state.flexBars);
    for (int category = 0; category < kStyleCategoryCount; ++category)
        m_titles[static_cast<std::size_t>(category)] = records.GetStyleCategoryTitle(category);
    // Only the address is kept, so the records must outlive its use.
    m_records = &records;
}

void CGanttBarFormatDialog::StoreTo(SGanttBarStyles& state) const
{
    state.barPolicy = m_barPolicy;
    state.barStyles = m_barStyles;
    CopyFlexBars(state.flexBars, m_flexBars);
}

void CGanttBarFormatDialog::Close(int activePage)
{
    s_rememberedPage = activePage;
    if (m_barPage.IsOpen() && m_barPage.Group() >= 0)
        m_barPolicy = m_barPage.Group();
}
