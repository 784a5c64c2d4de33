#pragma once

// A window test on the task sheet of the real frame: the sample plan shown in the sheet, the
// sheet's view, grid and grid window, and the grid column that shows a field.
#include "FrameDocumentFixture.h"

#include "grid/MyGridCtrl.h"
#include "platform/CommandIds.h"
#include "platform/ui/GridHostWindow.h"
#include "tasksheet/ProjectTaskSheetView.h"
#include "tasksheet/ui/TaskSheetViewWindow.h"
#include "viewstyles/TaskSheetViewStyle.h"

#include <gtest/gtest.h>

namespace framegui {

class SheetFrameTest : public FrameDocumentTest
{
protected:
    // Opens the corpus's sample plan and shows it in the task sheet by the status bar's
    // selector; false (the test skips) without the corpus.
    bool OpenSampleInSheet()
    {
        if (!OpenSample())
            return false;
        SwitchBySelector(ID_STATUS_SHEET, [this] { return Child()->GetSheetView() != nullptr; });
        EXPECT_NE(Child()->GetSheetView(), nullptr);
        return true;
    }
    CProjectTaskSheetView& Sheet() { return Child()->GetSheetView()->GetSheetView(); }
    CMyGridCtrl& Grid() { return *Sheet().GetGrid(); }
    tvplatform::GridHostWindow& Host() { return *Child()->GetSheetView()->GetGridHost(); }
    // The grid column that shows the field; -1 when the sheet shows none.
    int GridColumnOf(int field)
    {
        const CTaskSheetViewStyle& style = *Sheet().GetTaskSheetViewStyle();
        for (int j = 0; j < style.GetColumnCount(); ++j)
            if (style.GetColumnField(j) == field)
                return Sheet().StyleColumnToGridColumn(j);
        return -1;
    }
};

} // namespace framegui
